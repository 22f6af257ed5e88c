/*
 * Holds the library of costume sets and answers what a player owns, wears, may be given and sees
 * drawn. LoadCostumeLibrary, SetCostumeSets and AddSet fill m_sets, and each refreshes
 * m_basicSets, the flat list of Basic evolutions that most catalogue queries walk. Ownership lives
 * outside the class: Data() fetches the player's section anew on each call, and AddHat, Equip and
 * OnPlayerDataReset edit that section in place and in part announce it on the event bus. Scores
 * come from the bonus controller, with the best hat per bird remembered in m_bestHatCache. The
 * customisation loaders at the end join a part's texture with its library entry. Until a library
 * is loaded, the catalogue answers are empty.
 */
#include "costumes/CostumeController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "costumes/CostumeEvents.h"
#include "costumes/customisation/CostumeParticleSystemHelper.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "flock/cards/CardColorConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/SocialManager.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::Costumes {

namespace Models = GameServer::Common::Models;
using Models::Costumes::CostumeEvolutionTier;
using Models::Costumes::CostumeTierId;

namespace {

// Key of the base evolution in SetEvolutions. AddSet builds its keys with EnumToString, so this
// text must equal the enum's name for the Basic tier, or sets added there would not be found by
// FindBasic.
constexpr const char* kBasic = "Basic";

// Another player's section, held by reference.
class HeldCostumeData final : public CostumeDataProvider {
public:
    explicit HeldCostumeData(std::shared_ptr<Costumes::PersistentCostumeData> data) : m_data(std::move(data)) {}
    // Returns the same object for the holder's whole life, so a controller built on it does not
    // notice if the user is later given another section.
    std::shared_ptr<Costumes::PersistentCostumeData> Value() const override { return m_data; }

private:
    std::shared_ptr<Costumes::PersistentCostumeData> m_data;
};

// Exact, case-sensitive match by linear search, which suits the short id lists it is used on.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The pose every customisation is drawn in.
constexpr const char* kIdlePose = "Idle";

}  // namespace

// Starts with an empty library: set queries find nothing until LoadCostumeLibrary, SetCostumeSets
// or AddSet has run.
CostumeController::CostumeController(CostumeControllerServices services, std::shared_ptr<EvolutionController> evolution)
    : CostumeController(std::move(services), std::move(evolution), {}, {}) {}

// Takes a ready library as well, which lets CreateCostumeControllerFor build a second controller
// without loading again.
CostumeController::CostumeController(CostumeControllerServices services, std::shared_ptr<EvolutionController> evolution,
                                     CostumeSetMap sets, std::vector<std::string> deprecatedSets)
    : m_services(std::move(services)),
      m_evolution(std::move(evolution)),
      m_sets(std::move(sets)),
      m_deprecatedSets(std::move(deprecatedSets)) {
    // These three are required because later code uses them without a null check; the other
    // services are tested where they are used. The evolution check reads the member, since the
    // parameter has already been moved from. The checks come before the sub-controllers that
    // receive these objects.
    if (!m_services.ReleasedCostumes) throw Runtime::ArgumentNullException("releasedCostumes");
    if (!m_services.TierProvider) throw Runtime::ArgumentNullException("tierProvider");
    if (!m_evolution) throw Runtime::ArgumentNullException("evolutionController");
    m_tierController = std::make_shared<CostumeTierController>(m_services.TierProvider, m_services.ReleasedCostumes);
    // Shares the tier controller and the evolution controller with this object, so score
    // multipliers follow the same evolutions that the customisation loaders read. Events may be
    // null here and is passed on as it is.
    m_bonusController = std::make_shared<CostumeBonusController>(
        m_tierController, m_services.Events, m_services.TierProvider,
        std::make_shared<GameplayToFEventMultiplierCalculator>(m_evolution, m_services.Events),
        std::make_shared<EvolutionCostumeEventMultiplierCalculator>(m_evolution));
    if (m_services.AssetLoader)
        m_overrideTextureProvider = std::make_shared<CostumeOverrideTextureProvider>(m_services.AssetLoader);
    // The constructor fills m_sets directly, so the Basic list has to be derived from it here.
    RebuildBasicSetCache();
}

// Returns a reference, so the list is a static that outlives the call. Being empty, it excludes
// nothing, and HatSetIsIncludedForSlingshotUpgrades answers true for every set.
const std::vector<std::string>& CostumeController::SetsExcludedFromSlingshotUpgrade() {
    static const std::vector<std::string> none;
    return none;
}

// Null when there is no provider or the provider has no section yet. Queries read null as owning
// nothing; IncreaseHatInventory, AddCostumeToOwnedPartsList and Equip throw instead, so that a
// gain is not lost silently.
std::shared_ptr<PersistentCostumeData> CostumeController::Data() const {
    return m_services.CostumeData ? m_services.CostumeData->Value() : nullptr;
}

// Without a loaded section the caller gets a fresh empty object that nobody else holds, so
// anything written to it does not reach the player.
std::shared_ptr<PersistentCostumeData> CostumeController::GetPersistentCostumeData() const {
    std::shared_ptr<Costumes::PersistentCostumeData> data = Data();
    return data ? data : std::make_shared<Costumes::PersistentCostumeData>();
}

// Null until the master data is initialised. Callers then behave as if no set were a saga set or
// excluded from rewards.
std::shared_ptr<Flock::CostumeConfiguration> CostumeController::Configuration() const {
    if (!m_services.MasterData || !m_services.MasterData->IsInitialized()) return nullptr;
    return m_services.MasterData->CostumeConfiguration();
}

template <class T>
void CostumeController::Send(const T& event) {
    // Without a bus the event is dropped and the state change that led to it still stands.
    if (m_services.EventBus) m_services.EventBus->Send(event);
}

// --- library ---

Runtime::Task<void> CostumeController::LoadCostumeLibrary() {
    // The local copy keeps the loader alive while the coroutine is suspended, even if the service
    // is exchanged meanwhile.
    std::shared_ptr<ICostumeLoader> loader = m_services.CostumeLoader;
    if (!loader) co_return;
    const bool loaded = co_await loader->LoadCostumes();
    // A failed load leaves the sets and the deprecated list as they were.
    if (!loaded) co_return;
    // Runs before the manifest is looked for, so the localisation override applies even when the
    // manifest turns out to be absent.
    if (m_services.LocalizationOverride) m_services.LocalizationOverride->ApplyOverrideForCostumes();
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> manifestAsset =
        m_services.AssetLoader ? m_services.AssetLoader->Load<Brask::Frameworks::Assets::TextAsset>("CostumeManifestV2")
                               : nullptr;
    if (!manifestAsset) {
        Commons::Logging::KXDebug::LogError("Can't load costume library, missing CostumeManifestV2");
        co_return;
    }
    // The sets come from the loader and only the deprecated ids are taken from the manifest.
    // Parsing comes before SetCostumeSets, so an exception here leaves the old library whole
    // instead of new sets beside an old deprecated list.
    CostumeManifestV2 manifest = Runtime::Json::Deserialize<CostumeManifestV2>(manifestAsset->Text());
    SetCostumeSets(loader->GetAvailableCostumeSets());
    SetDeprecatedSets(std::move(manifest.DeprecatedSets));
}

// The released list is exchanged before the library loads, so it is already in force while loading
// runs and stays in force if loading fails. The list is taken by value because a coroutine's
// reference parameter could dangle after a suspension.
Runtime::Task<void> CostumeController::SetReleasedCostumes(CostumeList newCostumes) {
    m_services.ReleasedCostumes->SetCostumes(newCostumes);
    co_await LoadCostumeLibrary();
}

// Replaces the whole library. Pointers handed out earlier by FindBasic, TryGetBirdPartsInManifest
// or AvailableBasicSets become invalid.
void CostumeController::SetCostumeSets(const CostumeSetMap& sets) {
    m_sets.clear();
    for (const auto& [setId, evolutions] : sets) {
        // A set without Basic is refused because ownership counts, bird lists and the fallback in
        // GetPartInfo all go through that evolution. The remaining sets are still taken.
        if (evolutions.Evolutions.find(kBasic) == evolutions.Evolutions.end()) {
            Commons::Logging::KXDebug::LogError("Costume set " + setId +
                                                " has no Basic evolution and is left out of the library");
            continue;
        }
        m_sets[setId] = evolutions;
    }
    RebuildBasicSetCache();
}

