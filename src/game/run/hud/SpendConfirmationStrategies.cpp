/*
 * Picks the icon and description keys for a consumable purchase by looking the item's name up in a
 * fixed table of spell packs. A name not in the table is treated as arena tickets, whose icon
 * depends on the bundle id.
 */
#include "game/run/hud/SpendConfirmationStrategies.h"

#include <array>
#include <memory>

#include "bootstrap/localization/LocalizationAdapter.h"

namespace Code::GUI::Popup::SpellSelect::ConfirmationStrategies {

namespace {

struct PackTexts {
    const char* name;
    const char* assetKey;
    const char* descriptionKey;
};

constexpr std::array<PackTexts, 5> kPacks{{
    {"ftue_spell_freezer", "BlizzardBundle", "Multiple-Spell-Blizzard-Name"},
    {"ftue_spell_chilipepper", "ChiliBundle", "Multiple-Spell-Chili-Name"},
    {"ftue_spell_duck", "DuckBundle", "Multiple-Spell-MagicDuck-Name"},
    {"ftue_spell_eagle_tin", "EagleBundle", "Multiple-Spell-Aquilor-Name"},
    {"ftue_spell_inflater", "InflaterBundle", "Multiple-Spell-PigInflater-Name"},
}};

// The pointer refers to the static table, so it stays valid; null means the item is not a pack.
const PackTexts* FindPack(const std::string& name) {
    for (const PackTexts& pack : kPacks) {
        if (name == pack.name) return &pack;
    }
    return nullptr;
}

std::string ArenaTicketsKey(int32_t bundleId) {
    switch (bundleId) {
        case 0:
            return "ArenaTicketsSmall";
        case 1:
            return "ArenaTicketsMedium";
        case 2:
            return "ArenaTicketsBig";
        default:
            return "";
    }
}

}  // namespace

ConsumableShopItemStrategy::ConsumableShopItemStrategy(Brask::Tezra::Configuration::ConsumableShopItemData data)
    : m_data(std::move(data)) {
    SetLocalizationAdapter(std::make_shared<Brask::Tezra::Frameworks::Localization::LocalizationAdapter>());
}

// A pack name wins over the bundle id: "ftue_spell_duck" gives "DuckBundle" whatever the id, while
// an unlisted name with id 1 gives "ArenaTicketsMedium".
std::string ConsumableShopItemStrategy::AssetKey() const {
    const PackTexts* pack = FindPack(m_data.Name);
    return pack != nullptr ? pack->assetKey : ArenaTicketsKey(m_data.BoundleID);
}

std::string ConsumableShopItemStrategy::DescriptionTextKey() const {
    const PackTexts* pack = FindPack(m_data.Name);
    // Tickets of every size have the same title key; only their icon differs.
    return pack != nullptr ? pack->descriptionKey : "Arena-Tickets-Title";
}

}  // namespace Code::GUI::Popup::SpellSelect::ConfirmationStrategies
