/*
 * Picks the single pickup shown for a level in two rounds. The locator first asks the listed
 * sources in order, then the feature unlocks, and keeps the first pickup found; it separately
 * reads the level's own definition. The prioritizer then ranks those two results. Build decides
 * which sources exist and in what order, so it must run before a lookup; both constructors call
 * it. The setup call before a map build renews the key cap, which the core-bird source shares with
 * callers of the accessor.
 */
#include "saga/catalogue/LevelPickups.h"

#include <algorithm>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "saga/catalogue/GuestBirds.h"

namespace Brask::Tezra::Saga {

namespace {

std::string TypeName(const LevelPickupResult& pickup) {
    return pickup ? Runtime::EnumToString(pickup->Type) : std::string("None");
}

void WarnMultiplePickups(int32_t level, const LevelPickupResult& kept, const LevelPickupResult& dropped) {
    Engine::Debug::LogWarning("Level " + std::to_string(level) + ": Multiple pickups are not supported, prioritizing " +
                              TypeName(kept) + " over " + TypeName(dropped));
}

}  // namespace

// --- configured pickups

LevelPickupsDataController::LevelPickupsDataController(std::shared_ptr<ConfigurationProvider> configuration,
                                                       std::shared_ptr<ProgressProvider> progress)
    : m_configuration(std::move(configuration)), m_progress(std::move(progress)) {
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_progress) throw Runtime::ArgumentNullException("progress");
}

bool LevelPickupsDataController::IsEnabled() { return m_configuration->GetConfiguration().Enabled; }

LevelPickupResult LevelPickupsDataController::TryGetLevelPickup(int32_t level) {
    const auto configuration = m_configuration->GetConfiguration();
    if (!configuration.Enabled) return std::nullopt;
    // Keys are matched as text: level 12 finds "12" but would not find "012".
    auto found = configuration.Pickups.find(std::to_string(level));
    if (found == configuration.Pickups.end()) return std::nullopt;
    return Levels::LevelPickup{found->second.Type, found->second.Identifier, found->second.Amount};
}

// One mark covers all levels up to it: with the mark at 10, level 10 is hidden and level 11 is
// visible. Without progress no pickup is visible.
bool LevelPickupsDataController::IsPickupVisible(int32_t level) {
    const auto configuration = m_configuration->GetConfiguration();
    if (!configuration.Pickups.contains(std::to_string(level))) return false;
    auto progress = m_progress->Value();
    return progress && progress->SagaMapRewardsClaimedUpToLevel < level;
}

void LevelPickupsDataController::ClaimPickup(int32_t level) {
    auto progress = m_progress->Value();
    if (!progress) throw Runtime::InvalidOperationException("The player document holds no progress.");
    // The maximum keeps a late claim of a lower level from reopening higher ones: with the mark at
    // 10, claiming 7 leaves 10. Claiming 12 also hides an unclaimed pickup on 11.
    progress->SagaMapRewardsClaimedUpToLevel = std::max(progress->SagaMapRewardsClaimedUpToLevel, level);
}

LevelPickupResult LevelPickupProvider::TryGet(int32_t level) {
    auto pickups = ::ServiceLocator<ILevelPickupsDataController>::Service();
    // Both checks are needed: this one covers the claimed mark but not the enabled switch, and
    // TryGetLevelPickup below covers the switch but not the mark.
    if (!pickups || !pickups->IsPickupVisible(level)) return std::nullopt;
    return pickups->TryGetLevelPickup(level);
}

// --- priorities

int32_t SagaPickupPrioritizer::GetPickupPriority(const LevelPickupResult& pickup) {
    if (!pickup) return 0;
    switch (pickup->Type) {
        case Levels::LevelPickupType::BirdUnlock:
            return 6;
        case Levels::LevelPickupType::Card:
            return 5;
        case Levels::LevelPickupType::FeatureUnlock:
            return 4;
        case Levels::LevelPickupType::GuestBirdKey:
            return 3;
        case Levels::LevelPickupType::Spell:
            return 2;
        default:
            return 1;
    }
}

