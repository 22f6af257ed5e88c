/*
 * Hands out what a pickup point holds when the player arrives, then sends the player on to the
 * next point. Initialize stores the data and builds the visual; PlayerEntersPoint starts the
 * DelayedPickup routine, which waits, runs CollectPickup and then moves on. CollectPickup records
 * the claim first and leaves the granting to PickupHandout, which picks a task by pickup type and
 * keeps a failure from stopping the arrival. The handout reports back through the point: it may
 * clear m_saveNextPointInProgress, which keeps the player here, or raise the count in m_pickup.
 */
#include "saga/map/ChapterScreenPickupPoint.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/async/TaskExtensions.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "flock/birds/BirdVisuals.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "game/level/LevelCatalogue.h"
#include "game/screens/in_run/GUIUnlockSpellPopup.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/ports/saga/GuestBirdUnlocks.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/screens/OpenChestPopup.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "saga/catalogue/CoreBirdUnlocks.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/ports/social/FeatureUnlocker.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "saga/screens/GUIFeatureUnlockPopup.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kChapterScreenPickupPointLogTag = "[ChapterScreenPickupPoint] ";
constexpr const char* kGenericBirdColor = "Generic";

using Levels::LevelPickupType;
using RewardType = Rewards::RewardModels::RewardType;
using RewardSource = Rewards::RewardModels::RewardSource;

void LogError(const std::string& message) {
    Engine::Debug::LogError(std::string(kChapterScreenPickupPointLogTag) + message);
}

// Finishes the arrival's operation however the arrival ends, the point's destruction included.
struct PickupPointFinishOnExit {
    // Must not be null, since the destructor calls it without a check. The struct lives in the
    // routine's frame, so it is destroyed when the routine returns and also when a suspended
    // routine is thrown away.
    std::shared_ptr<UI::AsyncOperation> operation;
    ~PickupPointFinishOnExit() { operation->MarkAsFinished(); }
};

// Shows a popup of the UI core's stack with its context and waits until it has closed.
template <class Popup>
Runtime::Task<void> ShowOnStack(std::shared_ptr<typename Popup::InitContext> context) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    // A missing core, stack or popup is raised as an exception and not passed over, so that a
    // caller's next steps do not run as if the player had seen and closed the popup.
    if (stack == nullptr) throw Runtime::InvalidOperationException("No popup stack to show the popup on.");
    Popup* popup = stack->Show<Popup>(std::move(context));
    if (popup == nullptr) throw Runtime::InvalidOperationException("The popup could not be made.");
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    co_await closed;
}

// The saga's own unlocker: the feature-unlock popup, then the end action.
class PopupFeatureUnlocker final : public Social::IFeatureUnlocker {
public:
    PopupFeatureUnlocker(PickupPointServices::PickupPopup show, Levels::LevelPickup pickup,
                         std::shared_ptr<Level::LevelProxy> level)
        : m_show(std::move(show)), m_pickup(std::move(pickup)), m_level(std::move(level)) {}
    Runtime::Task<void> UnlockFeature(std::function<void()> onEndAction) override {
        // The members are passed by value into a static coroutine, whose frame keeps its own
        // copies. The task therefore does not depend on this unlocker still being alive when the
        // popup closes.
        return Unlock(m_show, m_pickup, m_level, std::move(onEndAction));
    }

private:
    static Runtime::Task<void> Unlock(PickupPointServices::PickupPopup show, Levels::LevelPickup pickup,
                                      std::shared_ptr<Level::LevelProxy> level, std::function<void()> onEnd) {
        // With no popup function set, the wait is skipped and the end action runs straight away.
        if (show) {
            Runtime::Task<void> shown = show(std::move(pickup), std::move(level));
            co_await shown;
        }
        // Reached only when the popup's task ended normally; an exception from it leaves the end
        // action uncalled, so nothing is hidden for a feature whose popup failed.
        if (onEnd) onEnd();
    }

    PickupPointServices::PickupPopup m_show;
    Levels::LevelPickup m_pickup;
    std::shared_ptr<Level::LevelProxy> m_level;
};

// Binds the popup function once and gives every unlocker its own copy of it. Resolved falls back
// to this factory when the service locator has none.
class PopupFeatureUnlockerFactory final : public Social::IFeatureUnlockerFactory {
public:
    explicit PopupFeatureUnlockerFactory(PickupPointServices::PickupPopup show) : m_show(std::move(show)) {}
    std::shared_ptr<Social::IFeatureUnlocker> Create(std::shared_ptr<Level::LevelProxy> level,
                                                     Levels::LevelPickup pickup) override {
        return std::make_shared<PopupFeatureUnlocker>(m_show, std::move(pickup), std::move(level));
    }

private:
    PickupPointServices::PickupPopup m_show;
};

}  // namespace

