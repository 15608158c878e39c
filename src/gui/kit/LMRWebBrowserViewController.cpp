/*
 * Builds the in-app browser screen: a fixed-height bar above a web view that fills the rest. The
 * bar holds a Done button, which dismisses the screen with animation and which Escape also
 * presses, and a centred title. The title starts as the address's host and becomes the page's
 * title once the page reports one. canOpen() accepts only a valid http or https address with a
 * host, and the web view uses it to decide which links to follow.
 */
#include "gui/kit/LMRWebBrowserViewController.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LinkButton.h"
#include "gui/kit/WebContentLoader.h"

#include "core/platform/Localization.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace quillo {

// Only stores the address; the widgets are built later in loadView().
LMRWebBrowserViewController::LMRWebBrowserViewController(const QUrl& url, QWidget* parent)
    : LMRViewController(parent), m_url(url) {}

// The scheme is lowercased, so HTTPS passes. A valid http address whose host is empty is still
// refused.
bool LMRWebBrowserViewController::canOpen(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// Runs once, before the screen is first shown.
void LMRWebBrowserViewController::loadView() {
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(barHeight);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, Colors::qcolor(Color::navigationBarLightGrayTintColor()));
    bar->setPalette(barPalette);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(barSidePadding, 0, barSidePadding, 0);

    auto* done = new LinkButton(bar);
    done->setObjectName(QStringLiteral("browserDoneButton"));
    done->setText(Localization::localizedString(QStringLiteral("Done")));
    done->setFont(Fonts::qfont(Font::mediumWithSize(titleFontSize)));
    done->setTitleColor(Colors::qcolor(Color::appColor()));
    connect(done, &LinkButton::clicked, this, [this] { dismissViewController(true); });
    // While the screen is presented, Escape presses Done, so it closes exactly as Done does.
    setEscapeButton(done);
    barLayout->addWidget(done);

    m_titleLabel = new QLabel(bar);
    m_titleLabel->setObjectName(QStringLiteral("browserTitle"));
    // The title can come from the page, so it is never read as rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(Fonts::qfont(Font::mediumWithSize(titleFontSize)));
    // The host stands as the title until the page reports its own.
    m_titleLabel->setText(m_url.host());
    barLayout->addWidget(m_titleLabel, 1);
    // Balances the button so that the title stays centred.
    barLayout->addSpacing(done->sizeHint().width());
    layout->addWidget(bar);

    WebContentOptions options;
    options.kind = WebContentOptions::Kind::browserPage;
    options.url = m_url;
    // Follows links within http and https only.
    options.allowsNavigation = &LMRWebBrowserViewController::canOpen;
    // The bar goes before the web view when the screen is destroyed.
    options.titleChanged = [label = QPointer<QLabel>(m_titleLabel)](const QString& title) {
        // An empty title keeps the current text; the QPointer is null once the label is gone.
        if (label && !title.isEmpty())
            label->setText(title);
    };
    // The web view is a child of this screen, and its stretch of 1 gives it all the height below
    // the bar.
    QWidget* webView = WebContentLoader::createWebView(options, this);
    webView->setObjectName(QStringLiteral("browserWebView"));
    layout->addWidget(webView, 1);
}

} // namespace quillo
