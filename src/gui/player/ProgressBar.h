#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

class QVariantAnimation;

namespace quillo {

// The chapter's progress in the lesson header: a grey capsule track, 10 points high, between the
// bar's left and right margins (8 points), and over it a green capsule filled from the left in
// proportion to the solved steps, its gradient running from its top-left to its bottom-right
// corner. The fill takes the share it was last updated to; a resize keeps the share.
class ProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr double barHeight = 10;
    static constexpr int margin = 8;
    static constexpr double animationDuration = 0.35;

    explicit ProgressBar(QWidget* parent = nullptr);

    // The steps of the bar: the lessons and challenges of the chapter.
    qsizetype lessonCount() const { return m_lessonCount; }
    void setLessonCount(qsizetype count) { m_lessonCount = count; }
    qsizetype solvedLessonCount() const { return m_solvedLessonCount; }
    void setSolvedLessonCount(qsizetype count) { m_solvedLessonCount = count; }

    // Stores the count; the fill follows on the next turn of the event loop (sliding over 0.35 s
    // when animated), and not at all once the bar is gone.
    void updateProgressWith(qsizetype count, bool animated);

    QRectF trackRect() const;
    QRectF filledRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateFill(bool animated);
    // The share of the track to fill: solved over all steps, nothing without steps, never more
    // than the whole track.
    double targetFraction() const;

    qsizetype m_lessonCount = 0;
    qsizetype m_solvedLessonCount = 0;
    double m_fraction = 0;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace quillo
