#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include <functional>

class QLayout;
class QVariantAnimation;

namespace quillo {

// A distance a screen lays itself out by, the stand-in of a layout constraint's constant:
// constant() is the value set, shownConstant() the value on screen, which follows it at once or
// over an animation. The screen applies shownConstant() to its layout, for instance with
// applyAsBottomMargin().
class LayoutConstraint : public QObject {
    Q_OBJECT
public:
    explicit LayoutConstraint(double constant = 0, QObject* parent = nullptr);
    ~LayoutConstraint() override;

    double constant() const { return m_constant; }
    double shownConstant() const { return m_shown; }
    // Sets the constant and shows it at once, ending an animation under way (which still reports
    // its end).
    void setConstant(double constant);
    // Sets the constant at once and moves the shown value to it over `seconds` (ease-in-ease-out),
    // ending an animation under way. `finished` runs when the move ends, also when a later change
    // interrupts it and after zero seconds (then on the next turn of the event loop), unless
    // `context` (required) is gone by then. A move that ends because the constraint goes reports
    // nothing: it goes with its screen, whose destructor has begun.
    void animateToConstant(double constant, double seconds, QObject* context,
                           std::function<void()> finished);

    // Keeps the layout's bottom margin at minus the shown constant (a constant of -276 leaves 276
    // points under the content).
    void applyAsBottomMargin(QLayout* layout);

Q_SIGNALS:
    void shownConstantChanged(double shown);

private:
    void show(double value);

    double m_constant;
    double m_shown;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace quillo
