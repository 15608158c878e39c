/*
 * Converts between Qt value trees and keyed archives. Writer flattens a value into the $objects
 * list, where index 0 is always the null object and each container, date or object refers to its
 * members and to a shared class description by PlistUid. archive wraps that list with the $top
 * root reference and hands it to PropertyList. ObjectResolver walks the other way from $top's root
 * reference, decoding each referenced object on demand and tracking the chain of open references
 * to reject cycles, excessive depth and runaway expansion. Both directions fail as a whole: one
 * value without a form yields nothing.
 */
#include "core/storage/KeyedArchive.h"

#include "core/storage/PropertyListReader.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace quillo {

namespace {

const QString kArchiver = QStringLiteral("$archiver");
const QString kVersion = QStringLiteral("$version");
const QString kTop = QStringLiteral("$top");
const QString kObjects = QStringLiteral("$objects");
const QString kRoot = QStringLiteral("root");
const QString kClass = QStringLiteral("$class");
const QString kClassName = QStringLiteral("$classname");
const QString kClasses = QStringLiteral("$classes");
const QString kNull = QStringLiteral("$null");
const QString kKeys = QStringLiteral("NS.keys");
const QString kItems = QStringLiteral("NS.objects");
const QString kTime = QStringLiteral("NS.time");
const QString kData = QStringLiteral("NS.data");
const QString kString = QStringLiteral("NS.string");

// Class names the writer emits; the reader also accepts their mutable variants.
const QString kDictionary = QStringLiteral("NSDictionary");
const QString kArray = QStringLiteral("NSArray");
const QString kDate = QStringLiteral("NSDate");

// Nesting deeper than this is taken for a damaged file rather than risking the stack.
constexpr qsizetype kMaxDepth = 512;

// Values stored directly in $objects, or in place inside an object, with no class wrapper; dates,
// lists, maps and archived objects are not plain and each needs a class description.
bool isPlainValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

// Builds the $objects list, read through `objects` once add has returned the root's reference. A
// failed add leaves partial entries behind, which archive discards along with the writer.
class Writer {
public:
    // Index 0 holds $null, so PlistUid 0 always means the null object and every real object starts
    // at 1.
    QVariantList objects{kNull};

    // The reference for `value`, after appending it and everything inside it; nothing when any
    // part has no archived form, such as an invalid QDateTime or an unsupported type. An invalid
    // QVariant costs no slot: it is the shared null at 0.
    std::optional<PlistUid> add(const QVariant& value) {
        if (!value.isValid())
            return PlistUid{0};
        if (isPlainValue(value))
            return append(value);
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime date = value.toDateTime();
            if (!date.isValid())
                return std::nullopt;
            // Example: 2001-01-01T00:00:01.500Z is 1500 ms past the reference epoch, stored as
            // NS.time 1.5.
            const double seconds =
                double(date.toMSecsSinceEpoch() - PropertyList::referenceEpochMs) / 1000.0;
            return append(QVariantMap{{kClass, classRef(kDate)}, {kTime, seconds}});
        }
        // A QStringList goes through toList, so it is archived as an NSArray of strings.
        if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
            return addList(value.toList());
        if (value.typeId() == QMetaType::QVariantMap)
            return addMap(value.toMap());
        if (value.metaType() == QMetaType::fromType<ArchivedObject>())
            return addObject(value.value<ArchivedObject>());
        return std::nullopt;
    }

private:
    // Class name to the reference of its description, so each class is described once per archive
    // however many objects use it.
    QHash<QString, PlistUid> m_classes;

    // The new object's reference is its index, the list's last position.
    PlistUid append(const QVariant& object) {
        objects.append(object);
        return PlistUid{quint64(objects.size() - 1)};
    }

    // Containers take their slot before their contents, so the root object is always 1.
    qsizetype reserve() {
        // An invalid placeholder, overwritten once the contents have their references.
        objects.append(QVariant());
        return objects.size() - 1;
    }

    // Called after the contents are added, so a class description lands after them: archiving
    // ["a"] gives $null at 0, the array at 1, "a" at 2 and the NSArray description at 3.
    QVariant classRef(const QString& name) {
        auto it = m_classes.find(name);
        if (it == m_classes.end()) {
            const QVariantMap description{
                {kClassName, name}, {kClasses, QStringList{name, QStringLiteral("NSObject")}}};
            it = m_classes.insert(name, append(description));
        }
        return QVariant::fromValue(*it);
    }

