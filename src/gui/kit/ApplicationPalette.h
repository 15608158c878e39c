#pragma once

#include "core/app/ApplicationShell.h"

#include <QObject>
#include <QPalette>

namespace quillo {

// The application's palette, the design's whole: a light base (black text on white, grey
// disabled text, the design's placeholder and button colours) with the appearance's window,
// highlight and link colours, every role set in every colour group. A role left unset would come
// from the desktop's colour scheme, which may be a dark one.
//
// Once applied it stays the application's while this object lives: a desktop that switches its
// scheme while the application runs may set its own palette on the application, and the design's
// is set again over it at once.
class ApplicationPalette : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static QPalette forAppearance(const ApplicationAppearance& appearance);
    // Makes the appearance's palette the application's and keeps it so.
    void apply(const ApplicationAppearance& appearance);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPalette m_palette;
};

} // namespace quillo
