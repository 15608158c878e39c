#include "DrawnImageStore.h"

#include "platform/StringHash.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace quillo {

namespace {
// A file: this tag, the length of the key and the key (the picture and its version, so that two
// pictures sharing a file name never stand in for each other), the width and the height, then
// the premultiplied ARGB pixels row by row, all in the machine's own byte order. Raw pixels read
// back without a decoder or an image plugin.
constexpr char kTag[8] = {'q', 'u', 'i', 'l', 'l', 'o', 'D', '1'};
// Larger than any icon, small enough that a damaged header never asks for much memory.
constexpr qint32 kLargestSide = 4096;

QByteArray keyOf(const QString& picture, const QString& version) {
    return (picture + u'\n' + version).toUtf8();
}

template <class T> void append(QByteArray& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T> bool take(QByteArrayView& bytes, T& value) {
    if (bytes.size() < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes = bytes.sliced(sizeof value);
    return true;
}
} // namespace

DrawnImageStore::DrawnImageStore(QString folder) : m_folder(std::move(folder)) {}

QString DrawnImageStore::fileFor(const QString& picture) const {
    return QStringLiteral("%1/drawn-%2")
        .arg(m_folder)
        .arg(stableStringHash(picture), 16, 16, QLatin1Char('0'));
}

std::optional<QImage> DrawnImageStore::find(const QString& picture, const QString& version,
                                            qreal ratio) const {
    QFile file(fileFor(picture));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    QByteArrayView bytes(contents);
    const QByteArray key = keyOf(picture, version);
    quint32 keySize = 0;
    qint32 width = 0;
    qint32 height = 0;
    if (!bytes.startsWith(QByteArrayView(kTag, sizeof kTag)))
        return std::nullopt;
    bytes = bytes.sliced(sizeof kTag);
    if (!take(bytes, keySize) || keySize != quint32(key.size()) ||
        bytes.first(std::min<qsizetype>(keySize, bytes.size())) != key)
        return std::nullopt;
    bytes = bytes.sliced(keySize);
    if (!take(bytes, width) || !take(bytes, height) || width <= 0 || height <= 0 ||
        width > kLargestSide || height > kLargestSide ||
        bytes.size() != qsizetype(width) * height * 4)
        return std::nullopt;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.data() + qsizetype(y) * width * 4, size_t(width) * 4);
    image.setDevicePixelRatio(ratio);
    return image;
}

void DrawnImageStore::store(const QString& picture, const QString& version,
                            const QImage& image) const {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull() || pixels.width() > kLargestSide || pixels.height() > kLargestSide)
        return;
    const QByteArray key = keyOf(picture, version);
    QByteArray bytes(kTag, sizeof kTag);
    append(bytes, quint32(key.size()));
    bytes.append(key);
    append(bytes, qint32(pixels.width()));
    append(bytes, qint32(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    // Written whole or not at all: a reader never finds half a picture.
    QSaveFile file(fileFor(picture));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

} // namespace quillo
