/*
 * Turns an output element's options into styled program output in three ways: the fixed output,
 * the output for a chosen selection option, or the output with the learner's input spliced in.
 */
#include "core/content/LMRModuleElementOutput.h"

#include "core/platform/Format.h"

#include <algorithm>

namespace quillo {

namespace {
// Gives nothing for a null option or an empty text; otherwise a copy with the code font and output
// colour set over all of it.
std::optional<StyledText> inOutputStyle(const LMRModuleElementOutputOption* option) {
    if (!option || option->attributedString().isEmpty())
        return std::nullopt;
    StyledText text = option->attributedString();
    text.setFont(Font::code());
    text.setColor(Color::lessonViewColorForOutput());
    return text;
}
} // namespace

// A new string on each call.
QString LMRModuleElementOutput::printMarker() {
    return QStringLiteral("<print/>");
}

// An empty option list gives nothing.
std::optional<StyledText> LMRModuleElementOutput::getOutput() const {
    return inOutputStyle(m_options.isEmpty() ? nullptr : &m_options.first());
}

std::optional<StyledText>
LMRModuleElementOutput::getOutputForSelectionOptionWithNumber(qint64 number) const {
    // Linear search in file order, so with duplicate numbers the first wins; no match gives
    // nothing.
    const auto found = std::find_if(m_options.begin(), m_options.end(),
                                    [number](const auto& o) { return o.number() == number; });
    return inOutputStyle(found == m_options.end() ? nullptr : &*found);
}

std::optional<StyledText>
LMRModuleElementOutput::getOutputForUserInput(const QString& input) const {
    // Same empty rules as inOutputStyle.
    if (m_options.isEmpty() || m_options.first().attributedString().isEmpty())
        return std::nullopt;
    const StyledText inputText(input, {Font::code(), Color::lessonViewColorForOutput()});
    StyledText text = m_options.first().attributedString();
    // Only the colour is reset, so the option's own fonts stay.
    text.setColor(Color::lessonViewColorForOutput());
    // Only the first marker is replaced: "You typed <print/>" with input "42" gives "You typed
    // 42"; without a marker the recoloured text comes back unchanged.
    const qsizetype marker = text.string().indexOf(printMarker());
    if (marker >= 0)
        text.replace(marker, printMarker().size(), inputText);
    return text;
}

QString LMRModuleElementOutput::description() const {
    return format(u"%@: [%ld options]", {"LMRModuleElementOutput", m_options.size()});
}

} // namespace quillo
