/*
 * Works in two phases: a check that picks and caches the level to reward, and a routine that then
 * plays the rewards one after another. Resolve gathers callbacks and services, looking up most
 * live objects again at each use. ReadyToTrigger and ConditionPassed leave the run records, the
 * clock, the level and its pickup in members, and the routines started by Execute read them, so
 * the checks have to come first. CollectLevelRewards sets the order: stars, then the pickup by its
 * type, then an offer unless a bird sequence ran. Missing services leave a step out and do not
 * stop the sequence.
 */
#include "shell/startup/LevelRewardStartupAction.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>

#include "backend/compliance/Mailbox.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/run/setup/EnergyRules.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/catalogue/CoreBirdUnlocks.h"
#include "ui/core/IUICore.h"
#include "engine/PlayerPrefs.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelCatalogue.h"
#include "game/ports/shell/StateServices.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "saga/ports/store/Offers.h"
#include "shell/startup/OfferStartupActions.h"
#include "runtime/text/Format.h"
#include "runtime/Exception.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "shell/startup/StartupActionTasks.h"

namespace Brask::Tezra::StartScreen {

namespace {

using StartupTasks::Started;
using StartupTasks::WaitForTask;

using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
using Levels::LevelPickupType;

// The resolver's controller wins. The service locator is asked only when there is no resolver or
// it left the pointer empty, and the result may still be null.
std::shared_ptr<Player::PlayerController> LocatedPlayerController(Runtime::DI::IObjectResolver* resolver) {
    std::shared_ptr<Player::PlayerController> player;
    if (resolver != nullptr) resolver->TryResolve(player);
    if (!player) player = ::ServiceLocator<Player::PlayerController>::Service();
    return player;
}

}  // namespace

// Builds the services without touching an action. Parts shared with other claim actions are taken
// from their own Resolve, so a change there also reaches this action. The reward factory, reward
// system and offer controller are looked up once, here; most callbacks below look their object up
// again when called.
ActionClaimLevelRewards::Services ActionClaimLevelRewards::Resolve(Runtime::DI::IObjectResolver* resolver) {
    Services s;
    // The bird unlock parts are the core and guest claims' own.
    ActionClaimCoreBirdUnlock::Services core = ActionClaimCoreBirdUnlock::Resolve(resolver);
    s.CanUnlockRegularBird = core.CanUnlockRegularBird;
    s.BirdKeys = core.BirdKeys;
    s.ShowBirdUnlockPopup = core.ShowBirdUnlockPopup;
    s.CreateGuestBirdController = ActionClaimGuestBirdUnlock::Resolve(resolver).CreateController;
    ActionClaimSagaHats::Services hats = ActionClaimSagaHats::Resolve(resolver);
    s.Costumes = hats.Costumes;
    // The callback holds the inventory by shared pointer and so keeps it alive. Without an
    // inventory the callback stays empty, and ShowSlingshotMessage then treats a set as not
    // completed.
    if (auto inventory = hats.CostumeInventory) {
        s.IsSetCompleted = [inventory](const std::string& setId) { return inventory->IsSetCompleted(setId); };
    }
    s.ShowAdvisor = hats.ShowAdvisor;
    s.Coordinator = hats.Coordinator;

    // Read at each call, so a tweak loaded after Resolve still counts. Missing game data or tweak
    // data answers false, which makes ConditionPassed fail.
    s.ShouldPlaySagaLevelsFromStartScreen = [] {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweaks = gameData ? gameData->TweakData() : nullptr;
        return tweaks && tweaks->ShouldPlaySagaLevelsFromStartScreen;
    };
    s.StarsGained = [] { return Code::System::LocallySavedStarsGainedRepository().Get(); };
    // The saga map controller comes from the resolver alone, with no fallback to the service
    // locator. Without it the three level lookups stay empty, and TryGetRewardableLevel can then
    // only report a return from a level, with no data or pickup.
    std::shared_ptr<Saga::PlayerSagaMapController> saga;
    if (resolver != nullptr) resolver->TryResolve(saga);
    if (saga) {
        // The lookups hold the controller weakly, so this action does not prolong its life. Once
        // it is gone each lookup answers that there is nothing.
        std::weak_ptr<Saga::PlayerSagaMapController> weak = saga;
        s.TryGetPickupForLevel = [weak](int32_t level) -> Saga::LevelPickupResult {
            auto held = weak.lock();
            return held ? held->TryGetPickupForLevel(level) : std::nullopt;
        };
        // The controller hands out a pointer into data it holds. The level is copied here because
        // the action keeps it across many frames, when that pointer may no longer be valid.
        s.GetLevelData = [weak](int32_t level) -> std::optional<Saga::LevelData> {
            auto held = weak.lock();
            const Saga::LevelData* data = held ? held->GetLevelData(level) : nullptr;
            return data != nullptr ? std::optional<Saga::LevelData>(*data) : std::nullopt;
        };
        s.TryGetPreviousLevelWithUnclaimedPickup = [weak]() -> std::optional<Saga::LevelData> {
            auto held = weak.lock();
            const Saga::LevelData* level = nullptr;
            // A missing controller, a negative answer and a null level all become an empty result,
            // so the caller has one case to test.
            if (!held || !held->TryGetPreviousLevelWithUnclaimedPickup(level) || level == nullptr) return std::nullopt;
            return *level;
        };
    }
    if (auto pickups = ::ServiceLocator<Saga::SagaPickupProvider>::Service()) {
        // The claim goes to the key controller the provider holds when the key is claimed.
        std::weak_ptr<Saga::SagaPickupProvider> weak = pickups;
        s.ClaimBirdKey = [weak](int32_t level) {
            auto held = weak.lock();
            if (auto keys = held ? held->CoreBirdUnlockLevelController() : nullptr) keys->ClaimBirdKey(level);
        };
    }
    s.SendLevelPickupEvent = [](const std::string& levelId, const Levels::LevelPickup& pickup) {
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
            events->Send(Player::Ports::Game::LevelPickupEventArgs{levelId, pickup});
    };
    // Only the weak pointer remains after this statement. The bonus callback locks it at each call
    // and answers false when the player or the progress is gone.
    std::weak_ptr<Player::PlayerController> player = LocatedPlayerController(resolver);
    s.HasExtraTokensBonus = [player] {
        auto held = player.lock();
        auto progress = held ? held->GetProgress() : nullptr;
        if (!progress) return false;
        const auto& bonuses = progress->UnlockedFeatureBonuses;
        return std::find(bonuses.begin(), bonuses.end(), Player::FeatureBonus::ExtraTokensFromPickups) != bonuses.end();
    };
    // The fallback of 0 makes the multiplier in TokensWithBonus exactly 1, so the token count
    // stays as it was.
    s.PercentExtraTokensFromPickups = [] {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweaks = gameData ? gameData->TweakData() : nullptr;
        return tweaks ? tweaks->PercentExtraTokensFromPickups : 0.0f;
    };
    // The returned bar is a raw pointer that the action does not own. StarMeter wraps it in a
    // reference that notices its destruction, because the meter runs over many frames.
    s.StarLevelBar = []() -> Profile::IStarLevelBarView* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        return info != nullptr ? info->StarLevelBar() : nullptr;
    };
    s.SaveDocument = ActionClaimUnclaimedRewards::Resolve(resolver).SaveDocument;
    s.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    s.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    s.FeatureUnlockTutorials = ActionSpawnTutorial::FromServiceLocator();
    s.OfferController = ::ServiceLocator<Offers::IOfferController>::Service();
    // The spell, chest and feature-unlock popups are bound where the start screen shows them;
    // without them those steps show nothing.
    return s;
}

