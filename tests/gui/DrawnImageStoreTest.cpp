/*
 * Tests a disk store of drawn images kept under a name and a version, each case in a fresh
 * temporary folder. Pictures go in through store and come out through find at a requested device
 * pixel ratio. The helpers list, read and overwrite the folder's files directly, so the tests can
 * count one file per picture and hand find damaged, foreign or oversized contents, which it must
 * refuse.
 */
#include "GuiTest.h"

#include "kit/DrawnImageStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quillo;

namespace {

class DrawnImageStoreTest : public ::testing::Test {
protected:
    // A picture with every alpha level, so that premultiplied pixels must come back unchanged.
    static QImage picture() {
        // 30 x 20 gives 600 pixels; x + y * 30 runs from 0 to 599, so taken mod 256 the alpha
        // passes through every level.
        QImage image(30, 20, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(x * 8, y * 12, 200, (x + y * 30) % 256));
        }
        // Ratio 2, so find must restore the ratio as well as the pixels.
        image.setDevicePixelRatio(2);
        return image;
    }

    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    QByteArray contentsOf(const QString& file) const {
        QFile stored(folder.filePath(file));
        // An empty array when the file cannot be opened.
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    }

    void write(const QString& file, const QByteArray& contents) const {
        QFile stored(folder.filePath(file));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stored.write(contents);
    }

    // Declared before store, so the folder is constructed first and its path exists when the store
    // is built from it.
    QTemporaryDir folder;
    DrawnImageStore store{folder.path()};
};

TEST_F(DrawnImageStoreTest, AKeptPictureComesBackExactlyAtTheScaleAskedFor) {
    const QImage drawn = picture();
    store.store(QStringLiteral("a.svg|30x20|2"), QStringLiteral("v1"), drawn);
    const std::optional<QImage> kept =
        store.find(QStringLiteral("a.svg|30x20|2"), QStringLiteral("v1"), drawn.devicePixelRatio());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(kept->devicePixelRatio(), 2);
    EXPECT_EQ(*kept, drawn);

    // A newer version of the same picture replaces the file: one file per picture.
    store.store(QStringLiteral("a.svg|30x20|2"), QStringLiteral("v2"), drawn.mirrored());
    EXPECT_EQ(files().size(), 1);
    // After the newer version is stored, the old version is no longer found.
    EXPECT_FALSE(store.find(QStringLiteral("a.svg|30x20|2"), QStringLiteral("v1"), 2));
    EXPECT_EQ(store.find(QStringLiteral("a.svg|30x20|2"), QStringLiteral("v2"), 2),
              drawn.mirrored());
}

TEST_F(DrawnImageStoreTest, AFileIsUsedOnlyForItsOwnPictureAndVersionAndOnlyWhole) {
    store.store(QStringLiteral("a"), QStringLiteral("v"), picture());
    // value(0) gives an empty string rather than going out of range if no file was written.
    const QString fileOfA = files().value(0);
    store.store(QStringLiteral("b"), QStringLiteral("v"), picture().mirrored());
    QStringList both = files();
    // Removing a's file must leave exactly one other: b's.
    both.removeOne(fileOfA);
    ASSERT_EQ(both.size(), 1);
    const QByteArray a = contentsOf(fileOfA);
    const QByteArray b = contentsOf(both[0]);

    // The header of a 4097 x 4097 picture: refused before anything is allocated.
    QByteArray huge = a.left(a.size() - 30 * 20 * 4 - 8);
    const qint32 side = 4097;
    huge.append(reinterpret_cast<const char*>(&side), sizeof side);
    huge.append(reinterpret_cast<const char*>(&side), sizeof side);

    const QList<std::pair<const char*, QByteArray>> cases{
        {"the other picture's file under this name", b},
        {"cut short", a.left(a.size() - 1)},
        {"a byte too many", a + 'x'},
        {"another tag", QByteArray("PNG") + a.mid(3)},
        {"empty", QByteArray()},
        {"a header asking for a huge picture", huge},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        // Each case overwrites a's file, and find must give nothing instead of a picture.
        write(fileOfA, contents);
        EXPECT_FALSE(store.find(QStringLiteral("a"), QStringLiteral("v"), 1));
    }
    // Restoring the saved bytes shows the refusals came from the contents, not from the store
    // losing track of the file.
    write(fileOfA, a);
    EXPECT_TRUE(store.find(QStringLiteral("a"), QStringLiteral("v"), 1));
    EXPECT_FALSE(store.find(QStringLiteral("a"), QStringLiteral("w"), 1)) << "another version";
}

TEST_F(DrawnImageStoreTest, AFolderThatCannotBeWrittenKeepsNothing) {
    // A path below a folder that does not exist; storing there must neither keep the picture nor
    // create the folder.
    const DrawnImageStore nowhere(folder.filePath(QStringLiteral("missing/folder")));
    nowhere.store(QStringLiteral("a"), QStringLiteral("v"), picture());
    EXPECT_FALSE(nowhere.find(QStringLiteral("a"), QStringLiteral("v"), 1));
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("missing"))).exists());
}

} // namespace
