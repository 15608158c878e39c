/*
 * Converts tag markup to StyledText in two passes. convert splits the text at each "<"…">" pair
 * and appends the plain pieces in the style on top of a stack of open tags. decodeReferences then
 * rebuilds that result with character references replaced. Styles come from setStyle entries,
 * looked up by case-insensitive name, and a style can be computed from the tag's attributes
 * through TagAttributes, which scans the tag's inside only when asked. References are decoded only
 * after the tags are read, so "&lt;b&gt;" ends as the literal text "<b>" and never opens a tag.
 */
#include "core/content/MarkupConverter.h"

#include "core/content/HtmlEntities.h"

#include <QVarLengthArray>

#include <algorithm>

namespace quillo {

namespace {
// The characters that end a tag name or an unquoted attribute value, and that separate attributes.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

qsizetype skipBlanks(QStringView text, qsizetype from) {
    while (from < text.size() && isBlank(text[from]))
        ++from;
    return from;
}

// The tag name at the start of a tag's inside, up to a blank or the end.
QStringView leadingName(QStringView text) {
    qsizetype end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.left(end);
}

// Case-insensitive, so "B" and "b" name the same tag; the size check rejects names of different
// length before comparing.
bool sameName(QStringView a, QStringView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only font and color are taken from the inner tag, and only when it sets them; every other field
// stays as the outer attributes have it.
TextAttributes inherit(const TextAttributes& outer, const TextAttributes& inner) {
    TextAttributes result = outer;
    if (inner.font)
        result.font = inner.font;
    if (inner.color)
        result.color = inner.color;
    return result;
}

// Decodes the character references of the text in one pass, left to right; each decoded
// character takes the attributes of its "&".
StyledText decodeReferences(const StyledText& raw) {
    const QString& text = raw.string();
    qsizetype ampersand = text.indexOf(u'&');
    if (ampersand < 0)
        return raw;
    const QList<StyledText::Run>& runs = raw.runs();
    qsizetype run = 0;
    // Moves the run cursor forward only, so it must be asked for nondecreasing indexes, as
    // copyUpTo and the loop below ask; each index must lie inside some run.
    const auto runAt = [&](qsizetype index) -> const StyledText::Run& {
        while (runs[run].start + runs[run].length <= index)
            ++run;
        return runs[run];
    };
    StyledText decoded;
    qsizetype copied = 0;
    // Copies raw text up to end, split at run boundaries so that each piece keeps its own run's
    // attributes.
    const auto copyUpTo = [&](qsizetype end) {
        while (copied < end) {
            const StyledText::Run& r = runAt(copied);
            const qsizetype pieceEnd = std::min(end, r.start + r.length);
            decoded.append(text.mid(copied, pieceEnd - copied), r.attributes);
            copied = pieceEnd;
        }
    };
    for (; ampersand >= 0; ampersand = text.indexOf(u'&', ampersand + 1)) {
        const auto reference = HtmlEntities::referenceAt(QStringView(text).mid(ampersand));
        // Not a reference: the "&" stays in place and is later copied with the text around it.
        if (!reference)
            continue;
        copyUpTo(ampersand);
        decoded.append(QString(reference->character), runAt(ampersand).attributes);
        copied = ampersand + reference->length;
        // Resumes the search right after the reference: a 5-character reference at index 1 sets
        // copied to 6 and ampersand to 5, so the next indexOf starts at 6.
        ampersand = copied - 1;
    }
    copyUpTo(text.size());
    return decoded;
}
} // namespace

// Reads name, optional "=" and value in turn. A name without "=" yields an empty value rather than
// none, and an unclosed quote runs to the end. Each match overwrites found, so for c="a" c=b the
// answer is "b".
std::optional<QStringView> MarkupConverter::TagAttributes::value(QStringView name) const {
    std::optional<QStringView> found;
    qsizetype i = skipBlanks(m_text, 0);
    while (i < m_text.size()) {
        const qsizetype nameStart = i;
        while (i < m_text.size() && !isBlank(m_text[i]) && m_text[i] != u'=')
            ++i;
        const QStringView attribute = m_text.mid(nameStart, i - nameStart);
        i = skipBlanks(m_text, i);
        QStringView attributeValue;
        if (i < m_text.size() && m_text[i] == u'=') {
            i = skipBlanks(m_text, i + 1);
            const bool quoted = i < m_text.size() && (m_text[i] == u'"' || m_text[i] == u'\'');
            const QChar quote = quoted ? m_text[i] : QChar();
            const qsizetype valueStart = quoted ? i + 1 : i;
            i = valueStart;
            while (i < m_text.size() && (quoted ? m_text[i] != quote : !isBlank(m_text[i])))
                ++i;
            attributeValue = m_text.mid(valueStart, i - valueStart);
            if (quoted && i < m_text.size())
                ++i; // the closing quote
        }
        if (sameName(attribute, name))
            found = attributeValue;
        i = skipBlanks(m_text, i);
    }
    return found;
}

void MarkupConverter::setStyle(const QString& tag, const TextAttributes& style) {
    m_styles.append({tag, style, {}});
}

void MarkupConverter::setStyle(const QString& tag, StyleForTag styleForTag) {
    m_styles.append({tag, {}, std::move(styleForTag)});
}

// The first registered match is returned, so a later setStyle for the same name is never used.
const MarkupConverter::TagStyle* MarkupConverter::styleFor(QStringView tag) const {
    for (const TagStyle& style : m_styles) {
        if (sameName(style.tag, tag))
            return &style;
    }
    return nullptr;
}

StyledText MarkupConverter::convert(const QString& markupText) const {
    // Most lesson text has neither tags nor references.
    if (!markupText.contains(u'<') && !markupText.contains(u'&'))
        return StyledText(markupText, m_base);
    const QStringView markup(markupText);
    struct OpenTag {
        QStringView name;
        TextAttributes attributes;
    };
    // The stack of open styled tags. Its names are views into markupText and are valid only during
    // this call.
    QVarLengthArray<OpenTag, 8> open;
    const auto current = [&]() -> const TextAttributes& {
        return open.isEmpty() ? m_base : open.last().attributes;
    };
    StyledText raw;
    const auto appendText = [&](QStringView text) {
        if (!text.isEmpty())
            raw.append(text.toString(), current());
    };
    const auto applyTag = [&](QStringView inside) {
        if (inside.startsWith(u'/')) {
            const QStringView name = leadingName(inside.mid(1));
            // An unmatched closing tag changes nothing; a match also closes what it encloses.
            for (qsizetype i = open.size() - 1; i >= 0; --i) {
                if (sameName(open[i].name, name)) {
                    // Example: with b, i and u open, "</i>" resizes the stack to 1, leaving only
                    // b.
                    open.resize(i);
                    break;
                }
            }
            return;
        }
        // "<br/>" still gives a newline, but a styled self-closing tag has no content and is
        // ignored.
        const bool selfClosing = inside.endsWith(u'/');
        if (selfClosing)
            inside.chop(1);
        const QStringView name = leadingName(inside);
        if (sameName(name, u"br")) {
            raw.append(QStringLiteral("\n"), current());
            return;
        }
        const TagStyle* style = styleFor(name);
        if (!style || selfClosing)
            return;
        // The text after the name holds the attributes. The TagAttributes view points into
        // markupText, so styleForTag must not keep it.
        const TextAttributes own = style->styleForTag
                                       ? style->styleForTag(TagAttributes(inside.mid(name.size())))
                                       : style->style;
        open.append({name, inherit(current(), own)});
    };

    qsizetype position = 0;
    while (position < markup.size()) {
        const qsizetype tagStart = markup.indexOf(u'<', position);
        // With no "<", or no ">" after it, the rest is plain text including that "<": "a<b" stays
        // "a<b".
        const qsizetype tagEnd = tagStart < 0 ? -1 : markup.indexOf(u'>', tagStart + 1);
        if (tagEnd < 0) {
            appendText(markup.mid(position));
            break;
        }
        appendText(markup.mid(position, tagStart - position));
        applyTag(markup.mid(tagStart + 1, tagEnd - tagStart - 1));
        position = tagEnd + 1;
    }
    return decodeReferences(raw);
}

} // namespace quillo
