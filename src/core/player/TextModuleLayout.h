#pragma once

#include "core/content/LMRModule.h"
#include "core/player/TextMeasurer.h"
#include "core/style/DeviceProfile.h"

#include <QList>
#include <QRectF>
#include <QUrl>

#include <optional>

namespace quillo {

// One single-line label of a text or code module.
struct TextModuleLabel {
    StyledText text;
    QRectF frame;
    // A piece of a link: a tap opens `url`; a link without an address that may be opened has
    // none, and its taps go nowhere.
    bool isLink = false;
    std::optional<QUrl> url;
};

enum class InteractiveViewKind { input, selection };

// The module's one interactive view: the first input-field or selection element decides its
// kind, and it stands where the last such element stands.
struct TextModuleInteractiveView {
    InteractiveViewKind kind = InteractiveViewKind::input;
    QRectF frame;
    // How many labels come before it in reading order.
    qsizetype labelsBefore = 0;
};

struct TextModuleLayoutResult {
    // In the order they were placed.
    QList<TextModuleLabel> labels;
    std::optional<TextModuleInteractiveView> interactiveView;
    // The module view's height: the lowest bottom edge and the space below the last line.
    double height = 0;
};

// Lays a text or code module's inline elements out as a paragraph of single-line labels, with
// the interactive view placed inside a line, within a view of the given width. Lines break
// between words; a word longer than a line is cut between graphemes (never inside a surrogate
// pair or a combining sequence), and a line start always takes at least one grapheme, so every
// pass ends. Breaks start a new line; print markers and outputs take no room. Every label of a
// line is centred on one height, the interactive view's when the line holds it, else that of
// the line's first label; a label draws its text centred in its frame, so a line of one font
// has one baseline. The screen only measures (TextMeasurer) and places what comes out.
class TextModuleLayout {
public:
    TextModuleLayout(const TextMeasurer& measurer, double width,
                     const DeviceProfile& profile = DeviceProfile::current());

    // `selectedText` is what the selection gap shows; none shows its placeholder.
    TextModuleLayoutResult
    layoutElements(const LMRModuleElements& elements,
                   const std::optional<StyledText>& selectedText = std::nullopt) const;

private:
    const TextMeasurer& m_measurer;
    double m_width;
    bool m_pad;
};

} // namespace quillo
