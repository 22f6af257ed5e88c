// Reads the first group of the master configuration's sections (see GameMasterDataSectionMapping.h).

#include "player/config/GameMasterDataSectionMapping.h"

#include "runtime/json/JsonRecord.h"

// The qualified name only defines a function already declared in that namespace, so an entry
// without its declaration fails to compile. Type needs no qualification, as parameters are looked
// up in that namespace.
#define TEZRA_GAME_MASTER_DATA_SECTION_READER(Namespace, Type)                                     \
    void Brask::Tezra::Namespace::JsonReadValue(::Runtime::Json::JsonReader& reader,               \
                                                const ::nlohmann::ordered_json& in, Type& value) { \
        reader.ReadRecord(in, value);                                                              \
    }
// ReadRecord is instantiated here once per section.
TEZRA_GAME_MASTER_DATA_SPLIT_SECTIONS(TEZRA_GAME_MASTER_DATA_SECTION_READER)
#undef TEZRA_GAME_MASTER_DATA_SECTION_READER
