#pragma once

#include "gui/kit/AnimatableView.h"

#include <QColor>
#include <QString>

namespace quillo {

// Plain text, centred and wrapped onto as many lines as it needs, that fades and scales
// (AnimatableView). sizeToFitWidth() gives it a width and the height its text needs there.
class AnimatableLabel : public AnimatableView {
    Q_OBJECT
public:
    explicit AnimatableLabel(const QString& text = {}, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void sizeToFitWidth(int width);

protected:
    void paintContent(QPainter& painter) override;

private:
    static constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;

    QString m_text;
    QColor m_textColor = Qt::black;
};

} // namespace quillo
