#include "core/storage/PropertyListReader.h"

#include "core/platform/Date.h"
#include "core/storage/PropertyList.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace quillo {

namespace {

const QString kUidKey = QStringLiteral("CF$UID");

// A dictionary whose single entry is an integer "CF$UID" is how XML writes a reference.
QVariant referenceOrMap(const QVariantMap& map) {
    if (map.size() == 1) {
        const QVariant uid = map.value(kUidKey);
        if (uid.typeId() == QMetaType::LongLong && uid.toLongLong() >= 0)
            return QVariant::fromValue(PlistUid{quint64(uid.toLongLong())});
    }
    return map;
}

std::optional<QVariant> textValue(const QString& text) {
    if (text.contains(QChar(0)))
        return std::nullopt;
    return QVariant(text);
}

// The binary format: "bplist00", the objects, a table of their offsets, and a 32-byte trailer
// giving the sizes of offsets and references, the object count, the top object and where the
// table starts. Integers are big-endian.
class BinaryReader {
public:
    explicit BinaryReader(const QByteArray& data) : m_data(data) {}

    std::optional<QVariant> read() {
        constexpr qsizetype trailerSize = 32;
        const qsizetype size = m_data.size();
        if (size < 8 + trailerSize)
            return std::nullopt;
        const qsizetype trailer = size - trailerSize;
        m_offsetSize = uchar(m_data[trailer + 6]);
        m_refSize = uchar(m_data[trailer + 7]);
        const quint64 count = qFromBigEndian<quint64>(m_data.constData() + trailer + 8);
        const quint64 top = qFromBigEndian<quint64>(m_data.constData() + trailer + 16);
        const quint64 table = qFromBigEndian<quint64>(m_data.constData() + trailer + 24);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return std::nullopt;
        // The table lies between the header and the trailer; every object lies before it.
        if (table < 8 || table > quint64(trailer) ||
            count > (quint64(trailer) - table) / quint64(m_offsetSize) || top >= count)
            return std::nullopt;
        m_table = qsizetype(table);
        m_count = count;
        return object(top);
    }

private:
    const QByteArray& m_data;
    int m_offsetSize = 0;
    int m_refSize = 0;
    qsizetype m_table = 0;
    quint64 m_count = 0;
    // Each object once, with the number of values it unfolds into.
    QHash<quint64, std::pair<QVariant, quint64>> m_decoded;
    QSet<quint64> m_open;
    // The values unfolded by the last object decoded.
    quint64 m_size = 0;

    // `width` bytes at `pos` as an unsigned number; the caller has checked they lie in the file.
    quint64 unsignedAt(qsizetype pos, int width) const {
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | uchar(m_data[pos + i]);
        return value;
    }

    // Room for `count` items of `width` bytes from `pos` up to the offset table.
    bool fits(qsizetype pos, quint64 count, quint64 width) const {
        return pos <= m_table && count <= quint64(m_table - pos) / width;
    }

    std::optional<QVariant> object(quint64 index) {
        if (index >= m_count || m_open.contains(index) ||
            m_open.size() >= PropertyListReader::maxDepth)
            return std::nullopt;
        if (const auto it = m_decoded.constFind(index); it != m_decoded.cend()) {
            m_size = it->second;
            return it->first;
        }
        const quint64 offset = unsignedAt(m_table + qsizetype(index) * m_offsetSize, m_offsetSize);
        if (offset < 8 || offset >= quint64(m_table))
            return std::nullopt;
        m_open.insert(index);
        m_size = 1;
        auto value = decode(qsizetype(offset));
        m_open.remove(index);
        if (value)
            m_decoded.insert(index, {*value, m_size});
        return value;
    }

    // The length in a marker's low nibble, or in the integer that follows when the nibble is 0xF.
    // `pos` moves past what was read.
    std::optional<quint64> length(quint8 marker, qsizetype& pos) const {
        if ((marker & 0x0F) != 0x0F)
            return marker & 0x0F;
        if (!fits(pos, 1, 1))
            return std::nullopt;
        const quint8 intMarker = uchar(m_data[pos]);
        const int width = 1 << (intMarker & 0x0F);
        if ((intMarker & 0xF0) != 0x10 || width > 8 || !fits(pos + 1, 1, quint64(width)))
            return std::nullopt;
        const quint64 value = unsignedAt(pos + 1, width);
        pos += 1 + width;
        return value;
    }

