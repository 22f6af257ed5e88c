/*
 * Fills the table of callbacks and shared objects through which the gameplay event hub reaches the
 * rest of the game. MakeGameplayEventHubServices looks up the event controller and the server time
 * once, then runs six binding steps that all write into one GameplayEventHubServices value; the
 * data step must precede the runs step, which reads the cooldown controller made there. Many
 * callbacks ask the service locator again at each call and so follow what is registered then,
 * while the event data, the event bus and several controllers are fixed at wiring time. When
 * something is not registered, most callbacks fall back to a neutral answer, and the two that
 * prepare and start a run throw.
 */
#include "events/content/gameplay/GameplayEventHubWiring.h"

#include <any>
#include <exception>
#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/commons/helpers/TextureSprite.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "costumes/CostumeController.h"
#include "engine/rendering/TextureSprite.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "commons/assets/IAssetLoader.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "events/content/feather_meter/FeatherMeterEventTab.h"
#include "events/content/gameplay/GUIGameplayCompletionScreen.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "events/content/gameplay/GUIGameplayEventHubView.h"
#include "events/content/gameplay_event/GUIGameplayEventTileManager.h"
#include "events/content/gameplay_event/GameplayEventCooldownController.h"
#include "events/content/gameplay_event/GameplayEventLeaveHandler.h"
#include "events/content/gameplay_event/SkipCooldownHandlerFactory.h"
#include "events/content/gameplay_event/spending/ConfirmationHandler.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "flock/ports/saga/GuestBirdSelection.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/run/entry/RunEntryPoint.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "rewards/ports/flock/BirdServices.h"
#include "saga/catalogue/GuestBirds.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "events/content/widgets/GemsBarInventoryView.h"

namespace Brask::Tezra::Events::Content::Gameplay {

namespace {

// Gives the event's data as T, or null both without a controller and when the lookup throws a
// Runtime::Exception, so the wiring goes on with that field empty. Exceptions of other types still
// reach the caller.
template <class T>
std::shared_ptr<T> GameplayEventHubWiringData(const std::shared_ptr<EventController>& events,
                                              const GameplayHubEvent& event) {
    if (!events) return nullptr;
    try {
        return events->GetEventDataComponent<T>(event);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The gameplay event " + event.Id().ToString() +
                                " has no data of its kind: " + error.what());
        return nullptr;
    }
}

// The cooldown skip made when a skip is asked for, from what the service locator holds then (a
// missing piece fails the press with the factory's error, which the hub logs).
class GameplayEventHubWiringSkip final : public ISkipCooldownHandler {
public:
    Runtime::Task<bool> Handle(std::shared_ptr<IReplayableGameplayChallengeEventData> data,
                               ReplayableGameplayConfigurationPtr event) override {
        return GameplayEvent::SkipCooldownHandlerFactory().Create()->Handle(std::move(data), std::move(event));
    }
};

// The sound is taken by value because the coroutine outlives the call: its frame keeps its own
// copy while the delay runs, whereas the caller's string may be gone by then.
Runtime::Task<void> GameplayEventHubWiringPostLater(std::string sound, float delay) {
    // Seconds become whole milliseconds and the cast cuts off the fraction: 0.25 gives 250, and
    // 0.0004 gives 0.
    co_await Runtime::Delay(static_cast<int32_t>(delay * 1000.0f));
    Audio::AudioManagerPort::PostEvent(sound);
}

// The event's data, the bus, the skip and its price, the cooldown and the texts.
void GameplayEventHubWiringBindData(GameplayEventHubServices& services, const GameplayEventHubScene& scene,
                                    const std::shared_ptr<EventController>& events,
                                    const std::shared_ptr<Commons::ServerTime::IServerTime>& serverTime) {
    services.ServerTime = serverTime;
    // Without an event both data pointers stay empty. With one, the same event is asked for under
    // the plain and the replayable interface, and each lookup fails by itself, so one pointer can
    // be set while the other is null.
    if (scene.Event) {
        services.Data = GameplayEventHubWiringData<IGameplayChallengeEventData>(events, *scene.Event);
        services.ReplayableData =
            GameplayEventHubWiringData<IReplayableGameplayChallengeEventData>(events, *scene.Event);
    }
    // Taken once here, so a bus registered after the wiring is not picked up by this services
    // value.
    services.EventBus = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.SkipPriceProvider = std::make_shared<SkipCooldownPriceProvider>();
    services.SkipHandler = std::make_shared<GameplayEventHubWiringSkip>();
    // The cooldown controller needs both the events and the clock. If either is absent the field
    // stays empty, and MakeLeaveHandler tries again when a run needs its leave handler.
    if (events && serverTime) {
        services.CooldownController =
            std::make_shared<GameplayEvent::GameplayEventCooldownController>(events, serverTime);
    }
    // Without a localisation adapter at this point Localize stays unset, rather than becoming a
    // callback that echoes its key.
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        std::weak_ptr<Frameworks::Localization::ILocalizationAdapter> weak = localization;
        // The adapter is held weakly, so the hub does not prolong its life. Once it is gone the
        // key itself comes back as the text.
        services.Localize = [weak](const std::string& key) {
            auto held = weak.lock();
            return held ? held->Get(key) : key;
        };
    }
}

