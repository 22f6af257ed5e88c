// The level texts the game reads (a level definition, a tower asset, a tower
// list, the boss metadata collection, the level catalogue's metadata and
// chapter assets; built in or downloaded): reading raises
// the reader's error or gives a record, never crashes; a level read back from
// what it writes is the same.

#include "FuzzInput.h"
#include "Fail.h"
#include "QuietLog.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/TowerData.h"
#include "game/level/TowerList.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"

namespace Level = Brask::Tezra::Level;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t kind = input.TakeByte();
    const std::string text(input.Rest());
    try {
        switch (kind % 6) {
            case 0: {
                const Level::LevelDefinition level = Level::LevelDefinitionJson::Read(text);
                const std::string written = Level::LevelDefinitionJson::Write(level);
                if (Level::LevelDefinitionJson::Write(Level::LevelDefinitionJson::Read(written)) != written) {
                    Fuzz::Fail("a level does not read back as written", written);
                }
                break;
            }
            case 1:
                (void)Level::TowerLoader::ParseTowerData(text);
                break;
            case 2:
                (void)Level::TowerListManager::ParseTowerList(text);
                break;
            case 3:
                (void)Runtime::Json::Deserialize<Brask::Tezra::Run::BossMetadataCollection>(text);
                break;
            case 4: {
                // Accepted metadata numbers its chapters inside its own list.
                const Level::LevelProxyMetadataCollection metadata = Level::LevelCatalogueJson::ReadMetadata(text);
                for (size_t chapter = 0; chapter < metadata.ChapterIndexOffset.size(); ++chapter) {
                    if (static_cast<size_t>(metadata.ChapterIndexOffset[chapter]) > metadata.Metadata.size()) {
                        Fuzz::Fail("a chapter offset past the metadata was accepted", text);
                    }
                }
                break;
            }
            default:
                (void)Level::LevelCatalogueJson::ReadChapter(text);
                break;
        }
    } catch (const Runtime::Exception&) {
        // not a level text
    }
    return 0;
}
