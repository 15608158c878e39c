#include "core/player/TextModuleLayout.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRModuleElementBreak.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementLink.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/StyledTextHelpers.h"
#include "core/style/Device.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quillo {

namespace {

constexpr double lineGap = 8;
constexpr double inputWidth = 100;
constexpr double minimumInteractiveHeight = 24;
// The run button straddles the code card's lower border.
constexpr double inputBottomSpace = LessonConstants::Code::RunButton::size.height() / 2;

// The ends of a text's graphemes, found only as far as they are asked for: a label rarely
// takes more than a line of a long text.
class GraphemeEnds {
public:
    explicit GraphemeEnds(const QString& text) : m_text(text) {}

    // The end of the first `count` graphemes; none when the text has fewer.
    std::optional<qsizetype> end(qsizetype count) {
        while (m_ends.size() < count && m_scanned < m_text.size())
            scan(std::min(m_text.size(), std::max<qsizetype>(2 * m_scanned, 32)));
        return count <= m_ends.size() ? std::optional(m_ends[count - 1]) : std::nullopt;
    }

private:
    // A boundary inside a prefix depends on the characters up to it only; the prefix's own end
    // is a boundary only when it is the text's end.
    void scan(qsizetype length) {
        m_ends.clear();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData(), length);
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
            if (at < length || length == m_text.size())
                m_ends.append(at);
        }
        m_scanned = length;
    }

    const QString& m_text;
    qsizetype m_scanned = 0;
    QList<qsizetype> m_ends;
};

// The largest of increasing candidate lengths that passes `fits`, which holds for every
// candidate up to some point and for none after it (a longer piece of a text is never
// narrower); none when the first fails. `candidate(i)` answers none past the last one.
template <typename Candidate, typename Fits>
std::optional<qsizetype> largestFitting(Candidate candidate, Fits fits) {
    const auto passes = [&](qsizetype index) {
        const auto length = candidate(index);
        return length && fits(*length);
    };
    if (!passes(0))
        return std::nullopt;
    qsizetype good = 0;
    qsizetype step = 1;
    while (passes(good + step)) {
        good += step;
        step *= 2;
    }
    qsizetype bad = good + step;
    while (bad - good > 1) {
        const qsizetype middle = good + (bad - good) / 2;
        (passes(middle) ? good : bad) = middle;
    }
    return candidate(good);
}

StyledText removeLeadingSpace(const StyledText& text) {
    return text.string().startsWith(u' ') ? text.mid(1) : text;
}

// One layout pass; its state is that of a paragraph being filled, line by line.
class Pass {
public:
    Pass(const TextMeasurer& measurer, double width, bool pad,
         const std::optional<StyledText>& selectedText)
        : m_measurer(measurer), m_selectedText(selectedText), m_width(width),
          m_margin(pad ? 18 : 14), m_firstTextTop(pad ? 18 : 7), m_lineStartTop(pad ? 18 : 14),
          m_bottomSpace(pad ? 18 : 7), m_lineTop(m_lineStartTop), m_lineX(m_margin) {}

    // The next element starts a new line; two breaks in a row make no empty line.
    void lineBreak() {
        m_lineX = m_margin;
        m_lineTop = m_previous == Previous::none ? m_lineStartTop : m_lowest.bottom() + lineGap;
        m_followsOn = false;
    }