// The spending confirmation, the run's preparation, its leave handler and its start.
void GameplayEventHubWiringBindRuns(GameplayEventHubServices& services) {
    services.ConfirmSpending =
        [](std::shared_ptr<IReplayableGameplayChallengeEventData> data,
           std::shared_ptr<const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration>
               configuration) -> Runtime::Task<bool> {
        auto handler = GameplayEvent::Spending::ConfirmationHandlerFactory(nullptr, nullptr, nullptr).Create();
        // The handler is a local of this coroutine, so it stays in the frame until the awaited
        // confirmation has finished. Returning the task directly from a plain lambda would destroy
        // the handler first.
        auto confirmation = handler->ShowConfirmationAsync(std::move(data), std::move(configuration));
        co_return co_await confirmation;
    };
    services.PrepareRun = [](std::shared_ptr<const GameplayHubEvent> event, int32_t tileIndex) {
        auto run = ::ServiceLocator<GameplayEventHubRunServices>::Service();
        // Thrown rather than logged, since there is no run info to hand back without the
        // registered run services.
        if (!run) throw Runtime::InvalidOperationException("The gameplay event's runs are not described here.");
        // This is a copy, so filling in the analytics below affects this one run only and leaves
        // the registered run services as they were.
        GameplayEvent::GameplayStartEventRunInfoGenerator::Services services = run->Run;
        if (!services.Analytics) services.Analytics = ::ServiceLocator<ILiveEventAnalytics>::Service();
        return GameplayEvent::GameplayStartEventRunInfoGenerator::PrepareGameplayEventRun(*event, tileIndex, services);
    };
    // Reads the field that the data step may have filled. If it is still empty, the weak pointer
    // is empty too and every later lock gives null.
    std::weak_ptr<GameplayEvent::GameplayEventCooldownController> weakCooldown = services.CooldownController;
    services.MakeLeaveHandler =
        [weakCooldown](std::shared_ptr<const GameplayHubEvent> event) -> std::shared_ptr<GameStates::IRunLeaveHandler> {
        // The controller and the clock are looked up when the handler is made, not captured, so a
        // run started later uses those registered at that moment.
        auto controller = ::ServiceLocator<EventController>::Service();
        auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        auto cooldown = weakCooldown.lock();
        // Reached when the wired controller was never made or has since been released. A new one
        // is made if both of its parts exist now; otherwise the leave handler is given a null
        // cooldown.
        if (!cooldown && controller && time)
            cooldown = std::make_shared<GameplayEvent::GameplayEventCooldownController>(controller, time);
        return std::make_shared<GameplayEvent::GameplayEventLeaveHandler>(
            controller, std::make_shared<GameplayEvent::GameplayRunQuestHandler>(), std::move(event),
            std::move(cooldown), time);
    };
    services.PlayEventRun = [](std::shared_ptr<GameStates::StartEventRunInfo> run) {
        auto entry = ::ServiceLocator<GameStates::RunEntryPoint>::Service();
        // A missing entry point raises an exception, so the caller learns that the run did not
        // start.
        if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
        entry->PlayEventRun(std::move(run));
    };
}