// Shared by all pickup points and empty until someone assigns it. While it is empty, an arrival
// still collects its pickup and saves the progress but moves nobody.
LevelPointClickDelegate ChapterScreenPickupPoint::MovePlayerForward;

// --- services ---

PickupPointServices PickupPointServices::Resolved() const {
    // Works on a copy, so the point's own services stay as they were set and each call asks the
    // locator again for what is still empty; a service registered later is found by the next call.
    // Several members can still be null afterwards, among them the events, the reward system and
    // the progress, and their users check for that.
    PickupPointServices s = *this;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.LevelPickups) s.LevelPickups = ::ServiceLocator<ILevelPickupsDataController>::Service();
    if (!s.RewardFactory) s.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    if (!s.RewardSystem) s.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    if (!s.FeaturePods) s.FeaturePods = ::ServiceLocator<FeaturePodLaunchService>::Service();
    if (!s.Pickups) s.Pickups = ::ServiceLocator<SagaPickupProvider>::Service();
    if (!s.GuestBirdUnlocks) s.GuestBirdUnlocks = ::ServiceLocator<IGuestBirdUnlockDataController>::Service();
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!s.Progress && player) s.Progress = player->GetProgress();
    // The game data is fetched only if one of the two is missing, and a member that was set
    // beforehand is kept.
    if (!s.TweakData || !s.FeatureUnlocks) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
            if (!s.TweakData) s.TweakData = gameData->TweakData();
            auto master = gameData->GameMasterData();
            if (!s.FeatureUnlocks && master) s.FeatureUnlocks = master->FeatureUnlockConfiguration;
        }
    }
    // Default-made configurations stand in when there is no game data, because the handouts and
    // HideUnlockedFeatureVisuals read TweakData and FeatureUnlocks without a null check.
    if (!s.TweakData) s.TweakData = std::make_shared<const Configuration::TweakDataConfiguration>();
    if (!s.FeatureUnlocks) s.FeatureUnlocks = std::make_shared<const Player::FeatureUnlockConfiguration>();
    if (!s.Preferences) s.Preferences = std::make_shared<Commons::Persistence::PlayerPrefsObjectStore>();
    if (!s.CanUnlockRegularBird) {
        // This and HasCard keep the player controller found during this call, and answer false
        // when there was none. The set check below differs: it asks the locator each time it is
        // called.
        s.CanUnlockRegularBird = [player] { return player && player->CanUnlockRegularBird(); };
    }
    if (!s.HasCard) s.HasCard = [player](const std::string& id) { return player && player->HasCard(id); };
    if (!s.IsSetCompleted) {
        s.IsSetCompleted = [](const std::string& setId) {
            auto costumes = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service();
            return costumes && costumes->IsSetCompleted(setId);
        };
    }
    if (!s.Costumes) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service())
            s.Costumes = gameData->CostumeConfiguration();
    }
    if (!s.Localize) {
        if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
            s.Localize = [localization](const std::string& key) { return localization->Get(key); };
        }
    }
    if (!s.Advisor) {
        s.Advisor = []() -> UI::GUIAdvisorCharacter* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->Advisor() : nullptr;
        };
    }
    if (!s.HasUnlockableGuestBird) {
        // A controller is created for each question, so the answer is worked out at the time of
        // the call. UnlockGuestBird relies on that, as it asks only after the new key has been
        // given.
        s.HasUnlockableGuestBird = [] {
            auto controller = Cards::PrioritizedGuestBirdUnlockControllerFactory::Create();
            return controller && controller->HasUnlockableGuestBird();
        };
    }
    if (!s.ShowBirdUnlockPopup) {
        s.ShowBirdUnlockPopup = [](Cards::CardTypes cardTypes, std::string birdId) {
            return Cards::Unlock::BirdUnlockPopupLauncherFactory::Create()->ShowBirdUnlockPopup(
                cardTypes, false, Player::Ports::Game::BirdUnlockSource::SagaMap, std::move(birdId));
        };
    }
    if (!s.ShowSpellPopup) {
        s.ShowSpellPopup = [](Levels::LevelPickup pickup, std::shared_ptr<Level::LevelProxy> level) {
            auto context = std::make_shared<RunScreens::GUIUnlockSpellPopup::InitContext>();
            context->Pickup = std::move(pickup);
            context->LevelProxy = std::move(level);
            return ShowOnStack<RunScreens::GUIUnlockSpellPopup>(std::move(context));
        };
    }
    if (!s.ShowOpenChestPopup) {
        s.ShowOpenChestPopup = [](Levels::LevelPickup pickup, std::shared_ptr<Level::LevelProxy> level) {
            auto launcher = ::ServiceLocator<Rewards::IOpenChestPopupLauncher>::Service();
            if (!launcher) {
                // The reward presentation has not bound its chest popup yet.
                Engine::Debug::LogWarning(std::string(kChapterScreenPickupPointLogTag) +
                                          "No open-chest popup is bound; the chest of " + std::to_string(pickup.Count) +
                                          " tokens is not opened.");
                // A finished task lets the arrival go on as though the popup had been closed at
                // once.
                return Runtime::CompletedTask();
            }
            return launcher->ShowAndWaitUntilClosed(std::shared_ptr<Level::ILevelProxy>(std::move(level)),
                                                    std::move(pickup));
        };
    }
    if (!s.ShowFeatureUnlockPopup) {
        s.ShowFeatureUnlockPopup = [](Levels::LevelPickup pickup, std::shared_ptr<Level::LevelProxy> level) {
            auto context = std::make_shared<GUIFeatureUnlockPopup::InitContext>();
            context->Pickup = std::move(pickup);
            context->LevelProxy = std::move(level);
            return ShowOnStack<GUIFeatureUnlockPopup>(std::move(context));
        };
    }
    // This has to stay below the ShowFeatureUnlockPopup default: the fallback factory copies that
    // function, and a copy taken while it was still empty would make unlockers that run the end
    // action without showing a popup.
    if (!s.FeatureUnlockers) s.FeatureUnlockers = ::ServiceLocator<Social::IFeatureUnlockerFactory>::Service();
    if (!s.FeatureUnlockers)
        s.FeatureUnlockers = std::make_shared<PopupFeatureUnlockerFactory>(s.ShowFeatureUnlockPopup);
    return s;
}

