#pragma once

#include "core/platform/NotificationCenter.h"
#include "core/platform/Services.h"

namespace quillo {

// The application's services: the process entry builds them all, in the order buildAll() lists
// them, after the application object, and ends them before it. A test makes one and its services
// are built as they are asked for.
//
// The services react to a sign-in, a login and a logout here, in the order written below, before
// any screen hears of it.
class ApplicationServices final : public Services {
public:
    ApplicationServices();
    ~ApplicationServices() override;

    void buildAll();

private:
    void userLoggedIn();
    void userLoggedOut(const Notification& posted);

    NotificationCenter::Observer m_loginObserver;
    NotificationCenter::Observer m_logoutObserver;
};

} // namespace quillo