// The secondary tabs, the operations, the notifications, the waits and the sounds.
void GameplayEventHubWiringBindTabsAndTiming(GameplayEventHubServices& services, const GameplayEventHubScene& scene,
                                             const std::shared_ptr<EventController>& events) {
    // The secondary tabs and the go-to. The pearls bar is not among the player info's bars yet, so
    // DependOnPearlsBar stays empty.
    services.CostumeController = ::ServiceLocator<Costumes::ICostumeController>::Service();
    // The order is worked out anew at each call, with the asset loader registered at that time.
    services.VendorBirdOrder = [] {
        return Costumes::CostumeEventVendorBirdPresentationOrderProvider(
                   ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service())
            .Get();
    };
    services.MakeFeatherMeterTab = [](std::shared_ptr<const FeatherMeterEvent> meterEvent,
                                      const std::string& viewTemplate, Engine::Transform* root,
                                      IEventContentContainerView& popup) {
        return FeatherMeter::FeatherMeterEventTabFactory(std::move(meterEvent)).Create(viewTemplate, root, popup);
    };
    // The tower's controller and launcher are both fetched once, and each may be null
    // independently of the other.
    services.TowerOfFortune = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    services.TowerOfFortuneLauncher = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::Service();
    // Only a weak pointer to the layer is captured. Locking it in the callback keeps the layer
    // alive for the length of the call, so the reference given to the coordinator is valid during
    // it.
    std::weak_ptr<UI::UIInteractionLayer> weakLayer = scene.Layer;
    services.TrackOperation = [weakLayer](std::shared_ptr<UI::UIOperation> operation) {
        auto coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
        auto layer = weakLayer.lock();
        // Without a coordinator or a layer the operation is logged and dropped here; the caller
        // gets no sign of it, as the callback returns nothing.
        if (!coordinator || !layer) {
            Engine::Debug::LogError("The gameplay event hub's operation is not tracked: no coordinator or layer.");
            return;
        }
        coordinator->TrackOperation(*layer, std::move(operation));
    };
    // ClearAllNotifications is set only with both a controller and an event. The id is copied so
    // the callback does not have to hold the event, and the call does nothing once the
    // notification service is gone.
    if (events && scene.Event) {
        std::weak_ptr<EventNotificationService> notifications = events->Notifications();
        const Runtime::Guid id = scene.Event->Id();
        services.ClearAllNotifications = [notifications, id] {
            if (auto held = notifications.lock()) held->ClearAllNotifications(id);
        };
    }
    // The engine's awaitable is adapted to a Runtime::Task here, and likewise in WaitFrame, so the
    // hub can co_await both like any other task.
    services.WaitRealtime = [](float seconds) -> Runtime::Task<void> {
        return Commons::Async::AwaitableExtensions::GetAwaiter(
            Commons::Async::Awaitable::WaitForSecondsRealtimeAsync(seconds));
    };
    services.WaitFrame = []() -> Runtime::Task<void> {
        return Commons::Async::AwaitableExtensions::GetAwaiter(Commons::Async::Awaitable::NextFrameAsync());
    };
    services.PlaySound = [](const std::string& sound, float delay) {
        // A zero or negative delay posts the sound within this call, without making a coroutine.
        if (delay <= 0.0f) {
            Audio::AudioManagerPort::PostEvent(sound);
            return;
        }
        // The callback returns without waiting for the delay, so a delayed sound does not hold up
        // its caller.
        auto later = GameplayEventHubWiringPostLater(sound, delay);
        (void)later;
    };
}

