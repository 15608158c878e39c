#include "gui/kit/TextView.h"

namespace quillo {

TextView::TextView(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Prose, not code: Tab goes on to the next control.
    setTabChangesFocus(true);
}

} // namespace quillo
