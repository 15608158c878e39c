#pragma once

#include "core/content/LMRModuleElement.h"

#include <QList>
#include <QString>

#include <memory>

namespace quillo {

// When a module is shown.
enum LMRModuleVisibility : int {
    LMRModuleVisibilityCorrect = 0, // only after a correct answer
    LMRModuleVisibilityWrong = 1,   // only after a wrong answer
    LMRModuleVisibilityAlways = 2,
};

// The kind of a top-level element of a lesson file.
enum LMRModuleType : int {
    LMRModuleTypeText = 0,
    LMRModuleTypeCode = 1,
    LMRModuleTypeMultipleChoice = 2,
    LMRModuleTypeOrdering = 3,
    LMRModuleTypeWebView = 4,
    LMRModuleTypeUnknown = 5,
};

using LMRModuleElements = QList<std::shared_ptr<LMRModuleElement>>;

// One block of a lesson screen. Nothing changes a module after it is made.
class LMRModule {
public:
    LMRModule(LMRModuleElements elements, LMRModuleVisibility visibility);
    virtual ~LMRModule();

    LMRModuleVisibility visibility() const { return m_visibility; }
    // The inline elements of a text or code module in file order; empty for the other kinds.
    const LMRModuleElements& elements() const { return m_elements; }
    // A random UUID, upper case, 8-4-4-4-12; the lesson screen keys its module views by it.
    const QString& identifier() const { return m_identifier; }

private:
    LMRModuleVisibility m_visibility;
    LMRModuleElements m_elements;
    QString m_identifier;
};

} // namespace quillo
