#include "core/app/ApplicationServices.h"

#include "core/analytics/ABTestingService.h"
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/MixpanelABService.h"
#include "core/app/AppController.h"
#include "core/app/LocalNotificationService.h"
#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/backend/SignInReaction.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/LinkOpener.h"
#include "core/platform/ReminderScheduler.h"
#include "core/platform/SchemeProbe.h"
#include "core/platform/SecureStore.h"
#include "core/platform/SystemSettings.h"
#include "core/platform/UserDefaults.h"

namespace quillo {

namespace {
// A sign-in through the login kit: the catalogue learns the learner first; the experiments adjust
// to them before the sign-in is counted.
class ApplicationSignIn final : public SignInReaction {
public:
    void signedIn(bool signup, const QString& source) override {
        LMRUniversity::sharedUniversity().registerUser(User::shared());
        MixpanelABService::sharedInstance()->adjustMixpanel();
        AnalyticsService::trackEvent(signup ? AnalyticsConstants::signup()
                                            : AnalyticsConstants::login(),
                                     {{AnalyticsConstants::source(), source}});
    }
};
} // namespace

ApplicationServices::ApplicationServices() {
    install<SignInReaction>(std::make_shared<ApplicationSignIn>());
    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_loginObserver = center.addObserver(NotificationsConstants::login(),
                                         [this](const Notification&) { userLoggedIn(); });
    m_logoutObserver =
        center.addObserver(NotificationsConstants::logout(),
                           [this](const Notification& posted) { userLoggedOut(posted); });
}

ApplicationServices::~ApplicationServices() {
    // No reaction while the services end.
    m_loginObserver.reset();
    m_logoutObserver.reset();
}

void ApplicationServices::buildAll() {
    // What each builds on comes before it: the log and the stored values first, the sign-in, the
    // catalogue and the progress store next, then the request manager with the backend services,
    // and the application controller last.
    BreadcrumbLog::shared();
    UserDefaults::standard();
    SystemSettings::shared();
    SchemeProbe::shared();
    LinkOpener::shared();
    ReminderScheduler::shared();
    SecureStore::shared();
    AccessToken::shared();
    User::shared();
    LMRUniversity::sharedUniversity();
    ProgressDatabase::defaultDatabase();
    APIManager::shared();
    ProgressService::shared();
    ABTestingService::shared();
    LocalNotificationService::shared();
    AppController::sharedController();
}

void ApplicationServices::userLoggedIn() {
    using Slot = APIManager::ServiceSlot;
    if (auto* manager = find<APIManager>()) {
        if (auto* progress = manager->madeService<ProgressService>(Slot::progress))
            progress->userLoggedIn();
    }
    if (auto* controller = find<AppController>())
        controller->handleLoginNotification();
}

void ApplicationServices::userLoggedOut(const Notification& posted) {
    // The request manager first, so that nothing parked goes out under the ended sign-in; then
    // the store; the controller last, as it forgets the tokens and shows the onboarding.
    using Slot = APIManager::ServiceSlot;
    if (auto* manager = find<APIManager>()) {
        manager->handleLogoutNotification();
        if (auto* progress = manager->madeService<ProgressService>(Slot::progress))
            progress->userLoggedOut(NotificationsConstants::logoutReason(posted));
    }
    if (auto* controller = find<AppController>())
        controller->handleLogoutNotification();
}

} // namespace quillo
