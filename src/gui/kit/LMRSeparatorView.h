#pragma once

#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/WeakDelegate.h"

#include "core/style/StyledText.h"

#include <QColor>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace quillo {

class StyledTextLabel;

class LMRSeparatorViewDelegate {
public:
    virtual ~LMRSeparatorViewDelegate() = default;
    virtual void openWeb(const QUrl& url) = 0;
};

// A horizontal rule in the tint colour at half opacity, 5 points short of each side, with an
// optional centred text that the rule leaves 10 points of room on each side of. With both an
// address and a delegate, a press anywhere on the separator sends the address to the delegate's
// openWeb(), and so does a press from the keyboard while it has the focus, which Tab then gives
// it; otherwise presses are ignored and Tab passes it by. The delegate is held weakly.
//
// Object names for tests: "separatorLabel".
class LMRSeparatorView : public QWidget, public Pressable {
    Q_OBJECT
public:
    static constexpr double fontSize = 11;
    static constexpr double ruleAlpha = 0.5;

    explicit LMRSeparatorView(QWidget* parent = nullptr);

    // The tint colours the rule and the text of setString(); the application colour unless set.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);

    // The plain text of the styled text; empty without one.
    QString string() const;
    // Styles the text with textAttributes() and shows it.
    void setString(const QString& text);
    const std::optional<StyledText>& separatorAttributedString() const { return m_text; }
    // Shows the styled text as it is; none removes the label.
    void setSeparatorAttributedString(const std::optional<StyledText>& text);
    // GothamRounded-Medium 11 in the tint colour.
    TextAttributes textAttributes() const;
    // The label showing the text, made on first use; nullptr while there is no text.
    StyledTextLabel* separatorLabel() const;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    LMRSeparatorViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LMRSeparatorViewDelegate* delegate);

    // The current width, and the height of the text.
    QSize sizeHint() const override;

    void press() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The delegate that hears the address, when there are both.
    LMRSeparatorViewDelegate* opener() const;
    // The text's extent on one line in the text attributes' font.
    QSizeF separatorTextSize() const;
    void placeLabel();

    QColor m_tintColor;
    std::optional<StyledText> m_text;
    QPointer<StyledTextLabel> m_label;
    QUrl m_url;
    WeakDelegate<LMRSeparatorViewDelegate> m_delegate;
};

} // namespace quillo
