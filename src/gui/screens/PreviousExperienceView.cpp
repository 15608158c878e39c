/*
 * Builds the first onboarding question page. The constructor creates the heading, the picture, the
 * question and two answer buttons. Each resize places them using the frames of the shared
 * onboarding layout. Each answer button's clicked signal reaches a slot that calls the weakly held
 * delegate, if one is set.
 */
#include "gui/screens/PreviousExperienceView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRButton.h"
#include "gui/screens/OnboardingLabels.h"

#include "core/app/OnboardingQuestionLayout.h"
#include "core/constants/UIConstants.h"
#include "core/platform/Localization.h"

#include <QLabel>

namespace quillo {

namespace {
using Layout = OnboardingQuestionLayout;

// Both answer buttons share this look: rounded corners, the medium answer-size font and a white
// title on purple. Only the object name and the localised title differ.
LMRButton* answerButton(const QString& objectName, const QString& titleKey, QWidget* parent) {
    auto* button = new LMRButton(Localization::localizedString(titleKey), {}, parent);
    button->setObjectName(objectName);
    button->setCornerRadius(UIConstants::buttonCornerRadius);
    button->setFont(Fonts::qfont(Font::mediumWithSize(Layout::answerFontSize)));
    button->setTitleNormalColor(Qt::white);
    button->setBackgroundNormalColor(Colors::qcolor(Color::tavoPurple()));
    return button;
}
} // namespace

PreviousExperienceView::PreviousExperienceView(QWidget* parent)
    : QWidget(parent), m_imageView(new QLabel(this)),
      m_titleLabel(OnboardingLabels::questionLabel(
          QStringLiteral("experienceTitle"),
          Localization::localizedString(QStringLiteral("CreatePersonalCurriculum")), this)),
      m_questionLabel(OnboardingLabels::questionLabel(
          QStringLiteral("experienceQuestion"),
          Localization::localizedString(QStringLiteral("PreviousExperienceQuestion")), this)) {
    setObjectName(QStringLiteral("PreviousExperienceView"));
    m_imageView->setObjectName(QStringLiteral("experienceImage"));
    m_imageView->setScaledContents(true);
    // The image is kept as well as shown, so layoutContent can read its size to fit the picture
    // into its area.
    m_image = Image::named(Layout::experienceImageName());
    m_imageView->setPixmap(QPixmap::fromImage(m_image));
    m_noButton = answerButton(QStringLiteral("noButton"), QStringLiteral("No"), this);
    m_yesButton = answerButton(QStringLiteral("yesButton"), QStringLiteral("Yes"), this);
    // The answer goes on release, as a tap's does; the kit button's own action (on press) is
    // left empty.
    connect(m_yesButton, &QAbstractButton::clicked, this,
            &PreviousExperienceView::yesButtonPressed);
    connect(m_noButton, &QAbstractButton::clicked, this, &PreviousExperienceView::noButtonPressed);
}

// The delegate is looked up on every click, so a delegate set or cleared after construction is the
// one that hears the answer.
void PreviousExperienceView::yesButtonPressed() {
    if (auto* delegate = m_delegate.get())
        delegate->userHasExperience(false);
}

void PreviousExperienceView::noButtonPressed() {
    if (auto* delegate = m_delegate.get())
        delegate->userHasExperience(true);
}

void PreviousExperienceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void PreviousExperienceView::layoutContent() {
    // The heights are measured first because the frames depend on them. The title is wrapped to
    // the content width and the question to the page content width. experienceFrames then divides
    // the view's size around those two heights.
    const double titleHeight =
        OnboardingLabels::textHeight(m_titleLabel, UIConstants::contentWidth());
    const double questionHeight =
        OnboardingLabels::textHeight(m_questionLabel, UIConstants::pageContentWidth());
    const auto frames = Layout::experienceFrames(QSizeF(size()), titleHeight, questionHeight);
    m_titleLabel->setGeometry(frames.title.toRect());
    m_questionLabel->setGeometry(frames.question.toRect());
    m_noButton->setGeometry(frames.noButton.toRect());
    m_yesButton->setGeometry(frames.yesButton.toRect());
    // A null image passes an empty size to pictureFrame. Otherwise the image's device-independent
    // size is used, so a high-density image counts at its point size rather than its pixel count.
    const QSizeF picture = m_image.isNull() ? QSizeF() : m_image.deviceIndependentSize();
    m_imageView->setGeometry(Layout::pictureFrame(frames.pictureArea, picture).toRect());
}

} // namespace quillo
