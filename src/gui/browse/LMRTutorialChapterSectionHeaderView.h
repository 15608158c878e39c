#pragma once

#include "gui/browse/LMRTableView.h"

#include "core/style/DeviceProfile.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QVariantAnimation;

namespace quillo {

class LMRTutorial;

// Draws the header's white background and the border line along its bottom edge; while the
// header shows the focus ring, the background is the rows' selected colour.
class LMRTutorialChapterSectionHeaderBackgroundView : public QWidget {
    Q_OBJECT
public:
    static constexpr double lineWidth = 1;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The header of one chapter in the chapter list: the chapter picture, the title, the solved
// lessons and challenges, and an arrow that turns when the chapter opens or closes. While it has a
// touch action, its tap recognizer takes a click (Space or Return as well): it toggles `expanded`
// (turning the arrow at once) and then runs the touch action; the list then sets the state again
// from its own. Without one, there is no recognizer and a click does nothing.
//
// Object names for tests: "chapterIcon", "chapterTitle", "lessonLabel", "challengeLabel",
// "collapseIcon", "tapRecognizer".
class LMRTutorialChapterSectionHeaderView : public LMRTableViewHeaderFooterView {
    Q_OBJECT
public:
    using TouchAction = std::function<void(LMRTutorialChapterSectionHeaderView*)>;

    struct Metrics {
        double topInset;
        double leftInset;
        double bottomInset;
        double rightInset;
        double lessonchallengeInset;
        double chapterIconSize;
        double chapterIconLeftInset;
        double miniIconSize;
        double miniIconLabelInset;
        double collapseIconSize;
        double titleFontSize;
        double progressFontSize;
    };
    static Metrics metrics(const DeviceProfile& profile = DeviceProfile::current());

    static constexpr double arrowTurnDuration = 0.23;
    // Degrees. Closed is one degree off zero, so that opening and closing turn the same way.
    static constexpr double expandedAngle = -180;
    static constexpr double collapsedAngle = -1;

    explicit LMRTutorialChapterSectionHeaderView(QWidget* parent = nullptr);

    bool expanded() const { return m_expanded; }
    // Turns the arrow to the state's angle (0.23 s, linear), also when the state is unchanged.
    void setExpanded(bool expanded);
    qsizetype section() const { return m_section; }
    void setSection(qsizetype section) { m_section = section; }
    const std::shared_ptr<LMRTutorial>& tutorial() const { return m_tutorial; }
    // Picks the chapter picture for `section`, which must be set first.
    void setTutorial(const std::shared_ptr<LMRTutorial>& tutorial);
    const TouchAction& touchAction() const { return m_touchAction; }
    // Replaces the tap recognizer with one for the action; none takes the recognizer, and so the
    // header's clicks, away.
    void setTouchAction(TouchAction action);
    // The object that takes the header's clicks to the touch action. Setting one only keeps it:
    // the recognizer installed by setTouchAction() goes on taking the clicks.
    QObject* tapRecognizer() const { return m_tapRecognizer; }
    void setTapRecognizer(QObject* recognizer) { m_tapRecognizer = recognizer; }

    QLabel* chapterIcon() const { return m_chapterIcon; }
    QWidget* collapseIcon() const;
    QLabel* lessonIcon() const { return m_lessonIcon; }
    QLabel* challengeIcon() const { return m_challengeIcon; }
    QLabel* chapterTitle() const { return m_chapterTitle; }
    QLabel* lessonLabel() const { return m_lessonLabel; }
    QLabel* challengeLabel() const { return m_challengeLabel; }
    // The progress texts, each label sized to its new text at once: a header that is not on
    // screen (another tab is) gets no layout request from its labels.
    void setLessonProgress(const QString& text);
    void setChallengeProgress(const QString& text);
    const QString& chapterImageName() const { return m_chapterImageName; }
    double collapseIconAngle() const;
    bool isCollapseIconVisible() const;

    // Shows the arrow again, which a chapter without lessons hides.
    void prepareForReuse() override;

    // The widget's debugging text followed by "; section = <section> ".
    QString description() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class ArrowView;
    void handleViewTap();
    void layoutSubviews();

    bool m_expanded = false;
    qsizetype m_section = 0;
    std::shared_ptr<LMRTutorial> m_tutorial;
    TouchAction m_touchAction;
    QPointer<QObject> m_tapRecognizer;
    QString m_chapterImageName;
    LMRTutorialChapterSectionHeaderBackgroundView* m_background;
    QLabel* m_chapterIcon;
    ArrowView* m_collapseIcon;
    QLabel* m_lessonIcon;
    QLabel* m_challengeIcon;
    QLabel* m_chapterTitle;
    QLabel* m_lessonLabel;
    QLabel* m_challengeLabel;
};

} // namespace quillo
