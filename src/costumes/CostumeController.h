#pragma once
// The costume service: the library of hat sets (from the costume loader), the released sets and
// tiers, the player's owned and equipped parts in the saved costume section, the score
// multipliers of hats (tier, Tower of Fortune and evolution events) with the best owned hat of each
// bird, and the costume-event queries. One object for the whole application answers every costume
// port; CreateCostumeController builds a second one over another player's section for queries.
//
// The saved section is read through its provider at every call and changed in place; the player
// data controller saves it. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "costumes/bonus/CostumeBonusController.h"
#include "costumes/loading/CostumeLoading.h"
#include "costumes/released/ReleasedCostumeController.h"
#include "engine/math/Color.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/costumes/CostumeAssets.h"
#include "flock/costumes/CostumeTiers.h"
#include "flock/ports/costumes/CostumeMaterialLoader.h"
#include "game/deck/ports/costumes/CostumeCustomizationLoader.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/sections/costumes/CostumePatcher.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Generator.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "ui/ports/costumes/CostumeScoreBoost.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class PlayerProgress;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Costumes {

class CostumeTierProvider;
class EvolutionController;

using CostumeDataProvider = Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>;

// What the controller is built over; the installer resolves them.
struct CostumeControllerServices {
    std::shared_ptr<Player::IGameDataProvider> MasterData;
    std::shared_ptr<CostumeDataProvider> CostumeData;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> AssetLoader;
    std::shared_ptr<IReleasedCostumeController> ReleasedCostumes;
    std::shared_ptr<ICostumeLocalizationOverrideController> LocalizationOverride;
    std::shared_ptr<Events::IEventController> Events;
    std::shared_ptr<CostumeTierProvider> TierProvider;
    std::shared_ptr<GameStates::IEventManager> EventBus;
    std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> BirdIds;
    // The player's progress, for the saga level of a level pickup.
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>> Progress;
    std::shared_ptr<ICostumeLoader> CostumeLoader;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    // The scales of the birds in the hat shop's line-up.
    std::shared_ptr<Flock::Birds::IBirdScaleConfigurationProvider> LineUpBirdScale;
    // The sets' materials (the costume loader); customisations carry no material override without.
    std::shared_ptr<ICostumeMaterialLoader> MaterialLoader;
};

