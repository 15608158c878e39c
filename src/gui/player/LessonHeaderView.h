#pragma once

#include "gui/kit/WeakDelegate.h"

#include <QWidget>

namespace quillo {

class ImageButton;
class ProgressBar;

// The lesson screen, told of the header's buttons.
class LessonHeaderViewDelegate {
public:
    virtual ~LessonHeaderViewDelegate() = default;
    // The close button: leave the lesson.
    virtual void close() = 0;
    // The report button: open the report sheet.
    virtual void report() = 0;
};

// The bar at the top of the lesson screen: a square close button at the left, the chapter's
// progress bar in the middle and a square report button at the right, each as high as the bar
// less its margins (8 points). The screen sets the bar's size (52 points high) and drives its
// shadow, cast downwards over the column as the content scrolls under it. A tap with no delegate
// (never set, or gone) is dropped.
//
// Object names for tests: "closeButton", "progressBar", "reportButton".
class LessonHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int margin = 8;

    explicit LessonHeaderView(QWidget* parent = nullptr);

    LessonHeaderViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LessonHeaderViewDelegate* delegate) { m_delegate.set(delegate); }
    ProgressBar* progressBar() const { return m_progressBar; }
    // The bar takes the place of the one shown, which goes.
    void setProgressBar(ProgressBar* progressBar);
    // 0 for none; the lesson screen shows 0.15 once content lies under the header.
    void setShadowOpacity(double opacity);
    double shadowOpacity() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WeakDelegate<LessonHeaderViewDelegate> m_delegate;
    ImageButton* m_closeButton;
    ProgressBar* m_progressBar;
    ImageButton* m_reportButton;
};

} // namespace quillo
