#include "core/platform/BreadcrumbLog.h"
#include "core/platform/AppPaths.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace quillo;

namespace {

constexpr qint64 maximumFileBytes = BreadcrumbLog::maximumFileBytes;

class BreadcrumbLogTest : public test::IsolatedTest {
protected:
    static QString path() { return AppPaths::dataFolder() + QStringLiteral("/breadcrumbs.jsonl"); }
    static QString olderPath() { return path() + QStringLiteral(".1"); }
    static qint64 sizeOf(const QString& file) { return QFileInfo(file).size(); }

    // The messages of a log file, oldest first.
    static QStringList messagesIn(const QString& file) {
        QFile log(file);
        QStringList messages;
        if (!log.open(QIODevice::ReadOnly))
            return messages;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.isEmpty())
                messages << QJsonDocument::fromJson(line).object().value("message").toString();
        }
        return messages;
    }
};

TEST_F(BreadcrumbLogTest, TheFileIsTurnedOverAtItsBoundAndTheOlderPartDropped) {
    const QString filler(200, u'x');
    const auto message = [&](int number) {
        return QStringLiteral("crumb %1 ").arg(number) + filler;
    };
    // Enough to fill the file several times over.
    const int written = int(5 * maximumFileBytes / filler.size());
    qint64 largest = 0;
    for (int i = 0; i < written; ++i) {
        CrashLog(u"%@", {message(i)});
        largest = std::max(largest, sizeOf(path()));
    }
    EXPECT_LE(largest, maximumFileBytes);
    EXPECT_LE(sizeOf(olderPath()), maximumFileBytes);

    // The newest lines, in order and without a gap, at least a full file of them.
    const QStringList kept = messagesIn(olderPath()) + messagesIn(path());
    ASSERT_FALSE(kept.isEmpty());
    const int first = written - int(kept.size());
    EXPECT_GT(first, 0);
    EXPECT_GT(sizeOf(olderPath()) + sizeOf(path()), maximumFileBytes);
    for (int i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], message(first + i)) << i;
}

// The bound holds for every line: a breadcrumb is a sentence, and a longer message is cut.
TEST_F(BreadcrumbLogTest, AMessageLongerThanTheFileIsCut) {
    const QString huge = QStringLiteral("start ") + QString(2 * maximumFileBytes, u'y');
    CrashLog(u"%@", {huge});
    CrashLog(u"after");
    EXPECT_LE(sizeOf(path()), maximumFileBytes);
    const QStringList messages = messagesIn(olderPath()) + messagesIn(path());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(u"start yyy"));
    EXPECT_LT(messages[0].size(), maximumFileBytes);
    EXPECT_EQ(messages[1], u"after");
    EXPECT_LT(BreadcrumbLog::shared().recentLines().first().size(), maximumFileBytes);
}

// A log an earlier version let grow is not carried over as the older part.
TEST_F(BreadcrumbLogTest, ALogLeftOverTheBoundIsDropped) {
    {
        QFile left(path());
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        const QByteArray line = R"({"message":"old","time":"2019-01-01T00:00:00.000+00:00"})"
                                "\n";
        for (qint64 size = 0; size <= 3 * maximumFileBytes; size += line.size())
            left.write(line);
    }
    CrashLog(u"new");
    EXPECT_LE(sizeOf(path()), maximumFileBytes);
    EXPECT_LE(sizeOf(olderPath()), maximumFileBytes);
    EXPECT_EQ(messagesIn(olderPath()) + messagesIn(path()), QStringList{"new"});
}

} // namespace