class CostumeController final : public ICostumeController,
                                public ICostumeControllerScoreMultiplier,
                                public ICostumeInventoryController,
                                public ICostumeSetController,
                                public ICostumeManifestController,
                                public ICostumeScoreBoostQuery,
                                public IDeckCostumeController,
                                public ICostumeCustomizationLoader,
                                public ICostumePatcher,
                                public RezidEdUrereru::ITowerCostumeEventHats,
                                public std::enable_shared_from_this<CostumeController> {
public:
    using CostumeTierId = GameServer::Common::Models::Costumes::CostumeTierId;
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    using Interfaces = std::tuple<ICostumeController, ICostumeControllerScoreMultiplier, ICostumeEventController,
                                  ICostumeInventoryController, IReadOnlyCostumeInventoryController,
                                  ICostumeSetController, ICostumeManifestController, ICostumeScoreBoostQuery,
                                  IDeckCostumeController, ICostumeCustomizationLoader, ICostumePatcher,
                                  RezidEdUrereru::ITowerCostumeEventHats, RezidEdUrereru::IRunningTowerCostumeEventHat>;

    // `evolution` reads the same saved section as the controller.
    CostumeController(CostumeControllerServices services, std::shared_ptr<EvolutionController> evolution);

    const std::shared_ptr<ICostumeLoader>& CostumeLoader() const { return m_services.CostumeLoader; }
    const std::shared_ptr<CostumeTierProvider>& TierProvider() const { return m_services.TierProvider; }
    std::shared_ptr<CostumeTierProvider> GetCostumeTierProvider() const { return m_services.TierProvider; }
    std::shared_ptr<IReadOnlyReleasedCostumeController> ReleasedCostumeController() const {
        return m_services.ReleasedCostumes;
    }
    const std::shared_ptr<EvolutionController>& Evolution() const { return m_evolution; }
    // The saved section now (a new empty one while the document has none).
    std::shared_ptr<Costumes::PersistentCostumeData> GetPersistentCostumeData() const;
    int32_t SlingshotLevel() { return GetCompletedSetsCount(); }
    static const std::vector<std::string>& SetsExcludedFromSlingshotUpgrade();

    // --- library ---
    // Loads the sets through the costume loader; a failed load or a missing manifest leaves the
    // library as it was.
    Runtime::Task<void> LoadCostumeLibrary();
    Runtime::Task<void> SetReleasedCostumes(CostumeList newCostumes);
    // A set without a "Basic" entry is left out, with an error line.
    void SetCostumeSets(const CostumeSetMap& sets);
    // A tier already present is the caller's error: InvalidOperationException.
    void AddSet(const CostumeEvolutionVisuals& visuals);
    void SetDeprecatedSets(std::vector<std::string> deprecatedSets) { m_deprecatedSets = std::move(deprecatedSets); }
    const std::vector<std::string>& DeprecatedSets() const { return m_deprecatedSets; }

    std::vector<CostumeEvolutionVisuals> GetAllAvailableBasicSets();
    std::vector<CostumeEvolutionVisuals> GetAllSetsAvailableInShop();
    std::vector<CostumeEvolutionVisuals> GetAllSetsAvailableInShopForTier(CostumeTierId tier);
    std::vector<CostumeEvolutionVisuals> GetCostumeSetsForTier(CostumeTierId tier);
    std::vector<CostumeEvolutionVisuals> GetAllSetsCloned();
    std::vector<CostumeEvolutionVisuals> GetSetsCloned(
        const std::function<bool(const CostumeEvolutionVisuals&)>& filter);
    std::vector<CostumePartId> GetAllPartIds();
    Runtime::Generator<CostumePartId> GetAllAvailablePartIds();
    Runtime::Generator<CostumePartId> GetAllPartsAvailableForBird(std::string birdId);
    // Null when the set is not in the library or has no part for the bird.
    std::optional<CostumePartInfo> GetPartInfo(const CostumePartId& partId, CostumeEvolutionTier evolutionTier);
    const Runtime::OrderedDictionary<std::string, CostumePartInfo>* TryGetBirdPartsInManifest(
        const std::string& hatSetId) const;
    std::vector<std::string> GetBirdIdsInManifest(const std::string& hatSetId) override;
    bool ContainsBirdIdInManifest(const CostumePartId& partId) override;
    HatSetLineUpConfiguration GetLineUpConfigurations(const std::string& hatSetId);
    // The empty configuration (every bird at scale 1) without a provider.
    Flock::Birds::BirdScaleConfiguration GetLineUpBirdScaleConfiguration();

    bool IsSagaCostume(const std::string& setId);
    bool IsSetExcludedFromRewards(const std::string& setId);
    bool IsSetReleased(const std::string& setId) override;
    bool IsSetPurchaseAbleInHatShop(const std::string& setId) override;
    std::optional<GameServer::Common::Models::Costumes::Costume> GetLatestAQBCostume();
    std::vector<std::string> GetCostumeIds();

    std::string GetLocalizedSetNameKey(const std::string& setId, bool includeHat);
    std::string GetLocalizedSetName(const std::string& setId, bool includeHat) override;
    std::string GetSetNameLocalized(const std::string& setId, bool includeHat) {
        return GetLocalizedSetName(setId, includeHat);
    }
    std::string GetLocalizedSetName(const CostumePartId& partId);
    std::string GetLocalizedSetEventHeader(const std::string& setId);
    std::string GetLocalizedSetDescription(const CostumePartId& partId);

    CostumeTierId GetTierIdByCostumeName(const std::string& setId) override;
    int32_t GetPrice(const std::string& setId);
    Engine::Color CardColorForTier(CostumeTierId tier);
    Engine::Color GlowColorForTier(CostumeTierId tier);
    float GetMaxScoreMultiplier();

    // A controller over another player's section for queries: the same sets, its own caches and
    // that player's live events. This controller is not changed.
    std::shared_ptr<CostumeController> CreateCostumeControllerFor(const Player::TEZRAUser& user);
    std::shared_ptr<ICostumeSetController> CreateCostumeController(const Player::TEZRAUser& user) override {
        return CreateCostumeControllerFor(user);
    }
    std::shared_ptr<ICostumeSlingshotUpgradeController> CreateSlingshotUpgradeController(
        std::shared_ptr<CostumeDataProvider> costumeData) override;

    // --- ownership ---
    std::vector<CostumePartId> GetOwnedParts();
    std::vector<GameServer::Common::Models::Costumes::CostumeId> GetOwnedCostumes();
    bool IsPartOwned(const CostumePartId& partId) override;
    std::optional<OwnedCostumePart> TryGetOwnedCostumeById(const CostumePartId& partId);
    bool IsAnyCostumeOwnedOfSet(const std::string& setId) override;
    int32_t GetNumberOfPartsOwned(const std::string& setId);
    bool IsEntireBasicSetOwned(const std::string& setId) override;
    bool IsSetCompleted(const std::string& setId) override { return IsEntireBasicSetOwned(setId); }
    bool AllButOnePartOwned(const std::string& setId);
    bool AllButOnePartOwned(CostumeTierId tier);
    bool HasReceivedRewardForSet(const std::string& setId);
    std::vector<std::string> GetSetsReceivedRewardFor();
    int32_t GetCompletedSetsCount() override;
    int32_t GetCompletedSetsCount(const Costumes::PersistentCostumeData& data);
    int32_t GetCompletedSetsCount(const Player::TEZRAUser& user);
    bool AreAllCostumesTiersOwned() override;
    // The bird with the set of its equipped entry; an empty set when it wears nothing.
    CostumePartId GetEquippedPartForBird(const std::string& birdId);
    bool IsPartEquipped(const CostumePartId& partId);
    bool HasAnythingEquipped(const std::string& birdId);
    std::vector<CostumePartId> GetEquippedParts();
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string& setId) override;
    bool DidCostumeUpgradeSlingshot(const CostumePartId& partId);

    // True when the part was not owned before.
    bool AddHatToInventory(const CostumePartId& partId, std::shared_ptr<Rewards::IRewardSourceInfo> sourceInfo,
                           const std::optional<Rewards::RepickInfo>& repickInfo) override;
    bool AddHatToInventory(const CostumePartId& partId, const std::string& source,
                           const std::optional<Rewards::RepickInfo>& repickInfo);
    void AddCostumeToOwnedPartsList(const CostumePartId& partId, int32_t amount);
    void AddCostumeAndPriorEvolutions(const CostumePartId& partId, CostumeEvolutionTier targetTierExcluding,
                                      std::shared_ptr<Rewards::IRewardSourceInfo> sourceInfo);
    void RecordReceivedRewardForSet(const std::string& setId);
    void Equip(const CostumePartId& partId);
    void Unequip(const std::string& birdId);
    void OnPlayerDataReset() override;
    // Gives the crown hat to a player with a crown feature bonus who has no entry of it.
    void Patch(::PlayerData& document) override;

    // --- scores and events ---
    float GetActiveEventsMultiplier(const std::string& birdId) override;
    float GetBestOwnedHatMultiplier(const std::string& birdId);
    float GetScoreMultiplierForCostumePart(const CostumePartId& partId, bool includeEvent) override;
    bool IsBestOwnedHat(const CostumePartId& partId, bool useEventMultiplier);
    float GetScoreMultiplierForSet(const std::string& setId, bool includeEvent) override;
    int32_t GetCurrentDuplicationMultiplierBonusForSet(const std::string& setId);
    bool IsScoreBoosted(const CostumePartId& partId) override;

    bool IsEventHat(const std::string& setId) override;
    bool IsEvolutionEventHat(const std::string& setId);
    bool IsActiveInRunningCostumeEvent(const std::string& setId);
    Events::LiveEventPtr GetRunningTOFCostumeEvent() override;
    // The hat set of the running tower costume event; none when none runs.
    std::optional<std::string> RunningTowerCostumeEventHatSetId() override;
    bool IsTOFCostumeEventRunning();
    Events::LiveEventPtr GetRunningCostumeEvent(const std::string& setId);
    std::vector<Events::LiveEventPtr> GetRunningCostumeEvents();
    Events::LiveEventPtr TryGetRunningEventForSet(const std::string& setId);
    bool CanGetDuplicateRewardForEventCostume(const CostumePartId& partId) override;
    bool TryStoringDuplicateEventHat(const CostumePartId& partId);

    // The bird's best owned hat: none owned gives CostumePartId::Empty(); owned hats all of
    // multiplier 0 or less give an id with empty texts. With an opponent its hats are compared
    // and the cache is left alone.
    CostumePartId GetBestOwnedHatSet(const std::string& birdId, const Player::TEZRAUser* opponentUser,
                                     bool useEventMultiplier);
    std::string GetBestOwnedHatSet(const std::string& birdId, bool useEventMultiplier) override {
        return GetBestOwnedHatSet(birdId, nullptr, useEventMultiplier).SetId;
    }
    void EmptyBestHatCache() { m_bestHatCache = {}; }
    const std::unordered_map<std::string, std::pair<CostumePartId, bool>>& GetBestHatCache() const {
        return m_bestHatCache;
    }
    float GetMultiplierForSetUsingLocalCache(const std::string& setId, std::unordered_map<std::string, float>& cache);

    // The parts the player can draw as rewards, each as often as its bird's weight + 1: birds the
    // player has a card of, sets not excluded from rewards, within [minMult, maxMult]. Each walk
    // is a new generator computing each set's multiplier once.
    Runtime::Generator<CostumePartId> WeightedPartPool(
        Runtime::OrderedDictionary<std::string, float> costumeWeightPerBird, std::vector<std::string> cardBirdIds,
        float minMult, float maxMult, bool filterOwnedHats);
    std::vector<CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>& costumeWeightPerBird,
        Player::IPlayerController& playerController, float minMult, float maxMult, bool filterOwnedHats) override;

    // --- the ids of the deck's port ---
    std::vector<std::string> GetAllSetIds() override;
    std::vector<std::string> GetAllAvailableBasicSetIds() override;
    // --- customisations: the sprite parts of a hat on a bird, from the costume loader's textures ---
    // One part per sub part of the part's info at the tier (its Basic info when the set lacks the
    // tier), with the tier's texture or else the Basic one; none for an invalid part or without a
    // texture. The best costume id is the bird's best owned hat when asked for, else empty.
    Gameplay::Birds::CustomizationInfo LoadCustomizationsFor(const CostumePartId& partId,
                                                             CostumeEvolutionTier evolutionTier,
                                                             const Player::TEZRAUser* user,
                                                             bool needsUpToDateBestCostume);
    // At the owned, next, highest and previous tier of the part (Basic when there is none).
    Gameplay::Birds::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const CostumePartId& partId) override;
    Gameplay::Birds::CustomizationInfo LoadPlayerNextCustomizationsFor(const CostumePartId& partId);
    Gameplay::Birds::CustomizationInfo LoadMaxEvolutionCustomizationsFor(const CostumePartId& partId);
    Gameplay::Birds::CustomizationInfo LoadPlayerPreviousCustomizationsFor(const CostumePartId& partId);
    // Other players' birds are drawn without hats.
    Gameplay::Birds::CustomizationInfo LoadCustomizationsFor(const Player::TEZRAUser& user, const std::string& birdId);
    // The bird with its equipped part at the owned tier; a bird wearing nothing has no parts and
    // its best owned hat.
    Gameplay::Birds::CustomizationInfo LoadPlayerCustomizationAssets(const std::string& birdId) override;
    // For no user and without refreshing the best costume.
    Gameplay::Birds::CustomizationInfo LoadCustomizations(const CostumePartId& partId,
                                                          CostumeEvolutionTier tier) override;

