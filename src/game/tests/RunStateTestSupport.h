/*
 * Lets the run states execute frame by frame without real scenes, levels or screens. Loading one
 * of the registered scenes sends the fake run over the event bus, and the fake loader then builds
 * rooms that the fixture owns. Most calls end as text in the fixture's log, so a test can step
 * some frames and check both what happened and in which order. Public fields of the fakes choose
 * delays, failures and answers, and should be set before the state reaches the call concerned. The
 * fakes hold raw pointers to the log, so it must outlive them.
 */
#pragma once
// Fakes of the run, its rooms, the level construction and the in-run screens for the run-state
// tests: each notes what it is asked in one shared log, and the fixture steps the frames.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/SceneManager.h"
#include "game/birds/RunConfig.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/orchestration/utilities/ComponentLoadedEventArgs.h"
#include "game/run/RunEvents.h"
#include "game/run/RunProgress.h"
#include "game/run/RunSystemsStatus.h"
#include "game/tests/FakeRoom.h"
#include "game/tests/StateTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::GameStates::Testing {

using Log = std::vector<std::string>;

// Each yield costs one frame, so the routine lasts `count` frames. With 0 it ends without yielding
// at all.
inline Engine::Routine Frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) co_yield nullptr;
}

struct FakeTower final : Run::ITowerPhysics {
    // The name starts each entry, as in "room 1 physics off killing", so one log can serve the
    // towers of several rooms.
    FakeTower(Log* log, std::string name) : log(log), name(std::move(name)) {}
    Log* log;
    std::string name;
    void DisablePhysics(bool kill) override { log->push_back(name + " physics off" + (kill ? " killing" : "")); }
};

struct FakeStateRoom final : Run::IRunStateRoom {
    // The tower's name is made from the index once, at construction. Towers() hands out the
    // address of this member, so a room must not move while a state holds its towers.
    FakeStateRoom(Log* log, int32_t index) : log(log), room(index), tower{log, "room " + std::to_string(index)} {}
    Log* log;
    Run::Testing::FakeRoom room;
    FakeTower tower;
    // Zero means no wait for the boss; a test raises it to make the state spend that many frames
    // in the delay.
    int32_t bossDelayFrames = 0;

    Run::IRoom* Room() override { return &room; }
    int32_t RoomIndex() const override { return room.RoomIndex(); }
    Engine::GameObject* RootObject() const override { return nullptr; }
    // Places the rooms 10 units apart, so room 2 ends at 20 and each room has its own value.
    float CameraEndX() const override { return 10.0f * static_cast<float>(room.RoomIndex()); }
    std::vector<Run::ITowerPhysics*> Towers() override { return {&tower}; }
    Engine::Routine RunPreConstructionSequence() override { return Note("pre-construction"); }
    Engine::Routine RunPostConstructionSequence() override { return Note("post-construction"); }
    Engine::Routine WaitForShowBossDelay() override { return Frames(bossDelayFrames); }
    void Initialize() override { log->push_back("room " + std::to_string(RoomIndex()) + " initialized"); }
    void CleanupTowers() override { log->push_back("room towers cleaned"); }

    // A coroutine because of the co_return, though it takes no frames. The text is taken by value
    // so that the coroutine owns it, whenever the body runs. Room 1 gives "pre-construction 1".
    Engine::Routine Note(std::string what) {
        log->push_back(what + " " + std::to_string(RoomIndex()));
        co_return;
    }
};

struct FakeCamera final : Run::IRunCamera {
    explicit FakeCamera(Log* log) : log(log) {}
    Log* log;
    Engine::GameObject* CameraObject() const override { return nullptr; }
    // Has no travel time: the completion callback runs inside this call, before it returns, so a
    // state must be ready for it by then. The other callback is ignored.
    void GoToRoom(Run::IRunStateRoom*, Run::IRunStateRoom* to, float duration, std::function<void()>,
                  std::function<void()> completed) override {
        // A null target is logged as room -1. The duration is cut to three characters, so 0.5,
        // printed as 0.500000, becomes "0.5"; tests should expect the cut text and not a rounded
        // number.
        log->push_back("camera to room " + std::to_string(to ? to->RoomIndex() : -1) + " over " +
                       std::to_string(duration).substr(0, 3));
        if (completed) completed();
    }
    // Leaves "intro" alone for later rooms and adds " first" for the first one.
    void StartRoomIntro(bool first) override { log->push_back(std::string("intro") + (first ? " first" : "")); }
};

