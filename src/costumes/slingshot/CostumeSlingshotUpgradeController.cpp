#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "player/sections/costumes/PersistentCostumeData.h"

namespace Brask::Tezra::Costumes {

CostumeSlingshotUpgradeController::CostumeSlingshotUpgradeController(
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData)
    : m_costumeData(std::move(costumeData)) {}

int32_t CostumeSlingshotUpgradeController::EvolutionUpgradesCount() {
    auto data = m_costumeData ? m_costumeData->Value() : nullptr;
    if (!data) return 0;
    const auto& unknown = data->UnknownData().Get();
    if (!unknown.is_object()) return 0;
    const auto claimed = unknown.find("ClaimedCostumeEvolutionUpgrades");
    if (claimed == unknown.end() || !claimed->is_object()) return 0;
    int64_t total = 0;
    for (const auto& count : *claimed) {
        if (count.is_number_integer() && count.get<int64_t>() > 0) total += count.get<int64_t>();
    }
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

}  // namespace Brask::Tezra::Costumes
