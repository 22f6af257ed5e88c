/*
 * Hands out at start-up what the player is owed: bird unlocks, saga hats, the season reward,
 * rewards saved earlier and the shop's unclaimed items. Each action has a static Resolve that
 * gathers its services into a record, a ConditionPassed that decides from that record, and an
 * Execute whose routine lasts until the claim is over. The guest bird, saga hat and saved reward
 * checks also leave their findings in members that Execute uses, so they must run before it.
 * Absent services mostly make a check answer false, and failures are logged.
 */
#include "shell/startup/RewardClaimStartupActions.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "game/level/LevelCatalogue.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/legacy/LegacyRewards.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/catalogue/LevelPickups.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/costumes/CostumePartId.h"
#include "shell/startup/StartupActionTasks.h"

namespace Brask::Tezra::StartScreen {

namespace {

using StartupTasks::Started;
using StartupTasks::WaitForTask;

using Player::Ports::Game::BirdUnlockSource;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// The popup's task, or a faulted one when it cannot even be opened.
Runtime::Task<void> StartPopup(const ShowBirdUnlockPopupFunction& show, Cards::CardTypes cardTypes,
                               bool isPrioritized) {
    // A missing popup becomes a faulted task instead of an exception here, so Execute handles it
    // on the same path as a popup that fails after opening.
    if (!show)
        return Runtime::FromException<void>(
            std::make_exception_ptr(Runtime::InvalidOperationException("There is no bird unlock popup.")));
    return Started(show, cardTypes, isPrioritized, BirdUnlockSource::SagaMap, std::string());
}

ShowBirdUnlockPopupFunction LocatorBirdUnlockPopup() {
    // The launcher is created at each call, not when the action is resolved, so resolving does not
    // depend on the factory being ready.
    return [](Cards::CardTypes cardTypes, bool isPrioritized, BirdUnlockSource source, std::string birdId) {
        return Cards::Unlock::BirdUnlockPopupLauncherFactory::Create()->ShowBirdUnlockPopup(cardTypes, isPrioritized,
                                                                                            source, std::move(birdId));
    };
}

// Asks the resolver first and the service locator only when that gives nothing. The result can be
// null; the callers turn it into a weak pointer so that their actions do not keep the player
// controller alive.
std::shared_ptr<Player::PlayerController> LocatedPlayer(Runtime::DI::IObjectResolver* resolver) {
    std::shared_ptr<Player::PlayerController> player;
    if (resolver != nullptr) resolver->TryResolve(player);
    if (!player) player = ::ServiceLocator<Player::PlayerController>::Service();
    return player;
}

}  // namespace

// --- core bird ---

ActionClaimCoreBirdUnlock::Services ActionClaimCoreBirdUnlock::Resolve(Runtime::DI::IObjectResolver* resolver) {
    Services s;
    // Without a player both callables stay empty, and ConditionPassed answers false.
    if (auto player = LocatedPlayer(resolver)) {
        std::weak_ptr<Player::PlayerController> weak = player;
        s.CanUnlockRegularBird = [weak] {
            auto held = weak.lock();
            return held && held->CanUnlockRegularBird();
        };
        s.BirdKeys = [weak] {
            auto held = weak.lock();
            auto data = held ? held->GetPlayerDataController().GetBirdUnlockData() : nullptr;
            // A player controller that has gone, or one without unlock data, counts as 0 keys.
            return data ? data->BirdKeys : 0;
        };
    }
    s.ShowBirdUnlockPopup = LocatorBirdUnlockPopup();
    return s;
}

ActionClaimCoreBirdUnlock::ActionClaimCoreBirdUnlock(Services services) : m_services(std::move(services)) {}

bool ActionClaimCoreBirdUnlock::ConditionPassed() {
    if (!m_services.CanUnlockRegularBird || !m_services.BirdKeys) return false;
    // The keys are read only when a regular bird can be unlocked at all; both conditions are
    // needed, so an unlockable bird with 0 keys opens nothing.
    return m_services.CanUnlockRegularBird() && m_services.BirdKeys() > 0;
}

// Not a coroutine itself: the popup is started as soon as Execute is called, and the returned
// routine only waits for its task.
Engine::Routine ActionClaimCoreBirdUnlock::Execute(std::shared_ptr<StartupActionContext>) {
    return WaitForTask(StartPopup(m_services.ShowBirdUnlockPopup, Cards::CardTypes::CoreBirds, false),
                       "The core bird unlock popup");
}

// --- guest bird ---

ActionClaimGuestBirdUnlock::Services ActionClaimGuestBirdUnlock::Resolve(Runtime::DI::IObjectResolver*) {
    Services s;
    // Creation is put off until ConditionPassed, which also catches what the factory throws.
    s.CreateController = [] { return Cards::PrioritizedGuestBirdUnlockControllerFactory::Create(); };
    s.ShowBirdUnlockPopup = LocatorBirdUnlockPopup();
    return s;
}

ActionClaimGuestBirdUnlock::ActionClaimGuestBirdUnlock(Services services) : m_services(std::move(services)) {}

bool ActionClaimGuestBirdUnlock::ConditionPassed() {
    // Reset first, so a creation that fails leaves no controller from an earlier check behind.
    // Each check then works on a new one.
    m_prioritizedGuestBirdUnlockController = nullptr;
    if (m_services.CreateController) {
        try {
            m_prioritizedGuestBirdUnlockController = m_services.CreateController();
        } catch (const std::exception& error) {
            Engine::Debug::LogError("The guest bird unlock claim has no unlock controller: " +
                                    Runtime::MessageOf(error));
        }
    }
    auto& controller = m_prioritizedGuestBirdUnlockController;
    // Either kind of guest bird is enough to open the popup; which kind it is gets decided in
    // Execute.
    return controller && (controller->HasUnlockableGuestBird() || controller->HasUnlockablePrioritizedGuestBird());
}

Engine::Routine ActionClaimGuestBirdUnlock::Execute(std::shared_ptr<StartupActionContext>) {
    // Uses the controller left by the last ConditionPassed. A prioritized bird takes precedence
    // when both kinds are available, and without a controller the popup opens as not prioritized.
    const bool prioritized = m_prioritizedGuestBirdUnlockController &&
                             m_prioritizedGuestBirdUnlockController->HasUnlockablePrioritizedGuestBird();
    return WaitForTask(StartPopup(m_services.ShowBirdUnlockPopup, Cards::CardTypes::GuestBirds, prioritized),
                       "The guest bird unlock popup");
}

// --- saga hats ---

ActionClaimSagaHats::Services ActionClaimSagaHats::Resolve(Runtime::DI::IObjectResolver* resolver) {
    // The costume configuration, level metadata, last unlocked level and advisor are looked up
    // when they are called for; the inventory, the pickup controller and the coordinator are fixed
    // here, so one that is registered later is not seen by this action.
    Services s;
    s.Costumes = []() -> std::shared_ptr<const Flock::CostumeConfiguration> {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        return gameData ? gameData->CostumeConfiguration() : nullptr;
    };
    if (resolver != nullptr) resolver->TryResolve(s.CostumeInventory);
    if (!s.CostumeInventory) s.CostumeInventory = ::ServiceLocator<Costumes::ICostumeInventoryController>::Service();
    s.LoadLevelMetadata = []() -> std::shared_ptr<const Level::LevelProxyMetadataCollection> {
        auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
        // No loader and no asset both give null, which ends ConditionPassed with false. Every call
        // loads and parses the metadata again, so the caller should not ask for it lightly.
        if (!loader) return nullptr;
        auto asset =
            loader->Load<::Brask::Frameworks::Assets::TextAsset>(Level::LevelProxyMetadataCollection::GetAssetPath());
        if (!asset) return nullptr;
        return std::make_shared<const Level::LevelProxyMetadataCollection>(
            Level::LevelCatalogueJson::ReadMetadata(asset->Text()));
    };
    s.LevelPickups = ::ServiceLocator<Saga::ILevelPickupsDataController>::Service();
    std::weak_ptr<Player::PlayerController> player = LocatedPlayer(resolver);
    s.LastLevelUnlocked = [player] {
        auto held = player.lock();
        auto progress = held ? held->GetProgress() : nullptr;
        // Without a player or progress this is 0, and AddPickup then turns every level away, since
        // even level index 0 gives 1 >= -1.
        return progress ? progress->LastLevelUnlocked() : 0;
    };
    s.ShowAdvisor = [](const std::string& textKey, float seconds) {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        if (advisor == nullptr) return;
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Without a localization service the text key itself is shown.
        advisor->SetText(localization ? localization->Get(textKey) : textKey, seconds,
                         UI::GUIAdvisorCharacter::Side::Right, UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
    };
    if (auto core = ::ServiceLocator<UI::IUICore>::Service()) s.Coordinator = core->Coordinator();
    return s;
}

ActionClaimSagaHats::ActionClaimSagaHats(Services services) : m_services(std::move(services)) {}

bool ActionClaimSagaHats::ConditionPassed() {
    // Kept in a member because AddPickup needs the same hat sets that are checked here.
    m_costumes = m_services.Costumes ? m_services.Costumes() : nullptr;
    if (!m_costumes || !m_costumes->SagaCostumePickupEnabled || !m_services.CostumeInventory) return false;
    const auto& sets = m_costumes->SagaCostumePickupHatSetIds;
    // One unfinished hat set is enough to go on. An empty list of sets has none, so the check ends
    // there.
    const bool anyOpen = std::any_of(sets.begin(), sets.end(), [this](const std::string& setId) {
        return !m_services.CostumeInventory->IsSetCompleted(setId);
    });
    if (!anyOpen) return false;
    // AddPickup compares against this list, so hats left from an earlier check would be reported
    // as duplicates.
    m_pickupsToClaim.clear();
    // Loaded only after the cheaper checks have passed, because it reads the whole level metadata.
    std::shared_ptr<const Level::LevelProxyMetadataCollection> metadata =
        m_services.LoadLevelMetadata ? m_services.LoadLevelMetadata() : nullptr;
    if (!metadata) return false;
    // An enabled pickup controller replaces the pickups in the metadata rather than adding to
    // them; the metadata then supplies only the number of levels.
    if (m_services.LevelPickups && m_services.LevelPickups->IsEnabled()) return AddPickupsFromDataController(*metadata);
    return AddPickupsFromMetadata(*metadata);
}

// The position in the metadata, counted from 0, serves as the level number. A level contributes at
// most its first costume pickup, even if it lists several.
bool ActionClaimSagaHats::AddPickupsFromMetadata(const Level::LevelProxyMetadataCollection& collection) {
    const auto count = static_cast<int32_t>(collection.Metadata.size());
    for (int32_t n = 0; n < count; ++n) {
        const auto& pickups = collection.Metadata[static_cast<size_t>(n)].Pickups;
        if (!pickups) continue;
        auto costume = std::find_if(pickups->begin(), pickups->end(), [](const Levels::LevelPickup& pickup) {
            return pickup.Type == Levels::LevelPickupType::Costume;
        });
        if (costume != pickups->end()) AddPickup(n, *costume);
    }
    return !m_pickupsToClaim.empty();
}

// Asks the controller for each level index the metadata covers; a level without a pickup, or with
// one of another type, is passed over.
bool ActionClaimSagaHats::AddPickupsFromDataController(const Level::LevelProxyMetadataCollection& collection) {
    const auto count = static_cast<int32_t>(collection.Metadata.size());
    for (int32_t n = 0; n < count; ++n) {
        Saga::LevelPickupResult pickup = m_services.LevelPickups->TryGetLevelPickup(n);
        if (pickup && pickup->Type == Levels::LevelPickupType::Costume) AddPickup(n, *pickup);
    }
    return !m_pickupsToClaim.empty();
}

// Lets a costume pickup into the claim list only if its hat set exists, the player does not own
// the hat, the level lies far enough behind the player's progress and the hat is not listed yet.
// In a costume pickup Count is an index into the hat sets and Value is the bird's id: with the
// sets A and B, Count 1 means the hat of B, while Count 2 is logged and skipped.
void ActionClaimSagaHats::AddPickup(int32_t levelNumber, const Levels::LevelPickup& costumePickup) {
    if (!m_costumes || !m_services.CostumeInventory) return;
    const auto& sets = m_costumes->SagaCostumePickupHatSetIds;
    // Count comes from the server's level data: an index outside the hat sets names no hat.
    if (costumePickup.Count < 0 || static_cast<size_t>(costumePickup.Count) >= sets.size()) {
        Engine::Debug::LogError("Saga hat pickup of level " + std::to_string(levelNumber) + " names hat set " +
                                std::to_string(costumePickup.Count) + " of " + std::to_string(sets.size()) +
                                "; skipped");
        return;
    }
    const std::string& birdId = costumePickup.Value;
    const std::string& setId = sets[static_cast<size_t>(costumePickup.Count)];
    // Owned hats drop out quietly. This also keeps a granted hat from being claimed again at a
    // later start.
    if (m_services.CostumeInventory->IsPartOwned(Costumes::CostumePartId(setId, birdId))) return;
    const int32_t lastLevelUnlocked = m_services.LastLevelUnlocked ? m_services.LastLevelUnlocked() : 0;
    // With LastLevelUnlocked at 10 the limit is 9: level index 7 gives 8 and is kept, while index
    // 8 gives 9 and is left out for now.
    if (levelNumber + 1 >= lastLevelUnlocked - 1) return;
    // The same bird and set on two levels would grant one hat twice. Levels are walked in
    // ascending order, so the entry of the lowest level stays.
    const bool duplicate = std::any_of(m_pickupsToClaim.begin(), m_pickupsToClaim.end(), [&](const Pickup& pickup) {
        return pickup.LevelPickup.Value == costumePickup.Value && pickup.LevelPickup.Count == costumePickup.Count;
    });
    if (duplicate) {
        Engine::Debug::LogError("Found duplicated saga hats " + birdId + "/" + setId);
        return;
    }
    m_pickupsToClaim.push_back(Pickup{levelNumber, costumePickup, setId});
}

Engine::Routine ActionClaimSagaHats::Execute(std::shared_ptr<StartupActionContext>) {
    // Shared between the coordinator, which tracks it, and Finish, which ends it. Ending it in a
    // destructor also covers an exception on the way.
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The start screen's buttons stay blocked until the claim ends, however it ends.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{operation};
    // The local copy keeps the parameters alive while their layer is read. Without parameters, a
    // layer or a coordinator the claim still runs, only without blocking the start screen.
    std::shared_ptr<StartScreen::StartupParams> params = StartupParams;
    if (params && params->StartScreenInteractionLayer && m_services.Coordinator)
        m_services.Coordinator->TrackOperation(*params->StartScreenInteractionLayer, operation);
    // The hats are granted only after the advisor's time is up. If the routine is dropped during
    // the wait nothing has been granted, and the hats still count as unowned at the next check.
    co_yield ShowAdvisoryBird();
    ClaimRewards();
}

// The text and the wait get the same duration, so the advisor's line and this step end together.
// The wait takes place even without an advisor.
Engine::Routine ActionClaimSagaHats::ShowAdvisoryBird() {
    if (m_services.ShowAdvisor) m_services.ShowAdvisor(ClaimTextKey, AdvisorSeconds);
    co_yield Engine::WaitForSeconds(AdvisorSeconds);
}

void ActionClaimSagaHats::ClaimRewards() {
    auto source = std::make_shared<Rewards::DefaultRewardSource>(RewardSource::LevelPickup);
    // ConditionPassed fills this list only when there is an inventory, which is why the inventory
    // is not tested again here.
    for (const Pickup& pickup : m_pickupsToClaim) {
        // The try sits inside the loop, so one hat that cannot be granted does not cost the player
        // the rest.
        try {
            m_services.CostumeInventory->AddHatToInventory(
                Costumes::CostumePartId(pickup.HatSetId, pickup.LevelPickup.Value), source, std::nullopt);
        } catch (const std::exception& error) {
            Engine::Debug::LogError("The saga hat " + pickup.LevelPickup.Value + "/" + pickup.HatSetId +
                                    " could not be granted: " + Runtime::MessageOf(error));
        }
    }
}

// --- season reward ---

ActionClaimSeasonReward::Services ActionClaimSeasonReward::Resolve(Runtime::DI::IObjectResolver*) {
    // Both lookups run at each check, so a changed setting or a newly arrived reward is seen; a
    // missing service counts as no.
    Services s;
    s.DailyScoreChallengeEnabled = [] {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweaks = gameData ? gameData->TweakData() : nullptr;
        return tweaks && tweaks->DailyScoreChallengeEnabled;
    };
    s.BackendHasSeasonReward = [] {
        auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        return backend && backend->HasSeasonReward();
    };
    return s;
}

ActionClaimSeasonReward::ActionClaimSeasonReward(Services services) : m_services(std::move(services)) {}

bool ActionClaimSeasonReward::ConditionPassed() {
    // The daily score challenge switch gates both sources: with it off, a reward that is due is
    // not even asked about.
    if (!m_services.DailyScoreChallengeEnabled || !m_services.DailyScoreChallengeEnabled()) return false;
    const bool tournament = m_services.TournamentHasSeasonReward && m_services.TournamentHasSeasonReward();
    const bool backend = m_services.BackendHasSeasonReward && m_services.BackendHasSeasonReward();
    // One source with a reward is enough, and an empty callable counts as having none.
    return tournament || backend;
}

Engine::Routine ActionClaimSeasonReward::Execute(std::shared_ptr<StartupActionContext>) {
    return ShowClaimSeasonReward();
}

Engine::Routine ActionClaimSeasonReward::ShowClaimSeasonReward() {
    if (!m_services.ShowClaimSeasonRewardPopup) {
        Engine::Debug::LogError("The season reward is due, but there is no season reward popup to claim it.");
        co_return;
    }
    std::function<void()> onSwitchState;
    if (std::shared_ptr<StartScreen::StartupParams> params = StartupParams) {
        // The popup's callback holds the parameters weakly, so it does not prolong their life;
        // once they are gone, raising the switch does nothing. Without parameters the popup gets
        // an empty function.
        std::weak_ptr<StartScreen::StartupParams> weak = params;
        onSwitchState = [weak] {
            if (auto held = weak.lock()) held->OnSwitchState.Raise();
        };
    }
    co_yield WaitForTask(Started(m_services.ShowClaimSeasonRewardPopup, std::move(onSwitchState)),
                         "The season reward popup");
}

// --- unclaimed rewards ---

ActionClaimUnclaimedRewards::Services ActionClaimUnclaimedRewards::Resolve(Runtime::DI::IObjectResolver* resolver) {
    Services s;
    std::weak_ptr<Player::PlayerController> player = LocatedPlayer(resolver);
    // The document is fetched at each call instead of being kept, so the check and the claim each
    // work on the one that is current at that moment.
    s.RewardData = [player]() -> std::shared_ptr<Rewards::Screens::PersistentRewardData> {
        auto held = player.lock();
        auto document = held ? held->GetPlayerDataController().GetDocument() : nullptr;
        return document ? document->RewardData : nullptr;
    };
    s.SaveDocument = [player] {
        if (auto held = player.lock()) held->GetPlayerDataController().SaveToLocalStorage();
    };
    std::shared_ptr<Player::Storage::LocalClientStorageProvider> storage;
    std::shared_ptr<Commons::Logging::IDebugLogger> logger;
    if (resolver != nullptr) {
        resolver->TryResolve(storage);
        resolver->TryResolve(logger);
        resolver->TryResolve(s.RewardSystem);
    }
    // The storage comes from the resolver alone. Without it there is no legacy storage, and
    // ConditionPassed and Execute deal only with the rewards in the player's document.
    if (storage) {
        s.LegacyRewardStorage = std::make_shared<Rewards::LegacyRewardStorage>(
            storage, std::make_shared<Rewards::LegacyRewardDeserializer>(std::move(logger)));
    }
    // Falls back to the service locator only when the resolver had no reward system.
    if (!s.RewardSystem) s.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    return s;
}

ActionClaimUnclaimedRewards::ActionClaimUnclaimedRewards(Services services) : m_services(std::move(services)) {}

bool ActionClaimUnclaimedRewards::ConditionPassed() {
    std::shared_ptr<Rewards::Screens::PersistentRewardData> saved =
        m_services.RewardData ? m_services.RewardData() : nullptr;
    // Emptied before loading, so without a legacy storage nothing remains from an earlier check.
    m_unclaimedLegacyRewards.clear();
    if (m_services.LegacyRewardStorage)
        m_unclaimedLegacyRewards = m_services.LegacyRewardStorage->LoadUnclaimedRewards();
    // The older rewards can only be kept by moving them into the document.
    const bool legacy = !m_unclaimedLegacyRewards.empty() && saved && m_services.SaveDocument;
    // Rewards already in the document are enough by themselves; they need neither the legacy
    // storage nor a way to save.
    return legacy || (saved && !saved->UnclaimedRewards.empty());
}

// The order matters: the older rewards are first moved into the document's list, so that the
// hand-out that follows finds them there together with the others.
Engine::Routine ActionClaimUnclaimedRewards::Execute(std::shared_ptr<StartupActionContext>) {
    ClaimUnclaimedLegacyRewards();
    co_yield ClaimUnclaimedRewards();
}

void ActionClaimUnclaimedRewards::ClaimUnclaimedLegacyRewards() {
    if (m_unclaimedLegacyRewards.empty()) return;
    std::shared_ptr<Rewards::Screens::PersistentRewardData> saved =
        m_services.RewardData ? m_services.RewardData() : nullptr;
    // Leaves before anything is moved or deleted, so the older rewards stay in their storage for a
    // later start.
    if (!saved || !m_services.SaveDocument || !m_services.LegacyRewardStorage) return;
    for (Rewards::RewardData& reward : m_unclaimedLegacyRewards) {
        // Replaces any source the old entry carries, so every moved reward has the same one.
        reward.insert_or_assign(Rewards::RewardDataKeys::RewardSource, Rewards::Box("Empty"));
        saved->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(reward));
    }
    m_unclaimedLegacyRewards.clear();
    // Saved before the old storage is deleted. If the game stops between the two steps, the
    // rewards exist in both places; in the reverse order they could be lost.
    m_services.SaveDocument();
    m_services.LegacyRewardStorage->DeleteUnclaimedRewards();
}

Engine::Routine ActionClaimUnclaimedRewards::ClaimUnclaimedRewards() {
    // Without a reward system the saved rewards simply remain in the document.
    if (!m_services.RewardSystem) co_return;
    // A hand-out that fails ends this action only: the queue goes on with the next one, and the
    // reward system has kept in the saved list what it can hand out at a later start.
    std::exception_ptr error;
    try {
        co_yield m_services.RewardSystem->ClaimUnclaimedRewards();
    } catch (...) {
        // Catches every exception type, not just those derived from std::exception, and keeps it
        // so that the report can be written after the handler.
        error = std::current_exception();
    }
    if (error)
        Engine::Debug::LogError("[ActionClaimUnclaimedRewards] The hand-out of the saved rewards failed: " +
                                StartupTasks::FaultOf(error));
}

// --- Aquilor shop ---

ActionClaimDirurEzorRewards::Services ActionClaimDirurEzorRewards::Resolve(Runtime::DI::IObjectResolver* resolver) {
    Services s;
    std::shared_ptr<AQB::DirurEzor::DirurEzorController> shop;
    // Only the resolver supplies the shop. Without one HasUnclaimedItems stays empty too, and
    // ConditionPassed answers false.
    if (resolver != nullptr) resolver->TryResolve(shop);
    s.Shop = shop;
    if (shop)
        s.HasUnclaimedItems = [weak = std::weak_ptr(shop)] {
            auto held = weak.lock();
            return held && held->HasUnclaimedItems();
        };
    s.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    s.BackendLastTransactionId = [] {
        auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        // Without a backend player controller the transaction id is 0.
        return backend ? backend->LastTransactionid() : 0;
    };
    return s;
}

ActionClaimDirurEzorRewards::ActionClaimDirurEzorRewards(Services services) : m_services(std::move(services)) {}

bool ActionClaimDirurEzorRewards::ConditionPassed() {
    // ClaimRewardsAsync uses these members without testing them, so Execute relies on this check
    // having passed.
    if (!m_services.Shop || !m_services.RewardSystem || !m_services.HasUnclaimedItems ||
        !m_services.BackendLastTransactionId)
        return false;
    return m_services.HasUnclaimedItems();
}

Engine::Routine ActionClaimDirurEzorRewards::Execute(std::shared_ptr<StartupActionContext>) {
    return WaitForTask(ClaimRewardsAsync(), "The Aquilor shop claim");
}

Runtime::Task<void> ActionClaimDirurEzorRewards::ClaimRewardsAsync() {
    using Outcome = AQB::Shop::UnclaimedRewardsHandler::Outcome;
    // The handler lives in the coroutine's frame and so survives the wait below. The task also
    // reads this action's members after the wait, so the action must outlive it.
    AQB::Shop::UnclaimedRewardsHandler handler(m_services.Shop, m_services.RewardSystem);
    const Outcome outcome = co_await handler.HandleAsync();
    // The shop reported unclaimed items, yet the handler found none: only then is the backend's
    // last transaction id saved in the shop. After a failed request nothing is saved here.
    if (outcome == Outcome::NothingUnclaimed) m_services.Shop->SaveTransaction(m_services.BackendLastTransactionId());
    if (outcome == Outcome::RequestFailed)
        Engine::Debug::LogWarning("The Aquilor shop's unclaimed items could not be fetched; trying again next start.");
}

}  // namespace Brask::Tezra::StartScreen
