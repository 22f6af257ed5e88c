// Links the application is opened or activated through: the parameters are
// taken and every name the game asks for is read.

#include <string>

#include "FuzzInput.h"
#include "bootstrap/deeplinks/DeepLinkService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    Brask::Tezra::Bootstrap::DeepLinkService service;
    const std::string url(input.Rest());
    service.OnDeepLinkActivated(url);
    Brask::Tezra::Bootstrap::DeepLinkService::HasEventParameters(url);
    for (const char* key : {"eventId", "EVENTID", "feature", "", "="}) service.GetKeyValue(key);
    return 0;
}
