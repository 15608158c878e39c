/*
 * Tests two layers of storage. PropertyList serializes QVariant trees to XML or binary
 * property-list bytes and parses them back. KeyedArchive builds on it to flatten values and
 * ArchivedObject records into the NSKeyedArchiver layout of "$archiver", "$top" and "$objects".
 * The helpers build archives by hand: archiveOf puts "$null" at index 0 and the given objects
 * after it, with the root at 1. Test objects therefore refer to each other by their position in
 * the list plus one. Round trips compare whole maps, and fixture files check reading stored
 * archives. Damaged or very deep archives must read as nothing.
 */
#include "core/storage/KeyedArchive.h"
#include "core/storage/PropertyList.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>

using namespace quillo;

namespace {

// A reference to an index in an archive's "$objects" list.
QVariant uid(quint64 value) {
    return QVariant::fromValue(PlistUid{value});
}
QVariant number(qint64 value) {
    return QVariant::fromValue(value);
}

// The file lies under the progress fixtures. A failed open is recorded, but the test goes on with
// empty bytes, which unarchive then refuses.
QByteArray readFixture(const QString& name) {
    QFile file(test::fixturePath(QStringLiteral("progress/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A hand-made archive: `objects` after "$null", the root at index 1.
QByteArray archiveOf(const QVariantList& objects) {
    // Index 0 holds the "$null" marker, so objects[i] lands at index i + 1 and uid(i + 1) refers
    // to it.
    QVariantList all{QStringLiteral("$null")};
    all += objects;
    const QVariantMap archive{
        {QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver")},
        {QStringLiteral("$top"), QVariantMap{{QStringLiteral("root"), uid(1)}}},
        {QStringLiteral("$objects"), all}};
    // Written as a plain binary property list, not through KeyedArchive::archive, so tests can
    // give it shapes the archive writer would not make.
    return *PropertyList::serialize(archive, PropertyList::Format::Binary);
}

// A class description that objects refer to through "$class": the name, and its class chain ending
// in NSObject.
QVariantMap classNamed(const QString& name) {
    return {{QStringLiteral("$classname"), name},
            {QStringLiteral("$classes"), QStringList{name, QStringLiteral("NSObject")}}};
}

} // namespace

// Property lists

TEST(PropertyListTest, EveryKindOfValueSurvivesBothFormats) {
    // One value of each kind. This covers both qint64 ends, an inexact double, a string with XML
    // special characters and non-ASCII text, NUL and 0xff bytes, an empty list, a nested map whose
    // key needs escaping, and a reference.
    const QVariantMap value{
        {QStringLiteral("flag"), true},
        {QStringLiteral("negative"), number(-5)},
        {QStringLiteral("large"), number(std::numeric_limits<qint64>::max())},
        {QStringLiteral("small"), number(std::numeric_limits<qint64>::min())},
        {QStringLiteral("ratio"), 0.1 + 0.2},
        {QStringLiteral("text"), QStringLiteral("a < b & \"c\" — ü")},
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("bytes"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("date"), QDateTime::fromSecsSinceEpoch(1489478703, Qt::UTC)},
        {QStringLiteral("list"), QVariantList{number(1), QStringLiteral("two"), QVariantList{}}},
        {QStringLiteral("nested"), QVariantMap{{QStringLiteral("k&<"), false}}},
        {QStringLiteral("reference"), uid(7)},
    };
    // Each format must give back an equal map. The format is printed so that a failure names which
    // one broke.
    for (auto format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
        const auto bytes = PropertyList::serialize(value, format);
        ASSERT_TRUE(bytes);
        const auto back = PropertyList::parse(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->toMap(), value) << int(format);
    }
}

TEST(PropertyListTest, DatesKeepWholeSecondsInXmlAndMillisecondsInBinary) {
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1489478703250, Qt::UTC);
    // XML drops the 250 ms: 1489478703250 ms reads back as 1489478703 s. The binary form keeps
    // them.
    const auto xml = PropertyList::parse(*PropertyList::serialize(date, PropertyList::Format::Xml));
    EXPECT_EQ(xml->toDateTime(), QDateTime::fromSecsSinceEpoch(1489478703, Qt::UTC));
    const auto binary =
        PropertyList::parse(*PropertyList::serialize(date, PropertyList::Format::Binary));
    EXPECT_EQ(binary->toDateTime(), date);
    // Before 2001 the seconds count down from the reference date.
    const QDateTime early = QDateTime::fromMSecsSinceEpoch(-1250, Qt::UTC);
    // -1.25 s from 1970 must round trip to the exact millisecond.
    EXPECT_EQ(PropertyList::parse(*PropertyList::serialize(early, PropertyList::Format::Binary))
                  ->toDateTime(),
              early);
}

TEST(PropertyListTest, ValuesWithoutAPropertyListFormAreRefusedNotMangled) {
    // None of these has a property-list form. They are a URL, an unsigned value one past qint64's
    // maximum, text with a NUL, an invalid date, a date past 32-bit seconds, an empty QVariant,
    // and a list or a map key carrying such a value. serialize must return nothing for each rather
    // than a changed value.
    const QVariant refused[] = {
        QVariant(QUrl(QStringLiteral("https://example.org"))),
        QVariant::fromValue(quint64(std::numeric_limits<qint64>::max()) + 1),
        QVariant(QStringLiteral("cut") + QChar(0) + QStringLiteral("short")),
        QVariant(QDateTime()),
        QVariant(QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC)), // beyond 32-bit seconds
        QVariant(),
        QVariant(QVariantList{QUrl()}),
        QVariant(QVariantMap{{QStringLiteral("nul") + QChar(0), 1}}),
    };
    for (const QVariant& value : refused)
        EXPECT_FALSE(PropertyList::serialize(value, PropertyList::Format::Xml)) << value.typeName();
}

// Each input must parse as nothing: empty bytes, plain text, the XML cut in half, and the binary
// form missing its last 4 bytes.
TEST(PropertyListTest, BytesThatAreNoPropertyListReadAsNothing) {
    const QByteArray xml =
        *PropertyList::serialize(QVariantMap{{QStringLiteral("a"), 1}}, PropertyList::Format::Xml);
    const QByteArray binary = *PropertyList::serialize(QVariantMap{{QStringLiteral("a"), 1}},
                                                       PropertyList::Format::Binary);
    for (const QByteArray& bytes : {QByteArray(), QByteArray("garbage"), xml.left(xml.size() / 2),
                                    binary.left(binary.size() - 4)})
        EXPECT_FALSE(PropertyList::parse(bytes)) << bytes.toStdString();
}

// describe orders keys as the map holds them. It writes booleans as true, quotes strings, puts
// lists in parentheses, and shows a byte array only by its size, so 243 bytes print as <243
// bytes>.
TEST(PropertyListTest, DescribeGivesAOneLineTextWithoutTheBytes) {
    const QVariantMap value{{QStringLiteral("FavoriteTutorialIDs"), QByteArray(243, 'x')},
                            {QStringLiteral("CanAskForAppRating"), true},
                            {QStringLiteral("name"), QStringLiteral("Ada")},
                            {QStringLiteral("list"), QVariantList{number(1), 2.5}}};
    EXPECT_EQ(PropertyList::describe(value),
              QStringLiteral("{CanAskForAppRating = true; FavoriteTutorialIDs = <243 bytes>; "
                             "list = (1, 2.5); name = \"Ada\"}"));
}

// Keyed archives

TEST(KeyedArchiveTest, ValuesSurviveAnArchiveRoundTripInBothFormats) {
    // A record with a null field. The same record appears twice in one list, next to a QStringList
    // and an empty map.
    ArchivedObject record{
        QStringLiteral("LMRLessonProgress"),
        {{QStringLiteral("lessonId"), number(1001)},
         {QStringLiteral("isSynced"), true},
         {QStringLiteral("startedAt"), QDateTime::fromMSecsSinceEpoch(1489478703123, Qt::UTC)},
         {QStringLiteral("completedAt"), QVariant()}}};
    const QVariantMap root{
        {QStringLiteral("127"),
         QVariantList{QVariant::fromValue(record), QVariant::fromValue(record)}},
        {QStringLiteral("texts"), QStringList{QStringLiteral("$null"), QString()}},
        {QStringLiteral("bytes"), QByteArray("\x00\xff", 2)},
        {QStringLiteral("ratio"), 0.25},
        {QStringLiteral("empty"), QVariantMap()},
    };
    // A QStringList comes back as a QVariantList of the same strings, so the expected map differs
    // only in "texts". The literal text "$null" must also come back as text and not as the null
    // marker.
    QVariantMap expected = root;
    expected.insert(QStringLiteral("texts"), QVariantList{QStringLiteral("$null"), QString()});
    for (auto format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
        const auto bytes = KeyedArchive::archive(root, format);
        ASSERT_TRUE(bytes);
        const auto back = KeyedArchive::unarchive(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->toMap(), expected) << int(format);
    }
}

// The archive is parsed as a plain property list to check its layout by hand: "$archiver",
// "$top".root at index 1, and "$null" at index 0.
TEST(KeyedArchiveTest, TheWriterUsesTheArchiveLayout) {
    const ArchivedObject object{
        QStringLiteral("LMRLessonProgress"),
        {{QStringLiteral("isSynced"), false}, {QStringLiteral("tries"), number(2)}}};
    const auto parsed =
        PropertyList::parse(*KeyedArchive::archive(QVariantList{QVariant::fromValue(object)}));
    const QVariantMap archive = parsed->toMap();
    EXPECT_EQ(archive.value(QStringLiteral("$archiver")), QStringLiteral("NSKeyedArchiver"));
    EXPECT_EQ(archive.value(QStringLiteral("$top")).toMap().value(QStringLiteral("root")), uid(1));
    const QVariantList objects = archive.value(QStringLiteral("$objects")).toList();
    EXPECT_EQ(objects.value(0), QStringLiteral("$null"));

    // The root array is object 1. Its "$class" is the index of an object whose "$classname" is
    // NSArray, and its "NS.objects" holds the indices of its elements.
    const QVariantMap array = objects.value(1).toMap();
    const quint64 arrayClass = array.value(QStringLiteral("$class")).value<PlistUid>().value;
    EXPECT_EQ(objects.value(qsizetype(arrayClass)).toMap().value(QStringLiteral("$classname")),
              QStringLiteral("NSArray"));
    const quint64 item =
        array.value(QStringLiteral("NS.objects")).toList().value(0).value<PlistUid>().value;
    const QVariantMap encoded = objects.value(qsizetype(item)).toMap();
    // A boolean field is a plain entry; any other field refers to an object holding its value.
    EXPECT_EQ(encoded.value(QStringLiteral("isSynced")), false);
    // tries = 2 sits in "$objects" at its own index, not inline.
    const quint64 tries = encoded.value(QStringLiteral("tries")).value<PlistUid>().value;
    EXPECT_EQ(objects.value(qsizetype(tries)), number(2));
}

TEST(KeyedArchiveTest, ReadsArchivesWrittenByTheOlderApplication) {
    // Both fixtures must read to the same content. It has the course keys "127" and "45" plus an
    // empty "old", each holding a list of LMRLessonProgress records.
    for (const QString& name : {QStringLiteral("lessonProgress-xml.plist"),
                                QStringLiteral("lessonProgress-binary.plist")}) {
        SCOPED_TRACE(name.toStdString());
        const auto root = KeyedArchive::unarchive(readFixture(name));
        ASSERT_TRUE(root);
        const QVariantMap byCourse = root->toMap();
        EXPECT_EQ(byCourse.keys(), (QStringList{QStringLiteral("127"), QStringLiteral("45"),
                                                QStringLiteral("old")}));
        EXPECT_TRUE(byCourse.value(QStringLiteral("old")).toList().isEmpty());

        const QVariantList course = byCourse.value(QStringLiteral("127")).toList();
        ASSERT_EQ(course.size(), 2);
        const auto first = course.at(0).value<ArchivedObject>();
        EXPECT_EQ(first.className, QStringLiteral("LMRLessonProgress"));
        EXPECT_EQ(first.fields.value(QStringLiteral("tutorialId")), number(127));
        EXPECT_EQ(first.fields.value(QStringLiteral("isSynced")), true);
        // 511000000.123 s after 2001 is not exact as a double; it must still read as 123 ms.
        EXPECT_EQ(first.fields.value(QStringLiteral("startedAt")).toDateTime(),
                  QDateTime::fromMSecsSinceEpoch((978307200LL + 511000000) * 1000 + 123, Qt::UTC));
        // completedAt reads as an invalid QVariant, and isSynced false stays a boolean.
        const auto second = course.at(1).value<ArchivedObject>();
        EXPECT_FALSE(second.fields.value(QStringLiteral("completedAt")).isValid());
        EXPECT_EQ(second.fields.value(QStringLiteral("isSynced")), false);
    }
}

TEST(KeyedArchiveTest, DatesKeepTheMillisecondTheyStartedIn) {
    // 0.9996 s rounds to the next second but lies within the millisecond 999.
    const QDateTime read =
        KeyedArchive::unarchive(archiveOf({QVariantMap{{QStringLiteral("$class"), uid(2)},
                                                       {QStringLiteral("NS.time"), 10.9996}},
                                           classNamed(QStringLiteral("NSDate"))}))
            ->toDateTime();
    // 978307200 s from 1970 to 2001 plus 10999 ms, not 11000.
    EXPECT_EQ(read, QDateTime::fromMSecsSinceEpoch(978307200LL * 1000 + 10999, Qt::UTC));
}

TEST(KeyedArchiveTest, MutableStringAndDataObjectsReadAsTheirValues) {
    // Object 1 is a mutable dictionary whose one key is at 2 and value at 3. Object 2 is a mutable
    // string, 3 is mutable data, and 4 to 6 are their classes. The mutable kinds must read as
    // plain text, bytes and map.
    const auto root = KeyedArchive::unarchive(archiveOf({
        QVariantMap{{QStringLiteral("$class"), uid(4)},
                    {QStringLiteral("NS.keys"), QVariantList{uid(2)}},
                    {QStringLiteral("NS.objects"), QVariantList{uid(3)}}},
        QVariantMap{{QStringLiteral("$class"), uid(5)},
                    {QStringLiteral("NS.string"), QStringLiteral("key")}},
        QVariantMap{{QStringLiteral("$class"), uid(6)},
                    {QStringLiteral("NS.data"), QByteArray("ab")}},
        classNamed(QStringLiteral("NSMutableDictionary")),
        classNamed(QStringLiteral("NSMutableString")),
        classNamed(QStringLiteral("NSMutableData")),
    }));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->toMap(), (QVariantMap{{QStringLiteral("key"), QByteArray("ab")}}));
}

TEST(KeyedArchiveTest, DamagedArchivesReadAsNothing) {
    // Each case breaks one rule. There is a reference to 40 in an archive of three entries, and an
    // array whose element is uid 1, itself. One "$class" points at a plain string rather than a
    // class description, one key has no object, and an NSDate has no "NS.time".
    const QVariantMap array = classNamed(QStringLiteral("NSArray"));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not a property list", QByteArray("not an archive")},
        {"a plain property list",
         *PropertyList::serialize(QVariantList{number(1)}, PropertyList::Format::Xml)},
        {"a reference beyond the objects",
         archiveOf({QVariantMap{{QStringLiteral("$class"), uid(2)},
                                {QStringLiteral("NS.objects"), QVariantList{uid(40)}}},
                    array})},
        {"an object that contains itself",
         archiveOf({QVariantMap{{QStringLiteral("$class"), uid(2)},
                                {QStringLiteral("NS.objects"), QVariantList{uid(1)}}},
                    array})},
        {"a class reference that is no class",
         archiveOf({QVariantMap{{QStringLiteral("$class"), uid(2)},
                                {QStringLiteral("NS.objects"), QVariantList{}}},
                    QStringLiteral("NSArray")})},
        {"keys and objects of different counts",
         archiveOf({QVariantMap{{QStringLiteral("$class"), uid(3)},
                                {QStringLiteral("NS.keys"), QVariantList{uid(2)}},
                                {QStringLiteral("NS.objects"), QVariantList{}}},
                    QStringLiteral("k"), classNamed(QStringLiteral("NSDictionary"))})},
        {"a date without its time", archiveOf({QVariantMap{{QStringLiteral("$class"), uid(2)}},
                                               classNamed(QStringLiteral("NSDate"))})},
    };
    // The case name is printed, so a failing case is known by name.
    for (const auto& c : cases)
        EXPECT_FALSE(KeyedArchive::unarchive(c.bytes)) << c.name;
}

TEST(KeyedArchiveTest, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    // 2,000 arrays, each holding the next.
    QVariantList objects;
    // Object i, at index i + 1, holds index i + 2, and the last array is empty. All share the
    // class at index depth + 1 = 2001, which gives a chain 2000 arrays deep.
    constexpr int depth = 2000;
    for (int i = 0; i < depth; ++i)
        objects.append(
            QVariantMap{{QStringLiteral("$class"), uid(depth + 1)},
                        {QStringLiteral("NS.objects"),
                         i + 1 < depth ? QVariantList{uid(quint64(i) + 2)} : QVariantList{}}});
    objects.append(classNamed(QStringLiteral("NSArray")));
    // The whole archive is refused, not only its too-deep part.
    EXPECT_FALSE(KeyedArchive::unarchive(archiveOf(objects)));
}
