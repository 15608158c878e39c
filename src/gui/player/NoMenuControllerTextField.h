#pragma once

#include "gui/kit/FocusRing.h"

#include <QColor>
#include <QLineEdit>

namespace quillo {

// The text field of the lesson's input box: it never shows the edit menu (cut, copy, paste);
// the editing shortcuts stay available.
//
// Its caret is drawn in the caret colour, steadily, whenever the field has the focus. A press on
// the field makes its window the active one, so the focus it takes is real (without that a
// window that never became active would take the keys but show no caret). As the text grows past
// the field, it scrolls so that the caret and the text before it stay in view. Its focus ring
// goes round the box it sits in.
class NoMenuControllerTextField : public QLineEdit, public FocusRing::Shape {
    Q_OBJECT
public:
    static constexpr int caretWidth = 2;

    explicit NoMenuControllerTextField(QWidget* parent = nullptr);

    QColor caretColor() const { return m_caretColor; }
    void setCaretColor(const QColor& color);

    FocusRing::Outline focusRingOutline() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_caretColor = Qt::black;
};

} // namespace quillo
