/*
 * Tests LMRUserDefaults, which keeps a learner's preferences in an XML property list in the
 * documents folder, with the file named from the learner's identifier. Each test opens the file
 * for a User and changes it through setPreference, removePreferenceForKey or the typed accessors.
 * It then reads the bytes back with PropertyList instead of the class under test and often reopens
 * the file to prove the values persist. Favourites are stored as a keyed archive of a list, so the
 * tests build and inspect those bytes with KeyedArchive. Other tests cover moving favourites to
 * and from UserDefaults, the breadcrumb each write leaves, and how unreadable or empty files are
 * handled.
 */
#include "core/backend/User.h"
#include "core/catalogue/LMRUserDefaults.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/UserDefaults.h"
#include "core/storage/KeyedArchive.h"
#include "core/storage/PropertyList.h"
#include "support/CraftedPropertyLists.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>

using namespace quillo;

namespace {

const QString kFavorites = QStringLiteral("FavoriteTutorialIDs");
const QString kRating = QStringLiteral("CanAskForAppRating");
const QString kIdentifier = QStringLiteral("auth0|58c7e8f6d1f2a3");
// The stable hash of kIdentifier: the same file name at every launch and on every machine.
const QString kFileName = QStringLiteral("8329570904223085350-settings.plist");

// The user has only its identifier set; nullopt stands for a learner who is not signed in.
std::shared_ptr<User> learner(const std::optional<QString>& identifier) {
    auto user = std::make_shared<User>();
    user->setIdentifier(identifier);
    return user;
}

QString documentsFile(const QString& name) {
    return AppPaths::documentsFolder() + u'/' + name;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The dictionary the file holds, read without the class under test.
QVariantMap fileDictionary(const QString& path) {
    const QByteArray bytes = contentOf(path);
    // The file must be in XML form; on failure the first 40 bytes are printed.
    EXPECT_TRUE(bytes.startsWith("<?xml")) << bytes.left(40).toStdString();
    const auto parsed = PropertyList::parse(bytes);
    // If parsing fails, a marker dictionary is returned, so a comparison with an empty map fails
    // instead of passing.
    return parsed ? parsed->toMap() : QVariantMap{{QStringLiteral("unreadable"), true}};
}

QByteArray archivedList(const QVariantList& list) {
    return *KeyedArchive::archive(list);
}

// Wrapping the value as qint64 gives every stored integer the same type in the comparisons below.
QVariant number(qint64 value) {
    return QVariant::fromValue(value);
}

} // namespace

class UserPreferencesFileTest : public test::IsolatedTest {};

TEST_F(UserPreferencesFileTest, TheFileIsNamedFromTheLearnersIdentifier) {
    EXPECT_EQ(LMRUserDefaults::fileNameForIdentifier(kIdentifier), kFileName);
    // A missing identifier and an empty identifier both give the same "0" file name.
    EXPECT_EQ(LMRUserDefaults::fileNameForIdentifier(std::nullopt), u"0-settings.plist");
    EXPECT_EQ(LMRUserDefaults::fileNameForIdentifier(QString()), u"0-settings.plist");

    const LMRUserDefaults signedIn(learner(kIdentifier));
    EXPECT_EQ(signedIn.userDefaultsFileURL(), documentsFile(kFileName));
    const LMRUserDefaults signedOut(learner(std::nullopt));
    EXPECT_EQ(signedOut.userDefaultsFileURL(), documentsFile(QStringLiteral("0-settings.plist")));
    // Opening creates the file, empty.
    EXPECT_TRUE(QFile::exists(signedOut.userDefaultsFileURL()));
    EXPECT_TRUE(contentOf(signedOut.userDefaultsFileURL()).isEmpty());
}

TEST_F(UserPreferencesFileTest, ThePathIsFixedWhenTheFileIsOpened) {
    auto user = learner(kIdentifier);
    LMRUserDefaults prefs(user);
    // Changing the identifier after opening does not move the file; the write still goes to the
    // file named from the first identifier.
    user->setIdentifier(QStringLiteral("someone-else"));
    ASSERT_TRUE(prefs.setCanAskForAppRating(false));
    EXPECT_EQ(prefs.userDefaultsFileURL(), documentsFile(kFileName));
    EXPECT_EQ(fileDictionary(documentsFile(kFileName)).value(kRating), false);
}

TEST_F(UserPreferencesFileTest, EveryChangeRewritesTheWholeFileAndSurvivesAReopen) {
    // One value of each kind a property list can hold, including text with XML special characters
    // and bytes containing a zero, so both escaping and binary data are exercised.
    const QVariantMap values{
        {QStringLiteral("flag"), true},
        {QStringLiteral("count"), number(-3)},
        {QStringLiteral("ratio"), 0.75},
        {QStringLiteral("name"), QStringLiteral("Ada & <Co>")},
        {QStringLiteral("bytes"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("list"), QVariantList{number(1), QStringLiteral("two")}},
        {QStringLiteral("map"), QVariantMap{{QStringLiteral("k"), false}}},
        {QStringLiteral("date"), QDateTime::fromSecsSinceEpoch(1489478703, Qt::UTC)},
    };
    {
        LMRUserDefaults prefs(learner(kIdentifier));
        // Each set rewrites the whole file, so after the loop the file holds exactly this map.
        for (auto it = values.begin(); it != values.end(); ++it)
            ASSERT_TRUE(prefs.setPreference(it.value(), it.key())) << it.key().toStdString();
        EXPECT_EQ(fileDictionary(prefs.userDefaultsFileURL()), values);
    }
    // A fresh object reads the file from disk again, which proves the values survive beyond the
    // cache.
    const LMRUserDefaults reopened(learner(kIdentifier));
    EXPECT_EQ(reopened.cachedUserDefaults(), values);
    EXPECT_EQ(reopened.preferenceForKey(QStringLiteral("name")), QStringLiteral("Ada & <Co>"));
    EXPECT_FALSE(reopened.preferenceForKey(QStringLiteral("missing")).isValid());
}

TEST_F(UserPreferencesFileTest, SettingNothingOrRemovingTakesTheKeyOutOfTheFile) {
    LMRUserDefaults prefs(learner(kIdentifier));
    ASSERT_TRUE(prefs.setPreference(number(1), QStringLiteral("a")));
    ASSERT_TRUE(prefs.setPreference(number(2), QStringLiteral("b")));
    // Setting an invalid QVariant removes the key from both the cache and the file.
    ASSERT_TRUE(prefs.setPreference(QVariant(), QStringLiteral("a")));
    EXPECT_FALSE(prefs.cachedUserDefaults().contains(QStringLiteral("a")));
    EXPECT_EQ(fileDictionary(prefs.userDefaultsFileURL()),
              (QVariantMap{{QStringLiteral("b"), number(2)}}));

    // Removing rewrites the file even when there was nothing to remove.
    ASSERT_TRUE(QFile::remove(prefs.userDefaultsFileURL()));
    // The file was deleted just before this call, so the content read next can only come from this
    // rewrite, which is built from the cache that still holds b.
    ASSERT_TRUE(prefs.removePreferenceForKey(QStringLiteral("absent")));
    EXPECT_EQ(fileDictionary(prefs.userDefaultsFileURL()),
              (QVariantMap{{QStringLiteral("b"), number(2)}}));
    ASSERT_TRUE(prefs.removePreferenceForKey(QStringLiteral("b")));
    EXPECT_TRUE(fileDictionary(prefs.userDefaultsFileURL()).isEmpty());
}

TEST_F(UserPreferencesFileTest, AValueTheFileCannotHoldIsRefusedAndChangesNothing) {
    LMRUserDefaults prefs(learner(kIdentifier));
    ASSERT_TRUE(prefs.setPreference(number(1), QStringLiteral("kept")));
    // A URL has no property-list form, so the set is refused and neither the cache nor the file
    // receives it.
    EXPECT_FALSE(
        prefs.setPreference(QUrl(QStringLiteral("https://example.org")), QStringLiteral("link")));
    EXPECT_FALSE(prefs.cachedUserDefaults().contains(QStringLiteral("link")));
    // Later changes are still written.
    ASSERT_TRUE(prefs.setPreference(number(2), QStringLiteral("later")));
    // The file holds only kept and later; the refused link left no trace.
    EXPECT_EQ(fileDictionary(prefs.userDefaultsFileURL()).size(), 2);
}

TEST_F(UserPreferencesFileTest, EveryWriteLeavesABreadcrumbWithTheCacheButNoBytes) {
    LMRUserDefaults prefs(learner(kIdentifier));
    ASSERT_TRUE(prefs.setFavoriteTutorialIDs({127}));
    // The newest breadcrumb line is the one written by this change.
    const QString line = BreadcrumbLog::shared().recentLines().last();
    EXPECT_TRUE(line.contains(u"synchronizePreferences")) << line.toStdString();
    EXPECT_TRUE(line.contains(u" [Line ")) << line.toStdString();
    // The log shows each byte value as its length, here the size of the archived list holding 127,
    // so the archive bytes never reach the log.
    const QString expected =
        QStringLiteral("synchronizing userDefaults: {FavoriteTutorialIDs = <%1 bytes>}")
            .arg(archivedList({number(127)}).size());
    EXPECT_TRUE(line.endsWith(expected)) << line.toStdString();
}

TEST_F(UserPreferencesFileTest, FavouritesOfANewFileAreEmptyAndTheEmptyListIsStored) {
    LMRUserDefaults prefs(learner(kIdentifier));
    // A new file already stores the favourites key as the archive of an empty list; the key is not
    // simply absent.
    EXPECT_TRUE(prefs.favoriteTutorialIDs().isEmpty());
    const QVariant stored = fileDictionary(prefs.userDefaultsFileURL()).value(kFavorites);
    ASSERT_EQ(stored.typeId(), QMetaType::QByteArray);
    EXPECT_EQ(KeyedArchive::unarchive(stored.toByteArray()), QVariant(QVariantList{}));

    // Order and duplicates are kept as given; only the move to UserDefaults removes the second
    // 127.
    ASSERT_TRUE(prefs.setFavoriteTutorialIDs({127, 45, 127}));
    EXPECT_EQ(LMRUserDefaults(learner(kIdentifier)).favoriteTutorialIDs(),
              (QList<qint64>{127, 45, 127}));
}

TEST_F(UserPreferencesFileTest, FavouritesStoredInAnotherFormReadAsAnEmptyList) {
    // Only an archived list is read as favourites; any other form gives an empty list. Inside a
    // list, 127 and 4.0 are kept, while the string "45", the fraction 4.5, the null and the bool
    // are dropped, which leaves 127, 4.
    const struct {
        const char* name;
        QVariant stored;
        QList<qint64> expected;
    } cases[] = {
        {"text", QStringLiteral("127,45"), {}},
        {"bytes that are no archive", QByteArray("127"), {}},
        {"an archived dictionary", *KeyedArchive::archive(QVariantMap{{"127", number(1)}}), {}},
        {"an archived number", *KeyedArchive::archive(number(127)), {}},
        {"a list with other entries",
         archivedList({number(127), QStringLiteral("45"), 4.0, 4.5, QVariant(), true}),
         {127, 4}},
    };
    for (const auto& c : cases) {
        LMRUserDefaults prefs(learner(kIdentifier));
        ASSERT_TRUE(prefs.setPreference(c.stored, kFavorites));
        EXPECT_EQ(prefs.favoriteTutorialIDs(), c.expected) << c.name;
    }
}

TEST_F(UserPreferencesFileTest, TheRatingFlagIsTrueUntilTurnedOff) {
    {
        LMRUserDefaults prefs(learner(kIdentifier));
        // A new file stores the flag as true; it is not only reported as true.
        EXPECT_TRUE(prefs.canAskForAppRating());
        EXPECT_EQ(fileDictionary(prefs.userDefaultsFileURL()).value(kRating), true);
        ASSERT_TRUE(prefs.setCanAskForAppRating(false));
    }
    LMRUserDefaults prefs(learner(kIdentifier));
    EXPECT_FALSE(prefs.canAskForAppRating());
    // Values that are not bools: 0 and "no" read as false, but the bytes "?" read as true.
    ASSERT_TRUE(prefs.setPreference(number(0), kRating));
    EXPECT_FALSE(prefs.canAskForAppRating());
    ASSERT_TRUE(prefs.setPreference(QStringLiteral("no"), kRating));
    EXPECT_FALSE(prefs.canAskForAppRating());
    ASSERT_TRUE(prefs.setPreference(QByteArray("?"), kRating));
    EXPECT_TRUE(prefs.canAskForAppRating());
}

TEST_F(UserPreferencesFileTest, OpeningMovesTheLegacyFavouritesIntoTheFileOnce) {
    const QByteArray legacy = archivedList({number(127), number(45)});
    // The legacy favourites key is placed in the shared UserDefaults before any file is opened.
    UserDefaults::standard().setValue(kFavorites, legacy);

    LMRUserDefaults first(learner(kIdentifier));
    // Opening copies the bytes unchanged and deletes the source key, so a learner who opens a file
    // later finds nothing to take.
    EXPECT_FALSE(UserDefaults::standard().contains(kFavorites));
    EXPECT_EQ(fileDictionary(first.userDefaultsFileURL()).value(kFavorites), legacy);
    EXPECT_EQ(first.favoriteTutorialIDs(), (QList<qint64>{127, 45}));

    // A second learner's file gets nothing.
    const LMRUserDefaults second(learner(QStringLiteral("someone-else")));
    EXPECT_FALSE(second.cachedUserDefaults().contains(kFavorites));
}

TEST_F(UserPreferencesFileTest, LegacyFavouritesTheFileCannotHoldStayInTheUserDefaults) {
    // A URL cannot go into the property list, so the move is skipped and the source key stays in
    // place instead of being lost.
    const QVariant odd = QUrl(QStringLiteral("https://example.org"));
    UserDefaults::standard().setValue(kFavorites, odd);
    const LMRUserDefaults prefs(learner(kIdentifier));
    EXPECT_EQ(UserDefaults::standard().value(kFavorites), odd);
    EXPECT_FALSE(prefs.cachedUserDefaults().contains(kFavorites));
}

TEST_F(UserPreferencesFileTest, TheLaunchStepMovesTheFavouritesToTheUserDefaultsOnce) {
    LMRUserDefaults prefs(learner(std::nullopt));
    ASSERT_TRUE(prefs.setFavoriteTutorialIDs({127, 45, 127}));

    // The list is copied without the second 127 and a flag marks the move as done. The second call
    // sees the flag and keeps 127, 45 instead of taking 9.
    prefs.migrateFavoriteTutorials();
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), (QList<qint64>{127, 45}));
    EXPECT_TRUE(UserDefaults::standard().favoriteTutorialsMigrated());