// --- the handouts ---

// The handout of each pickup type, as tasks that hold the point by handle.
class PickupHandout {
public:
    // Absorbs the exceptions of a handout, so the awaiting CollectPickup completes and
    // DelayedPickup can still move the player on. The handlers are tried in order, which keeps a
    // cancellation out of the error log.
    static Runtime::Task<void> Run(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices services,
                                   Levels::LevelPickup pickup) {
        try {
            // ForType is a plain function and not a coroutine, so some of its work, and any
            // exception from it, happens during this call. The call must therefore stay inside the
            // try block.
            Runtime::Task<void> handout = ForType(point, services, pickup);
            co_await handout;
        } catch (const Runtime::OperationCanceledException&) {
            // The popup or the map went away; nothing is left to show.
        } catch (const Runtime::Exception& error) {
            LogError("The collection of the " + Runtime::EnumToString(pickup.Type) +
                     " pickup granted nothing: " + error.Message());
        } catch (const std::exception& error) {
            LogError("The collection of the " + Runtime::EnumToString(pickup.Type) +
                     " pickup granted nothing: " + error.what());
        }
    }

private:
    static Runtime::Task<void> ForType(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                       Levels::LevelPickup pickup) {
        // The spell, chest, feature and costume cases send no LevelPickupEventArgs from here; the
        // other handouts call Announce themselves, some before the reward is given and some after
        // it.
        switch (pickup.Type) {
            case LevelPickupType::Card:
                return UnlockCoreBird(point, s, pickup);
            case LevelPickupType::Spell:
                return s.ShowSpellPopup(pickup, point->m_levelProxy);
            case LevelPickupType::Token:
                return OpenChest(point, s, pickup);
            case LevelPickupType::FeatureUnlock:
                return EvaluateFeatureUnlock(point, s, pickup);
            case LevelPickupType::GuestBirdKey:
                // Reset before the handout's task is made, so it comes ahead of both the key and
                // the question whether a guest bird can be unlocked.
                if (s.GuestBirdUnlocks) s.GuestBirdUnlocks->ResetLastCompletedLevel();
                return UnlockGuestBird(point, s, pickup);
            case LevelPickupType::InfiniteHearts:
                return ClaimInfiniteHeartReward(point, s, pickup);
            case LevelPickupType::Costume:
                // Costumes are granted elsewhere; the point only waits its frame.
                return Runtime::CompletedTask();
            case LevelPickupType::Feathers:
                return ClaimFeathersReward(point, s, pickup);
            case LevelPickupType::FreeBirdToken:
                return ClaimFreeBirdTokenReward(point, s, pickup);
            case LevelPickupType::BirdUnlock:
                return UnlockSpecificBird(point, s, pickup);
            default:
                // Takes the types that need nothing beyond a reward of the pickup's count, and
                // throws for a type it has no reward for.
                return ClaimDefaultReward(point, s, pickup);
        }
    }

