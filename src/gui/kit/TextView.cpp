#include "gui/kit/TextView.h"

namespace quillo {

TextView::TextView(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
}

} // namespace quillo
