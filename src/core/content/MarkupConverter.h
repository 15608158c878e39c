#pragma once

#include "core/style/StyledText.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace quillo {

// Turns tag markup into styled text. Every run from "<" to the next ">" is a tag: a tag with a
// style styles its content (an inner tag overrides what it sets and inherits the rest), "br"
// gives one newline, any other tag is dropped and its content kept in the surrounding style.
// Text outside tags passes through, newlines included. Character references in the resulting
// text are then decoded (see HtmlEntities), each in the style of its "&".
class MarkupConverter {
public:
    // The attributes of an opening tag: name=value with the value in single or double quotes.
    class TagAttributes {
    public:
        explicit TagAttributes(QStringView text) : m_text(text) {}
        // The value of the named attribute; when the name repeats, the last one counts.
        std::optional<QStringView> value(QStringView name) const;

    private:
        QStringView m_text;
    };
    using StyleForTag = std::function<TextAttributes(const TagAttributes&)>;

    // The base style applies where no tag sets anything.
    explicit MarkupConverter(TextAttributes base) : m_base(std::move(base)) {}

    void setStyle(const QString& tag, const TextAttributes& style);
    // A style read from the tag's attributes when it opens.
    void setStyle(const QString& tag, StyleForTag styleForTag);

    StyledText convert(const QString& markup) const;

private:
    struct TagStyle {
        QString tag;
        TextAttributes style;
        StyleForTag styleForTag;
    };
    const TagStyle* styleFor(QStringView tag) const;

    TextAttributes m_base;
    QList<TagStyle> m_styles;
};

} // namespace quillo
