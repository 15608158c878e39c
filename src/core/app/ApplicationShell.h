#pragma once

#include "core/style/Color.h"
#include "core/style/Font.h"

namespace quillo {

// The look of the application's bars, switches and window, applied once at launch to every one
// made afterwards.
struct ApplicationAppearance {
    Color navigationBarTintColor;
    Color navigationBarBarTintColor;
    bool navigationBarTranslucent = false;
    Font navigationBarTitleFont;
    Color navigationBarTitleColor;
    // The colour of the bar's bottom line; the bar's own colour hides it.
    Color navigationBarShadowColor;
    // Moves the back button's title out of sight, so only the arrow shows.
    double backButtonTitleVerticalOffset = 0;
    Color tabBarTintColor;
    Color tabBarBackgroundColor;
    Font tabBarItemTitleFont;
    Color switchTintColor;
    Color switchOnTintColor;
    Color windowBackgroundColor;
};

// What only the window can do. The launch sequence and the application controller decide; the
// widgets carry it out.
class ApplicationShell {
public:
    virtual ~ApplicationShell() = default;

    // Creates the root tab bar, makes it the window's root and shows the window.
    virtual void showTabBarController() = 0;
    virtual void applyAppearance(const ApplicationAppearance& appearance) = 0;
    // Whether the onboarding is presented over the tab bar now.
    virtual bool isOnboardingPresented() const = 0;
    // Presents a new onboarding over the tab bar, animated, with a cross-dissolve.
    virtual void presentOnboarding() = 0;
    // Keeps the screen from dimming or locking while the application is in front.
    virtual void disableIdleTimer() = 0;
};

} // namespace quillo
