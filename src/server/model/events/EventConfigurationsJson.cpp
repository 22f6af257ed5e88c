// JSON mapping, rewards and text forms of the live-event configuration
// classes and their records.

#include "runtime/json/JsonRecord.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// Each class marked with TEZRA_JSON_RECORD in EventConfigurations.h has its counterpart in this
// list. When adding a configuration class there, add its line here and a Register call in
// RegisterEventConfigurations as well.
TEZRA_JSON_RECORD_IMPL(GameplayTileSettings)
TEZRA_JSON_RECORD_IMPL(HatDropInfo)
TEZRA_JSON_RECORD_IMPL(HatDuplicationInfo)
TEZRA_JSON_RECORD_IMPL(JackpotEggShardsDropInfo)
TEZRA_JSON_RECORD_IMPL(TofEventRepickConfiguration)
TEZRA_JSON_RECORD_IMPL(RewardReplacementInfo)
TEZRA_JSON_RECORD_IMPL(RewardReplacementConfiguration)
TEZRA_JSON_RECORD_IMPL(CurrencyShopItemConfiguration)
TEZRA_JSON_RECORD_IMPL(CurrencyShopConfiguration)

TEZRA_JSON_RECORD_IMPL(GameplayTOFCostumeEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GameplayTOFEvolutionEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GameplayCostumeEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GameplaySingleBirdEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GamePlayFeatherMeterEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GameplayGuestBirdsEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GameplayGoldenPigEventConfiguration)
TEZRA_JSON_RECORD_IMPL(TenthAnniversaryEventConfiguration)

TEZRA_JSON_RECORD_IMPL(FeatherFrenzyEventConfiguration)
TEZRA_JSON_RECORD_IMPL(SuperStreakEventConfiguration)
TEZRA_JSON_RECORD_IMPL(BigDayEventConfiguration)
TEZRA_JSON_RECORD_IMPL(TOFCostumeEventConfiguration)
TEZRA_JSON_RECORD_IMPL(BlackPearlPartyEventConfiguration)
TEZRA_JSON_RECORD_IMPL(HatchlingFeverEventConfiguration)
TEZRA_JSON_RECORD_IMPL(FeatherSwapEventConfiguration)
TEZRA_JSON_RECORD_IMPL(BossSwapEventConfiguration)
TEZRA_JSON_RECORD_IMPL(BringTheAngerEventConfiguration)
TEZRA_JSON_RECORD_IMPL(PickYourFlockEventConfiguration)
TEZRA_JSON_RECORD_IMPL(ExtraBirdChallengeEventConfiguration)
TEZRA_JSON_RECORD_IMPL(MiniMetaEventConfiguration)
TEZRA_JSON_RECORD_IMPL(CurrencyEventConfiguration)
TEZRA_JSON_RECORD_IMPL(RewardReplacementEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GruntharEventConfiguration)
TEZRA_JSON_RECORD_IMPL(AqbCoinRushEventConfiguration)
TEZRA_JSON_RECORD_IMPL(BirdFeverEventConfiguration)
TEZRA_JSON_RECORD_IMPL(ArenaCoinRushConfiguration)
TEZRA_JSON_RECORD_IMPL(EvolutionCostumeMultiplierEventConfiguration)
TEZRA_JSON_RECORD_IMPL(RuleBreakingEventConfiguration)
TEZRA_JSON_RECORD_IMPL(GruntharPanicMultiplierEventConfiguration)
TEZRA_JSON_RECORD_IMPL(JackpotEggShardsEventConfiguration)
TEZRA_JSON_RECORD_IMPL(RuleBreakingExtraCardEventConfiguration)

TEZRA_JSON_RECORD_IMPL(FeaturedCostumeSet)
TEZRA_JSON_RECORD_IMPL(CostumeTierWeights)
TEZRA_JSON_RECORD_IMPL(TierDuplicateConversionRates)
TEZRA_JSON_RECORD_IMPL(CostumeChestEventConfiguration)
TEZRA_JSON_RECORD_IMPL(CostumeShopItem)
TEZRA_JSON_RECORD_IMPL(CostumeShopEventConfiguration)