struct FakeGetBirdBack final : Run::IGetBirdBack {
    bool disabled = false;
    float multiplier = 0.0f;
    void Init(Run::IRunStateRun&) override {}
    void Disable() override { disabled = true; }
    void SetRunGetBirdBackMultiplier(float value) override { multiplier = value; }
};

// Notes the refill calls; deals the given cards.
struct FakeDealer final : Cardgame::ICardDealer {
    using CardPtr = Cardgame::CardPtr;
    // Has no initial value; the run component that owns the dealer sets it in its constructor,
    // before any call can log.
    Log* log;
    // The answer to every RedrawCards call, whatever number is asked for. A test fills it with the
    // cards it wants dealt.
    std::vector<CardPtr> redrawResult;
    // Stays empty. The pile getters return references, so they need an object that lives as long
    // as the dealer.
    std::vector<CardPtr> empty;
    // Answers true no matter what the piles hold, so a state that asks this first goes on to its
    // redraw.
    bool HasCardsToDraw() const override { return true; }
    int32_t CountCardsToDraw() const override { return 0; }
    int32_t CountCardsDiscarded() const override { return 0; }
    int32_t NumberOfSpellSwapsCompleted() const override { return 0; }
    void SetNumberOfSpellSwapsCompleted(int32_t) override {}
    void Initialize(const std::vector<CardPtr>&, const std::vector<CardPtr>&, int32_t, const Run::IRun*) override {}
    void Initialize(const std::vector<CardPtr>&, const std::vector<CardPtr>&, std::shared_ptr<Cardgame::DeckRandom>,
                    const Run::IRun*) override {}
    void DiscardCard(const CardPtr&) override {}
    void DiscardCardToDrawPile(const CardPtr&) override {}
    void RestoreDiscardSnapshot(const std::vector<CardPtr>&) override {}
    void RestoreDrawSnapshot(const std::vector<CardPtr>&) override {}
    void MoveCardToTopOfDrawPile(const CardPtr& card) override {
        log->push_back("top " + card->CardTemplateIdentifier());
    }
    void MoveCardToTopOfDrawPile(const std::string&) override {}
    void MoveCardToRandomPositionOnTopOfDrawPile(const CardPtr&, int32_t) override {}
    CardPtr GetDrawPileCardByName(const std::string&) const override { return nullptr; }
    CardPtr GetDiscardedCardByName(const std::string&) const override { return nullptr; }
    void AddCardFromDiscardPile(const CardPtr&) override {}
    int32_t CountCardsOfTypes(bool, bool, bool, bool) const override { return 0; }
    bool TryShuffleForMulligan(const std::vector<std::string>&) override { return false; }
    void AddCardToDrawPile(const CardPtr&) override {}
    CardPtr RequestCardFromDiscardPile(const std::string&) override { return nullptr; }
    CardPtr DrawCardFromDrawPile() override { return nullptr; }
    void Clear() override {}
    const std::vector<CardPtr>& GetCardsInDrawPile() const override { return empty; }
    std::vector<CardPtr> RedrawCards(int32_t number, float spellChance, bool, bool, bool, const std::string&,
                                     bool) override {
        // Logs the number and the spell chance cut to four characters, as in "redraw 2 at 0.25".
        // The flags and the identifier are not logged, so a test cannot check them here.
        log->push_back("redraw " + std::to_string(number) + " at " + std::to_string(spellChance).substr(0, 4));
        return redrawResult;
    }
    std::vector<CardPtr> DrawCustomCards(const std::vector<CardPtr>& cards) override {
        // Only the count is noted; the cards go back to the caller unchanged and in the same
        // order.
        log->push_back("custom " + std::to_string(cards.size()));
        return cards;
    }
    void DrawExtraCard(const CardPtr& card) override { log->push_back("extra " + card->CardTemplateIdentifier()); }
    void OnCardDiscarded(const CardPtr&) override {}
    bool CanRetrySpellSwap() const override { return false; }
    CardPtr GetRandomWeightedSpellFromDiscardPile(const CardPtr&) override { return nullptr; }
    CardPtr DrawRandomCard(float, bool) override { return nullptr; }
    void AddCardToRandomPosition(const CardPtr&) override {}
    bool HasCard(const std::string&) const override { return false; }
    const std::vector<CardPtr>& GetCardsInDiscardPile() const override { return empty; }
    void RemoveFromDiscardPile(const CardPtr&) override {}
};