// Adds one evolution to a set, creating the set when its id is new. A set whose first evolution is
// not Basic is accepted: GetAllSetIds lists it, while the queries over Basic sets pass it by until
// its Basic is added.
void CostumeController::AddSet(const CostumeEvolutionVisuals& visuals) {
    SetEvolutions& set = m_sets[visuals.Id];
    const std::string tier = Runtime::EnumToString(visuals.EvolutionTier);
    // An evolution is not overwritten. The throw leaves no empty set behind, because a clash can
    // occur only in a set that existed before the call.
    if (set.Evolutions.find(tier) != set.Evolutions.end())
        throw Runtime::InvalidOperationException("The set " + visuals.Id + " already has the evolution " + tier);
    set.Evolutions[tier] = visuals;
    RebuildBasicSetCache();
}

// Must run after each change to m_sets. The list holds copies, so an edit to m_sets shows in the
// catalogue queries only after this, and every pointer into the old list dies here.
void CostumeController::RebuildBasicSetCache() {
    m_basicSets.clear();
    for (const auto& [setId, set] : m_sets) {
        auto basic = set.Evolutions.find(kBasic);
        if (basic != set.Evolutions.end()) m_basicSets.push_back(basic->second);
    }
}

// The pointer leads into m_sets and holds until the library changes. It says nothing about
// release: a set that is not released is found too.
const CostumeEvolutionVisuals* CostumeController::FindBasic(const std::string& setId) const {
    auto set = m_sets.find(setId);
    if (set == m_sets.end()) return nullptr;
    auto basic = set->second.Evolutions.find(kBasic);
    return basic == set->second.Evolutions.end() ? nullptr : &basic->second;
}

// The common filter for what may be shown: a set must be released, and saga pickup sets are left
// out when the configuration switches the pickup off. The pointers lead into m_basicSets, so the
// library must not change while they are in use.
std::vector<const CostumeEvolutionVisuals*> CostumeController::AvailableBasicSets() {
    std::shared_ptr<Flock::CostumeConfiguration> configuration = Configuration();
    const bool sagaSetsShown = configuration && configuration->SagaCostumePickupEnabled;
    std::vector<const CostumeEvolutionVisuals*> available;
    for (const CostumeEvolutionVisuals& set : m_basicSets) {
        if (!m_services.ReleasedCostumes->ContainsCostume(set.Id)) continue;
        // A configuration that is not loaded hides nothing. With one loaded, a listed saga set is
        // skipped when SagaCostumePickupEnabled is false and kept when it is true.
        if (!sagaSetsShown && configuration && Contains(configuration->SagaCostumePickupHatSetIds, set.Id)) continue;
        available.push_back(&set);
    }
    return available;
}

// Copies field by field so that each bird part goes through its own Clone. A field added to
// CostumeEvolutionVisuals has to be added here as well, or the cloned sets lose it.
CostumeEvolutionVisuals CostumeController::Clone(const CostumeEvolutionVisuals& visuals) {
    CostumeEvolutionVisuals copy;
    copy.Id = visuals.Id;
    copy.EvolutionTier = visuals.EvolutionTier;
    for (const auto& [birdId, part] : visuals.BirdParts) copy.BirdParts[birdId] = part.Clone();
    return copy;
}

std::vector<CostumeEvolutionVisuals> CostumeController::GetAllAvailableBasicSets() {
    std::vector<CostumeEvolutionVisuals> sets;
    for (const CostumeEvolutionVisuals* set : AvailableBasicSets()) sets.push_back(*set);
    return sets;
}

std::vector<CostumeEvolutionVisuals> CostumeController::GetAllSetsAvailableInShop() {
    std::vector<CostumeEvolutionVisuals> sets;
    // Asks only whether the released list yields a costume record. PurchasableViaHatShop is not
    // read here; IsSetPurchaseAbleInHatShop answers that.
    for (const CostumeEvolutionVisuals* set : AvailableBasicSets())
        if (m_services.ReleasedCostumes->TryGetCostume(set->Id)) sets.push_back(*set);
    return sets;
}

// Compares the tier on the released costume's own record, so a set without a record is left out.
std::vector<CostumeEvolutionVisuals> CostumeController::GetAllSetsAvailableInShopForTier(CostumeTierId tier) {
    std::vector<CostumeEvolutionVisuals> sets;
    for (const CostumeEvolutionVisuals* set : AvailableBasicSets()) {
        CostumePtr costume = m_services.ReleasedCostumes->TryGetCostume(set->Id);
        if (costume && costume->TierId == tier) sets.push_back(*set);
    }
    return sets;
}

// Walks the full library without the release and saga filters and takes the tier from the tier
// controller, so it can return sets that GetAllSetsAvailableInShopForTier does not.
std::vector<CostumeEvolutionVisuals> CostumeController::GetCostumeSetsForTier(CostumeTierId tier) {
    std::vector<CostumeEvolutionVisuals> sets;
    for (const CostumeEvolutionVisuals& set : m_basicSets)
        if (GetTierIdByCostumeName(set.Id) == tier) sets.push_back(set);
    return sets;
}

std::vector<CostumeEvolutionVisuals> CostumeController::GetAllSetsCloned() {
    std::vector<CostumeEvolutionVisuals> sets;
    for (const CostumeEvolutionVisuals& set : m_basicSets) sets.push_back(Clone(set));
    return sets;
}

// The filter sees the library's own entry and only accepted sets are cloned. It must hold a
// callable, since an empty std::function throws, and it must not change the library that is being
// walked.
std::vector<CostumeEvolutionVisuals> CostumeController::GetSetsCloned(
    const std::function<bool(const CostumeEvolutionVisuals&)>& filter) {
    std::vector<CostumeEvolutionVisuals> sets;
    for (const CostumeEvolutionVisuals& set : m_basicSets)
        if (filter(set)) sets.push_back(Clone(set));
    return sets;
}

// Covers every Basic part in the library, released or not. AreAllCostumesTiersOwned measures the
// player against this list.
std::vector<CostumePartId> CostumeController::GetAllPartIds() {
    std::vector<CostumePartId> parts;
    for (const CostumeEvolutionVisuals& set : m_basicSets)
        for (const auto& [birdId, part] : set.BirdParts) parts.emplace_back(set.Id, part.BirdId);
    return parts;
}

// Runs lazily: the set list is computed when iteration starts and its pointers are kept between
// parts. The library must therefore not be reloaded or added to before the loop ends.
Runtime::Generator<CostumePartId> CostumeController::GetAllAvailablePartIds() {
    for (const CostumeEvolutionVisuals* set : AvailableBasicSets())
        for (const auto& [birdId, part] : set->BirdParts) co_yield CostumePartId(set->Id, part.BirdId);
}

// The bird id is taken by value because the generator reads it after the call has returned, when a
// caller's temporary would be gone.
Runtime::Generator<CostumePartId> CostumeController::GetAllPartsAvailableForBird(std::string birdId) {
    for (const CostumeEvolutionVisuals* set : AvailableBasicSets())
        if (set->BirdParts.find(birdId) != set->BirdParts.end()) co_yield CostumePartId(set->Id, birdId);
}

