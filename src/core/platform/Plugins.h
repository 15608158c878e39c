#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace quillo {

// The application's plugins, each loaded on first use and only once, so that what a plugin
// links is mapped into the process only when it is needed. A plugin is looked for in "plugins"
// next to the executable, in "plugins" of its parent folder (where test and benchmark programs
// run from), where `cmake --install` puts it, and in the build tree's plugin folder. Used on the
// main thread.
class Plugins {
public:
    // The plugin's object, or nullptr when it cannot be loaded or does not implement the
    // interface; a warning then says why and what the application does without it, once.
    template <class Interface>
    static Interface* load(const QString& name, const QString& consequence) {
        return qobject_cast<Interface*>(
            instance(name, consequence, qobject_interface_iid<Interface*>()));
    }

    // The folders searched, in order.
    static QStringList searchPaths();
    // Replaces the folders searched; takes effect only for plugins not yet asked for (tests).
    static void setSearchPaths(const QStringList& paths);

private:
    static QObject* instance(const QString& name, const QString& consequence,
                             const char* interfaceId);
};

} // namespace quillo
