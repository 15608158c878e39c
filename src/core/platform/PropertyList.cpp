/*
 * Converts between QVariant trees and property lists in XML or binary form, using libplist.
 * Serialising builds a libplist node tree with toNode, which yields nullptr for any value it
 * cannot represent; that failure propagates up, so a single bad leaf fails the whole document.
 * Parsing walks the tree with fromNode the same way and returns nullopt on any unsupported node.
 * Node owns a tree through plist_free, and each child is release()d into its parent only after it
 * is built, so a failure frees whatever was built so far.
 */
#include "PropertyList.h"

#include <QDateTime>
#include <QStringList>

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace quillo {

namespace {

// Lets unique_ptr own a plist_t through the library's own free function.
struct NodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeFree>;

// Property-list dates count from 2001-01-01T00:00:00Z.
constexpr qint64 kEpoch2001Ms = 978307200000;
// A dictionary holding only this key, with an integer value, is read back as a PlistUid rather
// than as a map.
const char* const kUidKey = "CF$UID";

Node toNode(const QVariant& value);

Node arrayNode(const QVariantList& items) {
    Node array(plist_new_array());
    for (const QVariant& item : items) {
        Node child = toNode(item);
        // One unconvertible item fails the whole array; the items already appended are freed with
        // it.
        if (!child)
            return nullptr;
        plist_array_append_item(array.get(), child.release());
    }
    return array;
}

Node dateNode(const QDateTime& date) {
    if (!date.isValid())
        return nullptr;
    const qint64 ms = date.toMSecsSinceEpoch() - kEpoch2001Ms;
    // Rounds toward negative infinity so that the fraction below stays non-negative: ms = -1500
    // gives seconds = -2 and 500000 microseconds.
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    // The library takes whole seconds as int32_t, about 68 years either side of 2001, so dates
    // beyond that fail instead of wrapping.
    if (seconds < std::numeric_limits<int32_t>::min() ||
        seconds > std::numeric_limits<int32_t>::max())
        return nullptr;
    return Node(plist_new_date(int32_t(seconds), int32_t((ms - seconds * 1000) * 1000)));
}

Node toNode(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Node(plist_new_bool(value.toBool()));
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Node(plist_new_uint(uint64_t(value.toLongLong())));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 number = value.toULongLong();
        // fromNode reads integers back as qint64, so larger unsigned values are refused rather
        // than written as numbers that would read back negative.
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return nullptr;
        return Node(plist_new_uint(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Node(plist_new_real(value.toDouble()));
    case QMetaType::QString: {
        const QString text = value.toString();
        // A C string cannot carry NUL: the text would be cut short without notice.
        if (text.contains(QChar(0)))
            return nullptr;
        return Node(plist_new_string(text.toUtf8().constData()));
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return Node(plist_new_data(bytes.constData(), uint64_t(bytes.size())));
    }
    case QMetaType::QDateTime:
        return dateNode(value.toDateTime());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return arrayNode(value.toList());
    case QMetaType::QVariantMap: {
        Node dict(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            Node child = toNode(it.value());
            // The child is built before the key is checked; on either failure, returning drops
            // both the child and the partly filled dictionary.
            if (!child || it.key().contains(QChar(0)))
                return nullptr;
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), child.release());
        }
        return dict;
    }
    default:
        // PlistUid is a custom type, so it is recognised here by its meta type rather than by a
        // case label.
        if (value.metaType() == QMetaType::fromType<PlistUid>())
            return Node(plist_new_uid(value.value<PlistUid>().value));
        return nullptr;
    }
}

std::optional<QVariant> fromNode(plist_t node);

std::optional<QVariant> fromDict(plist_t node) {
    if (plist_dict_get_size(node) == 1) {
        plist_t uid = plist_dict_get_item(node, kUidKey);
        if (uid && plist_get_node_type(uid) == PLIST_UINT) {
            uint64_t number = 0;
            plist_get_uint_val(uid, &number);
            return QVariant::fromValue(PlistUid{number});
        }
    }
    QVariantMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        // The iterator signals the end with a null item. The key is freed on every pass, the final
        // one included, since each key returned is the caller's to free.
        plist_dict_next_item(node, iter, &key, &item);
        if (!item) {
            std::free(key);
            break;
        }
        std::optional<QVariant> child = fromNode(item);
        const QString name = QString::fromUtf8(key);
        std::free(key);
        if (!child) {
            // The iterator is freed on this failure path as well as after the loop.
            std::free(iter);
            return std::nullopt;
        }
        map.insert(name, *child);
    }
    std::free(iter);
    return map;
}

