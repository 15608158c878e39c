/*
 * Builds the share card along the bottom of the window: a row of target buttons limited to the
 * targets the items can feed, a hidden "Copied" label that keeps its place, and Cancel. Each
 * target calls perform() with its activity string. Copy writes the clipboard, records m_copied and
 * shows the label, leaving the sheet open. The other targets build a web or mail address through
 * ShareLinks and finish only when Application::openWithDesktopProgram succeeds. Cancel, Escape and
 * a press on the dimming all go through closeSheet(). finish() calls the completion after the
 * dismissal.
 */
#include "gui/kit/LMRShareSheetViewController.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/PlainButton.h"

#include "core/app/Application.h"
#include "core/platform/Localization.h"
#include "core/platform/ShareLinks.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
// A round icon of the target's colour with its white glyph.
QPixmap targetIcon(const QString& glyph, const Color& color) {
    // The pixmap is sized in device pixels and then tagged with the ratio, so it draws at
    // targetIconSize points. For example, 56 points at ratio 2 is 112 pixels.
    const qreal ratio = qApp->devicePixelRatio();
    const int size = LMRShareSheetViewController::targetIconSize;
    QPixmap icon(QSize(size, size) * ratio);
    icon.setDevicePixelRatio(ratio);
    // Transparent outside the circle, so only the round icon shows.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::qcolor(color));
    painter.drawEllipse(QRectF(0, 0, size, size));
    const double glyphSize = LMRShareSheetViewController::targetGlyphSize;
    // Centres the glyph: (56 − 28) / 2 = 14 points in from each edge.
    const double inset = (size - glyphSize) / 2;
    painter.drawImage(QRectF(inset, inset, glyphSize, glyphSize),
                      Image::named(glyph, QSizeF(glyphSize, glyphSize)));
    painter.end();
    return icon;
}

// A target: its icon over its title.
class ShareTargetButton final : public PlainButton {
public:
    ShareTargetButton(const QPixmap& icon, const QString& title, QWidget* parent)
        : PlainButton(parent), m_icon(icon) {
        setText(title);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        const int iconSize = LMRShareSheetViewController::targetIconSize;
        // Width is the wider of the icon and the title. Height is the icon, the spacing and the
        // rounded-up line height: with a 15.4 line, 56 + 4 + 16 = 76.
        return {std::max(iconSize, int(std::ceil(metrics.horizontalAdvance(text())))),
                iconSize + LMRShareSheetViewController::targetTitleSpacing +
                    int(std::ceil(metrics.height()))};
    }

protected:
    void paintContent(QPainter& painter) override {
        const int iconSize = LMRShareSheetViewController::targetIconSize;
        // The icon sits centred at the top; the title is drawn below it in the rest of the height.
        painter.drawPixmap((width() - iconSize) / 2, 0, m_icon);
        const int titleTop = iconSize + LMRShareSheetViewController::targetTitleSpacing;
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(QRect(0, titleTop, width(), height() - titleTop),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
    }

private:
    QPixmap m_icon;
};

// Empty parts are skipped, so there is no stray space. Text and link give "text url", either alone
// gives itself, and neither gives an empty string.
QString joined(const QString& text, const QUrl& url) {
    QStringList parts;
    if (!text.isEmpty())
        parts.append(text);
    if (!url.isEmpty())
        parts.append(url.toString());
    return parts.join(u' ');
}
} // namespace

LMRShareSheetViewController::LMRShareSheetViewController(Items items, Completion completion,
                                                         QWidget* parent)
    : LMRDimmingViewController(CardPlacement::bottom, parent), m_items(std::move(items)),
      m_completion(std::move(completion)) {}

