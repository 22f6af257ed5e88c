// JSON mapping of the season pass's protocol records and blueprints.

#include "runtime/json/JsonRecord.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"
#include "server/ports/season_pass/SeasonPassRecords.h"

namespace Brask::Tezra::SeasonPass::Quests {
// Each line pairs with a TEZRA_JSON_RECORD in the header and stands in the namespace of its
// record. A new record needs both, and its members travel only if its JsonFields lists them.
TEZRA_JSON_RECORD_IMPL(PlayerSeasonPassQuest)
TEZRA_JSON_RECORD_IMPL(ClaimQuestResponse)
TEZRA_JSON_RECORD_IMPL(IncrementQuestRangeRequest)
}  // namespace Brask::Tezra::SeasonPass::Quests

namespace Brask::Tezra::SeasonPass::Players {
TEZRA_JSON_RECORD_IMPL(PlayerSeasonPass)
TEZRA_JSON_RECORD_IMPL(PlayerSeasonPassResponse)
}  // namespace Brask::Tezra::SeasonPass::Players

namespace Brask::Tezra::SeasonPass::Purchases {
TEZRA_JSON_RECORD_IMPL(ClaimTiersResponse)
TEZRA_JSON_RECORD_IMPL(PurchaseConsumptionRequest)
TEZRA_JSON_RECORD_IMPL(PurchaseConsumptionResponse)
}  // namespace Brask::Tezra::SeasonPass::Purchases

namespace Brask::Tezra::SeasonPass::Blueprints {
TEZRA_JSON_RECORD_IMPL(SeasonPassTierResource)
TEZRA_JSON_RECORD_IMPL(SeasonPassTierBlueprint)
TEZRA_JSON_RECORD_IMPL(SeasonPassQuestBlueprint)
TEZRA_JSON_RECORD_IMPL(SeasonPassPassiveReward)
TEZRA_JSON_RECORD_IMPL(SeasonPassSeasonEndChest)
TEZRA_JSON_RECORD_IMPL(SeasonPassBlueprint)

std::vector<SeasonPassTierResource> SeasonPassTierExtensions::GetResources(const SeasonPassTierBlueprint& tier,
                                                                           bool isPremium) {
    // The result holds copies, so it stays valid after the tier is gone. With free reward A and
    // premium reward B, a free player gets {A} and a premium player {A, B}.
    if (!isPremium) return {tier.FreeResource};
    return {tier.FreeResource, tier.PremiumResource};
}
}  // namespace Brask::Tezra::SeasonPass::Blueprints

// Matches the extern template declaration at the end of the records' header, which stops including
// files from instantiating this themselves. Without this definition their uses of it could fail to
// link, so the two signatures must change together.
template void Runtime::Json::JsonWriteValue<std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>>(
    Runtime::Json::JsonWriter&, nlohmann::ordered_json&,
    const std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>&);
// The reading half of the pair, needed for the quest lists that both increment calls return.
template void Runtime::Json::JsonReadValue<std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>>(
    Runtime::Json::JsonReader&, const nlohmann::ordered_json&,
    std::vector<Brask::Tezra::SeasonPass::Quests::PlayerSeasonPassQuest>&);
