#include "NoMenuControllerTextField.h"

namespace quillo {

NoMenuControllerTextField::NoMenuControllerTextField(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

} // namespace quillo
