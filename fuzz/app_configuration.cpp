// The remote app configuration's text as the force-update check reads it: the switch
// "TweakData"."IsCurrentVersionDisabled". A text that is not JSON may only fail with the JSON
// reader's error; a true switch needs both members.

#include <string>

#include <nlohmann/json.hpp>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "backend/config/ForceUpdate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    bool disabled = false;
    try {
        disabled = Brask::Tezra::Commons::Vantor::ForceUpdateController::IsCurrentVersionDisabled(text);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (disabled && text.find("IsCurrentVersionDisabled") == std::string::npos) {
        Fuzz::Fail("switch read as true without its member", text);
    }
    return 0;
}
