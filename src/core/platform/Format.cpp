/*
 * A small printf-style formatter. FormatArg holds one argument as text, a signed or unsigned
 * 64-bit number or a double, and converts it on demand. format walks the pattern once, parses each
 * placeholder's zero flag, width, precision and length letters, and takes the next argument for
 * each known conversion. Unknown conversions are copied as written and use no argument.
 */
#include "core/platform/Format.h"

namespace quillo {

QString FormatArg::toText() const {
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(v, 'g', 15);
            else
                return QString::number(v);
        },
        m_value);
}

qint64 FormatArg::toInteger() const {
    return std::visit(
        [](const auto& v) -> qint64 {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return v.toLongLong();
            else
                return static_cast<qint64>(v);
        },
        m_value);
}

quint64 FormatArg::toUnsigned() const {
    return std::visit(
        [](const auto& v) -> quint64 {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return v.toULongLong();
            else
                return static_cast<quint64>(v);
        },
        m_value);
}

double FormatArg::toDouble() const {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return v.toDouble();
            else
                return static_cast<double>(v);
        },
        m_value);
}

QString format(QStringView pattern, std::initializer_list<FormatArg> args) {
    QString out;
    out.reserve(pattern.size() + 16);
    auto next = args.begin();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        // A lone % at the very end of the pattern is copied as it is.
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        // "%%" gives one percent sign and takes no argument.
        if (pattern[j] == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        // Flags, width and precision: only zero padding, width and "." precision are used.
        bool zeroPad = false;
        if (pattern[j] == u'0') {
            zeroPad = true;
            ++j;
        }
        int width = 0;
        while (j < n && pattern[j].isDigit())
            width = width * 10 + pattern[j++].digitValue();
        int precision = -1;
        if (j < n && pattern[j] == u'.') {
            ++j;
            precision = 0;
            while (j < n && pattern[j].isDigit())
                precision = precision * 10 + pattern[j++].digitValue();
        }
        // Length letters are skipped: every integer argument is already 64-bit, so %ld and %d read
        // alike.
        while (j < n && (pattern[j] == u'l' || pattern[j] == u'z' || pattern[j] == u'h' ||
                         pattern[j] == u'q'))
            ++j;
        // A placeholder cut off by the end of the pattern is copied unchanged.
        if (j >= n) {
            out += pattern.mid(i);
            break;
        }
        const QChar conv = pattern[j];
        QString piece;
        bool known = true;
        const bool hasArg = next != args.end();
        switch (conv.unicode()) {
        case u'@':
        case u's':
            piece = hasArg ? next->toText() : QString();
            break;
        case u'd':
        case u'i':
            piece = hasArg ? QString::number(next->toInteger()) : QString();
            break;
        case u'u':
            piece = hasArg ? QString::number(next->toUnsigned()) : QString();
            break;
        // Precision applies only to %f and defaults to six decimals; for example "%.2f" with
        // 3.14159 gives "3.14".
        case u'f':
            piece = hasArg ? QString::number(next->toDouble(), 'f', precision < 0 ? 6 : precision)
                           : QString();
            break;
        case u'X':
        case u'x':
            piece = hasArg ? QString::number(next->toUnsigned(), 16) : QString();
            if (conv == u'X')
                piece = piece.toUpper();
            break;
        default:
            known = false;
        }
        // An unknown conversion is copied with its flags and leaves the argument for the next
        // placeholder.
        if (!known) {
            out += pattern.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (hasArg)
            ++next;
        // Width pads on the left. For example, "%02X" with 10 gives "a", which is upper-cased to
        // "A" and then padded to "0A".
        if (piece.size() < width)
            piece = piece.rightJustified(width, zeroPad ? u'0' : u' ');
        out += piece;
        i = j;
    }
    return out;
}

} // namespace quillo
