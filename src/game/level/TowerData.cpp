#include "game/level/TowerData.h"

#include "bootstrap/ports/level/LevelJson.h"
#include "commons/assets/Asset.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Level {

TEZRA_JSON_RECORD_IMPL(TowerData)

TowerData TowerLoader::GetTowerData(const std::shared_ptr<const ::Brask::Frameworks::Assets::TextAsset>& towerAsset) {
    if (!towerAsset) throw Runtime::InvalidOperationException("Failed to load Tower text asset!");
    return ParseTowerData(towerAsset->Text());
}

TowerData TowerLoader::ParseTowerData(std::string_view text) {
    // The reader takes an empty text for a default record; an empty asset is no tower.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw Runtime::FormatException("The tower text asset is empty.");
    }
    return Runtime::Json::Deserialize<TowerData>(text, LevelJsonSettings());
}

}  // namespace Brask::Tezra::Level