    // References for each value in order; the first value without a form makes the whole list
    // fail.
    std::optional<QVariantList> addAll(const QVariantList& values) {
        QVariantList refs;
        for (const QVariant& value : values) {
            const auto ref = add(value);
            if (!ref)
                return std::nullopt;
            refs.append(QVariant::fromValue(*ref));
        }
        return refs;
    }

    std::optional<PlistUid> addList(const QVariantList& list) {
        const qsizetype slot = reserve();
        const auto items = addAll(list);
        if (!items)
            return std::nullopt;
        objects[slot] = QVariantMap{{kClass, classRef(kArray)}, {kItems, *items}};
        return PlistUid{quint64(slot)};
    }

    // QVariantMap's keys() and values() share its sorted key order, so the i-th key reference
    // pairs with the i-th value reference; keys become string objects of their own.
    std::optional<PlistUid> addMap(const QVariantMap& map) {
        const qsizetype slot = reserve();
        QVariantList keys;
        for (const QString& key : map.keys())
            keys.append(key);
        const auto keyRefs = addAll(keys);
        const auto valueRefs = addAll(map.values());
        if (!keyRefs || !valueRefs)
            return std::nullopt;
        objects[slot] =
            QVariantMap{{kClass, classRef(kDictionary)}, {kKeys, *keyRefs}, {kItems, *valueRefs}};
        return PlistUid{quint64(slot)};
    }

    // Booleans are kept in place and every other field becomes a reference; the $class entry is
    // inserted after the fields.
    std::optional<PlistUid> addObject(const ArchivedObject& object) {
        const qsizetype slot = reserve();
        QVariantMap encoded;
        for (auto it = object.fields.begin(); it != object.fields.end(); ++it) {
            if (it.value().typeId() == QMetaType::Bool) {
                encoded.insert(it.key(), it.value());
                continue;
            }
            const auto ref = add(it.value());
            if (!ref)
                return std::nullopt;
            encoded.insert(it.key(), QVariant::fromValue(*ref));
        }
        encoded.insert(kClass, classRef(object.className));
        objects[slot] = encoded;
        return PlistUid{quint64(slot)};
    }
};

// True only for a PlistUid, the form every archive reference takes once parsed.
bool isUid(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<PlistUid>();
}

// Decodes objects from a parsed $objects list, which is held by reference and so must outlive the
// resolver.
class ObjectResolver {
public:
    explicit ObjectResolver(const QVariantList& objects) : m_objects(objects) {}

    // Decodes the object `ref` points at; nothing when `ref` is not a reference or any check below
    // fails.
    std::optional<QVariant> resolve(const QVariant& ref) {
        if (!isUid(ref))
            return std::nullopt;
        const quint64 uid = ref.value<PlistUid>().value;
        // UID 0 is $null and decodes to an invalid QVariant without being looked up.
        if (uid == 0)
            return QVariant();
        // Fails for an index beyond the list, an object already open on the current chain (a
        // cycle), a chain more than kMaxDepth deep, or once the count of resolutions passes the
        // reader's value limit; the count rises only when the earlier checks pass.
        if (uid >= quint64(m_objects.size()) || m_open.contains(uid) || m_open.size() > kMaxDepth ||
            ++m_resolved > PropertyListReader::maxValues)
            return std::nullopt;
        // Open only while its own contents are decoded, so an object shared by two siblings is
        // allowed and only one reached again through its own chain is refused.
        m_open.insert(uid);
        auto decoded = decode(m_objects.at(qsizetype(uid)));
        m_open.remove(uid);
        return decoded;
    }

private:
    const QVariantList& m_objects;
    // Indices of the objects being decoded on the current chain.
    QSet<quint64> m_open;
    // Objects referred to many times are decoded each time: bounded like a property list's values.
    quint64 m_resolved = 0;