// Two is the lowest rank above generic, so this is false for no pickup (0) and for types that fall
// to the default case (1).
bool SagaPickupPrioritizer::HasHigherThanGenericPriority(const LevelPickupResult& pickup) {
    return GetPickupPriority(pickup) >= 2;
}

LevelPickupResult SagaPickupPrioritizer::GetPickupWithHighestPriority(const LevelPickupResult& providerPickup,
                                                                      const LevelPickupResult& levelPickup,
                                                                      int32_t level) const {
    const int32_t a = GetPickupPriority(providerPickup);
    const int32_t b = GetPickupPriority(levelPickup);
    // The strict comparison gives ties to the providers. A provider Spell (2) against a level
    // BirdUnlock (6) returns the level's and logs the Spell; 1 against 1 returns the provider's
    // silently. When both are empty, the empty provider result is returned.
    if (a < b) {
        if (a >= 2) WarnMultiplePickups(level, levelPickup, providerPickup);
        return levelPickup;
    }
    if (b >= 2) WarnMultiplePickups(level, providerPickup, levelPickup);
    return providerPickup;
}

// --- sources

SagaPickupLocator::SagaPickupLocator(std::shared_ptr<const ILevelResources> levels,
                                     std::shared_ptr<ProgressProvider> progress)
    : m_levels(std::move(levels)), m_progress(std::move(progress)) {}

LevelPickupResult SagaPickupLocator::TryGetPickupFromProviders(
    int32_t level, const std::vector<std::shared_ptr<ILevelPickupProvider>>& providers,
    ILevelPickupProvider& featureUnlockProvider) const {
    LevelPickupResult held;
    // Sources after the first hit are still asked, so that a dropped pickup above generic can be
    // logged. A provider's TryGet therefore runs even when its answer cannot win.
    auto consider = [&](ILevelPickupProvider& provider) {
        auto pickup = provider.TryGet(level);
        if (!pickup) return;
        if (!held) {
            held = std::move(pickup);
        } else if (SagaPickupPrioritizer::HasHigherThanGenericPriority(pickup)) {
            // Order decides here, not rank: a held Spell stays even when a later source offers a
            // BirdUnlock, which is only logged.
            WarnMultiplePickups(level, held, pickup);
        }
    };
    for (const auto& provider : providers)
        if (provider) consider(*provider);
    consider(featureUnlockProvider);
    return held;
}

LevelPickupResult SagaPickupLocator::TryGetPickupFromLevel(int32_t level) const {
    if (!m_levels) return std::nullopt;
    auto data = LevelForTotalLevelNumber(*m_levels, level);
    if (!data || data->Pickups.empty()) return std::nullopt;
    auto progress = m_progress ? m_progress->Value() : nullptr;
    // Without progress, or without a score for this level, the pickup counts as not yet collected.
    if (progress) {
        auto score = progress->GetLevelScoreByID(data->ID);
        if (score && score->PickupCollected) return std::nullopt;
    }
    const auto& pickup = data->Pickups.front();
    // Only the front entry is looked at, so a Card in first place yields no pickup even if others
    // follow it.
    if (pickup.Type == Levels::LevelPickupType::Card) {
        Engine::Debug::LogWarning("Setting bird keys in level is deprecated");
        return std::nullopt;
    }
    return pickup;
}

// --- the level's pickup

SagaPickupProvider::SagaPickupProvider(Services services)
    : m_featureUnlocks(std::make_shared<FeatureUnlockLevelPickupProvider>()) {
    Build(services);
}

SagaPickupProvider::SagaPickupProvider(ServicesSource source)
    : m_source(std::move(source)), m_featureUnlocks(std::make_shared<FeatureUnlockLevelPickupProvider>()) {
    // Must come before the call below, since calling an empty std::function throws
    // std::bad_function_call instead.
    if (!m_source) throw Runtime::ArgumentNullException("source");
    Build(m_source());
}

