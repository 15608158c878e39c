// Any text as the identity token the identity service answers: its claims fill the user and the
// expiry.
#include "FuzzSupport.h"

#include "core/backend/AccessToken.h"

using namespace quillo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AccessToken::shared().setTokenString(QString::fromUtf8(fuzz::bytes(data, size)));
    AccessToken::shared().expiringSoon();
    return 0;
}