    // Plain values decode to themselves; anything else must be a dictionary whose $class names a
    // class, and a class not handled below becomes an ArchivedObject.
    std::optional<QVariant> decode(const QVariant& object) {
        if (isPlainValue(object))
            return object;
        if (object.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariantMap map = object.toMap();
        const auto className = classNameOf(map.value(kClass));
        if (!className)
            return std::nullopt;
        if (*className == kDictionary || *className == u"NSMutableDictionary")
            return decodeDictionary(map);
        if (*className == kArray || *className == u"NSMutableArray")
            return resolveAll(map.value(kItems));
        if (*className == kDate)
            return decodeDate(map.value(kTime));
        if (*className == u"NSData" || *className == u"NSMutableData")
            return typed(map.value(kData), QMetaType::QByteArray);
        if (*className == u"NSString" || *className == u"NSMutableString")
            return typed(map.value(kString), QMetaType::QString);
        return decodeObject(*className, map);
    }

    // Looks up a class description directly, without resolve: it is neither counted nor checked
    // for cycles, only for its index and a text $classname. A target that is not a dictionary
    // gives an empty map and so no name.
    std::optional<QString> classNameOf(const QVariant& ref) const {
        if (!isUid(ref))
            return std::nullopt;
        const quint64 uid = ref.value<PlistUid>().value;
        if (uid >= quint64(m_objects.size()))
            return std::nullopt;
        const QVariant name = m_objects.at(qsizetype(uid)).toMap().value(kClassName);
        if (name.typeId() != QMetaType::QString)
            return std::nullopt;
        return name.toString();
    }

    // Nothing unless `value` already has `type`, so an NSString whose NS.string is not text fails.
    static std::optional<QVariant> typed(const QVariant& value, QMetaType::Type type) {
        if (value.typeId() != type)
            return std::nullopt;
        return value;
    }

    // Requires a list of references and resolves each; one failure fails them all.
    std::optional<QVariant> resolveAll(const QVariant& refs) {
        if (refs.typeId() != QMetaType::QVariantList)
            return std::nullopt;
        QVariantList list;
        for (const QVariant& ref : refs.toList()) {
            auto item = resolve(ref);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        return list;
    }

    std::optional<QVariant> decodeDictionary(const QVariantMap& map) {
        const auto keys = resolveAll(map.value(kKeys));
        const auto values = resolveAll(map.value(kItems));
        // Keys and values must pair one to one.
        if (!keys || !values || keys->toList().size() != values->toList().size())
            return std::nullopt;
        const QVariantList keyList = keys->toList();
        const QVariantList valueList = values->toList();
        QVariantMap result;
        for (qsizetype i = 0; i < keyList.size(); ++i) {
            const QVariant& key = keyList.at(i);
            // Text and number keys become text, so a key 3 is stored as "3"; a later key with the
            // same text replaces the earlier entry.
            if (key.typeId() == QMetaType::QString || key.typeId() == QMetaType::LongLong ||
                key.typeId() == QMetaType::Double)
                result.insert(key.toString(), valueList.at(i));
            else
                return std::nullopt;
        }
        return result;
    }

    // A time beyond what a date can hold reads as the null object: the date is missing, the rest
    // of the archive is still good.
    static std::optional<QVariant> decodeDate(const QVariant& time) {
        if (time.typeId() != QMetaType::Double && time.typeId() != QMetaType::LongLong)
            return std::nullopt;
        const auto date = PropertyList::dateFromReferenceSeconds(time.toDouble());
        return date ? QVariant(*date) : QVariant();
    }

    // Every entry except $class becomes a field of the same key.
    std::optional<QVariant> decodeObject(const QString& className, const QVariantMap& map) {
        ArchivedObject object{className, {}};
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it.key() == kClass)
                continue;
            // References point at objects; booleans and numbers may also be stored in place.
            std::optional<QVariant> field;
            if (isUid(it.value()))
                field = resolve(it.value());
            else if (isPlainValue(it.value()))
                field = it.value();
            // A field that is neither a reference nor plain, such as a dictionary stored in place,
            // fails the whole object.
            if (!field)
                return std::nullopt;
            object.fields.insert(it.key(), *field);
        }
        return QVariant::fromValue(object);
    }
};

} // namespace

// The root is added first, so everything written for it fills the list that $objects carries, and
// $top.root points at the root's reference.
std::optional<QByteArray> KeyedArchive::archive(const QVariant& root, PropertyList::Format format) {
    Writer writer;
    const auto rootRef = writer.add(root);
    if (!rootRef)
        return std::nullopt;
    const QVariantMap archive{
        {kArchiver, QStringLiteral("NSKeyedArchiver")},
        {kVersion, QVariant::fromValue(qint64(100000))},
        {kTop, QVariantMap{{kRoot, QVariant::fromValue(*rootRef)}}},
        {kObjects, writer.objects},
    };
    return PropertyList::serialize(archive, format);
}

// Only the $objects list and $top.root are read; $archiver and $version are not checked.
std::optional<QVariant> KeyedArchive::unarchive(const QByteArray& data) {
    const auto parsed = PropertyList::parse(data);
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap archive = parsed->toMap();
    const QVariant objects = archive.value(kObjects);
    if (objects.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = objects.toList();
    ObjectResolver reader(list);
    // A missing $top or root gives an invalid QVariant, which is not a reference, so the result is
    // nothing.
    return reader.resolve(archive.value(kTop).toMap().value(kRoot));
}

} // namespace quillo