// The base is initialised before the members, so the tutorial services are moved out first and the
// rest afterwards. The FeatureUnlockTutorials left in m_services is therefore moved-from and must
// not be read; the base holds the usable one.
ActionClaimLevelRewards::ActionClaimLevelRewards(Services services)
    : ActionSpawnTutorial(std::move(services.FeatureUnlockTutorials)), m_services(std::move(services)) {}

// Both objects are kept as plain pointers and are used again at the end of the reward routine,
// after many frames. They have to outlive that routine.
bool ActionClaimLevelRewards::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    m_startupDataProvider = &playerData;
    m_time = &time;
    return StartupAction::ReadyToTrigger(playerData, time);
}

// Both facts are needed: the start screen was entered from a level, and that level was completed.
// Leaving a level without completing it does not count, and missing parameters or state answer
// false.
bool ActionClaimLevelRewards::HaveReturnedFromLevel() const {
    const auto& params = StartupParams;
    if (!params || !params->StartScreenStateInfo) return false;
    return params->StartScreenStateInfo->EntryAction == StartScreenEntryAction::ReturnFromLevel &&
           params->StartScreenStateInfo->CompletedLevel;
}

// Both outputs are cleared first, so a second call cannot leave an earlier level behind. The
// result tells whether there is a level to look at, not whether data was found: after completing
// level 12 with no pickup it is true while levelPickup is empty.
bool ActionClaimLevelRewards::TryGetRewardableLevel(std::optional<Saga::LevelData>& levelData,
                                                    Saga::LevelPickupResult& levelPickup) {
    levelData.reset();
    levelPickup.reset();
    // The level just completed goes before an older one with an unclaimed pickup. The older level
    // is looked for only when the player did not come back from a completed level.
    if (HaveReturnedFromLevel()) {
        const int32_t level = StartupParams->StartScreenStateInfo->LevelNumber;
        if (m_services.TryGetPickupForLevel) levelPickup = m_services.TryGetPickupForLevel(level);
        if (m_services.GetLevelData) levelData = m_services.GetLevelData(level);
        return true;
    }
    if (!m_services.TryGetPreviousLevelWithUnclaimedPickup) return false;
    std::optional<Saga::LevelData> previous = m_services.TryGetPreviousLevelWithUnclaimedPickup();
    if (!previous) return false;
    levelData = previous;
    if (m_services.TryGetPickupForLevel) levelPickup = m_services.TryGetPickupForLevel(previous->TotalLevelNumber);
    return true;
}