    std::optional<QVariant> decode(qsizetype pos) {
        const quint8 marker = uchar(m_data[pos++]);
        const int low = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return QVariant(marker == 0x09);
            return std::nullopt;
        case 0x1: {
            // 1, 2 and 4 bytes are unsigned, 8 signed; 16 would leave the qint64 range.
            const int width = 1 << low;
            if (low > 3 || !fits(pos, 1, quint64(width)))
                return std::nullopt;
            return QVariant::fromValue(qint64(unsignedAt(pos, width)));
        }
        case 0x2:
            if ((low != 2 && low != 3) || !fits(pos, 1, quint64(1) << low))
                return std::nullopt;
            return QVariant(real(pos, low == 3));
        case 0x3: {
            if (marker != 0x33 || !fits(pos, 1, 8))
                return std::nullopt;
            const auto date = PropertyList::dateFromReferenceSeconds(real(pos, true));
            if (!date)
                return std::nullopt;
            return QVariant(*date);
        }
        case 0x4: {
            const auto size = length(marker, pos);
            if (!size || !fits(pos, *size, 1))
                return std::nullopt;
            return QVariant(m_data.mid(pos, qsizetype(*size)));
        }
        case 0x5: {
            const auto size = length(marker, pos);
            if (!size || !fits(pos, *size, 1))
                return std::nullopt;
            return textValue(QString::fromLatin1(m_data.constData() + pos, qsizetype(*size)));
        }
        case 0x6: {
            const auto size = length(marker, pos);
            if (!size || !fits(pos, *size, 2))
                return std::nullopt;
            QString text(qsizetype(*size), Qt::Uninitialized);
            for (qsizetype i = 0; i < text.size(); ++i)
                text[i] = QChar(quint16(unsignedAt(pos + 2 * i, 2)));
            return textValue(text);
        }
        case 0x8:
            if (low > 7 || !fits(pos, 1, quint64(low) + 1))
                return std::nullopt;
            return QVariant::fromValue(PlistUid{unsignedAt(pos, low + 1)});
        case 0xA:
            return array(marker, pos);
        case 0xD:
            return dictionary(marker, pos);
        default:
            return std::nullopt;
        }
    }

    double real(qsizetype pos, bool isDouble) const {
        if (isDouble) {
            const quint64 bits = unsignedAt(pos, 8);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        const quint32 bits = quint32(unsignedAt(pos, 4));
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return double(value);
    }

    // The objects referred to, adding the values they unfold into to `size`. Shared objects
    // unfold each time they are referred to: a few kilobytes of references to references can
    // stand for more values than any reader of the result could walk, so that is refused.
    std::optional<QVariantList> references(qsizetype pos, quint64 count, quint64& size) {
        QVariantList items;
        items.reserve(qsizetype(count));
        for (quint64 i = 0; i < count; ++i) {
            auto item = object(unsignedAt(pos + qsizetype(i) * m_refSize, m_refSize));
            size += m_size;
            if (!item || size > PropertyListReader::maxValues)
                return std::nullopt;
            items.append(*item);
        }
        return items;
    }

    std::optional<QVariant> array(quint8 marker, qsizetype pos) {
        const auto count = length(marker, pos);
        if (!count || !fits(pos, *count, quint64(m_refSize)))
            return std::nullopt;
        quint64 size = 1;
        auto items = references(pos, *count, size);
        m_size = size;
        if (!items)
            return std::nullopt;
        return QVariant(*items);
    }

    // The key references, then as many value references.
    std::optional<QVariant> dictionary(quint8 marker, qsizetype pos) {
        const auto count = length(marker, pos);
        if (!count || !fits(pos, *count, 2 * quint64(m_refSize)))
            return std::nullopt;
        quint64 size = 1;
        const auto keys = references(pos, *count, size);
        const auto values =
            keys ? references(pos + qsizetype(*count) * m_refSize, *count, size) : std::nullopt;
        m_size = size;
        if (!values)
            return std::nullopt;
        QVariantMap map;
        for (qsizetype i = 0; i < keys->size(); ++i) {
            if (keys->at(i).typeId() != QMetaType::QString)
                return std::nullopt;
            map.insert(keys->at(i).toString(), values->at(i));
        }
        return referenceOrMap(map);
    }
};

// The XML format: <plist> around one value of <dict> (alternating <key> and value), <array>,
// <string>, <integer>, <real>, <true/>, <false/>, <date> and <data> (base64).
class XmlReader {
public:
    explicit XmlReader(const QByteArray& data) : m_xml(data) {}

