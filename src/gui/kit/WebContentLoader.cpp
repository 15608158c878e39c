/*
 * Creates web views through the web content plugin or a test's replacement. shared prefers the
 * test content and otherwise loads the plugin. createWebView falls back to a centred label saying
 * the page is unavailable.
 */
#include "gui/kit/WebContentLoader.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include "core/platform/Localization.h"
#include "core/platform/Plugins.h"

#include <QLabel>

namespace quillo {

namespace {
WebContent* testContent = nullptr;

QWidget* unavailableLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text keeps the localized message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(WebContentLoader::unavailableMargin);
    label->setFont(Fonts::qfont(Font::bookWithSize(WebContentLoader::unavailableFontSize)));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(Color::lessonViewModuleHeaderColor()));
    label->setPalette(palette);
    label->setText(Localization::localizedString(QStringLiteral("webPageUnavailable")));
    return label;
}
} // namespace

WebContent* WebContentLoader::shared() {
    if (testContent)
        return testContent;
    return Plugins::load<WebContent>(QStringLiteral("quillo_web"),
                                     QStringLiteral("web pages cannot be shown"));
}

QWidget* WebContentLoader::createWebView(const WebContentOptions& options, QWidget* parent) {
    WebContent* content = shared();
    // This is decided for each view, so after a failed load every later view gets its own label.
    return content ? content->createWebView(options, parent) : unavailableLabel(parent);
}

void WebContentLoader::setSharedForTesting(WebContent* content) {
    // Passing nullptr brings back plugin loading, because shared prefers only a non-null test
    // content.
    testContent = content;
}

} // namespace quillo