private:
    CostumeController(CostumeControllerServices services, std::shared_ptr<EvolutionController> evolution,
                      CostumeSetMap sets, std::vector<std::string> deprecatedSets);

    std::shared_ptr<Costumes::PersistentCostumeData> Data() const;
    std::shared_ptr<Flock::CostumeConfiguration> Configuration() const;
    const CostumeEvolutionVisuals* FindBasic(const std::string& setId) const;
    void RebuildBasicSetCache();
    std::vector<const CostumeEvolutionVisuals*> AvailableBasicSets();
    static CostumeEvolutionVisuals Clone(const CostumeEvolutionVisuals& visuals);
    // Amounts before and after.
    std::pair<int32_t, int32_t> IncreaseHatInventory(const CostumePartId& partId);
    bool AddHat(const CostumePartId& partId, const std::string& source,
                const std::optional<Rewards::RepickInfo>& repick, const std::string& context,
                const std::string& details);
    bool IsOwnedIn(const Costumes::PersistentCostumeData& data, const CostumePartId& partId) const;
    int32_t CompletedSetsIn(const Costumes::PersistentCostumeData* data) const;
    template <class T>
    void Send(const T& event);
    std::shared_ptr<Engine::Texture2D> PartTexture(const CostumePartId& partId, CostumeEvolutionTier tier);
    Gameplay::Birds::CustomizationInfo EmptyCustomization(const std::string& birdId, const Player::TEZRAUser* user,
                                                          bool needsUpToDateBestCostume);

    CostumeControllerServices m_services;
    std::shared_ptr<EvolutionController> m_evolution;
    std::shared_ptr<CostumeTierController> m_tierController;
    std::shared_ptr<CostumeBonusController> m_bonusController;
    CostumeSetMap m_sets;
    std::vector<std::string> m_deprecatedSets;
    std::vector<CostumeEvolutionVisuals> m_basicSets;
    std::shared_ptr<CostumeOverrideTextureProvider> m_overrideTextureProvider;
    std::unordered_map<std::string, std::pair<CostumePartId, bool>> m_bestHatCache;
};

}  // namespace Brask::Tezra::Costumes
