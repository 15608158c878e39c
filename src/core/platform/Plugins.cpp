/*
 * Loads named plugins through QPluginLoader, trying each search folder in order and keeping the
 * first plugin whose instance implements the requested interface. Every result, nullptr included,
 * is cached by name. A missing plugin is therefore searched for and warned about only once.
 */
#include "core/platform/Plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <optional>

namespace quillo {

namespace {
Q_LOGGING_CATEGORY(lcPlugins, "quillo.platform.plugins")

struct LoaderState {
    std::optional<QStringList> searchPaths;
    // Every plugin asked for, loaded or not.
    QHash<QString, QObject*> instances;
};

LoaderState& loaderState() {
    static LoaderState state;
    return state;
}
} // namespace

QObject* Plugins::instance(const QString& name, const QString& consequence,
                           const char* interfaceId) {
    LoaderState& loader = loaderState();
    // A cached nullptr is returned here as well, so a failed load is not retried.
    if (const auto it = loader.instances.constFind(name); it != loader.instances.cend())
        return *it;
    QObject* found = nullptr;
    QStringList failures;
    for (const QString& path : searchPaths()) {
        QPluginLoader plugin(QDir(path).filePath(name));
        if (!plugin.load()) {
            failures.append(QStringLiteral("%1 (%2)").arg(path, plugin.errorString()));
            continue;
        }
        // qt_metacast with the interface id confirms the interface; a library that loads but lacks
        // it is noted, and the search goes on.
        if (QObject* object = plugin.instance(); object && object->qt_metacast(interfaceId)) {
            found = object;
            break;
        }
        failures.append(QStringLiteral("%1 (not the plugin looked for)").arg(plugin.fileName()));
    }
    if (!found)
        qCWarning(lcPlugins).noquote() << consequence << "- the plugin" << name
                                       << "could not be loaded:" << failures.join(u"; ");
    loader.instances.insert(name, found);
    return found;
}

QStringList Plugins::searchPaths() {
    if (loaderState().searchPaths)
        return *loaderState().searchPaths;
    const QDir application(QCoreApplication::applicationDirPath());
    QStringList paths{
        application.filePath(QStringLiteral("plugins")),
        QDir::cleanPath(application.filePath(QStringLiteral("../plugins"))),
        QDir::cleanPath(application.filePath(QStringLiteral(QUILLO_INSTALLED_PLUGIN_DIR))),
        QStringLiteral(QUILLO_PLUGIN_DIR)};
    // Drops repeats, e.g. when the installed folder resolves to the same path as ../plugins.
    paths.removeDuplicates();
    return paths;
}

void Plugins::setSearchPaths(const QStringList& paths) {
    // Cached results are kept, so plugins already asked for are not searched again.
    loaderState().searchPaths = paths;
}

} // namespace quillo