TEZRA_JSON_RECORD_IMPL(FloorRewards)
TEZRA_JSON_RECORD_IMPL(Floor)
TEZRA_JSON_RECORD_IMPL(BirdChapter)
TEZRA_JSON_RECORD_IMPL(PowerGrindEventConfiguration)

TEZRA_JSON_RECORD_IMPL(BracketTournamentEventConfiguration)
TEZRA_JSON_RECORD_IMPL(JetpackRunEventConfiguration)
TEZRA_JSON_RECORD_IMPL(ClanClimbEventConfiguration)
TEZRA_JSON_RECORD_IMPL(TowerManiaEventConfiguration)

namespace ClanClimb {
// These records are declared in the nested namespace, so their lines are placed inside it for the
// unqualified names to resolve.
TEZRA_JSON_RECORD_IMPL(MilestoneReward)
TEZRA_JSON_RECORD_IMPL(PlacementReward)
}  // namespace ClanClimb

namespace TowerMania {
TEZRA_JSON_RECORD_IMPL(TowerManiaDropInfo)
TEZRA_JSON_RECORD_IMPL(TowerManiaCostumeReplacement)
}  // namespace TowerMania

// Defined out of line, so the destructor code is produced in this source file and not in each file
// that includes the header.
GameplayEventConfiguration::~GameplayEventConfiguration() = default;
ReplayableGameplayEventConfiguration::~ReplayableGameplayEventConfiguration() = default;

// Lets callers loop without testing Tiles first. The result refers either to the stored vector or
// to a shared empty one, so absent and empty tiles look alike here; use TileEntries to tell them
// apart.
const std::vector<GameplayTileSettings>& GameplayEventConfiguration::TilesOrEmpty() const {
    static const std::vector<GameplayTileSettings> none;
    return Tiles ? *Tiles : none;
}

// Rebuilds the list with its gaps, the inverse of SetTileEntries. Tiles [A, default, C] with
// MissingTiles [1] come back as [A, nothing, C].
std::optional<std::vector<std::optional<GameplayTileSettings>>> GameplayEventConfiguration::TileEntries() const {
    if (!Tiles) return std::nullopt;
    // Copies every tile into an engaged optional first; the loop below then empties the ones
    // recorded as missing.
    std::vector<std::optional<GameplayTileSettings>> entries(Tiles->begin(), Tiles->end());
    // Indexes beyond the end are skipped, so a MissingTiles list that is longer-reaching than the
    // current Tiles does no harm.
    for (const size_t missing : MissingTiles)
        if (missing < entries.size()) entries[missing].reset();
    return entries;
}

// Splits a list with gaps into Tiles, which has a value at every position, and MissingTiles, which
// records where the gaps were. Given [A, nothing, C], it stores [A, default, C] and [1].
void GameplayEventConfiguration::SetTileEntries(
    std::optional<std::vector<std::optional<GameplayTileSettings>>> entries) {
    // Old gap positions belong to the old tiles and must go in either case, including when the new
    // list is absent.
    MissingTiles.clear();
    if (!entries) {
        Tiles.reset();
        return;
    }
    std::vector<GameplayTileSettings> tiles;
    tiles.reserve(entries->size());
    for (size_t i = 0; i < entries->size(); ++i) {
        std::optional<GameplayTileSettings>& entry = (*entries)[i];
        if (!entry) MissingTiles.push_back(i);
        // A gap still takes up a slot with default settings, so that later tiles keep their index.
        tiles.push_back(entry ? std::move(*entry) : GameplayTileSettings{});
    }
    Tiles = std::move(tiles);
}

