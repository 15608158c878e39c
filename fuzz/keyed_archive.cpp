// The older progress archive on any bytes, read the way its import reads it: the keyed archive,
// its progress records and their dates.
#include "FuzzSupport.h"

#include "core/catalogue/LMRProgress.h"

using namespace quillo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto archived = LMRProgress::progressInArchive(fuzz::bytes(data, size)))
        for (const LessonProgress& record : archived->records)
            record.dictionaryRepresentation();
    return 0;
}
