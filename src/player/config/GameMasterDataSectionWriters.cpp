// Writes both groups of the master configuration's sections (see GameMasterDataSectionMapping.h).

#include "player/config/GameMasterDataSectionMapping.h"

#include "runtime/json/JsonRecord.h"

// Mirrors the reader with the direction reversed: the section is const and out is filled by
// WriteRecord. The signature must match the declaration exactly, or the qualified definition is
// rejected.
#define TEZRA_GAME_MASTER_DATA_SECTION_WRITER(Namespace, Type)                                                       \
    void Brask::Tezra::Namespace::JsonWriteValue(::Runtime::Json::JsonWriter& writer, ::nlohmann::ordered_json& out, \
                                                 const Type& value) {                                                \
        writer.WriteRecord(out, value);                                                                              \
    }
// Both groups share this one unit for writing, so moving a section between the groups changes
// where it is read but not where it is written.
TEZRA_GAME_MASTER_DATA_SPLIT_SECTIONS(TEZRA_GAME_MASTER_DATA_SECTION_WRITER)
TEZRA_GAME_MASTER_DATA_SECOND_SPLIT_SECTIONS(TEZRA_GAME_MASTER_DATA_SECTION_WRITER)
#undef TEZRA_GAME_MASTER_DATA_SECTION_WRITER
