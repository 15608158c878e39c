#pragma once

#include "core/style/StyledText.h"

namespace quillo {

// Operations on lesson text that the parser and the text-module layout share.
//
// Mapping of the platform extensions this class stands for:
//   NSAttributedString(HTML)     -> decodeHTMLSpecialCharacters
//   NSAttributedString(Trimming) -> attributedStringByTrimmingWhiteSpaceAndNewLineCharacters,
//                                   getFirstWord
class StyledTextHelpers {
public:
    // Replaces every "&gt;" by ">", then every "&lt;" by "<", then every "&amp;" by "&", each in
    // one pass; a replacing character takes the styles of the text it replaces.
    static StyledText decodeHTMLSpecialCharacters(const StyledText& text);

    // The text without whitespace and newline characters at its start and end; the rest keeps
    // its styles.
    static StyledText
    attributedStringByTrimmingWhiteSpaceAndNewLineCharacters(const StyledText& text);

    // The prefix that ends with the first word: the first space-separated piece, or the second
    // when the first is blank; a leading blank is part of the answer. The whole text when there
    // is no such word.
    static StyledText getFirstWord(const StyledText& text);
};

} // namespace quillo