// Looks up a part's visuals in the wanted tier, falling back to Basic when the set lacks that tier
// altogether. If the tier exists but has no entry for the bird, the answer is empty and Basic is
// not tried.
std::optional<CostumePartInfo> CostumeController::GetPartInfo(const CostumePartId& partId,
                                                              CostumeEvolutionTier evolutionTier) {
    auto set = m_sets.find(partId.SetId);
    if (set == m_sets.end()) return std::nullopt;
    const std::string tier = Runtime::EnumToString(evolutionTier);
    auto entry = set->second.Evolutions.find(tier);
    if (entry == set->second.Evolutions.end()) {
        // Fills {0} with the tier, {1} with the set and {2} with the bird.
        const std::vector<Runtime::FormatArg> args{tier, partId.SetId, partId.BirdId};
        constexpr const char* message =
            "Tried to get {0} for {1}-{2} but wasn't found in manifest. Falling back to Basic";
        if (m_services.Logger) m_services.Logger->LogWarning(message, args);
        else Commons::Logging::KXDebug::LogWarning(message, args);
        entry = set->second.Evolutions.find(kBasic);
        // Possible for a set built through AddSet from higher evolutions alone.
        if (entry == set->second.Evolutions.end()) return std::nullopt;
    }
    auto part = entry->second.BirdParts.find(partId.BirdId);
    if (part == entry->second.BirdParts.end()) return std::nullopt;
    return part->second;
}

// The pointer leads into the library and must not be kept across a change to it. Null means the
// set is unknown or has no Basic, which differs from a set whose part list is empty.
const Runtime::OrderedDictionary<std::string, CostumePartInfo>* CostumeController::TryGetBirdPartsInManifest(
    const std::string& hatSetId) const {
    const CostumeEvolutionVisuals* basic = FindBasic(hatSetId);
    return basic ? &basic->BirdParts : nullptr;
}

std::vector<std::string> CostumeController::GetBirdIdsInManifest(const std::string& hatSetId) {
    std::vector<std::string> birds;
    if (const auto* parts = TryGetBirdPartsInManifest(hatSetId))
        for (const auto& [birdId, part] : *parts) birds.push_back(birdId);
    return birds;
}

bool CostumeController::ContainsBirdIdInManifest(const CostumePartId& partId) {
    const auto* parts = TryGetBirdPartsInManifest(partId.SetId);
    return parts && parts->find(partId.BirdId) != parts->end();
}

// Without a costume loader the caller gets a default-constructed configuration, not an error.
HatSetLineUpConfiguration CostumeController::GetLineUpConfigurations(const std::string& hatSetId) {
    return m_services.CostumeLoader ? m_services.CostumeLoader->GetLineUpConfiguration(hatSetId)
                                    : HatSetLineUpConfiguration{};
}

Flock::Birds::BirdScaleConfiguration CostumeController::GetLineUpBirdScaleConfiguration() {
    return m_services.LineUpBirdScale ? m_services.LineUpBirdScale->Get() : Flock::Birds::BirdScaleConfiguration{};
}

// Reads the list alone and not SagaCostumePickupEnabled, so a saga set counts as one even while
// its pickup is switched off.
bool CostumeController::IsSagaCostume(const std::string& setId) {
    std::shared_ptr<Flock::CostumeConfiguration> configuration = Configuration();
    return configuration && Contains(configuration->SagaCostumePickupHatSetIds, setId);
}

// Saga sets are kept out of rewards whether or not the pickup is enabled; other sets are kept out
// when the configuration names them. WeightedPartPool relies on this to leave both kinds out of
// its pool.
bool CostumeController::IsSetExcludedFromRewards(const std::string& setId) {
    if (IsSagaCostume(setId)) return true;
    std::shared_ptr<Flock::CostumeConfiguration> configuration = Configuration();
    if (!configuration) return false;
    return std::any_of(configuration->CostumesExcludedFromRewards.begin(),
                       configuration->CostumesExcludedFromRewards.end(),
                       [&](const Flock::CostumeExcludedFromShopInfo& excluded) { return excluded.SetId == setId; });
}

bool CostumeController::IsSetReleased(const std::string& setId) {
    return m_services.ReleasedCostumes->ContainsCostume(setId);
}

bool CostumeController::IsSetPurchaseAbleInHatShop(const std::string& setId) {
    CostumePtr costume = m_services.ReleasedCostumes->TryGetCostume(setId);
    return costume && costume->PurchasableViaHatShop;
}

// Picks the newest released Vaunty costume that the hat shop does not sell. Empty when none
// qualifies.
std::optional<Models::Costumes::Costume> CostumeController::GetLatestAQBCostume() {
    CostumePtr latest;
    for (const CostumeEvolutionVisuals* set : AvailableBasicSets()) {
        CostumePtr costume = m_services.ReleasedCostumes->TryGetCostume(set->Id);
        if (!costume || costume->PurchasableViaHatShop || costume->TierId != CostumeTierId::Vaunty) continue;
        // The strict comparison keeps the first of several costumes with the same release date, in
        // library order.
        if (!latest || costume->BasicReleaseDate > latest->BasicReleaseDate) latest = costume;
    }
    if (!latest) return std::nullopt;
    return *latest;
}

std::vector<std::string> CostumeController::GetCostumeIds() { return m_services.ReleasedCostumes->GetCostumeIds(); }

// The two names differ by a trailing 2 in the key: for the set Royal, "SetName-Royal" with the hat
// and "SetName-Royal2" without.
std::string CostumeController::GetLocalizedSetNameKey(const std::string& setId, bool includeHat) {
    return includeHat ? "SetName-" + setId : "SetName-" + setId + "2";
}

std::string CostumeController::GetLocalizedSetName(const std::string& setId, bool includeHat) {
    const std::string key = GetLocalizedSetNameKey(setId, includeHat);
    // Without localisation the key itself is returned, so a caller still has text to show. The
    // other localised getters do the same.
    return m_services.Localization ? m_services.Localization->Get(key) : key;
}

// Uses the key of the name that includes the hat, the same as passing true for includeHat above.
std::string CostumeController::GetLocalizedSetName(const CostumePartId& partId) {
    return m_services.Localization ? m_services.Localization->Get("SetName-" + partId.SetId)
                                   : "SetName-" + partId.SetId;
}

std::string CostumeController::GetLocalizedSetEventHeader(const std::string& setId) {
    return m_services.Localization ? m_services.Localization->Get("AdventureName-" + setId) : "AdventureName-" + setId;
}

std::string CostumeController::GetLocalizedSetDescription(const CostumePartId& partId) {
    return m_services.Localization ? m_services.Localization->Get("SetDescription-" + partId.SetId)
                                   : "SetDescription-" + partId.SetId;
}

CostumeTierId CostumeController::GetTierIdByCostumeName(const std::string& setId) {
    return m_tierController->GetTierIdByCostumeName(setId);
}

// A price belongs to the tier, so all sets of one tier cost the same. OnPlayerDataReset gives away
// the sets whose price is 0.
int32_t CostumeController::GetPrice(const std::string& setId) {
    return m_services.TierProvider->GetCostumeTier(GetTierIdByCostumeName(setId)).Price;
}

Engine::Color CostumeController::CardColorForTier(CostumeTierId tier) {
    return m_tierController->GetCardColorForTier(tier);
}

// The tier is ignored: every card glows in the same colour.
Engine::Color CostumeController::GlowColorForTier(CostumeTierId) {
    return Cards::CardColorConfiguration::GlowCardColor();
}

float CostumeController::GetMaxScoreMultiplier() { return m_services.TierProvider->CalculateMaxMultiplier(); }

// Builds a controller that answers for another user. The costume section, the events and the
// line-up scale are replaced; the other services, the event bus and Progress among them, stay
// shared with this controller. The library is copied as it stands, so a later load here does not
// reach the new controller.
std::shared_ptr<CostumeController> CostumeController::CreateCostumeControllerFor(const Player::TEZRAUser& user) {
    CostumeControllerServices services = m_services;
    // A user without costume data is treated as owning nothing. The empty section belongs to the
    // new controller and is not written back to the user.
    auto data = user.CostumeData ? user.CostumeData : std::make_shared<Costumes::PersistentCostumeData>();
    services.CostumeData = std::make_shared<HeldCostumeData>(std::move(data));
    services.Events = m_services.Events ? m_services.Events->CreateEventController(user, m_services.MasterData,
                                                                                   m_services.AssetLoader)
                                        : nullptr;
    services.LineUpBirdScale = std::make_shared<Flock::Birds::BirdScaleConfigurationProvider>();
    // The other player's evolutions are read from that player's section, so that the event
    // multipliers of their hats follow their tiers.
    auto evolution =
        std::make_shared<EvolutionController>(services.CostumeData, m_services.ReleasedCostumes, m_services.BirdIds);
    return std::shared_ptr<CostumeController>(
        new CostumeController(std::move(services), std::move(evolution), m_sets, m_deprecatedSets));
}

