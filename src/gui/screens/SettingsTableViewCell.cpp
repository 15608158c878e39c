/*
 * Builds the settings row: a title that takes all spare width, followed by a switch, an activity
 * indicator and a secondary label, each kept at its natural size. Clicks on the switch go to the
 * weakly held delegate. prepareForReuse undoes what a screen sets on a row, but it leaves the
 * trailing widgets' visibility to whatever displays the row next.
 */
#include "gui/screens/SettingsTableViewCell.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRActivityIndicatorView.h"
#include "gui/kit/LMRSwitch.h"

#include "core/app/SettingsTable.h"
#include "core/style/Color.h"
#include "core/style/Font.h"

#include <QBoxLayout>
#include <QLabel>

namespace quillo {

SettingsTableViewCell::SettingsTableViewCell(QWidget* parent)
    : LMRTableViewCell(parent), m_selectionSwitch(new LMRSwitch(this)), m_label(new QLabel(this)),
      m_secondaryLabel(new QLabel(this)), m_activityIndicator(new LMRActivityIndicatorView(this)) {
    setBackgroundColor(Qt::white);
    setHighlightsWhenPressed(true);
    m_label->setObjectName(QStringLiteral("settingsRowTitle"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(Fonts::qfont(Font::mediumWithSize(SettingsTable::rowTitleFontSize())));
    m_selectionSwitch->setObjectName(QStringLiteral("settingsRowSwitch"));
    m_secondaryLabel->setObjectName(QStringLiteral("settingsRowSecondaryLabel"));
    m_secondaryLabel->setTextFormat(Qt::PlainText);
    m_activityIndicator->setObjectName(QStringLiteral("settingsRowActivityIndicator"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalInset, 0, horizontalInset, 0);
    row->setSpacing(spacing);
    // Stretch 1 on the title and 0 on the rest pushes the trailing widgets to the right edge, in
    // the order listed below.
    row->addWidget(m_label, 1, Qt::AlignVCenter);
    for (QWidget* trailing :
         std::initializer_list<QWidget*>{m_selectionSwitch, m_activityIndicator, m_secondaryLabel})
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    // A click on the switch changes the switch, not the row.
    connect(m_selectionSwitch, &LMRSwitch::clicked, this, &SettingsTableViewCell::switched);
}

void SettingsTableViewCell::setHighlightsWhenPressed(bool highlights) {
    // No value means no selected background, so a press shows no highlight.
    setSelectedBackgroundColor(
        highlights ? std::optional(Colors::qcolor(Color::tableViewSelectedBackgroundViewColor()))
                   : std::nullopt);
}

void SettingsTableViewCell::switched() {
    // When the delegate is gone or was never set, the click is dropped.
    if (SettingsTableViewCellDelegate* delegate = m_delegate.get())
        delegate->switchChangedValueWithSwitcher(m_selectionSwitch);
}

// Only the reminder row's setup turns highlighting off and sets a delegate, so both are undone
// here to keep a reused cell from carrying them to another row.
void SettingsTableViewCell::prepareForReuse() {
    setHighlightsWhenPressed(true);
    m_label->clear();
    m_secondaryLabel->clear();
    m_selectionSwitch->setOn(false, false);
    m_delegate.set(nullptr);
}

} // namespace quillo
