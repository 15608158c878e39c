/*
 * Builds the application palette from a table of role and colour pairs, written into the active,
 * inactive and disabled groups, then gives the disabled text roles grey. apply installs that
 * palette and an event filter on the application object; the filter puts the stored palette back
 * whenever a different one arrives. forAppearance keeps no state and can be called without
 * applying anything.
 */
#include "gui/kit/ApplicationPalette.h"

#include "gui/kit/Colors.h"

#include <QApplication>
#include <QEvent>

#include <utility>

namespace quillo {

QPalette ApplicationPalette::forAppearance(const ApplicationAppearance& appearance) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor button = Colors::qcolor(Color::background());
    const QColor link = Colors::qcolor(appearance.navigationBarTintColor);
    // The shades a style draws frames, bevels and scroll bars in, derived from the button colour
    // as Qt derives them.
    const QPalette shades(button);
    // Window, highlight and link colours come from the appearance; the rest are fixed design
    // colours or shades derived from the button colour.
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, Colors::qcolor(appearance.windowBackgroundColor)},
        {QPalette::WindowText, black},
        {QPalette::Base, white},
        {QPalette::AlternateBase, Colors::qcolor(Color::background())},
        {QPalette::Text, black},
        {QPalette::PlaceholderText, Colors::qcolor(Color::placeholder())},
        {QPalette::BrightText, white},
        {QPalette::Button, button},
        {QPalette::ButtonText, Colors::qcolor(Color::title())},
        {QPalette::Light, shades.color(QPalette::Light)},
        {QPalette::Midlight, shades.color(QPalette::Midlight)},
        {QPalette::Mid, shades.color(QPalette::Mid)},
        {QPalette::Dark, shades.color(QPalette::Dark)},
        {QPalette::Shadow, shades.color(QPalette::Shadow)},
        {QPalette::Highlight, Colors::qcolor(appearance.tabBarTintColor)},
        {QPalette::HighlightedText, white},
        {QPalette::Link, link},
        {QPalette::LinkVisited, link},
        {QPalette::ToolTipBase, white},
        {QPalette::ToolTipText, black},
    };
    // Starts from a default palette; each role in the table is then overwritten in all three
    // groups, so none of those roles keeps a desktop colour.
    QPalette palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& [role, color] : roles)
            palette.setColor(group, role, color);
    }
    // Runs after the loop so that the disabled group's three text roles end grey instead of the
    // black the table gave them.
    const QColor disabledText = Colors::qcolor(Color::mediumGray());
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

void ApplicationPalette::apply(const ApplicationAppearance& appearance) {
    m_palette = forAppearance(appearance);
    QApplication::setPalette(m_palette);
    qApp->installEventFilter(this);
}

// Setting the palette again raises another ApplicationPaletteChange. The inequality test ends that
// chain, because the application's palette then equals m_palette.
bool ApplicationPalette::eventFilter(QObject* watched, QEvent* event) {
    // Some other palette was set on the application: the desktop's, after a change of scheme.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange &&
        QApplication::palette() != m_palette)
        QApplication::setPalette(m_palette);
    // The event is never swallowed, so other filters and the application still see the change.
    return QObject::eventFilter(watched, event);
}

} // namespace quillo
