/*
 * Builds hostile property-list files for reader tests. BinaryPlistBuilder collects encoded
 * objects, and an object's index in its list is its reference. build() lays the objects out after
 * the "bplist00" header, then writes a table of their 4-byte offsets and a 32-byte trailer. The
 * static encoders each make one object from a marker byte and a payload; arrays and dictionaries
 * point at other objects by 2-byte index. craftedPropertyLists() combines these objects, a real
 * serializer's output cut short and raw XML into a list of labelled files.
 */
#include "CraftedPropertyLists.h"

#include "core/storage/PropertyList.h"

#include <QVariantMap>
#include <QtEndian>

namespace quillo::test {

namespace {

// Written into the trailer. refs() emits quint16 values and build() quint32 values to match these
// sizes, so every object index must stay below 65536.
constexpr int kRefSize = 2;
constexpr int kOffsetSize = 4;

// The value's bytes, most significant first: quint16(500) gives 0x01 0xF4.
template <typename T> QByteArray bigEndian(T value) {
    QByteArray bytes(qsizetype(sizeof(T)), Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A marker with its length: in the low nibble when it fits, else in a 2-byte integer after it.
QByteArray marker(quint8 type, qsizetype length) {
    if (length < 15)
        return QByteArray(1, char(type << 4 | length));
    // For a 20-character ASCII string this gives 0x5F, then 0x11 (a 2-byte integer marker), then
    // 0x00 0x14.
    return QByteArray(1, char(type << 4 | 0x0F)) + char(0x11) + bigEndian(quint16(length));
}

QByteArray refs(const QList<int>& indexes) {
    QByteArray bytes;
    for (int index : indexes)
        bytes += bigEndian(quint16(index));
    return bytes;
}

// Arrays, each holding the next `width` times; the last is empty.
QByteArray nestedArrays(int depth, int width) {
    // With depth 3 and width 2 the objects are [1, 1], [2, 2] and [], so each level doubles the
    // number of paths to the empty array.
    BinaryPlistBuilder plist;
    for (int i = 0; i + 1 < depth; ++i)
        plist.add(BinaryPlistBuilder::array(QList<int>(width, i + 1)));
    plist.add(BinaryPlistBuilder::array({}));
    return plist.build();
}

} // namespace

int BinaryPlistBuilder::add(const QByteArray& object) {
    m_objects.append(object);
    return int(m_objects.size() - 1);
}

QByteArray BinaryPlistBuilder::build(quint64 top, qint64 count) const {
    QByteArray bytes("bplist00");
    QByteArray table;
    for (const QByteArray& object : m_objects) {
        table += bigEndian(quint32(bytes.size()));
        bytes += object;
    }
    const quint64 tableOffset = quint64(bytes.size());
    bytes += table;
    // The trailer holds six unused bytes and the offset and reference sizes, then three 8-byte
    // fields (object count, top index, table offset), 32 bytes in all.
    bytes += QByteArray(6, '\0');
    bytes += char(kOffsetSize);
    bytes += char(kRefSize);
    // A negative count, the default, writes the real number of objects. Any other value is written
    // as given, so the trailer can disagree with the table.
    bytes += bigEndian(count < 0 ? quint64(m_objects.size()) : quint64(count));
    bytes += bigEndian(top);
    bytes += bigEndian(tableOffset);
    return bytes;
}

QByteArray BinaryPlistBuilder::ascii(const QByteArray& text) {
    return marker(0x5, text.size()) + text;
}

QByteArray BinaryPlistBuilder::utf16(const QString& text) {
    // The length is in UTF-16 code units, which is what QString::size() counts, and each unit is
    // written big-endian.
    QByteArray bytes = marker(0x6, text.size());
    for (QChar c : text)
        bytes += bigEndian(quint16(c.unicode()));
    return bytes;
}

QByteArray BinaryPlistBuilder::integer(quint8 value) {
    // Marker 0x10 is a one-byte integer, so only 0 to 255 fit.
    return QByteArray(1, char(0x10)) + char(value);
}

QByteArray BinaryPlistBuilder::array(const QList<int>& items) {
    return marker(0xA, items.size()) + refs(items);
}

QByteArray BinaryPlistBuilder::dictionary(const QList<int>& keys, const QList<int>& values) {
    return marker(0xD, keys.size()) + refs(keys) + refs(values);
}

QList<CraftedPropertyList> craftedPropertyLists() {
    using B = BinaryPlistBuilder;
    QList<CraftedPropertyList> files;

    B nulKey;
    nulKey.add(B::dictionary({1}, {2}));
    nulKey.add(B::utf16(QStringLiteral("key") + QChar(0) + QStringLiteral("tail")));
    nulKey.add(B::integer(1));
    files.append({"a dictionary key of UTF-16 text holding NUL", nulKey.build()});

    const QVariantMap sample{{QStringLiteral("CanAskForAppRating"), true},
                             {QStringLiteral("name"), QStringLiteral("Ada")}};
    const QByteArray binary = *PropertyList::serialize(sample, PropertyList::Format::Binary);
    const QByteArray xml = *PropertyList::serialize(sample, PropertyList::Format::Xml);
    // Dropping the last 5 bytes cuts into the trailer, whose fields sit at fixed places from the
    // end.
    files.append({"a binary file cut short", binary.left(binary.size() - 5)});
    files.append({"an XML file cut short", xml.left(xml.size() / 2)});

    B plain;
    plain.add(B::array({1}));
    plain.add(B::integer(7));
    QByteArray offsetOut = plain.build();
    // The second entry of the offset table, which starts right after the 8 + 3 + 2 object bytes.
    qToBigEndian(quint32(0x7FFFFFF0), offsetOut.data() + 13 + 4);
    files.append({"an object offset beyond the file", offsetOut});
    // Only objects 0 and 1 exist, so a top index of 9 points past them.
    files.append({"the top object beyond the objects", plain.build(9)});
    // 2^40 entries of 4 bytes would need a table of 4 TiB.
    files.append({"an offset table larger than the file", plain.build(0, qint64(1) << 40)});

    B refOut;
    refOut.add(B::array({1, 500}));
    refOut.add(B::integer(7));
    files.append({"a reference beyond the objects", refOut.build()});

    B itself;
    itself.add(B::array({1}));
    // Object 0 holds object 1 and object 1 holds object 0, so following the references never ends.
    itself.add(B::array({0}));
    files.append({"an array inside itself", itself.build()});

    files.append({"arrays nested 20,000 deep", nestedArrays(20000, 1)});
    files.append({"XML arrays nested 100,000 deep",
                  "<plist version=\"1.0\">" + QByteArray("<array>").repeated(100000) +
                      QByteArray("</array>").repeated(100000) + "</plist>"});
    files.append({"60 arrays each holding the next twice, 2^60 values", nestedArrays(60, 2)});

    B hugeArray;
    // Written out by hand, because marker() can only put a 2-byte length after an oversized
    // marker.
    hugeArray.add(QByteArray("\xAF\x13\x40\x00\x00\x00\x00\x00\x00\x00", 10) + refs({0}));
    files.append({"an array counting 2^62 items", hugeArray.build()});
    B hugeString;
    hugeString.add(QByteArray("\x5F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10));
    files.append({"a string counting 2^63 bytes", hugeString.build()});

    B numberKey;
    numberKey.add(B::dictionary({1}, {1}));
    numberKey.add(B::integer(3));
    files.append({"a dictionary key that is no text", numberKey.build()});

    B infinite;
    infinite.add(QByteArray("\x33\x7F\xF0\x00\x00\x00\x00\x00\x00", 9));
    files.append({"a date infinitely far", infinite.build()});

    // a0 is "ha" and each later entity is ten references to the one before, so a9 expands to 10^9
    // copies of "ha", which is 2 * 10^9 bytes.
    QByteArray laughs = "<!DOCTYPE plist [<!ENTITY a0 \"ha\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY a%1 \"%2\">")
                      .arg(i)
                      .arg(QStringLiteral("&a%1;").arg(i - 1).repeated(10))
                      .toLatin1();
    laughs += "]><plist version=\"1.0\"><string>&a9;</string></plist>";
    files.append({"XML entities that expand to 2 GB of text", laughs});
    return files;
}

} // namespace quillo::test
