#pragma once

#include <QString>

namespace quillo {

// What the application does once a learner has signed in through the login kit, before the
// screen that signed in hears of it. The services' owner installs it in Services: the backend
// does not know the catalogue, the experiments or the analytics it reaches.
class SignInReaction {
public:
    virtual ~SignInReaction() = default;

    // `signup`: the account is new; `source`: how the learner signed in, as the analytics name it.
    virtual void signedIn(bool signup, const QString& source) = 0;
};

} // namespace quillo
