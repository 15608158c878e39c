/*
 * Builds and measures the onboarding's labels on top of CourseLabels::plainLabel, with a font,
 * colour and alignment for each role. The measures wrap the text with
 * String::sizeThatFitsWithWidth at a width the caller gives, not at the label's current geometry,
 * so a layout can size a label before placing it.
 */
#include "gui/screens/OnboardingLabels.h"

#include "gui/browse/CourseLabels.h"
#include "gui/kit/Colors.h"
#include "gui/kit/String.h"

#include "core/app/OnboardingQuestionLayout.h"

#include <QLabel>

#include <algorithm>

namespace quillo {

QLabel* OnboardingLabels::questionLabel(const QString& objectName, const QString& text,
                                        QWidget* parent) {
    QLabel* label = CourseLabels::plainLabel(objectName, Font::title(), Color::title(), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QLabel* OnboardingLabels::tileTitleLabel(const QString& objectName, double fontSize,
                                         QWidget* parent) {
    QLabel* label =
        CourseLabels::plainLabel(objectName, Font::mediumWithSize(fontSize), Color(), parent);
    // Until its owner colours it, the title has a label's default text colour.
    label->setPalette(QPalette());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Only WindowText changes; the rest of the label's palette is kept.
void OnboardingLabels::setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

double OnboardingLabels::textHeight(const QLabel* label, double width) {
    // An empty text measures 0 rather than the height of one empty line.
    if (label->text().isEmpty())
        return 0;
    return String::sizeThatFitsWithWidth(label->text(), width, label->font()).height();
}

double OnboardingLabels::tileTitleHeight(const QLabel* label, double width) {
    // The cap is the line count times the font's line spacing: with a spacing of 20 and two lines,
    // a text that wraps to 60 measures 40.
    const double lines =
        OnboardingQuestionLayout::tileTitleLines * label->fontMetrics().lineSpacing();
    return std::min(textHeight(label, width), lines);
}

} // namespace quillo