// The level lookup runs before the parts are combined, so the cached level and pickup are renewed
// even when the tweak is off. With the tweak on, 2 stars and no level pass, and so do 0 stars with
// a level; 0 stars and no level do not.
bool ActionClaimLevelRewards::ConditionPassed() {
    const bool tweak =
        m_services.ShouldPlaySagaLevelsFromStartScreen && m_services.ShouldPlaySagaLevelsFromStartScreen();
    const bool rewardable = TryGetRewardableLevel(m_rewardableLevel, m_levelPickup);
    const int32_t stars = m_services.StarsGained ? m_services.StarsGained() : 0;
    return tweak && (stars > 0 || rewardable);
}

Engine::Routine ActionClaimLevelRewards::Execute(std::shared_ptr<StartupActionContext>) {
    return CollectLevelRewards();
}

// Reads the stars again but takes the level and pickup cached by ConditionPassed. Each step is
// yielded in turn, so popups follow one another instead of overlapping.
Engine::Routine ActionClaimLevelRewards::CollectLevelRewards() {
    const int32_t starsGained = m_services.StarsGained ? m_services.StarsGained() : 0;
    bool stayingAtStartScreen = true;
    if (starsGained >= 1) co_yield StarMeter(starsGained);

    if (m_rewardableLevel) {
        // Local copies of the level proxy and the pickup serve the steps below, so these do not
        // depend on the cached members staying unchanged over the frames in between.
        std::shared_ptr<Level::LevelProxy> levelProxy = m_rewardableLevel->LevelProxy;
        Saga::LevelPickupResult pickup = m_levelPickup;
        // When the lookup named no pickup, the first one in the level's own metadata is used. With
        // a list of a token and then a card, the token is handed out and the card is not looked
        // at.
        if (!pickup && levelProxy && levelProxy->Metadata().Pickups && !levelProxy->Metadata().Pickups->empty())
            pickup = levelProxy->Metadata().Pickups->front();
        if (pickup) {
            switch (pickup->Type) {
                case LevelPickupType::Card:
                    // Cleared for both bird cases whether or not an unlock popup then opens, so no
                    // offer follows a bird key in the same run.
                    stayingAtStartScreen = false;
                    co_yield ShowBirdUnlockSequence();
                    break;
                case LevelPickupType::Spell:
                    if (m_services.ShowSpellPopup)
                        co_yield WaitForTask(Started(m_services.ShowSpellPopup, *pickup, levelProxy),
                                             "The spell popup");
                    break;
                case LevelPickupType::Token:
                    co_yield OpenChest(*pickup, levelProxy);
                    break;
                // The unlock popup is waited for before the tutorials start, so they do not play
                // over it. The tutorials are still run when no popup function is bound.
                case LevelPickupType::FeatureUnlock:
                    if (m_services.UnlockFeature)
                        co_yield WaitForTask(Started(m_services.UnlockFeature, *pickup, levelProxy),
                                             "The feature unlock popup");
                    co_yield ShowFeatureUnlocks();
                    break;
                case LevelPickupType::GuestBirdKey:
                    stayingAtStartScreen = false;
                    co_yield ShowGuestBirdUnlockSequence();
                    break;
                case LevelPickupType::Costume:
                    co_yield ClaimCostumeReward(*pickup, levelProxy);
                    break;
                default:
                    break;
            }
        }
    }
    // Also reached when there was no level at all, for example with stars alone. The offer step
    // checks for itself that the player came back from a completed level.
    if (stayingAtStartScreen) co_yield TriggerOfferIfAvailable();
}

