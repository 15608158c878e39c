#pragma once

#include <QLabel>

namespace quillo {

// The grey one-line caption above an exercise or a web page of a lesson (what to do with it).
class ModuleHeaderLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr double phoneFontSize = 12;
    static constexpr double fontSize = 14;

    explicit ModuleHeaderLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace quillo