// Collects copies in tile order and leaves out tiles without a reward. Three tiles of which the
// second has none give two rewards, so a position in the result is not a tile index.
std::vector<Rewards::Reward> GameplayEventConfiguration::GetRewards() const {
    std::vector<Rewards::Reward> rewards;
    for (const GameplayTileSettings& tile : TilesOrEmpty()) {
        // Cloned, so the result does not hand out the configuration's own reward objects.
        if (tile.Reward) rewards.push_back(tile.Reward->Clone());
    }
    return rewards;
}

// The index is zero-based: with three rewards, 0 to 2 return an entry, while -1 and 3 return null,
// as does an absent list. The pointer leads into PlacementRewards, so it is valid only while that
// vector stays unchanged.
const ClanClimb::PlacementReward* ClanClimbEventConfiguration::GetPlacementReward(int32_t leaderboardIndex) const {
    // Tests presence first, since the size is read through the optional, and rejects negatives
    // before the cast to an unsigned type.
    if (!PlacementRewards || leaderboardIndex < 0 ||
        static_cast<size_t>(leaderboardIndex) >= PlacementRewards->size()) {
        return nullptr;
    }
    return &(*PlacementRewards)[static_cast<size_t>(leaderboardIndex)];
}

namespace {

// A shared collection shows whether it is there and how many entries it has;
// its contents are not part of the record's value.
template <class C>
std::string CollectionText(const std::shared_ptr<C>& collection) {
    // A missing collection gives "null", an empty one "[0 entries]", and one with three elements
    // "[3 entries]".
    if (!collection) return "null";
    return std::string("[").append(std::to_string(collection->size())).append(" entries]");
}

}  // namespace

// Two sets with the same id and equally many birds give the same text, even if the birds differ,
// so this text cannot serve as a key.
std::string FeaturedCostumeSet::ToString() const {
    return "FeaturedCostumeSet { Set = " + Set.ToString() + ", Birds = " + CollectionText(Birds) + " }";
}

std::string CostumeTierWeights::ToString() const {
    return "CostumeTierWeights { Regular = " + CollectionText(Regular) + ", Featured = " + CollectionText(Featured) +
           " }";
}

std::string TierDuplicateConversionRates::ToString() const {
    return "TierDuplicateConversionRates { CostumeTier = " + Costumes::ToString(CostumeTier) +
           ", EvolutionTierRates = " + CollectionText(EvolutionTierRates) + " }";
}

// A missing set id leaves the place after "CostumeSetId = " blank, while a missing collection is
// written as "null".
std::string CostumeShopItem::ToString() const {
    return "CostumeShopItem { CostumeSetId = " + (CostumeSetId ? CostumeSetId->ToString() : std::string()) +
           ", BirdIds = " + CollectionText(BirdIds) + ", TierPrices = " + CollectionText(TierPrices) + " }";
}

// The multiplier goes through the invariant formatter, so its text does not follow regional number
// settings.
std::string FloorRewards::ToString() const {
    return std::string("FloorRewards { Multiplier = ").append(Runtime::ToStringInvariant(Multiplier)) +
           ", RewardQuantities = " + CollectionText(RewardQuantities) + " }";
}

// Booleans are written as "True" and "False". RunSettings shows only whether it is present,
// whereas Rewards is written out in full through its own ToString.
std::string Floor::ToString() const {
    return std::string("Floor { IsBonus = ") + (IsBonus ? "True" : "False") +
           ", RunSettings = " + (RunSettings ? "RunSettings" : "null") +
           ", SagaLevelOverride = " + std::to_string(SagaLevelOverride) +
           ", Rewards = " + (Rewards ? Rewards->ToString() : "null") + " }";
}

// Floors appear only as a count; call Floor::ToString on the elements to see their contents.
std::string BirdChapter::ToString() const {
    return std::string("BirdChapter { Id = ").append(Id.ToString()) +
           ", CooldownInSeconds = " + std::to_string(CooldownInSeconds) + ", Floors = " + CollectionText(Floors) + " }";
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
