// The core's folders are layers: a folder includes from itself and from the folders below it,
// never from one above, and nothing of the core includes the widgets. An include that goes up
// ties two layers into one, which this fails on before it can grow into a cycle.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Highest first: each may use those after it.
const QStringList layers{"app",       "player",  "achievements", "analytics",
                         "catalogue", "backend", "content",      "constants",
                         "network",   "storage", "platform",     "style"};

const QString coreRoot = QStringLiteral(QUILLO_SOURCE_DIR "/src/core");

TEST(FolderLayers, EveryCoreFolderIsALayer) {
    QDirIterator folders(coreRoot, QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        folders.next();
        EXPECT_TRUE(layers.contains(folders.fileName())) << folders.fileName().toStdString();
    }
}

TEST(FolderLayers, IncludesGoOnlyDownward) {
    static const QRegularExpression include(QStringLiteral(R"(^#include "([^"]+)\")"),
                                            QRegularExpression::MultilineOption);
    int checked = 0;
    QDirIterator files(coreRoot, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString folder = QDir(coreRoot).relativeFilePath(path).section(u'/', 0, 0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : include.globalMatch(text)) {
            const QStringList parts = match.captured(1).split(u'/');
            const std::string where =
                (path + QStringLiteral(" includes ") + match.captured(1)).toStdString();
            ASSERT_EQ(parts.value(0), u"core") << where;
            EXPECT_GE(layers.indexOf(parts.value(1)), layers.indexOf(folder)) << where;
            ++checked;
        }
    }
    // The sources were found: an empty walk would pass anything.
    EXPECT_GT(checked, 100);
}

} // namespace
