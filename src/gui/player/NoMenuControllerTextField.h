#pragma once

#include <QLineEdit>

namespace quillo {

// The text field of the lesson's input box: it never shows the edit menu (cut, copy, paste);
// the editing shortcuts stay available.
class NoMenuControllerTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit NoMenuControllerTextField(QWidget* parent = nullptr);
};

} // namespace quillo