// Expects at least one star, which the caller checks. It registers the blocking operation, focuses
// the world-map button the first time, plays the particles, waits for the bar to count and then
// releases everything through the destructor of finish.
Engine::Routine ActionClaimLevelRewards::StarMeter(int32_t starsGained) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The start screen stays blocked until the stars are in, however the meter ends.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        std::function<void()> removeFocus;
        // Being a local of the coroutine, this is destroyed when the routine ends, throws or is
        // dropped between two frames. That is why the release sits in a destructor and not on the
        // last lines. The focus remover stays empty unless a focus was really set.
        ~Finish() {
            operation->MarkAsFinished();
            if (removeFocus) removeFocus();
        }
    } finish{operation, {}};
    std::shared_ptr<StartScreen::StartupParams> params = StartupParams;
    // Tracking needs both the interaction layer and the coordinator. Without either, the animation
    // still plays but blocks no input.
    if (params && params->StartScreenInteractionLayer && m_services.Coordinator)
        m_services.Coordinator->TrackOperation(*params->StartScreenInteractionLayer, operation);
    // The bar can be destroyed during the waits below, so it is asked for again through this
    // reference after each one and never kept as a raw pointer.
    Engine::Ref<Profile::IStarLevelBarView> bar(m_services.StarLevelBar ? m_services.StarLevelBar() : nullptr);

    const bool seen = Engine::PlayerPrefs::GetInt(HasSeenStarAnimationKey, 0) != 0;
    Engine::GameObject* worldMapButton =
        params && params->StartScreenButtonProvider ? params->StartScreenButtonProvider->WorldMapButton() : nullptr;
    if (params && params->StartScreenButtonProvider) {
        if (!seen) {
            // Recorded and saved before the animation starts, so a run that is cut short does not
            // bring the focus back next time.
            Engine::PlayerPrefs::SetInt(HasSeenStarAnimationKey, 1);
            Engine::PlayerPrefs::Save();
            if (m_services.FocusOn && worldMapButton != nullptr) {
                m_services.FocusOn(worldMapButton->Transform());
                // The remover is handed over only after the focus was set; otherwise the
                // destructor would fade out a focus that was not there.
                finish.removeFocus = m_services.RemoveFocus;
            }
        }
        // The stars fly from the world-map button; the player info's bar plays them from its place.
        if (Profile::IStarLevelBarView* held = bar.Get()) held->PlayStarGainParticleSystems(starsGained, 0.5f);
        // This wait depends on the button provider alone, so it happens even when there is no bar
        // to play the particles.
        co_yield Engine::WaitForSeconds(1.0f);
    } else if (!seen) {
        // Without a button provider there is nothing to focus, yet the first time counts as used,
        // and a later run with a provider shows no focus.
        Engine::PlayerPrefs::SetInt(HasSeenStarAnimationKey, 1);
        Engine::PlayerPrefs::Save();
    }
    co_yield AddStarsToMeter(bar.Get(), starsGained);
    if (Profile::IStarLevelBarView* held = bar.Get()) held->RemoveDependency(held->BarObject(), true);
}

