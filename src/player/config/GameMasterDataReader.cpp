// Reads the master configuration (see GameMasterData.cpp for the writing half of the mapping);
// the sections of GameMasterDataSectionReaders.h are read in a unit of their own.

#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSectionReaders.h"
#include "player/config/GameMasterDataSections.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Player {

void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, GameMasterData& value) {
    reader.ReadRecord(in, value);
}

}  // namespace Brask::Tezra::Player