// Mixes two kinds of record: events such as initialisation go to the log, while settings such as
// the run state or the pause permission are kept in public fields that a test can read or set
// directly.
struct FakeRunComponent final : Run::IRunStateRun {
    explicit FakeRunComponent(Log* log) : log(log), camera{log}, dealer{} { dealer.log = log; }
    Log* log;
    FakeCamera camera;
    FakeGetBirdBack getBirdBack;
    FakeDealer dealer;
    // Exposed through End(); a test can raise it to play the end of the run.
    Runtime::Event<RunFinishedEventType> end;
    Run::RunState state = Run::RunState::Running;
    Run::RunType type = Run::RunType::Normal;
    std::shared_ptr<Run::RunProgress> progress = std::make_shared<Run::RunProgress>();
    Metadata metadata;
    std::string prioritized;
    bool reloading = false;
    bool allowedToPause = false;
    bool shouldPause = true;
    // Null until the state sets a room. This pointer does not own the room; the fixture's list
    // does.
    Run::IRunStateRoom* current = nullptr;
    // Must match the number of rooms in the level definition, as IsAtLastRoom works from it.
    // MakeInfo sets both together.
    int32_t rooms = 3;
    Engine::GameObject* runObject = nullptr;

    Runtime::EventSource<RunFinishedEventType>& End() override { return end; }
    void Initialize(std::shared_ptr<Run::StartRunInfo>) override { log->push_back("run initialized"); }
    void ReInitialize(std::shared_ptr<Run::StartRunInfo>) override { log->push_back("run reinitialized"); }
    Run::RunState RunState() const override { return state; }
    void SetRunState(Run::RunState value) override { state = value; }
    Run::RunType RunType() const override { return type; }
    const std::shared_ptr<Run::RunProgress>& RunProgress() const override { return progress; }
    // The interface has a const getter that returns a mutable pointer, so the cast removes the
    // const that this method adds to its own member. That is well defined as long as the run
    // object itself was not created const. Camera() and GetBirdBack() do the same.
    Cardgame::ICardDealer* CardDealer() const override { return const_cast<FakeDealer*>(&dealer); }
    Metadata& MetaData() override { return metadata; }
    const std::string& PrioritizedExtraCardIdentifier() const override { return prioritized; }
    bool ReloadingRoomInProgress() const override { return reloading; }
    void SetReloadingRoomInProgress(bool value) override { reloading = value; }
    void SetAquilorInProgress(bool value) override { log->push_back(std::string("aquilor ") + (value ? "on" : "off")); }
    void SetAllowedToPauseAccordingToRunState(bool allowed) override { allowedToPause = allowed; }
    void SetHand(Run::Hand*) override { log->push_back("hand given"); }
    void SetCurrentRoom(Run::IRunStateRoom* room) override { current = room; }
    // With no room set yet, the run counts as being at the first room and not at the last one.
    bool IsAtFirstRoom() const override { return current == nullptr || current->RoomIndex() == 0; }
    // Indexes start at 0: with three rooms, the room with index 2 is the last.
    bool IsAtLastRoom() const override { return current != nullptr && current->RoomIndex() == rooms - 1; }
    // Notes the request and drops the delay. The run does not complete by itself afterwards; the
    // test has to bring that about.
    void ScheduleCompleteRun(float) override { log->push_back("complete scheduled"); }
    bool ShouldPauseOnSuspend() const override { return shouldPause; }
    void DeactivateFastForward() override {}
    void ResetTimeScaleManipulations() override {}
    void DidGiveUpFromPauseMenu() override { log->push_back("gave up"); }
    void OverrideBirdBackCostumes(std::optional<std::string> setId) override {
        // A missing set id is logged as "none", so clearing the costumes can be told apart from
        // choosing a set.
        log->push_back("bird-back costumes " + setId.value_or("none"));
    }
    Engine::GameObject* RunObject() const override { return runObject; }
    Run::IRunCamera* Camera() const override { return const_cast<FakeCamera*>(&camera); }
    Run::IGetBirdBack* GetBirdBack() const override { return const_cast<FakeGetBirdBack*>(&getBirdBack); }
};

