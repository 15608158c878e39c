#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace quillo {

// Reads XML and binary ("bplist00") property lists into the Qt values PropertyList names. Our own
// reader rather than libplist's: the files it reads are the learner's and may be damaged or
// crafted, and libplist aborts the process on some of them. Every count, offset and reference is
// checked against the bytes before use, nesting is bounded, an object that contains itself is
// refused, and text that holds NUL (which no writer of ours produces) makes the file unreadable.
class PropertyListReader {
public:
    // Containers nested deeper than this are taken for a damaged file rather than risking the
    // stack.
    static constexpr int maxDepth = 512;
    // A file that unfolds into more values than this (counting a shared object each time it is
    // referred to) is refused: its readers walk every one.
    static constexpr quint64 maxValues = quint64(1) << 20;

    static std::optional<QVariant> parse(const QByteArray& data);
};

} // namespace quillo
