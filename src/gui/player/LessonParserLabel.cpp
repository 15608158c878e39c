/*
 * Creates a label that shows the parser's standard formatted sample text and sizes it to its own
 * size hint, so it fits before any layout runs.
 */
#include "gui/player/LessonParserLabel.h"

#include "gui/kit/StyledTextLabel.h"

#include "core/content/LMRLessonParser.h"

namespace quillo {

StyledTextLabel* LessonParserLabel::labelWithStandardFormattedTextForCode(QWidget* parent) {
    auto* label = new StyledTextLabel(parent);
    label->setStyledText(LMRLessonParser::standardFormattedTextForCode());
    label->resize(label->sizeHint());
    return label;
}

} // namespace quillo