// Builds rooms on demand; its load and prop caching take the given numbers of frames.
struct FakeLoader final : Run::IRandomizedLevelLoader {
    // The log, the frame counter and the room list are supplied by the fixture's constructor; the
    // loader needs the log and the list before its first use.
    Log* log;
    std::function<int32_t()> frame;
    std::vector<std::unique_ptr<FakeStateRoom>>* rooms;
    int32_t propFrames = 0;
    int32_t loadFrames = 0;
    bool throwOnLoad = false;
    bool throwOnTerrain = false;

    // Rooms are held through unique_ptr, so the raw pointers given out stay valid when the vector
    // grows. Nothing is removed, so a room loaded twice appears twice in the list.
    FakeStateRoom* MakeRoom(int32_t index) {
        rooms->push_back(std::make_unique<FakeStateRoom>(log, index));
        return rooms->back().get();
    }
    Engine::Routine CachePropSpritesFromAssetBundle() override {
        for (int32_t i = 0; i < propFrames; ++i) co_yield nullptr;
        // Logged after the waiting frames, so the entry marks the end of the caching and not its
        // start.
        log->push_back("props cached");
    }
    Engine::Routine Load(Run::IRunStateRun*, std::shared_ptr<Saga::ChapterDefinition>,
                         std::shared_ptr<Saga::LevelDefinition>, RoomLoaded onRoomLoaded) override {
        // The frames pass first and the failure comes after them, so with loadFrames at 2 and
        // throwOnLoad set, the routine yields twice and then throws without calling the callback.
        for (int32_t i = 0; i < loadFrames; ++i) co_yield nullptr;
        if (throwOnLoad) throw Runtime::InvalidOperationException("the terrain is broken");
        // The first load always delivers room 0; later rooms come from LoadTerrainAsync with the
        // index asked for.
        onRoomLoaded(MakeRoom(0));
    }
    Runtime::Task<void> LoadTerrainAsync(int32_t index, float, RoomLoaded onRoomLoaded, bool offset,
                                         bool fast) override {
        // Logged before the failure check, so a failed attempt leaves its entry too. Index 2 with
        // both flags gives "terrain 2 offset fast".
        log->push_back("terrain " + std::to_string(index) + (offset ? " offset" : "") + (fast ? " fast" : ""));
        // The room's routine fails on a later frame: the task faults and the callback never runs.
        if (throwOnTerrain) {
            // The error travels inside the returned task and is not thrown from this call, so the
            // state meets it only where it looks at the task.
            return Runtime::FromException<void>(std::make_exception_ptr(
                Runtime::InvalidOperationException("no terrain for room " + std::to_string(index))));
        }
        // The callback runs before the finished task is returned, so the state has its room by the
        // time this call ends.
        onRoomLoaded(MakeRoom(index));
        return Runtime::CompletedTask();
    }
    void LoadTowersAsync(Run::IRunStateRoom* room, bool fast) override {
        // Adds the frame number, as in "towers 1 fast at frame 4", so a test can tell on which
        // frame the request was made as well as its place in the order. Without a frame function
        // the number is 0.
        log->push_back("towers " + std::to_string(room->RoomIndex()) + (fast ? " fast" : "") + " at frame " +
                       std::to_string(frame ? frame() : 0));
    }
    // Together with ContentSpawned() this answers true from the start, so a state that polls for
    // either one finds the work done at its first look.
    bool TowersLoaded() const override { return true; }
    void SpawnContent(Run::IRunStateRoom*, int32_t, const std::shared_ptr<Saga::LevelDefinition>&, bool&) override {}
    bool ContentSpawned() const override { return true; }
    void EnablePhysics(Run::IRunStateRoom*) override {}
    void FlushResources() override { log->push_back("flush"); }
    void CleanupLevel() override { log->push_back("cleanup level"); }
    void SetRunProgress(std::shared_ptr<Run::RunProgress>) override {}
};