    void placeInteractive(InteractiveViewKind kind) {
        if (!m_result.interactiveView)
            m_result.interactiveView = TextModuleInteractiveView{kind, {}};
        TextModuleInteractiveView& view = *m_result.interactiveView;
        const bool input = view.kind == InteractiveViewKind::input;
        const QSizeF fitting =
            input ? m_measurer.inputViewSize() : m_measurer.selectionViewSize(m_selectedText);
        const double width =
            input ? inputWidth
                  : std::max(fitting.width(), LessonConstants::SelectionModuleView::minimumWidth);
        const double height = std::max(fitting.height(), minimumInteractiveHeight);
        // Placed again, the view leaves its earlier place; the room it took there stays empty.
        view.frame = QRectF(0, 0, width, 0);
        double x = m_lineX;
        if (m_previous != Previous::none) {
            x = m_followsOn ? previousFrame().right() : m_lineX;
            if (!fits(x, width)) {
                x = m_margin;
                m_lineTop = m_lowest.bottom() + lineGap;
            }
        }
        view.frame = QRectF(x, m_lineTop, width, height);
        view.labelsBefore = m_result.labels.size();
        lower(view.frame);
        // The line takes the view's centre: the labels already on it move to it.
        if (!m_line || m_line->top != m_lineTop)
            m_line = Line{m_lineTop, 0, m_result.labels.size()};
        m_line->centre = view.frame.center().y();
        for (qsizetype i = m_line->firstLabel; i < m_result.labels.size(); ++i) {
            QRectF& frame = m_result.labels[i].frame;
            frame.moveTop(m_line->centre - frame.height() / 2);
            lower(frame);
        }
        m_previous = Previous::interactive;
        m_lineX = x;
        m_followsOn = true;
    }

    // One label per line the text reaches; spaces belong to the text, so none is added.
    void placeText(const StyledText& elementText, bool isLink, const std::optional<QUrl>& url) {
        std::optional<StyledText> next = elementText;
        while (next) {
            const StyledText text = std::move(*next);
            double x = m_margin;
            double top = m_firstTextTop;
            bool continues = true;
            if (m_previous != Previous::none) {
                const QRectF previous = previousFrame();
                x = m_followsOn ? previous.right() : m_lineX;
                top = m_lineTop;
                if (!firstWordFits(text, x)) {
                    if (m_charMode && firstCharacterFits(text, x)) {
                        x = previous.right();
                    } else {
                        x = m_margin;
                        top = m_lowest.bottom() + lineGap;
                        continues = false;
                    }
                }
            }
            Piece piece = fit(text, x, continues);
            next = std::move(piece.tail);
            m_followsOn = true;
            if (piece.label.isEmpty()) {
                // Nothing stayed here: what follows is cut between graphemes.
                m_charMode = true;
                continue;
            }
            const StyledText shown = continues ? piece.label : removeLeadingSpace(piece.label);
            // A label is as high as the last one when that is taller; the first view on a line
            // sets its centre, and every label on it is centred there: one baseline for the
            // line, whatever stands before or after the interactive view.
            const double height = std::max(m_measurer.lineHeight(shown), m_lastLabelHeight);
            if (!m_line || m_line->top != top)
                m_line = Line{top, top + height / 2, m_result.labels.size()};
            const QRectF frame(x, m_line->centre - height / 2, m_measurer.textWidth(shown), height);
            m_result.labels.append({shown, frame, isLink, url});
            lower(frame);
            m_charMode = false;
            m_previous = Previous::label;
            m_lastLabelHeight = frame.height();
            m_lineX = x;
            m_lineTop = top;
        }
        m_followsOn = true;
    }

    TextModuleLayoutResult finish() {
        double lowest = 0;
        for (const TextModuleLabel& label : m_result.labels)
            lowest = std::max(lowest, label.frame.bottom());
        const auto& view = m_result.interactiveView;
        if (view)
            lowest = std::max(lowest, view->frame.bottom());
        const bool input = view && view->kind == InteractiveViewKind::input;
        m_result.height = lowest + (input ? inputBottomSpace : m_bottomSpace);
        return std::move(m_result);
    }

private:
    enum class Previous { none, label, interactive };

    // What stays on the label, and the rest of the text, laid out next.
    struct Piece {
        StyledText label;
        std::optional<StyledText> tail;
    };

    // The line being filled: its top, the height its views are centred on, and its first label.
    struct Line {
        double top = 0;
        double centre = 0;
        qsizetype firstLabel = 0;
    };

    // Keeps the frame whose bottom edge is lowest so far.
    void lower(const QRectF& frame) {
        if (frame.bottom() > m_lowest.bottom())
            m_lowest = frame;
    }

    QRectF previousFrame() const {
        return m_previous == Previous::interactive ? m_result.interactiveView->frame
                                                   : m_result.labels.last().frame;
    }

    bool fits(double x, double width) const { return x + width <= m_width - m_margin; }
    bool textFits(const StyledText& text, double x) const {
        return fits(x, m_measurer.textWidth(text));
    }

