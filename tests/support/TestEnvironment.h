#pragma once

#include "Printers.h"
#include "core/app/ApplicationServices.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillo::test {

// Gives every test fresh application folders, its own services (standard user defaults, a clean
// breadcrumb log and whatever else it asks for), the compiled-in bundle, a UTC clock and the
// default phone profile; undoes it all afterwards. All of it is there from construction to
// destruction, so that a fixture's members may use it as they are made and as they end.
class IsolatedTest : public ::testing::Test {
protected:
    IsolatedTest();
    ~IsolatedTest() override;

    // Points the bundle at a folder laid out like it, and drops everything built from the old
    // one (the catalogue and the services that copied its lists).
    static void useBundleAt(const QString& path);
    // Points the bundle at tests/fixtures/<name>.
    static void useFixtureBundle(const QString& name);
    const QString& root() const { return m_rootPath; }

private:
    QTemporaryDir m_root;
    QString m_rootPath;
    std::unique_ptr<ApplicationServices> m_services;
};

// For a process of its own: finds no plugin from now on, and counts the warnings saying that one
// could not be loaded.
const int& withoutPlugins();

QString fixturePath(const QString& relative);

// Every record of the application's analytics file ({"event", "properties"}), in order.
QList<QJsonObject> analyticsRecords();
// The properties of the events of that name in the application's analytics file, in order.
QList<QJsonObject> analyticsEvents(const QString& name);
QString sourcePath(const QString& relative);

// An unsigned JSON web token with these claims (an object, or any other JSON value for a token
// whose payload is no object): the client never checks the signature.
QString makeJwt(const QJsonValue& claims);

} // namespace quillo::test
