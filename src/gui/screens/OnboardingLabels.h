#pragma once

#include "core/style/Color.h"

#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace quillo {

// The labels of the onboarding's question pages, goal tiles and task button.
class OnboardingLabels {
public:
    // A page's heading or question: the title font in the title grey, centred, on as many lines
    // as it needs.
    static QLabel* questionLabel(const QString& objectName, const QString& text, QWidget* parent);
    // A tile's title: the medium face at that size in a label's default text colour, centred,
    // wrapped between words and cut after OnboardingQuestionLayout::tileTitleLines lines
    // (tileTitleHeight).
    static QLabel* tileTitleLabel(const QString& objectName, double fontSize, QWidget* parent);
    static void setTextColor(QLabel* label, const QColor& color);
    // The height of the label's text wrapped at that width; 0 without text.
    static double textHeight(const QLabel* label, double width);
    // The same, no taller than the tile title's lines.
    static double tileTitleHeight(const QLabel* label, double width);
};

} // namespace quillo