std::shared_ptr<ICostumeSlingshotUpgradeController> CostumeController::CreateSlingshotUpgradeController(
    std::shared_ptr<CostumeDataProvider> costumeData) {
    // The provider is copied here and moved only in the next statement, so both objects read the
    // same section.
    auto evolution =
        std::make_shared<EvolutionController>(costumeData, m_services.ReleasedCostumes, m_services.BirdIds);
    // shared_from_this requires that this controller is already owned by a shared_ptr; on any
    // other instance it throws.
    return std::make_shared<CostumeSlingshotUpgradeController>(std::move(evolution), std::move(costumeData),
                                                               m_services.ReleasedCostumes, shared_from_this());
}

// --- ownership ---

bool CostumeController::IsOwnedIn(const Costumes::PersistentCostumeData& data, const CostumePartId& partId) const {
    // An entry counts as owned from Amount 1 upwards, so a leftover entry with 0 does not. The
    // evolution tier plays no part.
    return std::any_of(data.OwnedParts.begin(), data.OwnedParts.end(), [&](const OwnedCostumePart& part) {
        return part.Amount >= 1 && part.SetId == partId.SetId && part.BirdId == partId.BirdId;
    });
}

// One id per entry with a positive amount. Entries are not merged, so a part listed twice appears
// twice.
std::vector<CostumePartId> CostumeController::GetOwnedParts() {
    std::vector<CostumePartId> parts;
    if (auto data = Data())
        for (const OwnedCostumePart& part : data->OwnedParts)
            if (part.Amount >= 1) parts.push_back(part.ToCostumePartId());
    return parts;
}

std::vector<Models::Costumes::CostumeId> CostumeController::GetOwnedCostumes() {
    std::vector<Models::Costumes::CostumeId> costumes;
    if (auto data = Data())
        for (const OwnedCostumePart& part : data->OwnedParts)
            if (part.Amount >= 1)
                costumes.emplace_back(Models::Costumes::CostumeSetId{part.SetId},
                                      Models::Costumes::BirdIdV2{part.BirdId}, part.EvolutionTier);
    return costumes;
}

bool CostumeController::IsPartOwned(const CostumePartId& partId) {
    auto data = Data();
    return data && IsOwnedIn(*data, partId);
}

// Returns a copy with amount and tier; changing it does not change the player's data.
std::optional<OwnedCostumePart> CostumeController::TryGetOwnedCostumeById(const CostumePartId& partId) {
    if (auto data = Data())
        for (const OwnedCostumePart& part : data->OwnedParts)
            if (part.Amount >= 1 && part.SetId == partId.SetId && part.BirdId == partId.BirdId) return part;
    return std::nullopt;
}

bool CostumeController::IsAnyCostumeOwnedOfSet(const std::string& setId) {
    auto data = Data();
    return data && std::any_of(data->OwnedParts.begin(), data->OwnedParts.end(),
                               [&](const OwnedCostumePart& part) { return part.SetId == setId; });
}

// Counts birds of the library's Basic evolution, not inventory entries: a part listed twice counts
// once, and an owned part for a bird outside the set does not count. An unknown set gives 0.
int32_t CostumeController::GetNumberOfPartsOwned(const std::string& setId) {
    const CostumeEvolutionVisuals* basic = FindBasic(setId);
    auto data = Data();
    if (!basic || !data) return 0;
    int32_t owned = 0;
    for (const auto& [birdId, part] : basic->BirdParts)
        if (IsOwnedIn(*data, CostumePartId(setId, birdId))) ++owned;
    return owned;
}

bool CostumeController::IsEntireBasicSetOwned(const std::string& setId) {
    const CostumeEvolutionVisuals* basic = FindBasic(setId);
    // For a Basic with four birds this needs a count of four. The pointer test keeps an unknown
    // set, whose count is also 0, from passing as complete.
    return basic && GetNumberOfPartsOwned(setId) == static_cast<int32_t>(basic->BirdParts.size());
}

bool CostumeController::AllButOnePartOwned(const std::string& setId) {
    const CostumeEvolutionVisuals* basic = FindBasic(setId);
    // With four birds and three owned, 4 - 3 = 1 gives true. A set with a single bird satisfies
    // this while nothing of it is owned.
    return basic && static_cast<int32_t>(basic->BirdParts.size()) - GetNumberOfPartsOwned(setId) == 1;
}

bool CostumeController::AllButOnePartOwned(CostumeTierId tier) {
    for (const CostumeEvolutionVisuals& set : GetCostumeSetsForTier(tier))
        if (AllButOnePartOwned(set.Id)) return true;
    return false;
}

// Reads the stored mark, not the inventory. AddHat uses it so that completing a set is rewarded
// once.
bool CostumeController::HasReceivedRewardForSet(const std::string& setId) {
    auto data = Data();
    return data && Contains(data->SetsReceivedRewardFor, setId);
}

std::vector<std::string> CostumeController::GetSetsReceivedRewardFor() {
    auto data = Data();
    return data ? data->SetsReceivedRewardFor : std::vector<std::string>{};
}

// Counts marked sets that are also in the library. With marks for three sets of which the library
// knows two, the result is 2, so marks of sets that have left the library do not raise the count.
int32_t CostumeController::CompletedSetsIn(const Costumes::PersistentCostumeData* data) const {
    if (!data) return 0;
    int32_t count = 0;
    for (const auto& [setId, set] : m_sets)
        if (Contains(data->SetsReceivedRewardFor, setId)) ++count;
    return count;
}

// The temporary pointer from Data() lives until the end of the full expression, so the raw pointer
// stays valid during the count.
int32_t CostumeController::GetCompletedSetsCount() { return CompletedSetsIn(Data().get()); }

int32_t CostumeController::GetCompletedSetsCount(const Costumes::PersistentCostumeData& data) {
    return CompletedSetsIn(&data);
}

int32_t CostumeController::GetCompletedSetsCount(const Player::TEZRAUser& user) {
    return CompletedSetsIn(user.CostumeData.get());
}

// Needs every Basic part of the library to be owned and every owned entry to have reached its
// highest evolution.
bool CostumeController::AreAllCostumesTiersOwned() {
    for (const CostumePartId& part : GetAllPartIds())
        if (!IsPartOwned(part)) return false;
    auto data = Data();
    // Reached without data only when the library has no parts, since otherwise the first unowned
    // part has already answered false.
    if (!data) return true;
    for (const OwnedCostumePart& part : data->OwnedParts)
        if (part.Amount >= 1 && part.EvolutionTier < m_evolution->GetMaxEvolutionTier(part.ToCostumePartId()))
            return false;
    return true;
}

// With nothing worn the result carries the bird but an empty set id, which is what
// HasAnythingEquipped and LoadPlayerCustomizationAssets test through IsValid. The first match is
// enough, as Equip keeps one part per bird.
CostumePartId CostumeController::GetEquippedPartForBird(const std::string& birdId) {
    if (auto data = Data())
        for (const CostumePartId& part : data->EquippedParts)
            if (part.BirdId == birdId) return CostumePartId(part.SetId, birdId);
    return CostumePartId({}, birdId);
}

bool CostumeController::IsPartEquipped(const CostumePartId& partId) {
    auto data = Data();
    return data &&
           std::find(data->EquippedParts.begin(), data->EquippedParts.end(), partId) != data->EquippedParts.end();
}

bool CostumeController::HasAnythingEquipped(const std::string& birdId) {
    return GetEquippedPartForBird(birdId).IsValid();
}

std::vector<CostumePartId> CostumeController::GetEquippedParts() {
    auto data = Data();
    return data ? data->EquippedParts : std::vector<CostumePartId>{};
}