    static void Announce(const Engine::Ref<ChapterScreenPickupPoint>& point, const PickupPointServices& s,
                         const Levels::LevelPickup& pickup) {
        // The point may have been destroyed while a reward was being awaited. The message is still
        // sent then, with an empty level id.
        const std::string levelId = point && point->m_levelProxy ? point->m_levelProxy->Metadata().ID : std::string();
        if (s.Events) s.Events->Send(Player::Ports::Game::LevelPickupEventArgs{levelId, pickup});
    }

    // Turns a missing dependency into an exception that Run logs together with the pickup type.
    // For example, "reward system" gives "No reward system is available."
    static void Require(bool present, const char* what) {
        if (!present) throw Runtime::InvalidOperationException(std::string("No ") + what + " is available.");
    }

    // The common last step of the handouts that grant a reward. It checks the system and the
    // reward before anything is given, so a factory that returned null ends in a logged error and
    // not in a null entry in the list.
    static Runtime::Task<void> GiveReward(PickupPointServices s, Rewards::RewardPtr reward,
                                          Rewards::RewardCallbackData callbackData) {
        Require(s.RewardSystem != nullptr, "reward system");
        Require(reward != nullptr, "reward");
        Runtime::Task<void> given = s.RewardSystem->GiveRewardsAsync({std::move(reward)}, RewardSource::LevelPickup,
                                                                     std::move(callbackData), -1, nullptr, true);
        co_await given;
    }

