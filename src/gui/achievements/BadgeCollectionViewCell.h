#pragma once

#include "gui/kit/TappableCell.h"

#include <memory>

class QLabel;

namespace quillo {

class Badge;

// One badge of the grid: its picture, earned in colour or locked in grey, with its title below
// in at most two lines, the font shrinking until the title fits (BadgeCellLook has the rules). A
// click, Space or Return opens the badge: the cell reports clicked().
//
// Object names for tests: "badgeCellImage", "badgeCellTitle".
class BadgeCollectionViewCell : public TappableCell {
    Q_OBJECT
public:
    // The platform's default layout margin above the picture, beside and below the title.
    static constexpr int margin = 8;
    static constexpr int titleLines = 2;
    // The smallest title font, in pixels, before the title is cut.
    static constexpr int minimumTitlePixelSize = 8;
    static constexpr double focusRingRadius = 6;

    explicit BadgeCollectionViewCell(QWidget* parent = nullptr);

    QLabel* imageView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<Badge>& badge() const { return m_badge; }
    // Shows the badge; none changes nothing.
    void setBadge(const std::shared_ptr<Badge>& badge);
    // No picture, no title, no badge.
    void prepareForReuse();

    FocusRing::Outline focusRingOutline() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();

    QLabel* m_imageView;
    QLabel* m_titleLabel;
    std::shared_ptr<Badge> m_badge;
};

} // namespace quillo