// Who the player is and the names the player reads, asked each time.
void GameplayEventHubWiringBindPlayerQueries(GameplayEventHubServices& services) {
    // Who the player is, asked each time: the answers change while the hub is open.
    services.HasBirdCard = [](const std::string& bird) {
        // Looked up at each call. With no such service registered the answer is false, the same as
        // for a bird the player has not unlocked.
        auto birds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
        return birds != nullptr && birds->UnlockedBird(bird);
    };
    services.IsGuestBird = [](const std::string& bird) { return Flock::CardNames::IsGuestBird(bird); };
    services.IsCoreBird = [](const std::string& bird) { return Flock::CardNames::IsCoreBird(bird); };
    services.GuestBirdState = [](const std::string& bird) {
        auto selection = ::ServiceLocator<Saga::IGuestBirdSelection>::Service();
        // Without the selection service a guest bird counts as locked, so callers get a valid
        // state in either case.
        return selection ? selection->GetGuestBirdSelectionState(bird) : Saga::GuestBirdSelectionCardState::Locked;
    };
    services.OwnsAnyCostumeOfSet = [](const std::string& set) {
        auto inventory = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service();
        return inventory != nullptr && inventory->IsAnyCostumeOwnedOfSet(set);
    };
    // Names as the player reads them; without their owner, the text of the id itself.
    services.LocalizedBirdName = [](const std::string& bird) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Starts as the bird's id and is replaced only if a name key is found. When the lookup
        // throws, the error is logged and the id stays, so the result is never left blank by a
        // failure: with neither names nor localisation registered, "DarEzid" comes back as
        // "DarEzid".
        std::string key = bird;
        if (auto names = ::ServiceLocator<Flock::IBirdLocalization>::Service()) {
            try {
                key = names->GetNameLocaKeyForBird(bird);
            } catch (const Runtime::Exception& error) {
                Engine::Debug::LogError("The gameplay event's bird has no name: " + std::string(error.what()));
            }
        }
        return localization ? localization->Get(key) : key;
    };
    services.LocalizedSetName = [](const std::string& set) {
        auto costumes = ::ServiceLocator<Costumes::CostumeController>::Service();
        // The costume controller's own text wins. Only without it is the set id used as a
        // localisation key, and without localisation the id is returned unchanged.
        if (costumes) return costumes->GetLocalizedSetName(set, true);
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(set) : set;
    };
    services.LocalizedSetEventHeader = [](const std::string& set) {
        auto costumes = ::ServiceLocator<Costumes::CostumeController>::Service();
        if (costumes) return costumes->GetLocalizedSetEventHeader(set);
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(set) : set;
    };
    // Gives back a localisation key, not finished text, unlike LocalizedBirdName above; the caller
    // still has to translate it. Without the names service the key is the bird's id.
    services.PossessiveKeyForBird = [](const std::string& bird) {
        auto names = ::ServiceLocator<Flock::IBirdLocalization>::Service();
        return names ? names->GetPossessiveLocaKeyForBird(bird) : bird;
    };
    services.BirdOnTiles = [](const std::string& set) {
        auto costumes = ::ServiceLocator<Costumes::CostumeController>::Service();
        // An empty string stands for no costume controller, so callers must be ready for an empty
        // bird name.
        return costumes ? costumes->GetLineUpConfigurations(set).AdventureTab().BirdOnTiles : std::string();
    };
    services.OwnsBirdPartOfSet = [](const std::string& set, const std::string& bird) {
        auto inventory = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service();
        // The tests run left to right, so an empty bird answers false before a part id is built
        // from it.
        return inventory != nullptr && !bird.empty() && inventory->IsPartOwned(Costumes::CostumePartId(set, bird));
    };
    services.FeathersAccumulated = [](const std::string& bird) {
        auto meters = ::ServiceLocator<IFeatherMeterEventController>::Service();
        // Two things may be missing, the meter controller and this bird's meter. Either one yields
        // null here and 0 feathers below.
        auto meter = meters ? meters->GetEventData(bird) : nullptr;
        return meter ? meter->FeathersAccumulated : 0;
    };
    services.AreAllGuestBirdsUnlocked = [] {
        auto collection = ::ServiceLocator<Saga::GuestBirdCollectionController>::Service();
        return collection != nullptr && collection->AreAllGuestBirdsUnlocked();
    };
}