bool CostumeController::HatSetIsIncludedForSlingshotUpgrades(const std::string& setId) {
    return !Contains(SetsExcludedFromSlingshotUpgrade(), setId);
}

// Asks whether the part's set is complete now and counts for the slingshot. It does not check that
// this particular part was the one that completed it.
bool CostumeController::DidCostumeUpgradeSlingshot(const CostumePartId& partId) {
    return IsEntireBasicSetOwned(partId.SetId) && HatSetIsIncludedForSlingshotUpgrades(partId.SetId);
}

// Returns the amounts before and after. A part already owned is left unchanged, so an amount of 1
// gives {1, 1}, while a new one gives {0, 1}; AddHat tells the cases apart by these numbers. It
// sends no events.
std::pair<int32_t, int32_t> CostumeController::IncreaseHatInventory(const CostumePartId& partId) {
    std::shared_ptr<Costumes::PersistentCostumeData> data = Data();
    if (!data) throw Runtime::InvalidOperationException("The player's costume data is not loaded.");
    for (const OwnedCostumePart& part : data->OwnedParts)
        if (part.Amount >= 1 && part.SetId == partId.SetId && part.BirdId == partId.BirdId)
            return {part.Amount, part.Amount};
    auto cached = m_bestHatCache.find(partId.BirdId);
    // Keeps the remembered best hat right without a full search: if it scores 1.5 and the new hat
    // 2.0, the new one takes its place, and on a tie the old one stays. A bird with no entry needs
    // nothing, because the next search will see the new hat.
    if (cached != m_bestHatCache.end() &&
        GetScoreMultiplierForCostumePart(partId, true) > GetScoreMultiplierForCostumePart(cached->second.first, true)) {
        cached->second = {partId, IsActiveInRunningCostumeEvent(partId.SetId)};
    }
    data->OwnedParts.emplace_back(partId.SetId, partId.BirdId, 1, CostumeEvolutionTier::Basic);
    return {0, 1};
}

// The path for every hat handed out through AddHatToInventory. Returns true when the hat is new
// and false for a duplicate, which leaves the inventory as it was but may count towards a running
// event.
bool CostumeController::AddHat(const CostumePartId& partId, const std::string& source,
                               const std::optional<Rewards::RepickInfo>& repick, const std::string& context,
                               const std::string& details) {
    const auto [before, after] = IncreaseHatInventory(partId);
    // The amounts differ only for a new hat, so a duplicate does not send the rewarded event.
    if (before != after) {
        int32_t sagaLevel = 0;
        if (source == "LevelPickup" && m_services.Progress) {
            // The level is reported for level pickups alone and is one less than LastRunUnlocked:
            // 42 gives 41. Other sources, or a player without progress, report 0.
            if (auto progress = m_services.Progress->Value()) sagaLevel = progress->LastRunUnlocked - 1;
        }
        Send(Analytics::CostumeRewardedEventArgs{partId, source, repick, sagaLevel, context, details});
    }
    if (before != 0) {
        // The duplicate event goes out only when the running event stored the pick.
        if (TryStoringDuplicateEventHat(partId)) Send(Analytics::CostumeDuplicateRewardedEventArgs{partId, source});
        return false;
    }
    // The stored mark guards against rewarding a set twice, for instance when a part is removed
    // and gained again.
    if (IsEntireBasicSetOwned(partId.SetId) && HatSetIsIncludedForSlingshotUpgrades(partId.SetId) &&
        !HasReceivedRewardForSet(partId.SetId)) {
        // The mark is set before the count is taken, so the slingshot event includes this set:
        // four counted sets before become five in the event. Listeners receive
        // CostumeSetCompletedEventArgs first.
        RecordReceivedRewardForSet(partId.SetId);
        Send(Player::SlingshotUpgradedEventArgs{GetCompletedSetsCount()});
    }
    return true;
}

bool CostumeController::AddHatToInventory(const CostumePartId& partId,
                                          std::shared_ptr<Rewards::IRewardSourceInfo> sourceInfo,
                                          const std::optional<Rewards::RepickInfo>& repickInfo) {
    // Without source information the source is empty, so the hat is not treated as a level pickup
    // and its saga level is 0.
    if (!sourceInfo) return AddHat(partId, {}, repickInfo, {}, {});
    return AddHat(partId, Runtime::EnumToString(sourceInfo->Source()), repickInfo, sourceInfo->Context(),
                  sourceInfo->Details());
}

bool CostumeController::AddHatToInventory(const CostumePartId& partId, const std::string& source,
                                          const std::optional<Rewards::RepickInfo>& repickInfo) {
    return AddHat(partId, source, repickInfo, {}, {});
}

// Appends the entry as it is: no check for an existing one, no event and no update of the
// remembered best hat. AddHatToInventory covers these for a hat that is rewarded.
void CostumeController::AddCostumeToOwnedPartsList(const CostumePartId& partId, int32_t amount) {
    std::shared_ptr<Costumes::PersistentCostumeData> data = Data();
    if (!data) throw Runtime::InvalidOperationException("The player's costume data is not loaded.");
    data->OwnedParts.emplace_back(partId.SetId, partId.BirdId, amount, CostumeEvolutionTier::Basic);
}

void CostumeController::AddCostumeAndPriorEvolutions(const CostumePartId& partId,
                                                     CostumeEvolutionTier targetTierExcluding,
                                                     std::shared_ptr<Rewards::IRewardSourceInfo> sourceInfo) {
    // The part has to be in the inventory before evolutions are given for it. For a part already
    // owned, the source information is not used and no rewarded event is sent from here.
    if (!IsPartOwned(partId)) AddHatToInventory(partId, std::move(sourceInfo), std::nullopt);
    m_evolution->GiveAllPriorEvolutions(partId, targetTierExcluding);
}

// Repeated calls change nothing, so the completed event is sent once for each stored mark. Without
// loaded data it returns silently.
void CostumeController::RecordReceivedRewardForSet(const std::string& setId) {
    std::shared_ptr<Costumes::PersistentCostumeData> data = Data();
    if (!data || Contains(data->SetsReceivedRewardFor, setId)) return;
    data->SetsReceivedRewardFor.push_back(setId);
    Send(CostumeSetCompletedEventArgs{setId});
}

// Puts a part on its bird. Ownership is not checked here, so the caller has to. Wearing the very
// same part already is no change and sends no event.
void CostumeController::Equip(const CostumePartId& partId) {
    std::shared_ptr<Costumes::PersistentCostumeData> data = Data();
    if (!data) throw Runtime::InvalidOperationException("The player's costume data is not loaded.");
    auto& equipped = data->EquippedParts;
    if (std::find(equipped.begin(), equipped.end(), partId) != equipped.end()) return;
    // Takes off whatever the bird wore, which keeps the rule of one part per bird that
    // GetEquippedPartForBird depends on.
    std::erase_if(equipped, [&](const CostumePartId& part) { return part.BirdId == partId.BirdId; });
    equipped.push_back(partId);
    Send(CostumeChangedEventArgs{partId});
}

void CostumeController::Unequip(const std::string& birdId) {
    std::shared_ptr<Costumes::PersistentCostumeData> data = Data();
    if (!data) return;
    // The event carries an empty part, so listeners learn that something was taken off but not
    // from which bird. Nothing is sent if the bird wore nothing.
    if (std::erase_if(data->EquippedParts, [&](const CostumePartId& part) { return part.BirdId == birdId; }) > 0)
        Send(CostumeChangedEventArgs{CostumePartId::Empty()});
}