    // Builds the reward from a data table that holds the type by its enum name and the amount as a
    // boxed integer. This is not a coroutine: the factory check and the creation happen during the
    // call, and only the giving is left to the returned task.
    static Runtime::Task<void> CreateAndGiveReward(PickupPointServices s, RewardType type, int32_t amount,
                                                   Rewards::RewardCallbackData callbackData) {
        Require(s.RewardFactory != nullptr, "reward factory");
        Rewards::RewardData data;
        data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(Runtime::EnumToString(type)));
        data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(amount));
        // The factory is used here before the next line moves the services away; swapping the two
        // would read a moved-from pointer.
        Rewards::RewardPtr reward = s.RewardFactory->CreateReward(data, RewardSource::LevelPickup);
        return GiveReward(std::move(s), std::move(reward), std::move(callbackData));
    }

    // (bonus + 1) × count, halves to even, when the player owns the extra-tokens bonus.
    static int32_t WithTokenBonus(const PickupPointServices& s, int32_t count) {
        // The two branches of the conditional yield a temporary vector, which the const reference
        // keeps alive to the end of the function. Without progress the list is empty and the count
        // comes back unchanged.
        const auto& bonuses = s.Progress ? s.Progress->UnlockedFeatureBonuses : std::vector<Player::FeatureBonus>{};
        if (std::find(bonuses.begin(), bonuses.end(), Player::FeatureBonus::ExtraTokensFromPickups) == bonuses.end())
            return count;
        // With a bonus value of 0.25, a count of 10 becomes 12.5 and is rounded to 12, while a
        // count of 6 becomes 7.5 and is rounded to 8. This is nearbyint in the default rounding
        // mode.
        const float raised = (s.TweakData->PercentExtraTokensFromPickups + 1.0f) * static_cast<float>(count);
        return static_cast<int32_t>(std::nearbyint(raised));
    }

    // Gives one bird key whatever the pickup's count, and then may offer the unlock popup. The
    // popup question comes after the reward has been awaited, so it is answered with the new key
    // already handed over.
    static Runtime::Task<void> UnlockCoreBird(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                              Levels::LevelPickup pickup) {
        Announce(point, s, pickup);
        Rewards::RewardCallbackData callback;
        std::shared_ptr<CoreBirdUnlockLevelController> keys = point->m_coreBirdUnlockLevelController;
        const int32_t level = point->m_totalLevelNumber;
        // The controller and the level number are captured by value, so the claim can still be
        // recorded if the point is destroyed before the reward is consumed. An unsuccessful
        // consume leaves the key unclaimed.
        callback.OnConsume = [keys, level](Rewards::RewardPtr, bool success) {
            if (success && keys) keys->ClaimBirdKey(level);
        };
        Runtime::Task<void> given = CreateAndGiveReward(s, RewardType::BirdKey, 1, std::move(callback));
        co_await given;
        if (s.TweakData->ShowBirdUnlockOnSagaMap && s.CanUnlockRegularBird()) {
            Runtime::Task<void> popup = s.ShowBirdUnlockPopup(Cards::CardTypes::CoreBirds, std::string());
            co_await popup;
        }
    }

    // The raised count goes both into the pickup passed to the popup and into the point's record,
    // so the two agree. Granting the tokens is left to the popup; no reward is created here.
    static Runtime::Task<void> OpenChest(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                         Levels::LevelPickup pickup) {
        // The point's record is a copy of the level's; the raise stays with it.
        pickup.Count = WithTokenBonus(s, pickup.Count);
        if (point && point->m_pickup) point->m_pickup->Count = pickup.Count;
        return s.ShowOpenChestPopup(pickup, point->m_levelProxy);
    }

    // Chooses between two ways to unlock. With the feature-pod configuration enabled, the player
    // may be kept at this point; otherwise the unlocker shows its popup and the player moves on as
    // after any other pickup.
    static Runtime::Task<void> EvaluateFeatureUnlock(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                                     Levels::LevelPickup pickup) {
        if (s.Pickups) s.Pickups->RemoveRecentFeatureUnlock(point->m_totalLevelNumber);
        std::shared_ptr<Social::IFeatureUnlocker> unlocker = s.FeatureUnlockers->Create(point->m_levelProxy, pickup);
        Require(unlocker != nullptr, "feature unlocker");
        if (s.FeaturePods && s.FeaturePods->IsConfigEnabled()) {
            Runtime::Task<void> unlocked = UnlockFeatureWithoutNextPointInProgress(point, s, pickup, unlocker);
            co_await unlocked;
            co_return;
        }
        // Holds the point by handle and tests it when called, because the popup may stay open
        // longer than the point exists.
        auto hide = [point] {
            if (point) point->HideUnlockedFeatureVisuals();
        };
        Runtime::Task<void> unlocked = unlocker->UnlockFeature(hide);
        co_await unlocked;
    }

    // Splits on whether the feature can be launched from the saga map. If it cannot, the unlocker
    // runs and the player moves on; if it can, the player stays here and the popup depends on a
    // stored preference. In both cases the visuals are hidden at the end.
    static Runtime::Task<void> UnlockFeatureWithoutNextPointInProgress(
        Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s, Levels::LevelPickup pickup,
        std::shared_ptr<Social::IFeatureUnlocker> unlocker) {
        const std::optional<FeatureUnlock::FeatureUnlock> feature = point->GetFeaturePickupType();
        if (!feature) throw Runtime::ArgumentException("The pickup names no feature: \"" + pickup.Value + "\".");
        if (!FeaturePodLaunchService::IsValidFromSagaMap(*feature)) {
            // No end action is passed, since the hiding below serves both branches.
            Runtime::Task<void> unlocked = unlocker->UnlockFeature(nullptr);
            co_await unlocked;
        } else {
            // CollectPickup set this to true before starting the handout, and DelayedPickup reads
            // it once the handout is over. Clearing it in between stops the arrival before it
            // saves the next level or moves the player.
            point->m_saveNextPointInProgress = false;
            const std::string key =
                std::string(ChapterScreenPickupPoint::HAS_UNLOCKED_SHOWN) + Runtime::EnumToString(*feature);
            // The key is the shared prefix followed by the feature's enum name, so each feature
            // has its own entry. A missing entry reads as 0 and shows the popup; a stored 1 skips
            // it.
            if (s.Preferences->GetInt(key, 0) != 1) {
                Runtime::Task<void> shown = s.ShowFeatureUnlockPopup(pickup, point->m_levelProxy);
                co_await shown;
            }
        }
        if (point) point->HideUnlockedFeatureVisuals();
    }

    // Here the key is given first and announced afterwards, so a failed reward sends no message.
    // The question about an unlockable guest bird comes last, when the key has already been
    // granted.
    static Runtime::Task<void> UnlockGuestBird(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                               Levels::LevelPickup pickup) {
        Runtime::Task<void> given = CreateAndGiveReward(s, RewardType::ExtraBirdKey, 1, {});
        co_await given;
        Announce(point, s, pickup);
        if (s.TweakData->ShowBirdUnlockOnSagaMap && s.HasUnlockableGuestBird()) {
            Runtime::Task<void> popup = s.ShowBirdUnlockPopup(Cards::CardTypes::GuestBirds, std::string());
            co_await popup;
        }
    }

    // The pickup's count is the reward's amount, with no token bonus. As with the guest-bird key,
    // the message goes out only after the reward has been given.
    static Runtime::Task<void> ClaimInfiniteHeartReward(Engine::Ref<ChapterScreenPickupPoint> point,
                                                        PickupPointServices s, Levels::LevelPickup pickup) {
        Runtime::Task<void> given = CreateAndGiveReward(s, RewardType::InfiniteHearts, pickup.Count, {});
        co_await given;
        Announce(point, s, pickup);
    }

    static Runtime::Task<void> ClaimFeathersReward(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                                   Levels::LevelPickup pickup) {
        // Sent before the bonus is worked out, so the message carries the level's plain count,
        // while the reward and the point's record below carry the raised one.
        Announce(point, s, pickup);
        const int32_t count = WithTokenBonus(s, pickup.Count);
        if (point && point->m_pickup) point->m_pickup->Count = count;
        Require(s.RewardFactory != nullptr, "reward factory");
        Rewards::RewardData metadata;
        // The pickup's value travels as the reward's identifier, beside the type and count that go
        // to the factory as arguments.
        metadata.insert_or_assign(Rewards::RewardDataKeys::Identifier, Rewards::Box(pickup.Value));
        Rewards::RewardPtr reward =
            s.RewardFactory->CreateReward(RewardType::Feathers, count, RewardSource::LevelPickup, &metadata);
        Runtime::Task<void> given = GiveReward(s, std::move(reward), {});
        co_await given;
    }

    // Grants exactly the pickup's count; the extra-tokens bonus is not applied to this kind of
    // token.
    static Runtime::Task<void> ClaimFreeBirdTokenReward(Engine::Ref<ChapterScreenPickupPoint> point,
                                                        PickupPointServices s, Levels::LevelPickup pickup) {
        Announce(point, s, pickup);
        Require(s.RewardFactory != nullptr, "reward factory");
        Rewards::RewardPtr reward =
            s.RewardFactory->CreateReward(RewardType::FreeBirdToken, pickup.Count, RewardSource::LevelPickup);
        Runtime::Task<void> given = GiveReward(s, std::move(reward), {});
        co_await given;
    }

    static Runtime::Task<void> UnlockSpecificBird(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                                  Levels::LevelPickup pickup) {
        Announce(point, s, pickup);
        // A bird the player already has ends the handout without a popup. The pickup has been
        // announced by then, so listeners hear of it either way.
        if (s.HasCard(pickup.Value)) co_return;
        Cards::CardTypes types = Cards::CardTypes::None;
        if (Flock::CardNames::IsCoreBird(pickup.Value)) {
            types = Cards::CardTypes::CoreBirds;
        } else if (Flock::CardNames::IsGuestBird(pickup.Value)) {
            types = Cards::CardTypes::GuestBirds;
        } else {
            // An id that is neither a core nor a guest bird cannot be given a card type, so no
            // popup is shown and Run logs the id.
            throw Runtime::ArgumentException("Unlocking invalid bird ID: " + pickup.Value);
        }
        Runtime::Task<void> popup = s.ShowBirdUnlockPopup(types, pickup.Value);
        co_await popup;
    }

    static Runtime::Task<void> ClaimDefaultReward(Engine::Ref<ChapterScreenPickupPoint> point, PickupPointServices s,
                                                  Levels::LevelPickup pickup) {
        // The type is settled before the announcement, so an unsupported pickup type throws
        // without a message having been sent. A BlackPearl pickup with count 3, for instance, is
        // announced and then becomes a BlackPearl reward of 3.
        RewardType type{};
        switch (pickup.Type) {
            case LevelPickupType::HardCurrency:
                type = RewardType::HardCurrency;
                break;
            case LevelPickupType::RainbowFeathers:
                type = RewardType::RainbowFeathers;
                break;
            case LevelPickupType::BlackPearl:
                type = RewardType::BlackPearl;
                break;
            case LevelPickupType::SagaEnergy:
                type = RewardType::SagaEnergy;
                break;
            default:
                throw Runtime::ArgumentException("Must handle logic for the pickup type " +
                                                 Runtime::EnumToString(pickup.Type));
        }
        Announce(point, s, pickup);
        return CreateAndGiveReward(std::move(s), type, pickup.Count, {});
    }
};

