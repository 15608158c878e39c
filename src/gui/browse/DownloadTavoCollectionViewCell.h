#pragma once

#include "gui/kit/TappableCell.h"

class QLabel;

namespace quillo {

// A course tile of the sibling-application sheet: the course's picture over its title, on a
// light box with a round outline. A click, Space or Return on it reports clicked().
//
// Object names for tests: "tilePicture", "tileTitle".
class DownloadTavoCollectionViewCell : public TappableCell {
    Q_OBJECT
public:
    static constexpr int pictureSize = 40;
    static constexpr double cornerRadius = 4;
    static constexpr double borderWidth = 2;
    static constexpr double titleFontSize = 12;
    // The platform's default layout margin around the title.
    static constexpr int titleMargin = 8;

    explicit DownloadTavoCollectionViewCell(QWidget* parent = nullptr);

    QLabel* imageView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    // The title on one line, its font shrunk until it fits the tile.
    void setTitle(const QString& title);
    void setPicture(const QString& imageName);
    // Empties the title and the picture.
    void prepareForReuse();

    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();

    QLabel* m_imageView;
    QLabel* m_titleLabel;
};

} // namespace quillo