    std::optional<QVariant> read() {
        if (!m_xml.readNextStartElement() || m_xml.name() != u"plist" ||
            !m_xml.readNextStartElement())
            return std::nullopt;
        auto root = value(0);
        // Nothing but the end of <plist> may follow the value.
        if (!root || m_xml.readNextStartElement() || m_xml.hasError() || m_xml.name() != u"plist")
            return std::nullopt;
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            return std::nullopt;
        return root;
    }

private:
    QXmlStreamReader m_xml;

    // The value of the start element the reader stands on; afterwards it stands on its end.
    std::optional<QVariant> value(int depth) {
        const QStringView name = m_xml.name();
        if (name == u"dict" || name == u"array") {
            if (depth >= PropertyListReader::maxDepth)
                return std::nullopt;
            return name == u"dict" ? dictionary(depth + 1) : array(depth + 1);
        }
        if (name == u"true" || name == u"false") {
            const bool flag = name == u"true";
            if (!text())
                return std::nullopt;
            return QVariant(flag);
        }
        const QString tag = name.toString();
        const auto content = text();
        if (!content)
            return std::nullopt;
        if (tag == u"string")
            return textValue(*content);
        if (tag == u"integer")
            return integer(content->trimmed());
        if (tag == u"real")
            return real(content->trimmed());
        if (tag == u"date")
            return date(content->trimmed());
        if (tag == u"data")
            return data(*content);
        return std::nullopt;
    }

    // The text of an element without child elements.
    std::optional<QString> text() {
        QString content = m_xml.readElementText();
        if (m_xml.hasError())
            return std::nullopt;
        return content;
    }

    std::optional<QVariant> array(int depth) {
        QVariantList items;
        while (m_xml.readNextStartElement()) {
            auto item = value(depth);
            if (!item)
                return std::nullopt;
            items.append(*item);
        }
        if (m_xml.hasError())
            return std::nullopt;
        return QVariant(items);
    }

    std::optional<QVariant> dictionary(int depth) {
        QVariantMap map;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"key")
                return std::nullopt;
            const auto key = text();
            if (!key || key->contains(QChar(0)) || !m_xml.readNextStartElement())
                return std::nullopt;
            auto item = value(depth);
            if (!item)
                return std::nullopt;
            map.insert(*key, *item);
        }
        if (m_xml.hasError())
            return std::nullopt;
        return referenceOrMap(map);
    }

    static std::optional<QVariant> integer(const QString& text) {
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant::fromValue(number);
    }

    static std::optional<QVariant> real(const QString& text) {
        if (text == u"nan")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (text == u"+infinity" || text == u"-infinity")
            return QVariant((text[0] == u'-' ? -1 : 1) * std::numeric_limits<double>::infinity());
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(number);
    }

    static std::optional<QVariant> date(const QString& text) {
        const auto instant = Date::fromIso8601(text);
        if (!instant)
            return std::nullopt;
        const auto ms = std::chrono::floor<std::chrono::milliseconds>(*instant);
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms.time_since_epoch().count(), Qt::UTC));
    }

    static std::optional<QVariant> data(const QString& text) {
        QByteArray base64 = text.toLatin1();
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        auto decoded =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return QVariant(*decoded);
    }
};

} // namespace

std::optional<QVariant> PropertyListReader::parse(const QByteArray& data) {
    if (data.startsWith("bplist00"))
        return BinaryReader(data).read();
    return XmlReader(data).read();
}

} // namespace quillo
