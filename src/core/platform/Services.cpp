#include "core/platform/Services.h"

#include <QtGlobal>

#include <algorithm>

namespace quillo {

namespace {
Services* inUse = nullptr;
} // namespace

Services::Services() : m_previous(std::exchange(inUse, this)) {}

Services::~Services() {
    // One at a time, newest first: a service may still ask for another while it ends, and one
    // built then is ended in turn.
    while (!m_services.empty()) {
        std::unique_ptr<Holder> last = std::move(m_services.back());
        m_services.pop_back();
        last.reset();
    }
    inUse = m_previous;
}

Services& Services::current() {
    if (!inUse)
        qFatal("A service was asked for while no Services object exists");
    return *inUse;
}

bool Services::exists() {
    return inUse != nullptr;
}

std::vector<std::unique_ptr<Services::Holder>>::const_iterator
Services::position(std::type_index type) const {
    return std::find_if(m_services.begin(), m_services.end(),
                        [type](const auto& held) { return held->type == type; });
}

Services::Holder* Services::find(std::type_index type) const {
    const auto found = position(type);
    return found == m_services.end() ? nullptr : found->get();
}

Services::Holder* Services::store(std::unique_ptr<Holder> holder) {
    m_services.push_back(std::move(holder));
    return m_services.back().get();
}

void Services::remove(std::type_index type) {
    const auto found = position(type);
    if (found == m_services.end())
        return;
    // Out of the list before it ends, so that asking for it while it ends builds no half-gone one.
    std::unique_ptr<Holder> held = std::move(m_services[std::size_t(found - m_services.begin())]);
    m_services.erase(found);
    held.reset();
}

} // namespace quillo
