#pragma once

#include "core/style/DeviceProfile.h"

#include <QAbstractButton>
#include <QSizeF>

namespace quillo {

// A button drawn as a rectangle with slightly rounded corners in the application colour, faded
// while it is held down. Its size is fixed by the device class. Space, Return and Enter press
// it from the keyboard.
class RunButton : public QAbstractButton {
    Q_OBJECT
public:
    // The opacity of the fill while the button is held down.
    static constexpr double highlightedOpacity = 0.2;

    explicit RunButton(QWidget* parent = nullptr);

    static double getCornerRadius(const DeviceProfile& p = DeviceProfile::current());
    static QSizeF buttonSize(const DeviceProfile& p = DeviceProfile::current());
    // Fixes the button to its size for the current device class.
    void addButtonConstraints();

    // The fill's colour now: faded while held down.
    QColor fillColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillo
