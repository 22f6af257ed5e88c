#pragma once
// The master configuration's mapping is spread over units that each build in a reasonable time,
// since every section's mapping is instantiated where it is used. Two groups of sections, in the
// order of GameMasterData, have their mapping declared here and defined out of line:
// - the first group is read by GameMasterDataSectionReaders.cpp,
// - the second by GameMasterDataSecondSectionReaders.cpp,
// - both are written by GameMasterDataSectionWriters.cpp.
// The other sections are read by GameMasterDataReader.cpp and written by GameMasterData.cpp.
// Their headers leave the mapping to the units that use it; these declarations are seen by the
// units that map the whole document alone. A section whose header declares its own mapping
// (TEZRA_JSON_RECORD) is in neither group.

#include <nlohmann/json_fwd.hpp>

#include "player/config/GameMasterDataSectionGroups.h"
#include "player/config/GameMasterDataSections.h"
#include "runtime/json/JsonFwd.h"

#define TEZRA_GAME_MASTER_DATA_SECTION_MAPPING(Namespace, Type)                                                 \
    namespace Brask::Tezra::Namespace {                                                                         \
    void JsonWriteValue(::Runtime::Json::JsonWriter& writer, ::nlohmann::ordered_json& out, const Type& value); \
    void JsonReadValue(::Runtime::Json::JsonReader& reader, const ::nlohmann::ordered_json& in, Type& value);   \
    }
TEZRA_GAME_MASTER_DATA_SPLIT_SECTIONS(TEZRA_GAME_MASTER_DATA_SECTION_MAPPING)
TEZRA_GAME_MASTER_DATA_SECOND_SPLIT_SECTIONS(TEZRA_GAME_MASTER_DATA_SECTION_MAPPING)
#undef TEZRA_GAME_MASTER_DATA_SECTION_MAPPING
