#pragma once

#include "core/content/LMRModuleElement.h"
#include "core/content/LMRModuleElementSelectionOption.h"

#include <QList>

namespace quillo {

// An inline gap that the learner fills by choosing one option; the options are shown shuffled.
class LMRModuleElementSelection final : public LMRModuleElement {
public:
    explicit LMRModuleElementSelection(const QList<LMRModuleElementSelectionOption>& options);

    const QList<LMRModuleElementSelectionOption>& options() const { return m_options; }
    // A new shuffled copy of the options; the element keeps its own order.
    QList<LMRModuleElementSelectionOption> randomizeOptions() const;
    QString description() const override;

private:
    QList<LMRModuleElementSelectionOption> m_options;
};

} // namespace quillo
