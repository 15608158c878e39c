#pragma once

#include "core/style/Color.h"
#include "core/style/Font.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillo {

// The attributes lesson text carries; an unset attribute falls back to the view's own.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    bool operator==(const TextAttributes&) const = default;
};

// A text with runs of font and colour (the platform's attributed string).
class StyledText {
public:
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    StyledText() = default;
    explicit StyledText(const QString& text, const TextAttributes& attributes = {});

    const QString& string() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Contiguous runs covering the whole text; neighbours always differ.
    const QList<Run>& runs() const { return m_runs; }
    TextAttributes attributesAt(qsizetype index) const;

    StyledText mid(qsizetype position, qsizetype length = -1) const;
    void append(const StyledText& other);
    void append(const QString& text, const TextAttributes& attributes = {});
    void insert(qsizetype position, const StyledText& other);
    void replace(qsizetype position, qsizetype length, const StyledText& other);
    void remove(qsizetype position, qsizetype length);

    // Sets the attribute over [position, position + length); -1 means to the end.
    void setFont(const Font& font, qsizetype position = 0, qsizetype length = -1);
    void setColor(const Color& color, qsizetype position = 0, qsizetype length = -1);

    // One left-to-right pass without overlaps; each replacement takes the attributes of the
    // first character it replaces.
    void replaceAll(QStringView from, QStringView to);

    bool operator==(const StyledText&) const = default;

private:
    template <typename Apply> void applyTo(qsizetype position, qsizetype length, Apply apply);
    void appendRun(qsizetype length, const TextAttributes& attributes);

    QString m_text;
    QList<Run> m_runs;
};

} // namespace quillo