// --- ChapterScreenPickupPoint ---

void ChapterScreenPickupPoint::Initialize(
    int32_t totalLevelNumber, std::shared_ptr<Level::LevelProxy> levelProxy, std::optional<Levels::LevelPickup> pickup,
    ChapterScreenPoint* nextPoint, std::shared_ptr<CoreBirdUnlockLevelController> coreBirdUnlockLevelController) {
    // Everything the collection needs is stored before the visual is looked for. The early returns
    // below therefore cost only the visual: a point without a template can still be collected, and
    // one without a pickup still links to its next point.
    m_totalLevelNumber = totalLevelNumber;
    m_levelProxy = std::move(levelProxy);
    m_pickup = std::move(pickup);
    m_coreBirdUnlockLevelController = std::move(coreBirdUnlockLevelController);
    SetNextPoint(nextPoint);
    SetCompleted();
    if (!m_pickup) return;

    // The first entry of the type wins, so a second template for the same type is never used. An
    // entry whose template handle is empty counts as missing.
    auto entry = std::find_if(m_pickupTemplates.begin(), m_pickupTemplates.end(),
                              [this](const PickupPair& pair) { return pair.Type == m_pickup->Type; });
    if (entry == m_pickupTemplates.end() || entry->Template.Get() == nullptr) {
        LogError("No visual template for the pickup type " + Runtime::EnumToString(m_pickup->Type) + " of level " +
                 std::to_string(m_totalLevelNumber) + "; the pickup is collected without one.");
        return;
    }
    WorldMapPickup* visual = Engine::Object::Instantiate(entry->Template.Get(), Transform(), false);
    visual->GameObject()->SetActive(true);
    m_pickupGui = visual;
    visual->Initialize(this, *m_pickup);
    // A Card pickup grants a bird key and not a particular bird, so its visual takes the neutral
    // colour. A visual without a colour changer is left as it is.
    if (m_pickup->Type == LevelPickupType::Card) {
        if (auto* color = visual->GetComponentInChildren<Flock::Birds::BirdIdentifierColorChanger>(true)) {
            if (color->ContainsBirdColor(kGenericBirdColor)) {
                color->SetBirdColor(kGenericBirdColor);
            } else {
                LogError("The bird-key visual has no \"Generic\" colour.");
            }
        }
    }
}