// Brings a reset section in line with the current catalogue: grants the free parts, takes off
// unreleased sets, then removes deprecated ones. It sends no events for any of this.
void CostumeController::OnPlayerDataReset() {
    std::shared_ptr<Costumes::PersistentCostumeData> data = Data();
    if (!data) return;
    std::vector<CostumePartId> freeParts;
    // The list is completed before the first part is added, so the generator has finished by the
    // time the inventory changes.
    for (const CostumePartId& part : GetAllAvailablePartIds())
        if (GetPrice(part.SetId) == 0) freeParts.push_back(part);
    for (const CostumePartId& part : freeParts) IncreaseHatInventory(part);

    auto& equipped = data->EquippedParts;
    // Walking backwards keeps the remaining indexes right: erasing index 1 of three moves only
    // index 2, which has been checked already. Unreleased parts are taken off but stay owned.
    for (size_t i = equipped.size(); i-- > 0;)
        if (!IsSetReleased(equipped[i].SetId)) equipped.erase(equipped.begin() + static_cast<std::ptrdiff_t>(i));

    const auto deprecated = [&](const std::string& setId) { return Contains(m_deprecatedSets, setId); };
    // Comes after the free parts are granted, so a free set that is also deprecated is removed
    // again. The completion marks go too, which keeps GetSetsReceivedRewardFor in step with the
    // inventory.
    std::erase_if(equipped, [&](const CostumePartId& part) { return deprecated(part.SetId); });
    std::erase_if(data->OwnedParts, [&](const OwnedCostumePart& part) { return deprecated(part.SetId); });
    std::erase_if(data->SetsReceivedRewardFor, deprecated);
}

// Gives the Royal hat of DarEzid to a document whose unlocked bonuses hold PrinceCrown or
// RodeCrown. It works on the document passed in, not on Data(), and may run repeatedly, since an
// existing entry stops a second one.
void CostumeController::Patch(::PlayerData& document) {
    if (!document.PlayerProgress) return;
    const auto& bonuses = document.PlayerProgress->UnlockedFeatureBonuses;
    if (std::find(bonuses.begin(), bonuses.end(), Player::FeatureBonus::PrinceCrown) == bonuses.end() &&
        std::find(bonuses.begin(), bonuses.end(), Player::FeatureBonus::RodeCrown) == bonuses.end())
        return;
    if (!document.CostumeData) document.CostumeData = std::make_shared<Costumes::PersistentCostumeData>();
    auto& owned = document.CostumeData->OwnedParts;
    // Any entry for the hat counts, whatever its amount, so a stored entry is not doubled.
    const bool hasCrown = std::any_of(owned.begin(), owned.end(), [](const OwnedCostumePart& part) {
        return part.SetId == "Royal" && part.BirdId == "DarEzid";
    });
    if (!hasCrown) owned.emplace_back("Royal", "DarEzid", 1, CostumeEvolutionTier::Basic);
}

// --- scores and events ---

float CostumeController::GetScoreMultiplierForCostumePart(const CostumePartId& partId, bool includeEvent) {
    return m_bonusController->GetScoreMultiplier(partId, includeEvent);
}

float CostumeController::GetScoreMultiplierForSet(const std::string& setId, bool includeEvent) {
    // The bonus controller scores a part, not a set, so the bird of the first entry found for the
    // set is used. With no entry the bird id stays empty.
    std::string birdId;
    if (auto data = Data()) {
        for (const OwnedCostumePart& part : data->OwnedParts) {
            if (part.SetId == setId) {
                birdId = part.BirdId;
                break;
            }
        }
    }
    return m_bonusController->GetScoreMultiplier(CostumePartId(setId, birdId), includeEvent);
}

// Adds up the event multipliers of all hats owned for the bird, worn or not: 0.5 and 0.25 give
// 0.75. Without a boosted hat the result is 0, not 1, so it is an addend and not a factor.
float CostumeController::GetActiveEventsMultiplier(const std::string& birdId) {
    float sum = 0.0f;
    auto data = Data();
    if (!data) return sum;
    // The loop runs over a copy, so its iterators hold even if a call below leads to a change of
    // the inventory.
    const std::vector<OwnedCostumePart> owned = data->OwnedParts;
    for (const OwnedCostumePart& part : owned) {
        if (part.Amount < 1 || part.BirdId != birdId) continue;
        float multiplier = 0.0f;
        if (m_bonusController->TryGetActiveEventsMultiplier(part.ToCostumePartId(), multiplier)) sum += multiplier;
    }
    return sum;
}

float CostumeController::GetBestOwnedHatMultiplier(const std::string& birdId) {
    return GetScoreMultiplierForCostumePart(GetBestOwnedHatSet(birdId, nullptr, true), true);
}

// True when the bird has no best hat, when the part is that hat, or when its set's tier has a
// higher number than the best one's: tier value 3 against 2 passes. A different hat of the same
// tier does not pass.
bool CostumeController::IsBestOwnedHat(const CostumePartId& partId, bool useEventMultiplier) {
    const CostumePartId best = GetBestOwnedHatSet(partId.BirdId, nullptr, useEventMultiplier);
    if (best.SetId.empty() || best == partId) return true;
    return static_cast<int32_t>(GetTierIdByCostumeName(partId.SetId)) >
           static_cast<int32_t>(GetTierIdByCostumeName(best.SetId));
}

// Gives 0 when the set has no running event or the event carries no duplication settings, so the
// result can be added without a check.
int32_t CostumeController::GetCurrentDuplicationMultiplierBonusForSet(const std::string& setId) {
    Events::LiveEventPtr event = TryGetRunningEventForSet(setId);
    if (!event) return 0;
    auto configuration = event->ToEvent<Models::Events::ITOFCostumeEventConfiguration>().Configuration();
    if (!configuration || !configuration->HatDuplicationInfo()) return 0;
    return configuration->HatDuplicationInfo()->DuplicationMultiplierBonus;
}

bool CostumeController::IsScoreBoosted(const CostumePartId& partId) {
    return m_bonusController->IsScoreBoosted(partId);
}

namespace {

template <class T>
std::shared_ptr<T> ConfigurationOf(const Events::LiveEventPtr& event) {
    // Passes a null event through as a null configuration, so callers need one test for both
    // cases.
    return event ? event->ToEvent<T>().Configuration() : nullptr;
}

}  // namespace

bool CostumeController::IsActiveInRunningCostumeEvent(const std::string& setId) {
    // Event times mean nothing before the server clock is known, so no set counts as active until
    // then. The bird is left empty below because the question concerns the whole set.
    if (!m_services.ServerTime || !m_services.ServerTime->IsSyncedWithServer()) return false;
    return m_bonusController->IsScoreBoosted(CostumePartId(setId, ""));
}

bool CostumeController::IsTOFCostumeEventRunning() { return GetRunningTOFCostumeEvent() != nullptr; }

// When several such events run, the first in the event controller's order is taken. The server
// clock is not checked here; TryGetRunningEventForSet does that itself.
Events::LiveEventPtr CostumeController::GetRunningTOFCostumeEvent() {
    if (!m_services.Events) return nullptr;
    auto running = m_services.Events->GetRunningEvents<Models::Events::ITOFCostumeEventConfiguration>();
    return running.empty() ? nullptr : running.front();
}

// Compares the set with the first running event alone. GetRunningCostumeEvent searches all running
// costume events, so the two can differ while several run.
Events::LiveEventPtr CostumeController::TryGetRunningEventForSet(const std::string& setId) {
    if (!m_services.ServerTime || !m_services.ServerTime->IsSyncedWithServer()) return nullptr;
    Events::LiveEventPtr first = GetRunningTOFCostumeEvent();
    auto configuration = ConfigurationOf<Models::Events::ITOFCostumeEventConfiguration>(first);
    return configuration && configuration->HatSetId() == setId ? first : nullptr;
}

Events::LiveEventPtr CostumeController::GetRunningCostumeEvent(const std::string& setId) {
    for (const Events::LiveEventPtr& event : GetRunningCostumeEvents()) {
        auto configuration = ConfigurationOf<Models::Events::ICostumeEventConfiguration>(event);
        if (configuration && configuration->HatSetId() == setId) return event;
    }
    return nullptr;
}

std::vector<Events::LiveEventPtr> CostumeController::GetRunningCostumeEvents() {
    if (!m_services.Events || !m_services.ServerTime || !m_services.ServerTime->IsSyncedWithServer()) return {};
    return m_services.Events->GetRunningEvents<Models::Events::ICostumeEventConfiguration>();
}

