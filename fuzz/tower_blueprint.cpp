// A data-driven tower as the game server's decrypted blueprint holds it, read as the blueprint
// decryptor reads it, written back and read again.

#include <string>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/ports/tower_of_fortune/TowerConfig.h"

using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::RezidEdUrereru::TowerConfig;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    TowerConfig tower;
    try {
        tower = Runtime::Json::Deserialize<TowerConfig>(input.Rest(), WireJsonSettings);
    } catch (const Runtime::Exception&) {
        return 0;
    }
    const std::string written = Runtime::Json::Serialize(tower, WireJsonSettings);
    const TowerConfig again = Runtime::Json::Deserialize<TowerConfig>(written, WireJsonSettings);
    if (again.Floors != tower.Floors) __builtin_trap();
    return 0;
}
