#pragma once

#include <QtGlobal>

#include <memory>

namespace quillo {

// The experiments service: makes the product-analytics client, loads the one experiment (an
// alternative onboarding flow that changes the course offered after each programming course),
// announces "ABLoaded" once the values are in, and ties the product-analytics identity to the
// signed-in learner.
class MixpanelABService : public std::enable_shared_from_this<MixpanelABService> {
public:
    static const std::shared_ptr<MixpanelABService>& sharedInstance();

    // 0: the standard onboarding flow; 1: the alternative one.
    qint64 onboardingFlow() const { return m_onboardingFlow; }
    void setOnboardingFlow(qint64 flow) { m_onboardingFlow = flow; }
    bool valuesLoaded() const { return m_valuesLoaded; }
    void setValuesLoaded(bool loaded) { m_valuesLoaded = loaded; }

    // Makes the product-analytics client, joins its experiments and, when a learner is signed
    // in, ties the identity. The instance is kept alive until the experiment values arrive.
    void start();
    void loadOnboardingFlowABTest();

    // After every login or sign-up: the first tie on this device aliases, later ones identify.
    // While the client has not been made the calls reach nothing, yet the first tie still marks
    // the device ("AlreadyRegisteredMixpanelUser"). Without a signed-in learner nothing happens.
    void adjustMixpanel();
    void adjustMixpanelUserAfterRegistration();
    void adjustMixpanelUserAfterLogin();

private:
    qint64 m_onboardingFlow = 0;
    bool m_valuesLoaded = false;
};

} // namespace quillo