// The tiles, the completion and loading screens and the advisor.
void GameplayEventHubWiringBindScreens(GameplayEventHubServices& services, const GameplayEventHubScene& scene) {
    // Without a tile board, ShowTiles, FadeTile and ClaimTile all stay unset.
    if (scene.Tiles != nullptr) {
        // The callbacks copy this reference and ask it for the board at each use. Once Get returns
        // null, showing and fading do nothing.
        Engine::Ref<GameplayEvent::GUIGameplayEventTileManager> tiles(scene.Tiles);
        services.ShowTiles = [tiles] {
            if (auto* board = tiles.Get()) board->Show();
        };
        services.FadeTile = [tiles](int32_t tile) {
            if (auto* board = tiles.Get()) board->FadeTile(tile);
        };
        services.ClaimTile = [tiles](int32_t tile) -> Runtime::Task<void> {
            auto* board = tiles.Get();
            // An already completed task lets a caller that awaits the claim carry on at once when
            // the board is gone.
            if (board == nullptr) return Runtime::CompletedTask();
            // The routine is moved into shared ownership because the awaiter takes it by shared
            // pointer, and it is then turned into a task that the hub can await.
            return Commons::Async::EnumeratorExtensions::GetAwaiter(
                std::make_shared<Engine::Routine>(board->ClaimTile(tile)));
        };
    }
    Engine::Ref<Engine::Transform> parent(scene.CompletionParent);
    auto event = scene.Event;
    // The template name and the event are copied out of the scene description, which is only a
    // reference here and need not exist any more when the callback runs. An empty name selects the
    // screen's own template path.
    const std::string completionTemplate = scene.CompletionTemplate.empty()
                                               ? Events::Gameplay::GUIGameplayCompletionScreen::TemplatePath
                                               : scene.CompletionTemplate;
    services.ShowCompletionScreen = [parent, event, completionTemplate]() -> Runtime::Task<void> {
        auto* screen = Engine::Templates::InstantiateComponent<Events::Gameplay::GUIGameplayCompletionScreen>(
            completionTemplate, parent.Get());
        if (screen == nullptr) {
            Engine::Debug::LogError("The gameplay event's completion screen could not be made.");
            return Runtime::CompletedTask();
        }
        // The screen lives in the scene: held without ownership while it runs.
        std::shared_ptr<IGUIGameplayCompletionScreen> port(std::shared_ptr<void>(), screen);
        // The pointer is built with an empty owner: it is not null, yet its use count is 0, so
        // dropping the last copy does not delete the screen. It is valid only as long as the scene
        // keeps the screen.
        return GUIGameplayEventContent::RunCompletionScreen(std::move(port), event);
    };
    services.ShowLoadingScreen = []() -> Runtime::Task<void> {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        if (!core) {
            Engine::Debug::LogError("The gameplay event's run starts without a loading screen: there is no UI core.");
            // A missing UI core costs only the loading screen: the completed task lets the run's
            // start continue.
            return Runtime::CompletedTask();
        }
        return core->ShowLoadingScreenAsync(nullptr, false);
    };
    services.Advise = [](const std::string& text, float seconds, bool rightSide) {
        auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
        auto advisor = advisors ? advisors->Create() : nullptr;
        if (!advisor) {
            Engine::Debug::LogError("The gameplay event hub's advice is not shown: there is no advisory bird.");
            return;
        }
        advisor->ShowLocalized(text, seconds,
                               rightSide ? StartScreen::AdvisorSide::Right : StartScreen::AdvisorSide::Left, "DarEzid",
                               std::nullopt);
    };
    services.ShowLockedBirdAdvisor = [](const std::string& bird) {
        // A Runtime::Exception from the advice ends here as a log line, so failed advice does not
        // interrupt the caller.
        try {
            Cards::Advice::LockedBirdAdvisorHelper::ShowUnlockInformation(bird, StartScreen::AdvisorSide::Right);
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError(std::string("The locked bird's advice is not shown: ") + error.what());
        }
    };
}