std::optional<QVariant> fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return QVariant(flag != 0);
    }
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        // Integers come back as qint64, whatever integer type was written.
        return QVariant::fromValue(qint64(number));
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return QVariant(number);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(text, qsizetype(length)));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(bytes, qsizetype(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        // libplist truncates the seconds toward zero and gives the fraction without its sign,
        // so before 2001 the fraction counts backwards.
        const qint64 totalMicros =
            qint64(seconds) * 1000000 + (seconds < 0 ? -qint64(micros) : qint64(micros));
        // Floors to whole milliseconds: totalMicros = -1250500 gives -1251 ms, because 1251499 /
        // 1000 = 1251.
        const qint64 ms = totalMicros >= 0 ? totalMicros / 1000 : -((-totalMicros + 999) / 1000);
        // Dates come back in UTC, whatever time zone was written.
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms + kEpoch2001Ms, Qt::UTC));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        list.reserve(size);
        for (uint32_t i = 0; i < size; ++i) {
            std::optional<QVariant> child = fromNode(plist_array_get_item(node, i));
            if (!child)
                return std::nullopt;
            list.append(*child);
        }
        return list;
    }
    case PLIST_DICT:
        return fromDict(node);
    case PLIST_UID: {
        uint64_t number = 0;
        plist_get_uid_val(node, &number);
        return QVariant::fromValue(PlistUid{number});
    }
    default:
        return std::nullopt;
    }
}

// Copies the library's buffer into a QByteArray, then frees the buffer with the release function
// that matches its format.
template <typename Free> QByteArray take(char* buffer, uint32_t length, Free release) {
    QByteArray bytes(buffer, qsizetype(length));
    release(buffer);
    return bytes;
}

} // namespace

std::optional<QByteArray> PropertyList::serialize(const QVariant& root, Format format) {
    Node node = toNode(root);
    if (!node)
        return std::nullopt;
    char* buffer = nullptr;
    uint32_t length = 0;
    if (format == Format::Xml) {
        plist_to_xml(node.get(), &buffer, &length);
        if (!buffer)
            return std::nullopt;
        return take(buffer, length, plist_to_xml_free);
    }
    plist_to_bin(node.get(), &buffer, &length);
    if (!buffer)
        return std::nullopt;
    return take(buffer, length, plist_to_bin_free);
}

std::optional<QVariant> PropertyList::parse(const QByteArray& data) {
    // The length is passed to libplist as uint32_t, so larger input is refused rather than
    // truncated; empty input is refused outright.
    if (data.isEmpty() || quint64(data.size()) > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    if (!root)
        return std::nullopt;
    // Frees the parsed tree on return; fromNode first copies every string and byte buffer into Qt
    // types, so nothing returned points into the tree.
    const Node owner(root);
    return fromNode(root);
}

// Renders a value for messages: strings in quotes, byte arrays as a size, dates in ISO form with
// milliseconds, lists in parentheses and maps in braces, recursing into both.
QString PropertyList::describe(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    case QMetaType::QString:
        return u'"' + value.toString() + u'"';
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList items;
        for (const QVariant& item : value.toList())
            items.append(describe(item));
        return u'(' + items.join(QStringLiteral(", ")) + u')';
    }
    case QMetaType::QVariantMap: {
        QStringList entries;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            entries.append(it.key() + QStringLiteral(" = ") + describe(it.value()));
        return u'{' + entries.join(QStringLiteral("; ")) + u'}';
    }
    default:
        if (value.metaType() == QMetaType::fromType<PlistUid>())
            return QStringLiteral("<uid %1>").arg(value.value<PlistUid>().value);
        return value.toString();
    }
}

} // namespace quillo
