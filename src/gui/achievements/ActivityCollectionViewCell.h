#pragma once

#include "core/achievements/DayActivity.h"

#include <QWidget>

#include <optional>

namespace quillo {

class ActivityView;

// A column of the week chart: holds one ActivityView, edge to edge.
class ActivityCollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit ActivityCollectionViewCell(QWidget* parent = nullptr);

    ActivityView* activityView() const { return m_activityView; }
    // Handed to the column's view.
    void setActivity(const std::optional<DayActivity>& activity);
    void prepareForReuse();

private:
    ActivityView* m_activityView;
};

} // namespace quillo
