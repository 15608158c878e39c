/*
 * Sets up and tears down the per-test process state. IsolatedTest points the application paths at
 * a fresh temporary folder and resets the bundle, clock, random source and device profile; only
 * then does it build the services, and it takes them down first on the way out. The free helpers
 * locate fixtures and sources from compile-time folders, stop plugin loading, forge unsigned
 * tokens and read back the analytics file under the data folder.
 */
#include "TestEnvironment.h"

#include "core/backend/APIManager.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Bundle.h"
#include "core/platform/Clock.h"
#include "core/platform/Plugins.h"
#include "core/platform/RandomSource.h"
#include "core/style/DeviceProfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <unistd.h>

namespace quillo::test {

IsolatedTest::IsolatedTest() {
    // A missing folder is reported but construction goes on, so the fixture still ends through the
    // destructor.
    if (!m_root.isValid())
        ADD_FAILURE() << "no temporary folder for the test";
    m_rootPath = m_root.path();
    AppPaths::setRoot(m_rootPath);
    Bundle::setRoot(QString());
    Clock::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
    DeviceProfile::setCurrent(DeviceProfile());
    // Made last, after every global it may read has been set.
    m_services = std::make_unique<ApplicationServices>();
}

IsolatedTest::~IsolatedTest() {
    // The services end first, while the paths they may write to still point at the test's folder.
    m_services.reset();
    Bundle::setRoot(QString());
    Clock::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
    DeviceProfile::setCurrent(DeviceProfile());
    AppPaths::setRoot(QString());
}

void IsolatedTest::useBundleAt(const QString& path) {
    Bundle::setRoot(path);
    // The shared catalogue and API manager are dropped so that nothing built from the previous
    // bundle outlives the switch.
    LMRUniversity::resetSharedUniversity();
    APIManager::resetForTesting();
}

void IsolatedTest::useFixtureBundle(const QString& name) {
    useBundleAt(fixturePath(name));
}

const int& withoutPlugins() {
    static int warnings = 0;
    // This replaces any handler installed before. The counter is static, so the returned reference
    // keeps counting for the rest of the process.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && message.contains(u"could not be loaded"))
            ++warnings;
    });
    // A folder that never exists: the process's id keeps it apart from any other.
    Plugins::setSearchPaths(
        {QDir::temp().filePath(QStringLiteral("quillo-no-plugins-%1").arg(getpid()))});
    return warnings;
}

QString fixturePath(const QString& relative) {
    return QStringLiteral(QUILLO_FIXTURES_DIR) + u'/' + relative;
}

QString sourcePath(const QString& relative) {
    return QStringLiteral(QUILLO_SOURCE_DIR) + u'/' + relative;
}

QString makeJwt(const QJsonValue& claims) {
    const auto part = [](const QByteArray& json) {
        return json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    // A value that is no object is written as an array. toArray() of a non-array gives an empty
    // one, so a string claim becomes [].
    const QByteArray payload = claims.isObject()
                                   ? QJsonDocument(claims.toObject()).toJson(QJsonDocument::Compact)
                                   : QJsonDocument(claims.toArray()).toJson(QJsonDocument::Compact);
    // The header names no algorithm and the signature is fixed text. Header and payload are
    // base64url without padding.
    return QString::fromLatin1(part(R"({"alg":"none"})") + '.' + part(payload) + ".signature");
}

QList<QJsonObject> analyticsRecords() {
    QList<QJsonObject> records;
    QFile file(AppPaths::dataFolder() + QStringLiteral("/analytics-app.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (!file.atEnd()) {
        const QJsonObject record = QJsonDocument::fromJson(file.readLine()).object();
        // Lines that are not a JSON object, blank ones included, parse to an empty object and are
        // skipped. A missing file gives an empty list.
        if (!record.isEmpty())
            records << record;
    }
    return records;
}

QList<QJsonObject> analyticsEvents(const QString& name) {
    QList<QJsonObject> found;
    for (const QJsonObject& record : analyticsRecords()) {
        if (record.value(QStringLiteral("event")).toString() == name)
            found << record.value(QStringLiteral("properties")).toObject();
    }
    return found;
}

} // namespace quillo::test
