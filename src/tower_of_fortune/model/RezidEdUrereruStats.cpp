/*
 * Keeps a run's totals by sorting each reward into one counter by its type and adding the reward's
 * amount there. Related types share a counter, so a total does not tell which of them it came
 * from, and the pig, detector-charge and gem-spending counters are not touched here.
 */
#include "tower_of_fortune/model/RezidEdUrereruStats.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

// Counters add as 32-bit integers that wrap, not overflow.
void Add(int32_t& counter, int32_t amount) {
    // Adding as unsigned keeps the sum defined at the limits: 2147483647 plus 1 ends as
    // -2147483648, where a signed addition would be undefined behaviour.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

}  // namespace

void RezidEdUrereruStats::TrackSelectedReward(const Rewards::RewardPtr& reward) {
    if (reward == nullptr) return;
    using Type = GameServer::Common::Models::Rewards::RewardType;
    const int32_t amount = reward->Amount();
    switch (reward->RewardType()) {
        case Type::HardCurrency:
            Add(GemsGained, amount);
            break;
        // Both feather types count together, so 5 Feathers and then 3 RainbowFeathers leave 8.
        case Type::Feathers:
        case Type::RainbowFeathers:
            Add(FeathersGained, amount);
            break;
        // The named spells and the generic Spell type that regular floors deal share one counter.
        case Type::AquilorSpell:
        case Type::InflateSpell:
        case Type::ChiliSpell:
        case Type::MagicDuckSpell:
        case Type::BlizzardSpell:
        case Type::Spell:
            Add(SpellsGained, amount);
            break;
        case Type::BlackPearl:
            Add(BlackPearlsGained, amount);
            break;
        case Type::Costume:
            Add(HatsGained, amount);
            break;
        case Type::Food:
            Add(FoodGained, amount);
            break;
        case Type::FreeBirdToken:
            Add(FreeBirdTokensGained, amount);
            break;
        case Type::TOFExpressTicket:
            Add(TOFExpressTicketsGained, amount);
            break;
        case Type::EventCurrency:
            Add(EventCurrencyGained, amount);
            break;
        case Type::JackpotEggShards:
            Add(JackpotEggShardsGained, amount);
            break;
        default:
            break;
    }
}

}  // namespace Brask::Tezra::RezidEdUrereru