// The flag is ignored. A point whose visual was not built, or is gone, does nothing.
void ChapterScreenPickupPoint::PlayerMovingTowardsPoint(bool) {
    if (WorldMapPickup* visual = m_pickupGui.Get()) visual->PlayerMovingTowardsPoint();
}

// Returns at once; the operation finishes when the DelayedPickup routine ends, which includes the
// onward move it starts.
std::shared_ptr<UI::UIOperation> ChapterScreenPickupPoint::PlayerEntersPoint(MovePlayerContext context) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Engine::Coroutine arrival = StartCoroutine(DelayedPickup(operation, std::move(context)));
    // The guard that finishes the operation exists only once the routine's body has begun. If no
    // routine was started, it has to be finished here or a caller waiting on it would wait
    // forever.
    if (!arrival) operation->MarkAsFinished();
    m_playerIsOnPoint = true;
    return operation;
}

Engine::Routine ChapterScreenPickupPoint::DelayedPickup(std::shared_ptr<UI::AsyncOperation> operation,
                                                        MovePlayerContext context) {
    // Declared first so that every exit below, early returns included, finishes the operation.
    PickupPointFinishOnExit finish{std::move(operation)};
    co_yield Engine::WaitForSeconds(PickupDelaySeconds);
    co_yield CollectPickup();
    // Must be read after CollectPickup, which sets it to true and whose feature handout may clear
    // it again.
    if (!m_saveNextPointInProgress) co_return;
    // Only a level point has a level number to save. With another kind of point, or none, the
    // progress is left alone, but the move below is still asked for.
    if (auto* next = dynamic_cast<ChapterScreenLevelPoint*>(NextPoint())) {
        if (const std::shared_ptr<Player::PlayerProgress> progress = m_services.Resolved().Progress) {
            progress->SetLevelPlayerIsAt(next->TotalLevelNumber());
        }
    }
    if (!MovePlayerForward) co_return;
    context.PointToMoveTo = NextPoint();
    // The onward move is awaited as part of this arrival, by checking it again after each yield.
    // With two pickup points in a row, the first one's operation finishes only after the second
    // one's if the move waits for that arrival. A null result counts as nothing to wait for.
    std::shared_ptr<UI::UIOperation> moved = MovePlayerForward(context);
    while (moved && !moved->HasFinished()) co_yield nullptr;
}