// Runs again at each setup when there is a source, so it replaces all it made before. The
// feature-unlock provider is left alone because it carries the queue of recent unlocks.
void SagaPickupProvider::Build(const Services& services) {
    m_locator = SagaPickupLocator(services.Levels, services.Progress);
    m_birdUnlockData = services.BirdUnlockData;
    m_coreBirdCollection = services.CoreBirdCollection;
    m_coreBirdCount = services.CoreBirdCount;
    // Missing bird-unlock data counts as zero keys held.
    auto birdUnlockData = services.BirdUnlockData ? services.BirdUnlockData->Value() : nullptr;
    m_availability = std::make_shared<Saga::CoreBirdLevelPickupAvailabilityService>(
        services.CoreBirdCollection, birdUnlockData ? birdUnlockData->BirdKeys : 0, services.CoreBirdCount);
    m_providers.clear();
    // Reset so that a switch to the bird-specific mode does not leave the key controller of the
    // earlier mode behind.
    m_coreBirdUnlocks = nullptr;
    // The order of the pushes is the order of precedence, because the locator keeps the first hit.
    // The configured pickups come last in both modes, so bird unlocks and keys win over them.
    if (services.BirdUnlocks.UseSpecificBirdUnlocks) {
        m_providers.push_back(
            std::make_shared<BirdUnlockLevelPickupProvider>(services.BirdUnlocks, services.UnlockedBirds));
        m_providers.push_back(std::make_shared<LevelPickupProvider>());
    } else {
        m_coreBirdUnlocks = std::make_shared<Saga::CoreBirdUnlockLevelController>(
            services.BirdUnlocks, services.BirdUnlockData, services.Progress, services.Levels);
        m_providers.push_back(std::make_shared<CoreBirdLevelPickupProvider>(m_coreBirdUnlocks, m_availability));
        m_providers.push_back(std::make_shared<GuestBirdUnlockLevelPickupProvider>());
        m_providers.push_back(std::make_shared<LevelPickupProvider>());
    }
}

void SagaPickupProvider::SetupCoreBirdLevelPickupService() {
    if (m_source) {
        Build(m_source());
        return;
    }
    // Without a source, only the cap is renewed: the key count is read again, while the card
    // collection and bird count are those stored by Build.
    auto birdUnlockData = m_birdUnlockData ? m_birdUnlockData->Value() : nullptr;
    m_availability = std::make_shared<Saga::CoreBirdLevelPickupAvailabilityService>(
        m_coreBirdCollection, birdUnlockData ? birdUnlockData->BirdKeys : 0, m_coreBirdCount);
    // In the bird-specific mode no core-bird source is in the list, so there is nothing to rewire.
    if (!m_coreBirdUnlocks) return;
    for (auto& provider : m_providers) {
        // The listed provider was made with the old cap and has to be replaced to use the new one.
        // Assigning in place keeps its position, and with it its precedence.
        if (std::dynamic_pointer_cast<CoreBirdLevelPickupProvider>(provider)) {
            provider = std::make_shared<CoreBirdLevelPickupProvider>(m_coreBirdUnlocks, m_availability);
        }
    }
}

LevelPickupResult SagaPickupProvider::TryGetPickupForLevel(int32_t level) const {
    auto fromProviders = m_locator.TryGetPickupFromProviders(level, m_providers, *m_featureUnlocks);
    auto fromLevel = m_locator.TryGetPickupFromLevel(level);
    return m_prioritizer.GetPickupWithHighestPriority(fromProviders, fromLevel, level);
}

void SagaPickupProvider::RemoveRecentFeatureUnlock(int32_t level) {
    m_featureUnlocks->ClearRecentUnlocksForLevel(level);
}

}  // namespace Brask::Tezra::Saga
