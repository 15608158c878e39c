// The property-list reader on any bytes, then the writer and the log form on whatever it read.
#include "FuzzSupport.h"

#include "core/storage/PropertyList.h"

using namespace quillo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = PropertyList::parse(fuzz::bytes(data, size));
    if (!value)
        return 0;
    PropertyList::describe(*value);
    // Whatever was read and can be written again reads again.
    if (const auto binary = PropertyList::serialize(*value, PropertyList::Format::Binary))
        if (!PropertyList::parse(*binary))
            __builtin_trap();
    PropertyList::serialize(*value, PropertyList::Format::Xml);
    return 0;
}
