#pragma once

#include <QTextEdit>

namespace quillo {

// The text view screens use for longer, editable text. It takes pasted text as plain text, as
// every user-facing text of the application is plain, and passes Tab on to the next control.
class TextView : public QTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
};

} // namespace quillo
