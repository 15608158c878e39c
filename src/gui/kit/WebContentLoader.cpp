#include "WebContentLoader.h"

#include "Colors.h"
#include "Fonts.h"

#include "platform/Localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <optional>

namespace quillo {

namespace {
Q_LOGGING_CATEGORY(lcWebContent, "quillo.kit.webcontent")

const QString kPluginName = QStringLiteral("quillo_web");

struct LoaderState {
    std::optional<QStringList> searchPaths;
    bool attempted = false;
    WebContent* content = nullptr;
};

LoaderState& state() {
    static LoaderState loaderState;
    return loaderState;
}

WebContent* load(const QStringList& paths) {
    QStringList failures;
    for (const QString& path : paths) {
        QPluginLoader loader(QDir(path).filePath(kPluginName));
        if (!loader.load()) {
            failures.append(QStringLiteral("%1 (%2)").arg(path, loader.errorString()));
            continue;
        }
        if (auto* content = qobject_cast<WebContent*>(loader.instance()))
            return content;
        failures.append(QStringLiteral("%1 (not a web content plugin)").arg(loader.fileName()));
    }
    qCWarning(lcWebContent).noquote()
        << "web pages cannot be shown: the plugin" << kPluginName
        << "could not be loaded:" << failures.join(QStringLiteral("; "));
    return nullptr;
}

QWidget* unavailableLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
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
    LoaderState& loader = state();
    if (!loader.attempted) {
        loader.attempted = true;
        loader.content = load(searchPaths());
    }
    return loader.content;
}

QWidget* WebContentLoader::createWebView(const WebContentOptions& options, QWidget* parent) {
    WebContent* content = shared();
    return content ? content->createWebView(options, parent) : unavailableLabel(parent);
}

QStringList WebContentLoader::searchPaths() {
    if (state().searchPaths)
        return *state().searchPaths;
    const QDir application(QCoreApplication::applicationDirPath());
    QStringList paths{application.filePath(QStringLiteral("plugins")),
                      QDir::cleanPath(application.filePath(QStringLiteral("../plugins"))),
                      QStringLiteral(QUILLO_PLUGIN_DIR)};
    paths.removeDuplicates();
    return paths;
}

void WebContentLoader::setSearchPaths(const QStringList& paths) {
    state().searchPaths = paths;
}

} // namespace quillo
