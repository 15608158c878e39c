#include "LMRTransitionContext.h"

namespace quillo {

LMRTransitionContext::LMRTransitionContext(LMRPresentationContainer* container,
                                           LMRViewController* from, LMRViewController* to,
                                           std::function<void(bool finished)> completion)
    : m_container(container), m_from(from), m_to(to), m_completion(std::move(completion)) {}

void LMRTransitionContext::completeTransition(bool finished) {
    if (auto completion = std::exchange(m_completion, nullptr))
        completion(finished);
}

} // namespace quillo
