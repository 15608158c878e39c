/*
 * Holds the process-wide random source in a static shared pointer that starts as the system
 * source; installing nullptr puts a fresh system source back.
 */
#include "core/platform/RandomSource.h"

namespace quillo {

namespace {
std::shared_ptr<RandomSource>& installedSource() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SystemRandomSource>();
    return source;
}
} // namespace

RandomSource& RandomSource::current() {
    return *installedSource();
}

void RandomSource::setCurrent(std::shared_ptr<RandomSource> source) {
    installedSource() = source ? std::move(source) : std::make_shared<SystemRandomSource>();
}

} // namespace quillo