std::optional<std::string> CostumeController::RunningTowerCostumeEventHatSetId() {
    auto configuration = ConfigurationOf<Models::Events::ITOFCostumeEventConfiguration>(GetRunningTOFCostumeEvent());
    if (!configuration) return std::nullopt;
    return configuration->HatSetId();
}

bool CostumeController::IsEventHat(const std::string& setId) {
    auto configuration = ConfigurationOf<Models::Events::ITOFCostumeEventConfiguration>(GetRunningTOFCostumeEvent());
    return configuration && configuration->HatSetId() == setId;
}

bool CostumeController::IsEvolutionEventHat(const std::string& setId) {
    if (!m_services.Events) return false;
    using Evolution = Models::Events::GameplayTOFEvolutionEventConfiguration;
    auto running = m_services.Events->GetRunningEvents<Evolution>();
    if (running.empty()) return false;
    auto configuration = ConfigurationOf<Evolution>(running.front());
    return configuration && configuration->HatSetId() == setId;
}

// Compares the picks stored for the bird with the event's limit: with a limit of 3, two picks
// still allow another and three do not. An event without stored data counts as zero picks.
bool CostumeController::CanGetDuplicateRewardForEventCostume(const CostumePartId& partId) {
    Events::LiveEventPtr event = TryGetRunningEventForSet(partId.SetId);
    auto configuration = ConfigurationOf<Models::Events::ITOFCostumeEventConfiguration>(event);
    if (!configuration || !configuration->HatDuplicationInfo() ||
        !configuration->HatDuplicationInfo()->CanReceiveDuplicates)
        return false;
    // Events needs no null check here: a configuration exists only if an event was found, and that
    // takes the event controller.
    std::shared_ptr<Events::ITofCostumeEventData> data = m_services.Events->GetTofCostumeEventData(*event);
    int32_t picks = 0;
    if (data) {
        auto found = data->PickCountData().find(partId.BirdId);
        if (found != data->PickCountData().end()) picks = found->second;
    }
    return picks < configuration->HatDuplicationInfo()->MaxNumberOfDuplicates;
}

// Counts one more pick of the bird in the event's data and reports whether it was stored. The
// limit is not tested here; CanGetDuplicateRewardForEventCostume answers that.
bool CostumeController::TryStoringDuplicateEventHat(const CostumePartId& partId) {
    Events::LiveEventPtr event = TryGetRunningEventForSet(partId.SetId);
    auto configuration = ConfigurationOf<Models::Events::ITOFCostumeEventConfiguration>(event);
    if (!configuration || !configuration->HatDuplicationInfo() ||
        !configuration->HatDuplicationInfo()->CanReceiveDuplicates)
        return false;
    std::shared_ptr<Events::ITofCostumeEventData> data = m_services.Events->GetTofCostumeEventData(*event);
    if (!data) return false;
    // Has to be a reference: with a copy, the counts changed below would not reach the event's
    // data.
    auto& picks = data->PickCountData();
    auto found = picks.find(partId.BirdId);
    if (found == picks.end()) picks[partId.BirdId] = 1;
    else ++found->second;
    return true;
}

// Finds the highest-scoring hat owned for a bird. With an opponent given, the hats come from that
// user's section and the cache is neither read nor written, because it is keyed by bird alone and
// belongs to this player.
CostumePartId CostumeController::GetBestOwnedHatSet(const std::string& birdId, const Player::TEZRAUser* opponentUser,
                                                    bool useEventMultiplier) {
    std::vector<CostumePartId> candidates;
    const auto collect = [&](const Costumes::PersistentCostumeData* data) {
        if (!data) return;
        for (const OwnedCostumePart& part : data->OwnedParts)
            if (part.Amount >= 1 && part.BirdId == birdId) candidates.push_back(part.ToCostumePartId());
    };
    if (opponentUser) {
        collect(opponentUser->CostumeData.get());
    } else {
        auto cached = m_bestHatCache.find(birdId);
        if (cached != m_bestHatCache.end()) {
            const auto [part, boosted] = cached->second;
            // An entry remembers whether its set was boosted when it was stored. If that has
            // changed, its score is out of date and the cache is emptied; otherwise it is used,
            // except that a boosted entry cannot answer a question that leaves events out.
            if (boosted != IsActiveInRunningCostumeEvent(part.SetId)) {
                EmptyBestHatCache();
            } else if (!boosted || useEventMultiplier) {
                return part;
            }
        }
        collect(Data().get());
    }
    if (candidates.empty()) return CostumePartId::Empty();

    CostumePartId best;
    float bestMultiplier = 0.0f;
    for (const CostumePartId& candidate : candidates) {
        const float multiplier = GetScoreMultiplierForCostumePart(candidate, useEventMultiplier);
        // The search starts at 0 and compares strictly: scores of 1.2, 1.5 and 1.5 pick the second
        // hat. A hat that scores 0 is not chosen, so the result can be a default part even though
        // hats are owned.
        if (multiplier > bestMultiplier) {
            best = candidate;
            bestMultiplier = multiplier;
        }
    }
    // Only results that include events are stored, since that is the kind the lookup above expects
    // to find.
    if (!opponentUser && useEventMultiplier) m_bestHatCache[birdId] = {best, IsActiveInRunningCostumeEvent(best.SetId)};
    return best;
}

// The cache belongs to the caller and lasts for one pass, so a multiplier is worked out once per
// set and not once per bird, and it cannot outlive an event.
float CostumeController::GetMultiplierForSetUsingLocalCache(const std::string& setId,
                                                            std::unordered_map<std::string, float>& cache) {
    auto found = cache.find(setId);
    if (found != cache.end()) return found->second;
    const float multiplier = GetScoreMultiplierForSet(setId, true);
    cache.emplace(setId, multiplier);
    return multiplier;
}

// Yields each eligible part several times according to its bird's weight, so that an even draw
// from the result favours heavy birds. The containers are taken by value because the generator
// runs after the call has returned. Without a bird list it yields nothing.
Runtime::Generator<CostumePartId> CostumeController::WeightedPartPool(
    Runtime::OrderedDictionary<std::string, float> costumeWeightPerBird, std::vector<std::string> cardBirdIds,
    float minMult, float maxMult, bool filterOwnedHats) {
    std::unordered_map<std::string, float> multipliers;
    std::vector<std::string> birds;
    if (m_services.BirdIds)
        for (const auto& bird : m_services.BirdIds->Get()) birds.push_back(bird.Id);
    for (const std::string& birdId : birds) {
        if (!Contains(cardBirdIds, birdId)) continue;
        float weight = 0.0f;
        auto found = costumeWeightPerBird.find(birdId);
        if (found == costumeWeightPerBird.end()) {
            // A bird the weights forget still gets its hats into the pool once.
            const std::vector<Runtime::FormatArg> args{birdId};
            constexpr const char* message = "The bird {0} has no costume weight; its hats count once";
            if (m_services.Logger) m_services.Logger->LogWarning(message, args);
            else Commons::Logging::KXDebug::LogWarning(message, args);
        } else {
            weight = found->second;
        }
        // The weight is cut to a whole number and one is added: 2.7 gives three copies, 0.4 gives
        // one. A bird with no weight also gets one.
        const int32_t copies = static_cast<int32_t>(weight) + 1;
        for (const CostumePartId& part : GetAllPartsAvailableForBird(birdId)) {
            if (IsSetExcludedFromRewards(part.SetId)) continue;
            const float multiplier = GetMultiplierForSetUsingLocalCache(part.SetId, multipliers);
            // Both bounds are inclusive. The multiplier is the set's, so this test lets through or
            // drops a set's parts for all birds alike.
            if (multiplier < minMult || multiplier > maxMult) continue;
            if (filterOwnedHats && IsPartOwned(part)) continue;
            for (int32_t i = 0; i < copies; ++i) co_yield part;
        }
    }
}

