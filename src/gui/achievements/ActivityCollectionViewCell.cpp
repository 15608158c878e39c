/*
 * Wraps one ActivityView in a zero-margin vertical layout so the day's column fills the cell edge
 * to edge, and passes the day and each reuse reset straight through to it.
 */
#include "gui/achievements/ActivityCollectionViewCell.h"

#include "gui/achievements/ActivityView.h"

#include <QVBoxLayout>

namespace quillo {

ActivityCollectionViewCell::ActivityCollectionViewCell(QWidget* parent)
    : QWidget(parent), m_activityView(new ActivityView) {
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_activityView);
}

void ActivityCollectionViewCell::setActivity(const std::optional<DayActivity>& activity) {
    m_activityView->setActivity(activity);
}

void ActivityCollectionViewCell::prepareForReuse() {
    m_activityView->prepareForReuse();
}

} // namespace quillo
