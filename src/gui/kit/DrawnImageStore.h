#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace quillo {

// Drawn pictures kept on disk between runs: drawing an SVG costs far more than reading its pixels
// back, and every start draws the same icons. A picture (what is drawn, at which size and scale)
// has one file, used only while the version stored in it matches, so a changed source or a newer
// renderer draws it again and replaces it.
class DrawnImageStore {
public:
    explicit DrawnImageStore(QString folder);

    // The picture kept at that version, at the given scale.
    std::optional<QImage> find(const QString& picture, const QString& version, qreal ratio) const;
    // Keeps the picture; a folder that cannot be written keeps nothing.
    void store(const QString& picture, const QString& version, const QImage& image) const;

private:
    QString fileFor(const QString& picture) const;

    QString m_folder;
};

} // namespace quillo