    bool firstWordFits(const StyledText& text, double x) const {
        const StyledText word = StyledTextHelpers::getFirstWord(text);
        return word.isEmpty() || textFits(word, x);
    }

    // Measured even for a text of one grapheme: a grapheme that does not fit must go to the
    // next line rather than come back to the same place.
    bool firstCharacterFits(const StyledText& text, double x) const {
        const auto first = GraphemeEnds(text.string()).end(1);
        return !first || textFits(text.mid(0, *first), x);
    }

    // The longest head of the text, ending before a space (between graphemes in character
    // mode), that fits at x; on a new line without its leading space. None fits: the label
    // keeps nothing, except that a line start takes one grapheme in character mode, however
    // wide.
    Piece fit(const StyledText& text, double x, bool continues) const {
        if (textFits(text, x))
            return {text, std::nullopt};
        const QString& string = text.string();
        const auto shownHead = [&](qsizetype length) {
            const StyledText head = text.mid(0, length);
            return continues ? head : removeLeadingSpace(head);
        };
        const auto headFits = [&](qsizetype length) { return textFits(shownHead(length), x); };
        std::optional<qsizetype> length;
        if (m_charMode) {
            GraphemeEnds ends(string);
            // Heads of one grapheme up to all but the last; a single grapheme is its own head.
            length = largestFitting(
                [&](qsizetype index) -> std::optional<qsizetype> {
                    const auto end = ends.end(index + 1);
                    return end && (*end < string.size() || index == 0) ? end : std::nullopt;
                },
                headFits);
            if (!length && x == m_margin)
                length = ends.end(1);
        } else {
            QList<qsizetype> spaces;
            for (qsizetype at = string.indexOf(u' '); at >= 0; at = string.indexOf(u' ', at + 1))
                spaces.append(at);
            length = largestFitting(
                [&](qsizetype index) -> std::optional<qsizetype> {
                    return index < spaces.size() ? std::optional(spaces[index]) : std::nullopt;
                },
                headFits);
        }
        if (!length)
            return {StyledText(), text.isEmpty() ? std::nullopt : std::optional(text)};
        return {shownHead(*length),
                *length < string.size() ? std::optional(text.mid(*length)) : std::nullopt};
    }

    const TextMeasurer& m_measurer;
    const std::optional<StyledText>& m_selectedText;
    const double m_width;
    const double m_margin;
    const double m_firstTextTop;
    const double m_lineStartTop;
    const double m_bottomSpace;

    TextModuleLayoutResult m_result;
    Previous m_previous = Previous::none;
    QRectF m_lowest;
    std::optional<Line> m_line;
    double m_lineTop;
    double m_lineX;
    bool m_followsOn = true;
    bool m_charMode = false;
    double m_lastLabelHeight = 0;
};

} // namespace

TextModuleLayout::TextModuleLayout(const TextMeasurer& measurer, double width,
                                   const DeviceProfile& profile)
    : m_measurer(measurer), m_width(width), m_pad(Device::iPad(profile)) {}

TextModuleLayoutResult
TextModuleLayout::layoutElements(const LMRModuleElements& elements,
                                 const std::optional<StyledText>& selectedText) const {
    Pass pass(m_measurer, m_width, m_pad, selectedText);
    for (const auto& element : elements) {
        const LMRModuleElement* e = element.get();
        if (dynamic_cast<const LMRModuleElementBreak*>(e))
            pass.lineBreak();
        else if (dynamic_cast<const LMRModuleElementInputField*>(e))
            pass.placeInteractive(InteractiveViewKind::input);
        else if (dynamic_cast<const LMRModuleElementSelection*>(e))
            pass.placeInteractive(InteractiveViewKind::selection);
        else if (const auto* text = dynamic_cast<const LMRModuleElementText*>(e))
            pass.placeText(text->attributedString(), false, std::nullopt);
        else if (const auto* link = dynamic_cast<const LMRModuleElementLink*>(e))
            pass.placeText(link->attributedString(), true, link->url());
    }
    return pass.finish();
}

} // namespace quillo
