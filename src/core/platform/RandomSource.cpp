#include "core/platform/RandomSource.h"

namespace quillo {

namespace {
std::shared_ptr<RandomSource>& installed() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SystemRandomSource>();
    return source;
}
} // namespace

RandomSource& RandomSource::current() {
    return *installed();
}

void RandomSource::setCurrent(std::shared_ptr<RandomSource> source) {
    installed() = source ? std::move(source) : std::make_shared<SystemRandomSource>();
}

} // namespace quillo
