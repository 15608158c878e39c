/*
 * Builds new StyledText values from a given one without changing it: decoding three HTML entities,
 * trimming whitespace at both ends, and cutting the text just after its first word.
 */
#include "core/content/StyledTextHelpers.h"

namespace quillo {

StyledText StyledTextHelpers::decodeHTMLSpecialCharacters(const StyledText& text) {
    // Without an '&' there can be no entity, so no replacement pass runs.
    if (!text.string().contains(u'&'))
        return text;
    StyledText decoded = text;
    decoded.replaceAll(u"&gt;", u">");
    decoded.replaceAll(u"&lt;", u"<");
    // "&amp;" is replaced last so that "&amp;lt;" ends as "&lt;" and not "<".
    decoded.replaceAll(u"&amp;", u"&");
    return decoded;
}

StyledText StyledTextHelpers::attributedStringByTrimmingWhiteSpaceAndNewLineCharacters(
    const StyledText& text) {
    const QString& string = text.string();
    qsizetype start = 0;
    qsizetype end = string.size();
    while (start < end && string[start].isSpace())
        ++start;
    while (end > start && string[end - 1].isSpace())
        --end;
    return text.mid(start, end - start);
}

StyledText StyledTextHelpers::getFirstWord(const StyledText& text) {
    const QString& string = text.string();
    const qsizetype firstSpace = string.indexOf(u' ');
    QStringView candidate = QStringView(string).left(firstSpace < 0 ? string.size() : firstSpace);
    if (candidate.isEmpty() || candidate == u"\u00A0") {
        if (firstSpace < 0)
            return text;
        const qsizetype secondSpace = string.indexOf(u' ', firstSpace + 1);
        candidate = QStringView(string).mid(firstSpace + 1,
                                            secondSpace < 0 ? -1 : secondSpace - firstSpace - 1);
    }
    // The candidate is searched from the start, so a leading blank stays in the answer: " hello
    // world" has its first space at 0, the candidate becomes "hello", which is found at 1, and the
    // answer is " hello".
    const qsizetype found = candidate.isEmpty() ? -1 : string.indexOf(candidate);
    return found < 0 ? text : text.mid(0, found + candidate.size());
}

} // namespace quillo
