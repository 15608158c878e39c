/*
 * Gives googletest PrintTo overloads for Qt geometry, Qt strings and the project's style types, so
 * a failed expectation prints values such as (0,0 10x20) instead of raw bytes. Each overload sits
 * in its type's namespace, so argument-dependent lookup finds it. pieces() turns a StyledText into
 * (text, attributes) pairs so that a comparison can go element by element.
 */
#pragma once

#include "core/style/Color.h"
#include "core/style/Font.h"
#include "core/style/StyledText.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <ostream>
#include <utility>

// Readable failure messages for the project's value types.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QRectF& r, std::ostream* os) {
    *os << '(' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}
inline void PrintTo(const QPointF& p, std::ostream* os) {
    *os << '(' << p.x() << ',' << p.y() << ')';
}
inline void PrintTo(const QLineF& l, std::ostream* os) {
    *os << '(' << l.x1() << ',' << l.y1() << ")-(" << l.x2() << ',' << l.y2() << ')';
}
QT_END_NAMESPACE

namespace quillo {

inline void PrintTo(const Font& f, std::ostream* os) {
    *os << f.name().toStdString() << ' ' << f.pointSize();
}

inline void PrintTo(const Color& c, std::ostream* os) {
    *os << Color::hexStringFromColor(c).toStdString() << '/' << c.alpha();
}

// Either attribute may be absent; an absent one is printed in words so it stands out next to one
// that is set.
inline void PrintTo(const TextAttributes& a, std::ostream* os) {
    *os << '{';
    if (a.font)
        PrintTo(*a.font, os);
    else
        *os << "no font";
    *os << ", ";
    if (a.color)
        PrintTo(*a.color, os);
    else
        *os << "no colour";
    *os << '}';
}

inline void PrintTo(const StyledText& t, std::ostream* os) {
    *os << '"' << t.string().toStdString() << "\" with " << t.runs().size() << " runs";
}

namespace test {

// A styled text as its runs, so that a failure shows which run differs.
using Piece = std::pair<QString, TextAttributes>;
inline QList<Piece> pieces(const StyledText& text) {
    QList<Piece> result;
    // Each run's start and length index into the whole string, so the piece is that slice of it.
    for (const StyledText::Run& run : text.runs())
        result.append({text.string().mid(run.start, run.length), run.attributes});
    return result;
}

} // namespace test

} // namespace quillo
