#pragma once

#include "core/app/PreviousExperienceViewDelegate.h"
#include "gui/kit/WeakDelegate.h"

#include <QWidget>

class QLabel;

namespace quillo {

class LMRButton;

// The first question page of the onboarding: a heading, a picture, the question "Are you new to
// programming?" and the answers "No" (left) and "Yes" (right). A click on an answer (or Space or
// Return on it) tells the delegate, every time: "Yes" reports no experience, "No" reports
// experience. Without a delegate a click does nothing. The page's background is clear, so the
// pager behind it shows through.
//
// Object names for tests: "experienceTitle", "experienceImage", "experienceQuestion",
// "noButton", "yesButton".
class PreviousExperienceView : public QWidget {
    Q_OBJECT
public:
    explicit PreviousExperienceView(QWidget* parent = nullptr);

    PreviousExperienceViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PreviousExperienceViewDelegate* delegate) { m_delegate.set(delegate); }

    LMRButton* yesButton() const { return m_yesButton; }
    LMRButton* noButton() const { return m_noButton; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* questionLabel() const { return m_questionLabel; }
    QLabel* imageView() const { return m_imageView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void yesButtonPressed();
    void noButtonPressed();
    void layoutContent();

    WeakDelegate<PreviousExperienceViewDelegate> m_delegate;
    QLabel* m_imageView;
    LMRButton* m_yesButton;
    LMRButton* m_noButton;
    QLabel* m_titleLabel;
    QLabel* m_questionLabel;
    QImage m_image;
};

} // namespace quillo