// Starts the count on the bar and checks once per frame whether it has reported back. The bar may
// be null: the waiting is then skipped and the document is saved at once.
Engine::Routine ActionClaimLevelRewards::AddStarsToMeter(Profile::IStarLevelBarView* starLevelBar,
                                                         int32_t starsToGive) {
    Engine::Ref<Profile::IStarLevelBarView> bar(starLevelBar);
    if (bar.Get() != nullptr) {
        // The flag is shared because the bar's callback may fire after this routine has been
        // dropped; a plain local captured by reference would dangle.
        auto adding = std::make_shared<bool>(true);
        bar->AddStars(starsToGive, [adding](int32_t) { *adding = false; });
        // A bar destroyed meanwhile cannot call back any more.
        while (*adding && bar.Get() != nullptr) co_yield nullptr;
    }
    // Saved after the count has ended, and also when the bar was missing or went away, so the save
    // does not depend on the visuals.
    if (m_services.SaveDocument) m_services.SaveDocument();
}

// Gives one bird key through the reward system and marks the level's key as claimed when the
// reward is consumed. Both the regular and the guest sequence use it. Without a factory or system
// it logs and ends, and the calling sequence goes on.
Engine::Routine ActionClaimLevelRewards::UnlockBird(int32_t levelNumber) {
    if (!m_services.RewardFactory || !m_services.RewardSystem) {
        Engine::Debug::LogError("The bird key of level " + std::to_string(levelNumber) +
                                " cannot be given: there is no reward system.");
        co_return;
    }
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box("BirdKey"));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(int32_t{1}));
    Rewards::RewardPtr reward = m_services.RewardFactory->CreateReward(data, RewardSource::LevelPickup);
    Rewards::RewardCallbackData callback;
    // Copied into a local so the reward callback carries its own function and does not reach back
    // into this action.
    auto claim = m_services.ClaimBirdKey;
    // The level is claimed only after a successful handout; a failed one leaves ClaimBirdKey
    // uncalled.
    callback.OnConsume = [claim, levelNumber](Rewards::RewardPtr, bool success) {
        if (success && claim) claim(levelNumber);
    };
    Rewards::RewardList rewards;
    rewards.push_back(std::move(reward));
    co_yield m_services.RewardSystem->GiveRewards(std::move(rewards), RewardSource::LevelPickup, std::move(callback),
                                                  -1, nullptr, true);
}

// Needs m_rewardableLevel to be set, which the caller has checked. The key is handed out first, so
// the count read afterwards can include it: a player who had none can reach 1 and see the popup.
Engine::Routine ActionClaimLevelRewards::ShowBirdUnlockSequence() {
    co_yield UnlockBird(m_rewardableLevel->TotalLevelNumber);
    const bool canUnlock = m_services.CanUnlockRegularBird && m_services.CanUnlockRegularBird();
    if (canUnlock && m_services.BirdKeys && m_services.BirdKeys() > 0 && m_services.ShowBirdUnlockPopup) {
        co_yield WaitForTask(Started(m_services.ShowBirdUnlockPopup, Cards::CardTypes::CoreBirds, false,
                                     Player::Ports::Game::BirdUnlockSource::SagaMap, std::string()),
                             "The bird unlock popup");
    }
}