Engine::Routine ChapterScreenPickupPoint::CollectPickup() {
    // The point is marked and the claim recorded before anything is granted, so the claim stands
    // even if the handout fails or is cut short. It is recorded for a point without a pickup as
    // well.
    m_collected = true;
    const PickupPointServices services = m_services.Resolved();
    if (services.LevelPickups) {
        services.LevelPickups->ClaimPickup(m_totalLevelNumber);
    } else {
        LogError("No level-pickups data controller: the claim of level " + std::to_string(m_totalLevelNumber) +
                 " is not recorded.");
    }
    // Set afresh for each collection, and before the handout starts, since the handout is what may
    // clear it.
    m_saveNextPointInProgress = true;
    if (!m_pickup) co_return;
    // The task gets a handle to the point and its own copies of the services and the pickup.
    // Changes to its copy do not reach m_pickup; the handouts that raise the count write it there
    // themselves.
    Runtime::Task<void> handout = PickupHandout::Run(Engine::Ref<ChapterScreenPickupPoint>(this), services, *m_pickup);
    co_yield TaskExtensions::AsIEnumerator(handout);
}

std::optional<FeatureUnlock::FeatureUnlock> ChapterScreenPickupPoint::GetFeaturePickupType() const {
    // Without a pickup the name is empty. If no feature matches the name, the error is logged here
    // with the level number and the caller gets an empty optional to deal with.
    const std::string name = m_pickup ? m_pickup->Value : std::string();
    std::optional<FeatureUnlock::FeatureUnlock> feature = FeatureNamed(name);
    if (!feature)
        LogError("The pickup of level " + std::to_string(m_totalLevelNumber) + " names no feature: \"" + name + "\".");
    return feature;
}

std::optional<Levels::LevelPickupType> ChapterScreenPickupPoint::GetLevelPickupType() const {
    if (!m_pickup) return std::nullopt;
    return m_pickup->Type;
}

void ChapterScreenPickupPoint::HideUnlockedFeatureVisuals() {
    const PickupPointServices services = m_services.Resolved();
    // The point is scaled to nothing and not destroyed, because the arrival routine on this
    // component still has steps to run after the handout. When the setting is off, the visuals
    // stay.
    if (services.FeatureUnlocks->StayOnSagaMapAfterUnlock) Transform()->SetLocalScale(Engine::Vector3::Zero());
}

Engine::Routine ChapterScreenPickupPoint::ShowSlingshotMessage() {
    if (!m_pickup || m_pickup->Count >= 1) co_return;
    const PickupPointServices services = m_services.Resolved();
    // The count doubles as the index into the hat-set list: a count of 0 reads the first set. A
    // negative count, an empty list or a missing configuration ends the routine without a message.
    const int32_t index = m_pickup->Count;
    if (!services.Costumes || index < 0 ||
        index >= static_cast<int32_t>(services.Costumes->SagaCostumePickupHatSetIds.size())) {
        co_return;
    }
    // A set the player has already completed needs no hint, so the routine ends at once and
    // without the wait.
    if (services.IsSetCompleted(services.Costumes->SagaCostumePickupHatSetIds[static_cast<size_t>(index)])) co_return;
    if (UI::GUIAdvisorCharacter* advisor = services.Advisor ? services.Advisor() : nullptr) {
        // Without a localizer the key itself is shown as the text.
        advisor->SetText(services.Localize ? services.Localize(SlingshotMessageKey) : SlingshotMessageKey,
                         SlingshotMessageSeconds, UI::GUIAdvisorCharacter::Side::Right, Flock::CardNames::DarEzid);
    }
    // Lasts as long as the message and runs even when there is no advisor to show it, so a caller
    // waits the same time in both cases.
    co_yield Engine::WaitForSeconds(SlingshotMessageSeconds);
}

void CopyField(std::vector<PickupPair>& destination, const std::vector<PickupPair>& source,
               const Engine::Detail::CloneMap& map) {
    // The assignment sizes the list and copies each type, but leaves every template handle equal
    // to the source's. The loop then does the handles again through the clone map, so it has to
    // come second.
    destination = source;
    for (size_t i = 0; i < source.size(); ++i) {
        Engine::Detail::CopyField(destination[i].Template, source[i].Template, map);
    }
}

}  // namespace Brask::Tezra::Saga