void LMRShareSheetViewController::loadView() {
    LMRDimmingViewController::loadView();
    QWidget* panel = card();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, padding, 0, 0);
    layout->setSpacing(padding);

    struct Target {
        const char* objectName;
        const char* titleKey;
        const char* glyph;
        Color color;
        QString activity;
        bool available;
    };
    // These flags decide which targets appear. Copy needs only one of link, text or picture, so
    // copying always has something to put on the clipboard.
    const bool hasLink = !m_items.url.isEmpty();
    const bool hasTextOrLink = hasLink || !m_items.text.isEmpty();
    const bool hasAnything = hasTextOrLink || !m_items.image.isNull();
    // The order here is the order of the buttons in the row.
    const Target targets[] = {
        {"shareTargetFacebook", "Facebook", "facebook_share", Color::facebook(), facebookActivity,
         hasLink},
        {"shareTargetTwitter", "Twitter", "twitter_share", Color::twitter(), twitterActivity,
         hasTextOrLink},
        {"shareTargetMail", "Mail", "share-mail", Color::appColor(), mailActivity, hasTextOrLink},
        {"shareTargetCopy", "Copy", "share-link", Color::mediumGray(), copyActivity, hasAnything},
    };
    auto* rowView = new QWidget(panel);
    rowView->setObjectName(QStringLiteral("shareTargets"));
    KeyboardFocus::setButtonRow(rowView);
    auto* row = new QHBoxLayout(rowView);
    row->setContentsMargins(padding, 0, padding, 0);
    row->setSpacing(padding);
    for (const Target& target : targets) {
        if (!target.available)
            continue;
        auto* button = new ShareTargetButton(
            targetIcon(QLatin1String(target.glyph), target.color),
            Localization::localizedString(QLatin1String(target.titleKey)), rowView);
        button->setObjectName(QLatin1String(target.objectName));
        button->setFont(Fonts::qfont(Font::bookWithSize(targetFontSize)));
        // The activity is copied into the lambda because `targets` is a local array that is gone
        // once loadView() returns.
        connect(button, &QAbstractButton::clicked, this,
                [this, activity = target.activity] { perform(activity); });
        row->addWidget(button);
    }
    // The stretch keeps the buttons packed at the left when the card is wider than the row.
    row->addStretch(1);
    layout->addWidget(rowView);

    // Its place is kept while it is hidden, so the card does not grow when it shows.
    m_copiedLabel = plainLabel(Localization::localizedString(QStringLiteral("Copied")),
                               Font::bookWithSize(targetFontSize), Color::mediumGray(), panel);
    m_copiedLabel->setObjectName(QStringLiteral("shareCopiedLabel"));
    QSizePolicy keepsPlace = m_copiedLabel->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_copiedLabel->setSizePolicy(keepsPlace);
    m_copiedLabel->hide();
    layout->addWidget(m_copiedLabel);

    auto* cancel = textButton(Localization::localizedString(QStringLiteral("Cancel")),
                              Font::mediumWithSize(cancelFontSize), panel);
    cancel->setObjectName(QStringLiteral("shareCancelButton"));
    // Cancel shares closeSheet() with dimmingTapped(), so every way of closing reports the same.
    connect(cancel, &QPushButton::clicked, this, &LMRShareSheetViewController::closeSheet);
    setEscapeButton(cancel);
    layout->addWidget(cancel);
}

void LMRShareSheetViewController::dimmingTapped() {
    closeSheet();
}

void LMRShareSheetViewController::perform(const QString& activity) {
    if (activity == copyActivity) {
        // Text or link wins. Copy was only offered with something to copy, so reaching the image
        // branch means text and link are empty and the image is set.
        if (const QString text = joined(m_items.text, m_items.url); !text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        else
            QGuiApplication::clipboard()->setImage(m_items.image);
        // Remembered so a later close reports the copy. Copying again keeps it true and just shows
        // the label again.
        m_copied = true;
        m_copiedLabel->show();
        return;
    }
    // Only the four activities above reach perform(), so the final branch is the mail target.
    QUrl address;
    if (activity == facebookActivity)
        address = ShareLinks::facebookShareUrl(m_items.url, ShareLinks::facebookHashtag);
    else if (activity == twitterActivity)
        address = ShareLinks::twitterShareUrl(m_items.text, m_items.url);
    else
        address = ShareLinks::mailUrl(joined(m_items.text, m_items.url));
    // If the desktop program cannot be opened, the sheet stays and reports nothing, and m_copied
    // is left as it was.
    if (Application::openWithDesktopProgram(address, *this))
        finish(activity);
}

void LMRShareSheetViewController::closeSheet() {
    // Reports copyActivity only if a copy happened in this sheet; otherwise it reports no
    // activity.
    finish(m_copied ? std::optional(copyActivity) : std::nullopt);
}

void LMRShareSheetViewController::finish(const std::optional<QString>& completedActivity) {
    // The completion is copied into the callback, which skips an empty one.
    dismissViewController(true, [completion = m_completion, completedActivity] {
        if (completion)
            completion(completedActivity);
    });
}

} // namespace quillo
