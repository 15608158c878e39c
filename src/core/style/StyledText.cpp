/*
 * Keeps the plain text beside a list of contiguous attribute runs and rebuilds both together on
 * every edit. appendRun is the only place runs are added; it merges into the last run when the
 * attributes match, which keeps neighbours distinct. Edits cut the text with mid and splice it
 * with append, so runs merge again wherever pieces meet.
 */
#include "core/style/StyledText.h"

#include <algorithm>

namespace quillo {

StyledText::StyledText(const QString& text, const TextAttributes& attributes) {
    append(text, attributes);
}

// Empty runs are dropped. A new run starts where the previous one ends, so text and runs must be
// appended in the same order.
void StyledText::appendRun(qsizetype length, const TextAttributes& attributes) {
    if (length <= 0)
        return;
    if (!m_runs.isEmpty() && m_runs.last().attributes == attributes) {
        m_runs.last().length += length;
        return;
    }
    const qsizetype start = m_runs.isEmpty() ? 0 : m_runs.last().start + m_runs.last().length;
    m_runs.append({start, length, attributes});
}

// Linear search over the runs. An index outside the text, including any index into an empty text,
// gives empty attributes.
TextAttributes StyledText::attributesAt(qsizetype index) const {
    for (const Run& run : m_runs) {
        if (index >= run.start && index < run.start + run.length)
            return run.attributes;
    }
    return {};
}

StyledText StyledText::mid(qsizetype position, qsizetype length) const {
    // The position is clamped to the text and a negative length means to the end; mid(2, 10) on a
    // five-character text gives characters 2 to 4.
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    const qsizetype end =
        length < 0 ? m_text.size() : std::min<qsizetype>(m_text.size(), position + length);
    StyledText result;
    if (end <= position)
        return result;
    result.m_text = m_text.mid(position, end - position);
    // Each run is clipped to [position, end); runs wholly outside give from >= to and are skipped.
    for (const Run& run : m_runs) {
        const qsizetype from = std::max(run.start, position);
        const qsizetype to = std::min(run.start + run.length, end);
        if (from < to)
            result.appendRun(to - from, run.attributes);
    }
    return result;
}

void StyledText::append(const StyledText& other) {
    m_text += other.m_text;
    for (const Run& run : other.m_runs)
        appendRun(run.length, run.attributes);
}

void StyledText::append(const QString& text, const TextAttributes& attributes) {
    m_text += text;
    appendRun(text.size(), attributes);
}

void StyledText::insert(qsizetype position, const StyledText& other) {
    replace(position, 0, other);
}

void StyledText::replace(qsizetype position, qsizetype length, const StyledText& other) {
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    // The length is clamped so the removed span never passes the end; replace(3, 99, x) on five
    // characters removes only 2.
    length = std::clamp<qsizetype>(length, 0, m_text.size() - position);
    StyledText result = mid(0, position);
    result.append(other);
    result.append(mid(position + length));
    *this = std::move(result);
}

void StyledText::remove(qsizetype position, qsizetype length) {
    replace(position, length, StyledText());
}

template <typename Apply>
void StyledText::applyTo(qsizetype position, qsizetype length, Apply apply) {
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    const qsizetype end =
        length < 0 ? m_text.size() : std::min<qsizetype>(m_text.size(), position + length);
    if (end <= position)
        return;
    // The old runs are taken out and each is appended again in up to three parts: before, changed
    // and after. appendRun drops empty parts and merges equal neighbours, so a change that leaves
    // the attributes as they were merges back into one run.
    const QList<Run> runs = std::exchange(m_runs, {});
    for (const Run& run : runs) {
        const qsizetype runEnd = run.start + run.length;
        const qsizetype from = std::max(run.start, position);
        const qsizetype to = std::min(runEnd, end);
        if (from >= to) {
            appendRun(run.length, run.attributes);
            continue;
        }
        TextAttributes changed = run.attributes;
        apply(changed);
        appendRun(from - run.start, run.attributes);
        appendRun(to - from, changed);
        appendRun(runEnd - to, run.attributes);
    }
}

void StyledText::setFont(const Font& font, qsizetype position, qsizetype length) {
    applyTo(position, length, [&](TextAttributes& a) { a.font = font; });
}

void StyledText::setColor(const Color& color, qsizetype position, qsizetype length) {
    applyTo(position, length, [&](TextAttributes& a) { a.color = color; });
}

void StyledText::replaceAll(QStringView from, QStringView to) {
    // An empty pattern would match at every position, so it is ignored, as is a pattern that never
    // occurs.
    if (from.isEmpty() || !m_text.contains(from))
        return;
    StyledText result;
    qsizetype position = 0;
    while (true) {
        const qsizetype found = m_text.indexOf(from, position);
        if (found < 0)
            break;
        result.append(mid(position, found - position));
        // Replacing "ab" where only "a" is bold inserts the replacement in bold.
        result.append(to.toString(), attributesAt(found));
        // Searching again from after the match keeps matches from overlapping.
        position = found + from.size();
    }
    result.append(mid(position));
    *this = std::move(result);
}

} // namespace quillo