// The player check, the gems bar, the badges and the event's sprites.
void GameplayEventHubWiringBindBarsAndBadges(GameplayEventHubServices& services, const GameplayEventHubScene& scene,
                                             const std::shared_ptr<EventController>& events) {
    services.HasPlayerController = GameplayEventHubHasPlayer;
    services.MakeGemsBarPresenter = []() -> std::shared_ptr<UI::Components::IInventoryBarPresenter> {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        // Each link in the chain from the core to the player info to the gems bar may be null. A
        // break at any point makes the callback return null, so the caller has to check the
        // presenter.
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        Profile::IGemsBarView* gems = info ? info->GemsBar() : nullptr;
        if (gems == nullptr) return nullptr;
        return std::make_shared<UI::Components::InventoryBarPresenter>(
            std::make_shared<::Brask::Tezra::Events::Content::GemsBarInventoryView>(gems));
    };
    if (scene.Event) {
        // The event is converted to a pointer to the base Event before it goes into std::any. An
        // any_cast must name the exact stored type, so a reader has to ask for shared_ptr<const
        // Event>; storing the scene's own pointer type would change what can be read back.
        std::shared_ptr<const GameServer::Common::Models::Events::Event> badgeEvent = scene.Event;
        services.MakeBadgePresenter =
            [badgeEvent](UI::NotificationBadgeType type,
                         UI::INotificationBadgeView* view) -> std::shared_ptr<UI::INotificationBadgePresenter> {
            auto badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
            if (!badges) {
                Engine::Debug::LogError("The gameplay event hub shows no badges: there is no badge layer.");
                return nullptr;
            }
            return badges->CreatePresenter(type, view, std::any(badgeEvent));
        };
    }
    if (events && scene.Event) {
        std::weak_ptr<EventController> weakEvents = events;
        const Runtime::Guid id = scene.Event->Id();
        // Captures the id and a weak controller, so an open hub keeps neither the event nor the
        // controller alive through this callback. The asset provider is asked again at each call,
        // so a sprite that was missing earlier can be found later.
        services.EventSprite = [weakEvents, id](const std::string& key) -> std::shared_ptr<Engine::Sprite> {
            auto controller = weakEvents.lock();
            auto assets = controller ? controller->AssetProvider() : nullptr;
            auto sprite = assets ? assets->GetSprite(id, key) : nullptr;
            // A sprite without a texture counts as missing, so a non-null result has a texture.
            if (!sprite || !sprite->Texture) return nullptr;
            // A new engine sprite is made at each call from the texture, rectangle and pivot, so
            // two calls with the same key give different objects.
            return std::make_shared<Engine::TextureSprite>(sprite->Texture, sprite->Rect, sprite->Pivot);
        };
    }
}

}  // namespace

// Call this after the event controller, the clock and the other services read during the wiring
// are registered: fields such as Data, EventBus and CostumeController are not refreshed later.
// Several fields can remain empty, depending on the scene and on what was registered.
GameplayEventHubServices MakeGameplayEventHubServices(const GameplayEventHubScene& scene) {
    GameplayEventHubServices services;
    auto events = ::ServiceLocator<EventController>::Service();
    auto serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    GameplayEventHubWiringBindData(services, scene, events, serverTime);
    GameplayEventHubWiringBindRuns(services);
    GameplayEventHubWiringBindTabsAndTiming(services, scene, events);
    GameplayEventHubWiringBindPlayerQueries(services);
    GameplayEventHubWiringBindScreens(services, scene);
    GameplayEventHubWiringBindBarsAndBadges(services, scene, events);
    return services;
}

// Fills in only the queries that are still empty, so ones set beforehand are kept and a second
// call changes nothing.
void BindGameplayGuestBirdQueries(GUIGameplayGuestBirdsEventContent& hub) {
    if (!hub.SelectedGuestBird) {
        hub.SelectedGuestBird = [] {
            auto selection = ::ServiceLocator<Saga::IGuestBirdSelection>::Service();
            return selection ? selection->GetSelectedGuestBird() : std::string();
        };
    }
    if (!hub.GuestBirdCollection) {
        // The return type is spelled out because the locator holds the concrete controller, while
        // the hub's query returns the interface pointer.
        hub.GuestBirdCollection = []() -> std::shared_ptr<Saga::IGuestBirdCollection> {
            return ::ServiceLocator<Saga::GuestBirdCollectionController>::Service();
        };
    }
    if (!hub.IsGuestBirdUnlocked) {
        hub.IsGuestBirdUnlocked = [](const std::string& bird) {
            auto collection = ::ServiceLocator<Saga::GuestBirdCollectionController>::Service();
            // Without a collection the bird counts as locked, in line with GuestBirdState above.
            return collection != nullptr && collection->IsUnlocked(bird);
        };
    }
}

// Asks the locator at each call, so the answer changes when a player controller is registered or
// removed while the hub is open.
bool GameplayEventHubHasPlayer() { return ::ServiceLocator<Player::IPlayerController>::Service() != nullptr; }

// Each component is registered under a string spelled like its class. Renaming a class does not
// change its string, and the string has to stay the same for whatever looks the component up by
// name.
void RegisterGameplayEventHubComponents() {
    Engine::ComponentRegistry::Register<GUIGameplayEventContent>("GUIGameplayEventContent");
    Engine::ComponentRegistry::Register<GUIGameplayGuestBirdsEventContent>("GUIGameplayGuestBirdsEventContent");
    Engine::ComponentRegistry::Register<GUIGameplayEventHubView>("GUIGameplayEventHubView");
}

}  // namespace Brask::Tezra::Events::Content::Gameplay
