#pragma once

#include <QObject>

class QAbstractButton;

namespace quillo {

// Makes Return and Enter click a button, as Space already does, while it has the keyboard focus.
class ReturnKeyClick : public QObject {
public:
    // The filter lives as long as the button.
    static void install(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace quillo