// Returns the same loader each time, so delays and failures set by a test hold for every level
// load. The counter shows how many loaders a state asked for.
struct FakeLoaderFactory final : Run::IRandomizedLevelLoaderFactory {
    std::shared_ptr<FakeLoader> loader;
    int32_t created = 0;
    std::shared_ptr<Run::IRandomizedLevelLoader> Create(std::shared_ptr<Run::StartRunInfo>,
                                                        const Run::RunConfiguration&,
                                                        std::shared_ptr<Run::IStaticBatchingTrigger>) override {
        ++created;
        return loader;
    }
};

struct FakePool final : Run::ILevelObjectPool {
    int32_t loads = 0;
    // Used when completeAtOnce is false: the task then stays pending until the test completes this
    // source, which shows what the state does while it waits for the resources.
    Runtime::TaskCompletionSource<void> persistent;
    bool completeAtOnce = true;
    Runtime::Task<void> LoadPersistentResourcesTask() override {
        // Counted before the choice, so pending loads are included.
        ++loads;
        if (completeAtOnce) return Runtime::CompletedTask();
        return persistent.Task();
    }
    void Reset() override {}
    void UnparentFreeObjects() override {}
    void Clear() override {}
    bool PoolObject(const std::string&, Engine::GameObject*) override { return false; }
    void Remove(Run::Destructible*) override {}
};

struct FakeHud final : Run::IRunHud {
    Log* log;
    // Starts visible and is cleared by HidePauseButton(); a test can also set it to try a state
    // with the button hidden.
    bool pauseButton = true;
    Engine::GameObject* HudObject() const override { return nullptr; }
    void SetHudScoringState(Run::RunType) override {}
    Run::Hand* GetHand() override { return nullptr; }
    bool IsPauseButtonActive() const override { return pauseButton; }
    void HidePauseButton() override {
        pauseButton = false;
        log->push_back("pause button hidden");
    }
    void TearDown() override { log->push_back("hud torn down"); }
    // Takes its arguments by value, since the coroutine lives over several frames and must own the
    // cards and the callback.
    Engine::Routine PlayExtraCards(std::vector<std::shared_ptr<Cards::Card>> cards,
                                   std::function<void(std::shared_ptr<Cards::Card>)> onCardFinished) override {
        for (auto& card : cards) {
            // One frame passes before each card, so two cards finish on two separate frames. An
            // empty list ends at once, without a callback.
            co_yield nullptr;
            log->push_back("extra card played");
            onCardFinished(card);
        }
    }
};

struct FakePause final : Run::IPauseMenuScreen {
    Log* log;
    void Hide() override { log->push_back("pause hidden"); }
};

// Keeps the context it was shown with, so a test can reach what the state passed to the screen.
struct FakeCompleted final : Run::IRunCompletedScreen {
    Log* log;
    InitContext context;
    void BackAfterTween() override { log->push_back("completed closed"); }
    void HideBackToMapButton() override { log->push_back("back-to-map hidden"); }
};

struct FakeFailed final : Run::IRunFailedScreen {
    Log* log;
    InitContext context;
    void BackAfterTween() override { log->push_back("failed closed"); }
    void SetFTUEState(bool) override {}
};

// Creates each screen when the state asks for it and keeps a pointer, so a test can inspect it
// later. Before that the pointers are null, and a test should check the log or the pointer first.
struct FakeRunScreens final : Run::IRunScreens {
    Log* log;
    bool input = true;
    bool popupStackEmpty = true;
    // Collects every value in call order, so a test can see a timeout being changed and later put
    // back.
    std::vector<int32_t> sleepTimeouts;
    std::shared_ptr<FakeHud> hud;
    // All pause menus are kept, so a test can count them; the HUD and the result screens keep only
    // the latest one.
    std::vector<std::shared_ptr<FakePause>> pauses;
    std::shared_ptr<FakeCompleted> completed;
    std::shared_ptr<FakeFailed> failed;
    std::function<void()> errorClose;

