#pragma once

#include "core/content/LMRModule.h"

#include <QtGlobal>

namespace quillo {

// The lesson screen's answer status.
enum class LessonStatus : quint8 {
    start = 0,   // nothing answered yet, or the answer was withdrawn
    correct = 1, // the last answer was right; also a lesson that asks for no answer
    wrong = 2,
};

// Whether a module of this visibility is shown while the lesson has this status.
constexpr bool isShownForStatus(LMRModuleVisibility visibility, LessonStatus status) {
    switch (status) {
    case LessonStatus::start:
        return visibility == LMRModuleVisibilityAlways;
    case LessonStatus::correct:
        return visibility != LMRModuleVisibilityWrong;
    case LessonStatus::wrong:
        return visibility != LMRModuleVisibilityCorrect;
    }
    return false;
}

} // namespace quillo
