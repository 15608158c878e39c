#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillo::test {

// Binary property lists put together byte by byte, so that tests can make files no writer would.
class BinaryPlistBuilder {
public:
    // Appends an encoded object; its index is its reference.
    int add(const QByteArray& object);
    // The file: header, the objects, their offset table (one byte each) and the trailer.
    // `top` is the root's index; `count` overrides the number of objects the trailer gives.
    QByteArray build(quint64 top = 0, qint64 count = -1) const;

    // Encoded objects; references are one byte.
    static QByteArray ascii(const QByteArray& text);
    static QByteArray utf16(const QString& text);
    static QByteArray integer(quint8 value);
    static QByteArray array(const QList<int>& refs);
    static QByteArray dictionary(const QList<int>& keys, const QList<int>& values);

private:
    QList<QByteArray> m_objects;
};

// A damaged or hostile property list and what makes it so.
struct CraftedPropertyList {
    const char* what;
    QByteArray bytes;
};

// The files every reader of the learner's property lists must refuse without harm: a dictionary
// key of UTF-16 text holding NUL, files cut short, offsets and references out of range, an
// object that contains itself, nesting far deeper than any real file, counts far beyond the
// bytes, and references that unfold into billions of values.
QList<CraftedPropertyList> craftedPropertyLists();

} // namespace quillo::test
