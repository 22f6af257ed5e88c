// Reads the master configuration (see GameMasterData.cpp for the writing half of the mapping);
// the sections of GameMasterDataSectionMapping.h are read in units of their own.

#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSectionMapping.h"
#include "player/config/GameMasterDataSections.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Player {

void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, GameMasterData& value) {
    reader.ReadRecord(in, value);
}

}  // namespace Brask::Tezra::Player
