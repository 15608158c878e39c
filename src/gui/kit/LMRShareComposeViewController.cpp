/*
 * Builds a centred dimming card for composing a share: the service name, a text view, an optional
 * picture and link, then Cancel and Post. loadView() lays these out in the card. viewDidAppear()
 * focuses the text when it is editable. Both buttons go through finish(), which dismisses the card
 * and only then calls the completion, passing the result and the text as it stood at the press.
 */
#include "gui/kit/LMRShareComposeViewController.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/TextView.h"

#include "core/platform/Localization.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quillo {

LMRShareComposeViewController::LMRShareComposeViewController(Content content, Completion completion,
                                                             QWidget* parent)
    : LMRDimmingViewController(CardPlacement::centred, parent), m_content(std::move(content)),
      m_completion(std::move(completion)) {}

void LMRShareComposeViewController::loadView() {
    LMRDimmingViewController::loadView();
    QWidget* panel = card();
    setCardWidth(cardWidth);
    auto* layout = new QVBoxLayout(panel);
    // Only a top margin, so the title and button row span the card; the body layout adds its own
    // side padding.
    layout->setContentsMargins(0, padding, 0, 0);
    layout->setSpacing(padding / 2);

    layout->addWidget(plainLabel(m_content.serviceName, Font::mediumWithSize(titleFontSize),
                                 Color::title(), panel));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(padding, 0, padding, 0);
    body->setSpacing(padding / 2);
    layout->addLayout(body);
    m_text = new TextView(panel);
    m_text->setPlainText(m_content.text);
    m_text->setObjectName(QStringLiteral("composeText"));
    m_text->setReadOnly(!m_content.textEditable);
    // Text that cannot be changed is no stop for Tab.
    if (!m_content.textEditable)
        m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setFixedHeight(textHeight);
    m_text->setFont(Fonts::qfont(Font::bookWithSize(bodyFontSize)));
    // Read-only text with nothing in it is hidden. Editable text stays visible even when empty, so
    // it can be typed into.
    m_text->setVisible(m_content.textEditable || !m_content.text.isEmpty());
    body->addWidget(m_text);
    if (!m_content.image.isNull()) {
        auto* image = new QLabel(panel);
        image->setObjectName(QStringLiteral("composeImage"));
        image->setAlignment(Qt::AlignCenter);
        // The target height in pixels is imageHeight times the image's device pixel ratio. For
        // example, a ratio of 2 gives 240 pixels.
        const QImage scaled = m_content.image.scaledToHeight(
            int(imageHeight * m_content.image.devicePixelRatio()), Qt::SmoothTransformation);
        image->setPixmap(QPixmap::fromImage(scaled));
        body->addWidget(image);
    }
    // An empty URL adds no link label.
    if (!m_content.url.isEmpty()) {
        auto* link = plainLabel(m_content.url.toDisplayString(), Font::bookWithSize(bodyFontSize),
                                Color::appColor(), panel);
        link->setObjectName(QStringLiteral("composeLink"));
        body->addWidget(link);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    layout->addLayout(buttons);
    const Font buttonFont = Font::mediumWithSize(bodyFontSize);
    auto* cancel =
        textButton(Localization::localizedString(QStringLiteral("Cancel")), buttonFont, panel);
    cancel->setObjectName(QStringLiteral("composeCancelButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { finish(Result::cancelled); });
    // Escape presses Cancel, so it also reports Result::cancelled.
    setEscapeButton(cancel);
    auto* post =
        textButton(Localization::localizedString(QStringLiteral("Post")), buttonFont, panel);
    post->setObjectName(QStringLiteral("composePostButton"));
    connect(post, &QPushButton::clicked, this, [this] { finish(Result::done); });
    buttons->addWidget(cancel);
    buttons->addWidget(post);
}

void LMRShareComposeViewController::viewDidAppear(bool animated) {
    LMRDimmingViewController::viewDidAppear(animated);
    // The text is there to be edited before it is posted.
    if (m_content.textEditable)
        KeyboardFocus::giveFocus(m_text, presentedFromKeyboard());
}

void LMRShareComposeViewController::finish(Result result) {
    // The completion and the text are copied into the callback when the button is pressed. The
    // callback then reads nothing from the controller once dismissal has finished. An empty
    // completion is skipped.
    dismissViewController(true, [completion = m_completion, result, text = m_text->toPlainText()] {
        if (completion)
            completion(result, text);
    });
}

} // namespace quillo
