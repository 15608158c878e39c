/*
 * Creates the product-analytics client through the backend factory, loads the onboarding
 * experiment once its switches arrive, and links the client's identity to the signed-in learner.
 * The experiment's result is the flow number plus a change of which tutorial follows the
 * programming courses. Listeners learn of it through ABLoaded, posted only after the flow and the
 * loaded flag are set.
 */
#include "core/analytics/MixpanelABService.h"

#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/ProductAnalyticsClient.h"
#include "core/backend/User.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/GeneralConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"

namespace quillo {

namespace {
// The switch of the onboarding experiment: an integer, 0 unless the service says otherwise.
const QString kOnboardingFlowSwitch = QStringLiteral("Show Alternative Onboarding flow");
constexpr qint64 kOnboardingFlowDefault = 0;

} // namespace

const std::shared_ptr<MixpanelABService>& MixpanelABService::sharedInstance() {
    // Held in a shared pointer so that start can hand shared_from_this to the deferred callback.
    static const auto instance = std::make_shared<MixpanelABService>();
    return instance;
}

void MixpanelABService::start() {
    AnalyticsBackends& backends = AnalyticsBackends::current();
    // Without a factory no client is made and no callback is registered, so valuesLoaded stays
    // false and ABLoaded is never posted.
    if (!backends.makeProductAnalytics)
        return;
    backends.productAnalytics = backends.makeProductAnalytics(AnalyticsService::mixpanelAppToken());
    backends.productAnalytics->joinExperiments([self = shared_from_this()] {
        self->loadOnboardingFlowABTest();
        self->setValuesLoaded(true);
        NotificationCenter::defaultCenter().post(NotificationsConstants::ABLoaded());
    });
    if (User::shared()->identifier())
        adjustMixpanel();
}

void MixpanelABService::loadOnboardingFlowABTest() {
    const auto& client = AnalyticsBackends::current().productAnalytics;
    const qint64 value =
        client ? client->switchValue(kOnboardingFlowSwitch).value_or(kOnboardingFlowDefault)
               : kOnboardingFlowDefault;
    // Any non-zero switch value selects the alternative flow: a value of 2 sets flow 1, just as 1
    // does.
    if (value == 0) {
        setOnboardingFlow(0);
        return;
    }
    setOnboardingFlow(1);
    const auto goalCourse = UserDefaults::standard().userGoalCourse();
    const TutorialService& tutorials = TutorialService::shared();
    // Each tutorial is checked against both ids: the first programming course gets the second as
    // its successor, and the second gets the learner's goal course when one is stored; without a
    // goal it keeps its current successor.
    for (const auto& tutorial : tutorials.availableTutorials()) {
        if (tutorial->tutorialId() == GeneralConstants::programmingTutorialID())
            tutorial->setNextTutorial(
                tutorials.tutorialWith(GeneralConstants::programmingTwoTutorialID()));
        if (tutorial->tutorialId() == GeneralConstants::programmingTwoTutorialID() && goalCourse)
            tutorial->setNextTutorial(tutorials.tutorialWith(*goalCourse));
    }
}

void MixpanelABService::adjustMixpanel() {
    if (UserDefaults::standard().boolForKey(AnalyticsConstants::alreadyRegisteredMixpanelUser()))
        adjustMixpanelUserAfterLogin();
    else
        adjustMixpanelUserAfterRegistration();
}

void MixpanelABService::adjustMixpanelUserAfterRegistration() {
    const auto& identifier = User::shared()->identifier();
    if (!identifier)
        return;
    // Before the start there is no client to tie: the device counts as registered all the same.
    if (const auto& client = AnalyticsBackends::current().productAnalytics) {
        // Aliases the learner's id to the current anonymous distinct id, stores the id as a people
        // property, then identifies with the unchanged distinct id.
        client->createAlias(*identifier, client->distinctId());
        client->peopleSet(QStringLiteral("id"), *identifier);
        client->identify(client->distinctId());
    }
    UserDefaults::standard().setValue(AnalyticsConstants::alreadyRegisteredMixpanelUser(), true);
}

void MixpanelABService::adjustMixpanelUserAfterLogin() {
    const auto& client = AnalyticsBackends::current().productAnalytics;
    const auto& identifier = User::shared()->identifier();
    if (client && identifier)
        client->identify(*identifier);
}

} // namespace quillo
