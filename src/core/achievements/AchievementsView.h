#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace quillo {

class Badge;

// What the achievements tab shows in place of its list.
struct AchievementsEmptyState {
    QString imageName;
    QString titleKey;
    QString subtitleKey;
    QString buttonTitleKey;

    // Nobody is logged in: the button leads to the account tab.
    static AchievementsEmptyState loginRequired();
    // Both requests of a load failed and there is nothing to show: the button loads again.
    static AchievementsEmptyState badConnection();

    bool operator==(const AchievementsEmptyState&) const = default;
};

// What the achievements tab's rules (AchievementsFlow) ask of the screen: the list, the empty
// state over it, the progress overlay, the pull-to-reload indicator, the badge screen and the
// account tab. The screen does what each says and decides nothing.
class AchievementsView {
public:
    virtual ~AchievementsView() = default;

    // The list with its three sections; the screen asks the flow for the items.
    virtual void setCollectionHidden(bool hidden) = 0;
    virtual void reloadData() = 0;
    // Fills the empty-state view with the picture and the texts, and shows it.
    virtual void showEmptyState(const AchievementsEmptyState& state) = 0;
    virtual void hideEmptyState() = 0;

    virtual bool isProgressVisible() const = 0;
    virtual void showProgress() = 0;
    virtual void dismissProgress() = 0;

    // Whether a pull (or its keyboard form) has started the running load.
    virtual bool isRefreshing() const = 0;
    virtual void endRefreshing() = 0;

    // Presents the badge screen with these badges, animated; the screen is its delegate.
    virtual void presentBadges(const QList<std::shared_ptr<Badge>>& badges) = 0;
    // Shows the account tab at its root.
    virtual void openAccountTab() = 0;
};

} // namespace quillo