    ASSERT_TRUE(prefs.setFavoriteTutorialIDs({9}));
    prefs.migrateFavoriteTutorials();
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), (QList<qint64>{127, 45}));
}

TEST_F(UserPreferencesFileTest, AnUnreadableFileIsKeptAsideAndTheLearnerStartsEmpty) {
    const QString path = documentsFile(kFileName);
    // The crafted malformed files, plus a cut-off dictionary and a well-formed file whose top
    // level is a list instead of a dictionary.
    QList<test::CraftedPropertyList> unreadable = test::craftedPropertyLists();
    unreadable.append(test::CraftedPropertyList{"half a dictionary",
                                                "<?xml version=\"1.0\"?><plist><dict><key>half"});
    unreadable.append(test::CraftedPropertyList{
        "a list", *PropertyList::serialize(QVariantList{number(1)}, PropertyList::Format::Xml)});
    for (const auto& [what, bytes] : unreadable) {
        SCOPED_TRACE(what);
        // The folder is emptied so that exactly one set-aside copy can be counted for each case.
        for (const QString& old : QDir(AppPaths::documentsFolder()).entryList(QDir::Files))
            QFile::remove(documentsFile(old));
        write(path, bytes);

        LMRUserDefaults prefs(learner(kIdentifier));
        EXPECT_TRUE(prefs.cachedUserDefaults().isEmpty());
        // Exactly one breadcrumb reports the failed read; clearing the log afterwards keeps the
        // next case's count at one.
        EXPECT_EQ(BreadcrumbLog::shared()
                      .recentLines()
                      .filter(u"Preferences file could not be read")
                      .size(),
                  1);
        BreadcrumbLog::shared().clearRecent();
        ASSERT_TRUE(prefs.setCanAskForAppRating(false));
        // The first write replaces the unreadable file with a new dictionary.
        EXPECT_EQ(fileDictionary(path), (QVariantMap{{kRating, false}}));

        // The original bytes are kept unchanged beside the new file, under the ".unreadable-"
        // suffix.
        const QStringList aside = QDir(AppPaths::documentsFolder())
                                      .entryList({kFileName + QStringLiteral(".unreadable-*")});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(contentOf(documentsFile(aside.first())), bytes);
    }
}

TEST_F(UserPreferencesFileTest, AnEmptyFileIsAnEmptyDictionaryAndStaysInPlace) {
    // Zero bytes count as a new, empty preferences file, not a damaged one, so nothing is set
    // aside and the folder holds only this file.
    write(documentsFile(kFileName), QByteArray());
    const LMRUserDefaults prefs(learner(kIdentifier));
    EXPECT_TRUE(prefs.cachedUserDefaults().isEmpty());
    EXPECT_EQ(QDir(AppPaths::documentsFolder()).entryList(QDir::Files), QStringList{kFileName});
}
