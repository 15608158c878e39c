/*
 * Builds a list row from an indicator, a title and a secondary label in a horizontal layout, and
 * paints the bottom separator itself. setSelected() is the single place that sets both the title
 * colour and the indicator image, so the constructor calls it to give a new row its unselected
 * look. prepareForReuse() only clears text, leaving selection state to the list.
 */
#include "gui/kit/OptionTableViewCell.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"

#include "core/constants/UIConstants.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quillo {

namespace {
const QString unselectedImage = QStringLiteral("checkmark-circle");
const QString selectedImage = QStringLiteral("checkmark-purple");

void setTextColor(QLabel* label, const Color& color) {
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Colors::qcolor(color));
    label->setPalette(colors);
}

QLabel* plainLabel(double fontSize, const Color& color) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::qfont(Font::mediumWithSize(fontSize)));
    setTextColor(label, color);
    return label;
}
} // namespace

OptionTableViewCell::OptionTableViewCell(QWidget* parent)
    : TappableCell(parent), m_selectionIndicator(new QLabel),
      m_titleLabel(plainLabel(titleFontSize, Color::title())),
      m_secondaryLabel(plainLabel(secondaryFontSize, Color::mediumGray())) {
    m_selectionIndicator->setFixedSize(indicatorSide, indicatorSide);
    // An ignored horizontal policy lets a long title shrink below its text width, so with stretch
    // 1 it takes the spare room while the secondary label keeps its natural width.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    const QMarginsF margins = UIConstants::layoutMargins();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(margins.toMargins());
    layout->setSpacing(spacing);
    layout->addWidget(m_selectionIndicator);
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(m_secondaryLabel);
    // Without this call the indicator would have no image and the title would keep its
    // construction colour until the first selection change.
    setSelected(false);
}

void OptionTableViewCell::setSelected(bool selected) {
    m_selected = selected;
    setTextColor(m_titleLabel, selected ? Color::tavoPurple() : Color::title());
    // The image is loaded at the indicator's fixed 24-point size, matching the label set above.
    const QImage indicator =
        Image::named(indicatorImageName(), QSizeF(indicatorSide, indicatorSide));
    m_selectionIndicator->setPixmap(QPixmap::fromImage(indicator));
}

QString OptionTableViewCell::indicatorImageName() const {
    return m_selected ? selectedImage : unselectedImage;
}

void OptionTableViewCell::prepareForReuse() {
    m_titleLabel->clear();
    m_secondaryLabel->clear();
}

void OptionTableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only the separator is painted here: a 1-pixel strip at y = height() - 1 across the full
    // width, under the layout margins; the labels paint themselves.
    painter.fillRect(0, height() - separatorHeight, width(), separatorHeight,
                     Colors::qcolor(Color::border()));
}

} // namespace quillo
