/*
 * Chooses between two format strings: without a parameter the passed description is ignored and a
 * fixed localization key supplies the text, while with one the description itself is the format.
 * The arguments differ too, so the two texts are not interchangeable.
 */
#include "rewards/screens/gacha/GachaQuestDescriptionLocalizer.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/screens/GachaType.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Gachas {

GachaQuestDescriptionLocalizer::GachaQuestDescriptionLocalizer(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : m_localizationAdapter(std::move(localizationAdapter)) {}

std::string GachaQuestDescriptionLocalizer::Localize(const std::string& description, const std::string& questParams,
                                                     int32_t count) {
    // Here the count is the first and only format argument.
    if (questParams.empty()) return Runtime::Format(m_localizationAdapter->Get(OPEN_CHEST_ANY_KEY), count);
    Rewards::Screens::GachaType type{};
    if (!Runtime::EnumTryParse(questParams, type))
        throw Runtime::ArgumentException("Invalid gacha type " + questParams + "!");
    const char* rarityKey = nullptr;
    switch (type) {
        case Rewards::Screens::GachaType::Free:
            rarityKey = "Rarity-Info-Common";
            break;
        case Rewards::Screens::GachaType::Premium:
            rarityKey = "Rarity-Info-Rare";
            break;
        case Rewards::Screens::GachaType::Epic:
            rarityKey = "Rarity-Info-Legendary";
            break;
        default:
            // Catches a kind that parses as an enumerator but has no rarity key above.
            throw Runtime::ArgumentOutOfRangeException("type");
    }
    // The rarity text comes first and the count second: "Epic" with a count of 3 passes the text
    // of "Rarity-Info-Legendary", then 3.
    return Runtime::Format(description, m_localizationAdapter->Get(rarityKey), count);
}

}  // namespace Brask::Tezra::Gachas
