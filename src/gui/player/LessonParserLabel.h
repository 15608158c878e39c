#pragma once

#include <QWidget>

namespace quillo {

class StyledTextLabel;

// The lesson parser's one widget operation, which core cannot hold.
class LessonParserLabel {
public:
    // A one-line label sized to fit that shows LMRLessonParser::standardFormattedTextForCode():
    // a sample of the base lesson style.
    static StyledTextLabel* labelWithStandardFormattedTextForCode(QWidget* parent = nullptr);
};

} // namespace quillo
