// The master configuration as the server sends it: read into a document,
// which must write a text that reads back to the same text.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "player/config/GameMasterData.h"
#include "runtime/Exception.h"

using Brask::Tezra::Player::GameMasterData;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    std::shared_ptr<GameMasterData> document;
    try {
        document = GameMasterData::FromJson(input.Rest());
    } catch (const Runtime::Exception&) {
        return 0;
    }
    const std::string written = document->ToJson();
    std::string again;
    try {
        again = GameMasterData::FromJson(written)->ToJson();
    } catch (const Runtime::Exception& error) {
        Fuzz::Fail("a written master configuration does not read back", error.Message() + "\n" + written);
    }
    if (again != written) Fuzz::Fail("a master configuration changes when written twice", written + "\n" + again);
    return 0;
}