    void SetUserInteraction(bool enabled) override { input = enabled; }
    std::shared_ptr<Run::IRunHud> CreateHud() override {
        hud = std::make_shared<FakeHud>();
        // The log has to be set before the object is returned, because the state may call it
        // straight away.
        hud->log = log;
        log->push_back("hud created");
        return hud;
    }
    bool IsFullscreenPopupStackEmpty() const override { return popupStackEmpty; }
    size_t rewardsToLose = 0;
    std::shared_ptr<Run::IPauseMenuScreen> ShowPauseMenu(Run::IPauseMenuScreen::InitContext context) override {
        // Only the number of rewards is kept from the context; the value is that of the latest
        // pause menu.
        rewardsToLose = context.RewardsToLose.size();
        auto pause = std::make_shared<FakePause>();
        pause->log = log;
        pauses.push_back(pause);
        log->push_back("pause shown");
        return pause;
    }
    std::shared_ptr<Run::IRunCompletedScreen> ShowRunCompleted(Run::IRunCompletedScreen::InitContext context) override {
        completed = std::make_shared<FakeCompleted>();
        completed->log = log;
        completed->context = context;
        log->push_back("completed shown");
        return completed;
    }
    std::shared_ptr<Run::IRunFailedScreen> ShowRunFailed(Run::IRunFailedScreen::InitContext context) override {
        failed = std::make_shared<FakeFailed>();
        failed->log = log;
        failed->context = context;
        log->push_back("failed shown");
        return failed;
    }
    void ShowErrorPopup(std::function<void()> onClose) override {
        log->push_back("error popup");
        // The popup stays open: the callback is stored and not called, so a test closes the popup
        // by calling errorClose.
        errorClose = std::move(onClose);
    }
    std::vector<Run::PlayerInfoState> playerInfoStates;
    void SetPlayerInfoState(Run::PlayerInfoState state) override { playerInfoStates.push_back(state); }
    void SetSleepTimeout(int32_t timeout) override { sleepTimeouts.push_back(timeout); }
    // Closes the pay-off popup at once, banner not tapped, unless a test holds it open.
    bool holdPayOff = false;
    std::function<void(bool)> payOffClosed;
    void ShowBrandedSpellPayOff(std::function<void(bool)> onClosed) override {
        log->push_back("pay-off shown");
        // When held, the callback waits in payOffClosed for the test to call it with the answer it
        // wants. Otherwise it runs inside this call with false, so the state must cope with the
        // popup closing before the show call returns.
        if (holdPayOff) {
            payOffClosed = std::move(onClosed);
            return;
        }
        onClosed(false);
    }
};

// Gives the same amount whatever the arguments are. Using the free refill raises the counter but
// leaves freeDue as it is, so a test that wants only one free refill must clear the flag itself.
struct FakeRefills final : IRunRefills {
    int32_t amount = 1;
    bool freeDue = false;
    int32_t used = 0;
    int32_t OutOfBirdsCardAmount(int32_t, bool) override { return amount; }
    void UseFreeBirdRefill() override { ++used; }
    bool ShouldGetFreeCardRefill() override { return freeDue; }
};

// Notes the level ids for which a reminder was requested and shows nothing.
struct FakeDirector final : Director {
    std::vector<std::string> reminders;
    void TryToShowAbilityReminder(const std::string& levelId) override { reminders.push_back(levelId); }
};