// Limits the pool to birds the player has a card for, matching the card's template identifier with
// the bird id. Without a card repository the pool is empty. Repeated parts are intended and must
// not be removed, as they carry the weights.
std::vector<CostumePartId> CostumeController::GetPartsAvailableForPlayerByWeight(
    const Runtime::OrderedDictionary<std::string, float>& costumeWeightPerBird,
    Player::IPlayerController& playerController, float minMult, float maxMult, bool filterOwnedHats) {
    std::vector<std::string> cardBirdIds;
    if (std::shared_ptr<Player::IGameCardRepository> cards = playerController.CardRepository())
        for (const auto& card : cards->GetAllBirdCards())
            if (card) cardBirdIds.push_back(card->CardTemplateIdentifier());
    std::vector<CostumePartId> pool;
    for (const CostumePartId& part :
         WeightedPartPool(costumeWeightPerBird, std::move(cardBirdIds), minMult, maxMult, filterOwnedHats))
        pool.push_back(part);
    return pool;
}

std::vector<std::string> CostumeController::GetAllSetIds() {
    std::vector<std::string> ids;
    for (const auto& [setId, set] : m_sets) ids.push_back(setId);
    return ids;
}

std::vector<std::string> CostumeController::GetAllAvailableBasicSetIds() {
    std::vector<std::string> ids;
    for (const CostumeEvolutionVisuals* set : AvailableBasicSets()) ids.push_back(set->Id);
    return ids;
}

// --- customisations ---

std::shared_ptr<Engine::Texture2D> CostumeController::PartTexture(const CostumePartId& partId,
                                                                  CostumeEvolutionTier tier) {
    // A part without a valid id gets the plain white texture; LoadCustomizationsFor tests the id
    // as well and draws no parts for it.
    if (!partId.IsValid()) return CostumeOverrideTextureProvider::WhiteTexture();
    if (!m_services.CostumeLoader) return nullptr;
    if (auto texture = m_services.CostumeLoader->GetTexture(partId.SetId, partId.BirdId, tier)) return texture;
    // Falls back to the Basic texture when the evolution has none of its own. This is separate
    // from the fallback in GetPartInfo, so an evolution can have its own layout with the Basic
    // texture.
    return m_services.CostumeLoader->GetTexture(partId.SetId, partId.BirdId, CostumeEvolutionTier::Basic);
}

// A customisation without parts that can still name the best hat to wear. A null user means this
// player, and without a bird id the search is skipped.
Gameplay::Birds::CustomizationInfo CostumeController::EmptyCustomization(const std::string& birdId,
                                                                         const Player::TEZRAUser* user,
                                                                         bool needsUpToDateBestCostume) {
    std::string best;
    if (!birdId.empty() && needsUpToDateBestCostume) best = GetBestOwnedHatSet(birdId, user, true).SetId;
    return Gameplay::Birds::CustomizationInfo({}, std::move(best), kIdlePose, 0.0f);
}

// Builds what is needed to draw a part: one BirdCustomization per sub-part, plus the bird's best
// hat set when it is asked for. A part with an invalid id, no texture or no library entry ends as
// an empty customisation, not as an error.
Gameplay::Birds::CustomizationInfo CostumeController::LoadCustomizationsFor(const CostumePartId& partId,
                                                                            CostumeEvolutionTier evolutionTier,
                                                                            const Player::TEZRAUser* user,
                                                                            bool needsUpToDateBestCostume) {
    std::shared_ptr<Engine::Texture2D> texture = PartTexture(partId, evolutionTier);
    std::optional<CostumePartInfo> info;
    if (partId.IsValid() && texture) info = GetPartInfo(partId, evolutionTier);
    if (!info) return EmptyCustomization(partId.BirdId, user, needsUpToDateBestCostume);

    std::vector<Gameplay::Birds::BirdCustomization> parts;
    parts.reserve(info->SubParts.size());
    for (const SubPart& subPart : info->SubParts) {
        Gameplay::Birds::BirdCustomization part;
        part.m_parentName = subPart.ParentName;
        part.spriteTexture = texture;
        // A sub-part that names an override does not fall back to the shared texture: without the
        // provider its texture is null.
        if (!subPart.SpriteOverride.empty())
            part.spriteTexture = m_overrideTextureProvider
                                     ? m_overrideTextureProvider->GetOverrideTexture(partId, subPart.SpriteOverride)
                                     : nullptr;
        part.offset = subPart.Offset;
        part.rotation = subPart.Rotation;
        part.scale = subPart.Scale;
        // The bones to hide and the mannequin values belong to the whole part and are repeated on
        // each of its sub-parts.
        part.bonesToHide = info->BonesToHide;
        part.costumeId = partId.SetId;
        part.loadedParticleSystems = CostumeParticleSystemHelper::LoadSavedParticleSystems(partId.SetId, partId.BirdId);
        part.mannequinOffset = info->MannequinOffset;
        part.mannequinHatScale = info->MannequinHatScale;
        part.spriteSortingOrder = subPart.SortingOrder;
        if (m_services.MaterialLoader)
            part.spriteMaterialOverride = CostumeOverrideMaterialProvider::GetOverrideMaterial(
                *m_services.MaterialLoader, partId, subPart.MaterialOverride, evolutionTier);
        parts.push_back(std::move(part));
    }
    // The search for the best hat is optional because it may score every hat the bird owns.
    std::string best = needsUpToDateBestCostume ? GetBestOwnedHatSet(partId.BirdId, user, true).SetId : std::string();
    return Gameplay::Birds::CustomizationInfo(std::move(parts), std::move(best), kIdlePose, 0.0f);
}

Gameplay::Birds::CustomizationInfo CostumeController::LoadPlayerOwnedCustomizationsFor(const CostumePartId& partId) {
    CostumeEvolutionTier tier = CostumeEvolutionTier::Basic;
    // Resets the tier after a failed lookup, so the result does not depend on what the call left
    // in its output argument. The next and previous variants do the same.
    if (!m_evolution->TryGetOwnedEvolution(partId, tier)) tier = CostumeEvolutionTier::Basic;
    return LoadCustomizationsFor(partId, tier, nullptr, true);
}

// Shows the part as it would look one evolution further, or in Basic when there is no next one.
Gameplay::Birds::CustomizationInfo CostumeController::LoadPlayerNextCustomizationsFor(const CostumePartId& partId) {
    CostumeEvolutionTier tier = CostumeEvolutionTier::Basic;
    if (!m_evolution->TryGetNextEvolution(partId, tier)) tier = CostumeEvolutionTier::Basic;
    return LoadCustomizationsFor(partId, tier, nullptr, true);
}

// Shows the highest evolution whether or not the player has reached it.
Gameplay::Birds::CustomizationInfo CostumeController::LoadMaxEvolutionCustomizationsFor(const CostumePartId& partId) {
    return LoadCustomizationsFor(partId, m_evolution->GetMaxEvolutionTier(partId), nullptr, true);
}

Gameplay::Birds::CustomizationInfo CostumeController::LoadPlayerPreviousCustomizationsFor(const CostumePartId& partId) {
    CostumeEvolutionTier tier = CostumeEvolutionTier::Basic;
    if (!m_evolution->TryGetPreviousEvolution(partId, tier)) tier = CostumeEvolutionTier::Basic;
    return LoadCustomizationsFor(partId, tier, nullptr, true);
}

Gameplay::Birds::CustomizationInfo CostumeController::LoadCustomizationsFor(const Player::TEZRAUser&,
                                                                            const std::string&) {
    return Gameplay::Birds::CustomizationInfo({}, "", kIdlePose, 0.0f);
}

Gameplay::Birds::CustomizationInfo CostumeController::LoadPlayerCustomizationAssets(const std::string& birdId) {
    const CostumePartId equipped = GetEquippedPartForBird(birdId);
    // A bird with nothing on still gets its best owned hat named in the result.
    if (!equipped.IsValid()) return EmptyCustomization(birdId, nullptr, true);
    return LoadPlayerOwnedCustomizationsFor(equipped);
}

// Leaves the best hat set empty and skips that search, for callers that only draw the part.
Gameplay::Birds::CustomizationInfo CostumeController::LoadCustomizations(const CostumePartId& partId,
                                                                         CostumeEvolutionTier tier) {
    return LoadCustomizationsFor(partId, tier, nullptr, false);
}

}  // namespace Brask::Tezra::Costumes