Engine::Routine ActionClaimLevelRewards::ShowGuestBirdUnlockSequence() {
    co_yield UnlockBird(m_rewardableLevel->TotalLevelNumber);
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> controller;
    if (m_services.CreateGuestBirdController) {
        // By now the key has been handed out. An exception while building the controller is logged
        // and ends just the popup part, not the whole reward sequence.
        try {
            controller = m_services.CreateGuestBirdController();
        } catch (const std::exception& error) {
            Engine::Debug::LogError("The guest bird unlock has no unlock controller: " + Runtime::MessageOf(error));
        }
    }
    if (!controller || !m_services.ShowBirdUnlockPopup) co_return;
    // A prioritized bird is asked for first, and the answer also tells the popup which kind to
    // open. The general question is needed only when there is none; if both are false no popup
    // opens.
    const bool prioritized = controller->HasUnlockablePrioritizedGuestBird();
    if (!prioritized && !controller->HasUnlockableGuestBird()) co_return;
    co_yield WaitForTask(Started(m_services.ShowBirdUnlockPopup, Cards::CardTypes::GuestBirds, prioritized,
                                 Player::Ports::Game::BirdUnlockSource::SagaMap, std::string()),
                         "The guest bird unlock popup");
}

// The percentage is a fraction: 0.25 means a quarter more. A count of 10 gives 12.5, which becomes
// 12, and a count of 30 gives 37.5, which becomes 38, both under the default rounding mode that
// nearbyint follows.
int32_t ActionClaimLevelRewards::TokensWithBonus(int32_t count, float percentExtraTokensFromPickups) {
    const float multiplier = percentExtraTokensFromPickups + 1.0f;
    const float tokens = multiplier * static_cast<float>(count);
    return static_cast<int32_t>(std::nearbyint(tokens));
}

// The pickup is taken by value, so the raised count changes this copy and neither the cached
// pickup nor the level's metadata. The routine gives no tokens itself; the new count travels only
// in the pickup passed to the popup.
Engine::Routine ActionClaimLevelRewards::OpenChest(Levels::LevelPickup pickup,
                                                   std::shared_ptr<Level::LevelProxy> levelProxy) {
    if (pickup.Type == LevelPickupType::Token && m_services.HasExtraTokensBonus && m_services.HasExtraTokensBonus()) {
        const float bonus =
            m_services.PercentExtraTokensFromPickups ? m_services.PercentExtraTokensFromPickups() : 0.0f;
        pickup.Count = TokensWithBonus(pickup.Count, bonus);
    }
    if (!m_services.ShowChestPopup) co_return;
    co_yield WaitForTask(Started(m_services.ShowChestPopup, pickup, levelProxy), "The chest popup");
}

// The message comes first and the event after it. An early end of the message routine does not
// hold the event back; only a missing sender or level proxy does, since the event needs the
// level's id.
Engine::Routine ActionClaimLevelRewards::ClaimCostumeReward(Levels::LevelPickup pickup,
                                                            std::shared_ptr<Level::LevelProxy> levelProxy) {
    co_yield ShowSlingshotMessage(pickup);
    if (m_services.SendLevelPickupEvent && levelProxy)
        m_services.SendLevelPickupEvent(levelProxy->Metadata().ID, pickup);
}

// For a costume pickup, Count is an index into the hat sets and not an amount. With three sets, 0
// shows the message if that set is incomplete, 1 and 2 show nothing, and 3 is logged as an error.
Engine::Routine ActionClaimLevelRewards::ShowSlingshotMessage(Levels::LevelPickup pickup) {
    std::shared_ptr<const Flock::CostumeConfiguration> costumes = m_services.Costumes ? m_services.Costumes() : nullptr;
    if (!costumes) co_return;
    const auto& sets = costumes->SagaCostumePickupHatSetIds;
    // Count comes from the server's level data: an index outside the hat sets names no hat.
    if (pickup.Count < 0 || static_cast<size_t>(pickup.Count) >= sets.size()) {
        Engine::Debug::LogError("The hat pickup names hat set " + std::to_string(pickup.Count) + " of " +
                                std::to_string(sets.size()) + "; no slingshot message");
        co_return;
    }
    const std::string& setId = sets[static_cast<size_t>(pickup.Count)];
    const bool completed = m_services.IsSetCompleted && m_services.IsSetCompleted(setId);
    // Only the first set introduces the slingshot, and only while it is incomplete.
    if (completed || pickup.Count > 0) co_return;
    if (m_services.ShowAdvisor) m_services.ShowAdvisor(SlingshotTextKey, AdvisorSeconds);
    // Waits as long as the advisor speaks, so the pickup event and a possible offer come after the
    // message.
    co_yield Engine::WaitForSeconds(AdvisorSeconds);
}