// Frames, the event bus, the loading screen and every fake, wired into one services record; the
// run scene "Run" (and "EventRun", "FtueRun") announces the fake run when it loads.
class RunStateFixture : public ClientCommonsTests::FrameTest {
protected:
    // Connects the fakes to each other before a test body runs. The run component is the
    // exception: it reaches a state only when one of the scenes below loads.
    RunStateFixture() {
        ::ServiceLocator<IStateScreens>::SetService(loading);
        loading->finishAtOnce = true;
        runSystems->SetReady();
        services->RunSystems = runSystems;
        screens->log = &log;
        loader->log = &log;
        loader->rooms = &rooms;
        // Captures the fixture and reads the counter at the time of the call, so the loader sees
        // the current frame and not the one at construction.
        loader->frame = [this] { return frame; };
        factory->loader = loader;
        services->Screens = screens;
        services->LevelLoaders = factory;
        services->ObjectPool = pool;
        services->Refills = refills;
        services->GameDirector = director;
        for (const char* scene : {"Run", "EventRun", "FtueRun"}) {
            // Each load counts and announces the same run object, so a state that loads the scene
            // again gets the run with whatever state it had before.
            Engine::SceneManager::RegisterScene(scene, [this](Engine::Scene) {
                ++sceneLoads;
                bus->Send(ComponentLoadedEventArgs<Run::IRunStateRun>(run));
            });
        }
        // Requests are only recorded, not carried out by this handler. The full event goes to one
        // list for its details and the state's name to the log, where its order among the other
        // calls can be checked.
        bus->RegisterHandler<GameStateChangeEventArgs>([this](const GameStateChangeEventArgs& e) {
            requests.push_back(e);
            log.push_back("change to " + ToString(e.RequestedState()));
        });
        bus->RegisterHandler<RoomSnapshotEventArgs>([this](const RoomSnapshotEventArgs& e) {
            // The action is logged as its numeric value, so reordering that enum changes the
            // entries tests look for.
            log.push_back("snapshot " + std::to_string(static_cast<int>(e.EventAction)));
        });
        bus->RegisterHandler<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) { finished.push_back(e); });
    }
    // The locator is static and would outlast this fixture, so the service is cleared to keep the
    // next test from finding these screens.
    ~RunStateFixture() override { ::ServiceLocator<IStateScreens>::SetService(nullptr); }

    // A level of `roomCount` rooms.
    std::shared_ptr<RunStateInfo> MakeInfo(int32_t roomCount = 3, std::shared_ptr<Run::StartRunInfo> start = nullptr) {
        // A caller may pass its own start info to preset other fields, but its level definition
        // and chapter settings are replaced below.
        if (!start) start = std::make_shared<Run::StartRunInfo>();
        start->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        start->LevelDefinition->ID = "level-7";
        for (int32_t i = 0; i < roomCount; ++i) start->LevelDefinition->AddRoom();
        start->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
        start->ChapterSettings->ChapterName = "Chapter-3";
        // Keeps the fake run in step with the level: with the default of three rooms,
        // IsAtLastRoom() becomes true at index 2.
        run->rooms = roomCount;
        return std::make_shared<RunStateInfo>(start);
    }
    void Step(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) {
            // Raised before the frame runs, so work done during the first step is logged as frame
            // 1.
            ++frame;
            Frame(0.1);
        }
    }
    // Needs the complete entry; use Position() when only the beginning is known, for example when
    // the entry ends with a frame number.
    bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    // The position of the first entry that starts with `prefix`, or -1.
    int Position(const std::string& prefix) const {
        for (size_t i = 0; i < log.size(); ++i) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. When comparing two positions, check for -1 as well: an entry that was
            // never logged would otherwise count as earlier than all others.
            if (log[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }
    // Sends the event that a finished room would send, with null for both remaining arguments.
    void CompleteRoom() { bus->Send(GameRoomEventArgs(GameRoomEventType::RoomCompleted, nullptr, nullptr)); }

    // Declared before the fakes, so it is destroyed after them; they hold raw pointers to it.
    Log log;
    int32_t frame = 0;
    int32_t sceneLoads = 0;
    // Owns every room the loader makes. The run's current room and any pointers a state holds lead
    // into this list, so a test must not clear it while the state still runs.
    std::vector<std::unique_ptr<FakeStateRoom>> rooms;
    std::vector<GameStateChangeEventArgs> requests;
    std::vector<RunFinishedEventArgs> finished;
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<FakeScreens> loading = std::make_shared<FakeScreens>();
    std::shared_ptr<FakeRunScreens> screens = std::make_shared<FakeRunScreens>();
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    std::shared_ptr<FakeLoaderFactory> factory = std::make_shared<FakeLoaderFactory>();
    std::shared_ptr<FakePool> pool = std::make_shared<FakePool>();
    std::shared_ptr<FakeRefills> refills = std::make_shared<FakeRefills>();
    std::shared_ptr<FakeDirector> director = std::make_shared<FakeDirector>();
    // Built with the address of the log, so everything the run, its camera and its dealer note
    // goes into the same sequence as the loader's and the screens' entries.
    std::shared_ptr<FakeRunComponent> run = std::make_shared<FakeRunComponent>(&log);
    // The record handed to the state under test. A test can replace or clear single services in it
    // before creating the state.
    std::shared_ptr<RunStateServices> services = std::make_shared<RunStateServices>();
    std::shared_ptr<Run::RunSystemsStatus> runSystems = std::make_shared<Run::RunSystemsStatus>();
};

}  // namespace Brask::Tezra::GameStates::Testing
