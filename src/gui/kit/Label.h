#pragma once

#include <QLabel>

namespace quillo {

// A plain-text label that draws its text 20 points in from the left and the right.
class Label : public QLabel {
    Q_OBJECT
public:
    static constexpr QMargins textInsets{20, 0, 20, 0};

    explicit Label(QWidget* parent = nullptr);
};

} // namespace quillo