// The pattern has to match OfferRecordId in the offer action, or an offer recorded by one would
// look new to the other. An offer with id starter gives ActionShowOfferPopup_starter.
std::string ActionClaimLevelRewards::GetActionIdForOffer(const std::string& offerId) {
    return Runtime::Format("{0}_{1}", ActionShowOfferPopup::Id, offerId);
}

// A record of any age rules an offer out here; unlike the offer action, no cadence is applied.
// When the provider has no data, no offer counts as recorded.
bool ActionClaimLevelRewards::TryGetOfferToShow(std::shared_ptr<Offers::OfferBase>& activatedOffer) {
    if (!m_services.OfferController || m_startupDataProvider == nullptr) return false;
    std::shared_ptr<Player::StartupData> data = m_startupDataProvider->Value();
    for (std::shared_ptr<Offers::OfferBase>& offer : m_services.OfferController->ActiveOffers()) {
        if (!offer) continue;
        const std::string key = GetActionIdForOffer(offer->Id());
        const bool recorded = data && std::any_of(data->ActionsData.begin(), data->ActionsData.end(),
                                                  [&](const Player::StartupActionData& r) { return r.Id == key; });
        if (recorded) continue;
        if (offer->Template()->Lists(Offers::OfferCondition::Startup)) continue;
        activatedOffer = std::move(offer);
        return true;
    }
    return false;
}

// Relies on the provider and the clock being set, which TriggerOfferIfAvailable has checked. An
// existing record gets the new time and a missing one is appended, so an offer does not collect
// several records.
void ActionClaimLevelRewards::WriteOfferPopupStateToPersistentData(const Offers::OfferBase& activatedOffer) {
    std::shared_ptr<Player::StartupData> data = m_startupDataProvider->Value();
    if (!data) return;
    const std::string key = GetActionIdForOffer(activatedOffer.Id());
    auto found = std::find_if(data->ActionsData.begin(), data->ActionsData.end(),
                              [&](const Player::StartupActionData& record) { return record.Id == key; });
    if (found != data->ActionsData.end()) found->LastTimeExecuted = m_time->Now();
    else data->ActionsData.push_back({key, m_time->Now()});
}

Engine::Routine ActionClaimLevelRewards::TriggerOfferIfAvailable() {
    // Without the run records and the clock (ReadyToTrigger was not called) there is nothing to read.
    if (!HaveReturnedFromLevel() || m_startupDataProvider == nullptr || m_time == nullptr) co_return;
    // StartupParams cannot be null here, because HaveReturnedFromLevel is false without it. The
    // handler is checked before the search, so an offer is not recorded when nothing could show
    // it.
    std::shared_ptr<Offers::OfferPopupHandler> handler = StartupParams->OfferPopupHandler;
    if (!handler) co_return;
    std::shared_ptr<Offers::OfferBase> offer;
    if (!TryGetOfferToShow(offer)) co_return;
    // Recorded before the screen opens, so an offer still counts as shown if the game is closed
    // while it is up.
    WriteOfferPopupStateToPersistentData(*offer);
    co_yield handler->ShowOfferScreen(true, offer, Shop::IAPScreenEntryPointType::SpecialOffer, nullptr, nullptr, false,
                                      {});
}

}  // namespace Brask::Tezra::StartScreen
