// The chain of map points: which levels are unlocked and completed when the map is built, where
// pickup points go, what a tap on a pod does, the arrival sequence, and the return-to-player buttons.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/saga/config/ChapterUnlockedPopupConfiguration.h"
#include "player/sections/saga/config/FeaturePodLaunchConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/chapters/ChapterUnlockedPopup.h"
#include "saga/events/SagaMapEventServices.h"
#include "saga/map/ChapterPointLoader.h"
#include "saga/map/ChapterScreenEvents.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/GUIChapterScreen.h"
#include "saga/map/GUIChapterScreenNameLabel.h"
#include "game/tests/HudFakes.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/Label.h"
#include "saga/map/LevelUnlockCheat.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map/devtools/UnlockLevelsCheatReader.h"
#include "saga/map/tests/MapTestSupport.h"
#include "saga/ports/audio/LockedButtonEvents.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/saga/SagaMapEvents.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Saga {
namespace {

using Levels::LevelPickup;
using Levels::LevelPickupType;

// Holds preferences in memory in place of the real store. Strings and integers live in separate
// maps, so a key written with SetInt is not found by GetString, while HasKey and DeleteKey look at
// both maps.
class ChapterScreenPointTestsMemoryStore final : public ::IObjectStore {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, int32_t> ints;
    void SetString(const std::string& key, const std::string& data) override { texts[key] = data; }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        // The count check comes first because operator[] on a std::map inserts a missing key.
        // Without it, merely reading an unknown key would make HasKey return true afterwards.
        return texts.count(key) ? texts[key] : fallback;
    }
    int32_t GetInt(const std::string& key, int32_t fallback) override { return ints.count(key) ? ints[key] : fallback; }
    void SetInt(const std::string& key, int32_t value) override { ints[key] = value; }
    bool HasKey(const std::string& key) override { return texts.count(key) || ints.count(key); }
    void Persist() override {}
    void DeleteKey(const std::string& key) override {
        texts.erase(key);
        ints.erase(key);
    }
};

// Gives a level only its id and leaves the other traits at their defaults, since the chain tests
// tell levels apart by position and not by content.
std::shared_ptr<Level::LevelProxy> Proxy(std::string id) {
    MapTests::LevelTraits traits;
    traits.id = std::move(id);
    return MapTests::MakeProxy(traits);
}

// The co_return is never reached, but it makes the function a coroutine, so the exception goes to
// the promise of the returned task and is not thrown directly at the caller. The message is taken
// by value so that the coroutine owns its own copy.
Runtime::Task<void> Fail(std::string message) {
    throw Runtime::InvalidOperationException(message);
    co_return;
}

// Writes both kinds of call into one list as "name level/lastUnlocked", so a test can check their
// order as well as their arguments. With level 3 unlocked, an arrival at level 2 gives "initiate
// 2/3" and "move 2/3".
class RecordingMapEvents final : public ISagaMapEventController {
public:
    void StartRun(int32_t, int32_t) override {}
    void InitiatePlayerMovementToLevel(int32_t level, int32_t lastUnlocked) override {
        calls.push_back("initiate " + std::to_string(level) + "/" + std::to_string(lastUnlocked));
    }
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t level, int32_t lastUnlocked) override {
        calls.push_back("move " + std::to_string(level) + "/" + std::to_string(lastUnlocked));
        // The call is recorded before the failure is chosen, so a failing move still appears in
        // the list. An empty failWith means success.
        if (!failWith.empty()) return Fail(failWith);
        return Runtime::CompletedTask();
    }
    std::vector<std::string> calls;
    std::string failWith;
};

// One object stands in for both the treasure trove and the pig fight; the two overloads differ
// only by the extra integer. Levels count from 1, so the default of -1 restricts nothing. The
// message is written even when the answer is false, so only the return value tells whether a level
// is held back.
class Restriction final : public IPigsTreasureTroveController, public IPigFightController {
public:
    bool LevelRestrictedByEvent(int32_t level, std::string& message) override {
        message = "trove";
        return level == troveLevel;
    }
    bool LevelRestrictedByEvent(int32_t level, int32_t, std::string& message) override {
        message = "fight";
        return level == fightLevel;
    }
    bool TryGetOverridenLevelNumbers(int32_t, std::vector<int32_t>&) override { return false; }
    int32_t troveLevel = -1;
    int32_t fightLevel = -1;
};

// Creates presenters that report back to this factory. Showing a popup finishes at once and adds
// "chapter:name" to the list; closing happens when a test completes the shared source.
class RecordingPopups final : public IChapterUnlockedPopupFactory {
public:
    class Presenter final : public IChapterUnlockedPopupPresenter {
    public:
        explicit Presenter(RecordingPopups& owner) : m_owner(owner) {}
        Runtime::Task<void> ShowAsync(ChapterUnlockedPopupData data, std::string name) override {
            m_owner.shown.push_back(std::to_string(data.Chapter) + ":" + name);
            return Runtime::CompletedTask();
        }
        // Every presenter waits on the same source. Once a test has set its result, a later wait
        // on it finds it already completed, so a test can hold back only the popups shown before
        // that.
        Runtime::Task<void> WaitUntilClosedAsync() override { return m_owner.closed.Task(); }

    private:
        // A plain reference, so the factory has to outlive its presenters. The fixture keeps it
        // alive through its own shared pointer.
        RecordingPopups& m_owner;
    };
    std::shared_ptr<IChapterUnlockedPopupPresenter> Create() override { return std::make_shared<Presenter>(*this); }
    std::vector<std::string> shown;
    Runtime::TaskCompletionSource<void> closed;
};

class ChapterScreenPointTest : public EngineTests::EngineTest {
protected:
    ChapterScreenPointTest() {
        // The map keeps state outside any single object. It is reset here and again in the
        // destructor, so that no test starts from what another one left.
        ResetSagaMapSharedState();
        // Member initialisers run before the constructor body, so the store and the other shared
        // objects declared further down already exist here.
        FeaturePodLaunchService::SetPreferenceStoreForTesting(store);
        LevelUnlockCheat::SetReader(&DevTools::ReadUnlockLevelsCheat);
        // A level above this count stays locked whatever the progress says. At 260 the limit is
        // far beyond the short chains built here, so only tests that lower it are affected.
        progress->TotalLevelCountDuringLastSession = 260;
        progress->SetLastLevelUnlocked(1);
        progress->LastChapterUnlockShown = 1;
        chapter->ChapterNumber = 2;
        chapter->ChapterName = "Chapter2Name";
        // Only chapter 2 has a popup entry. Tests that need a chapter without one clear this list.
        popupConfiguration->Chapters = {ChapterUnlockedPopupData{2, {}}};
        featurePodConfiguration->value.Enabled = true;

        map = MakeWith<WorldMap>("WorldMap");
        loader = map->GameObject()->AddComponent<ChapterPointLoader>();
        loader->m_chapterScreenPickupPointTemplate = MapTests::MakePickupPointTemplate();
        map->SetChapterPointLoader(loader);
        map->SetCameraController(camera);
        avatars = MakeWith<WorldMapPlayerAvatarController>("Avatars");
        map->SetPlayerAvatarController(avatars);

        WorldMapServices services;
        services.Progress = progress;
        services.Events = events;
        // The switch for feature pods is on but the launcher table is empty: the tests look at
        // whether a pod locks a level, not at launching it.
        services.FeaturePods =
            std::make_shared<FeaturePodLaunchService>(featurePodConfiguration, FeaturePodLaunchService::Launchers{});
        services.SagaMapEvents = mapEvents;
        services.TreasureTrove = restriction;
        services.PigFight = restriction;
        services.ChapterUnlockedPopups = popups;
        services.ChapterPopups = popupConfiguration;
        services.Costumes = costumes;
        services.Advisor = [] { return nullptr; };
        map->SetServices(services);

        events->RegisterHandler<AvatarMoveEventArgs>(std::function<void(const AvatarMoveEventArgs&)>(
            [this](const AvatarMoveEventArgs& e) { avatarMoves.push_back(e.NewTotalLevelNumber); }));
        events->RegisterHandler<Audio::LockedButtonPressedEventArgs>(
            std::function<void(const Audio::LockedButtonPressedEventArgs&)>(
                [this](const Audio::LockedButtonPressedEventArgs& e) {
                    // The enum is stored as its number, so tests compare the recorded presses with
                    // plain integers.
                    lockedPresses.push_back(static_cast<int32_t>(e.Type));
                }));
    }

    // The cheat preference, the cheat reader and the preference store are static and outlive the
    // fixture. They are cleared here so that a switch turned on in one test does not unlock levels
    // in the next.
    ~ChapterScreenPointTest() override {
        Engine::PlayerPrefs::DeleteKey(DevTools::UnlockLevelsCheatKey);
        LevelUnlockCheat::SetReader(nullptr);
        FeaturePodLaunchService::SetPreferenceStoreForTesting(nullptr);
        ResetSagaMapSharedState();
    }

    // `count` level points 10 units apart; `pickups[i]` lies before point i.
    std::vector<ChapterScreenLevelPoint*> Chain(int32_t count, std::map<int32_t, LevelPickup> pickups = {}) {
        std::vector<ChapterScreenLevelPoint*> points;
        ChapterScreenLevelPoint* previous = nullptr;
        for (int32_t i = 0; i < count; ++i) {
            auto* point = MakeWith<ChapterScreenLevelPoint>("ChapterRun_" + std::to_string(i + 1));
            point->Transform()->SetParent(map->Transform(), false);
            // Point i sits at x = 10 * i, so levels 1 and 2 are at 0 and 10 and the halfway
            // position between them is 5. The position is set before Initialize because pickup
            // placement depends on it.
            point->Transform()->SetLocalPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            std::optional<LevelPickup> pickup;
            // The key is the zero-based index, not the level number: an entry for 2 puts the
            // pickup in front of level 3.
            if (auto found = pickups.find(i); found != pickups.end()) pickup = found->second;
            point->Initialize(map, i, Proxy("Level" + std::to_string(i + 1)), chapter, previous, nullptr, pickup,
                              nullptr);
            // The backward link is passed to Initialize, but the forward link can only be set once
            // the following point exists. The last point in the chain is left without a next
            // point.
            if (previous != nullptr) previous->SetNextPoint(point);
            points.push_back(point);
            previous = point;
        }
        return points;
    }

    // The two flags are easy to swap: the first asks for the jump animation, the second for the
    // pre-level popup on arrival.
    static MovePlayerContext Context(ChapterScreenPoint* point, bool jump, bool popup) {
        return MovePlayerContext{Engine::Ref<ChapterScreenPoint>(point), jump, popup};
    }

    // Advances the loop in whole frames until at least the given time has passed, so it may run
    // over by part of a frame. The small tolerance stops rounding in the running sum from adding
    // an extra frame.
    void Wait(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }

    std::shared_ptr<ChapterScreenPointTestsMemoryStore> store = std::make_shared<ChapterScreenPointTestsMemoryStore>();
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<ChapterDefinition> chapter = std::make_shared<ChapterDefinition>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RecordingMapEvents> mapEvents = std::make_shared<RecordingMapEvents>();
    std::shared_ptr<Restriction> restriction = std::make_shared<Restriction>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<ChapterUnlockedPopupConfiguration> popupConfiguration =
        std::make_shared<ChapterUnlockedPopupConfiguration>();
    std::shared_ptr<Flock::CostumeConfiguration> costumes = std::make_shared<Flock::CostumeConfiguration>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<FeaturePodLaunchConfiguration>>
        featurePodConfiguration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<FeaturePodLaunchConfiguration>>();
    std::shared_ptr<MapTests::RecordingCamera> camera = std::make_shared<MapTests::RecordingCamera>();
    WorldMap* map = nullptr;
    ChapterPointLoader* loader = nullptr;
    WorldMapPlayerAvatarController* avatars = nullptr;
    std::vector<int32_t> avatarMoves;
    std::vector<int32_t> lockedPresses;
};

// The last unlocked level is the one still to be played: with 10 unlocked, levels 1 to 9 are
// completed, level 10 is open but not completed, and 11 and 12 are locked.
TEST_F(ChapterScreenPointTest, ProgressDecidesWhichPointsAreUnlockedAndCompleted) {
    progress->SetLastLevelUnlocked(10);
    auto points = Chain(12);
    EXPECT_EQ(points[0]->TotalLevelNumber(), 1);
    EXPECT_EQ(points[11]->TotalLevelNumber(), 12);
    EXPECT_EQ(points[11]->LevelNumber(), 12);
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(points[i]->Unlocked() && points[i]->Completed()) << "level " << i + 1;
    }
    EXPECT_TRUE(points[9]->Unlocked());
    EXPECT_FALSE(points[9]->Completed());
    EXPECT_FALSE(points[10]->Unlocked());
    EXPECT_FALSE(points[11]->Unlocked());
}

TEST_F(ChapterScreenPointTest, TheFirstLevelIsUnlockedForANewPlayer) {
    progress->SetLastLevelUnlocked(1);
    // With no level counted as released, level 1 must still open, or a new player could not start.
    // The exception covers level 1 alone, as level 2 stays locked.
    progress->TotalLevelCountDuringLastSession = 0;
    auto points = Chain(2);
    EXPECT_TRUE(points[0]->Unlocked());
    EXPECT_FALSE(points[0]->Completed());
    EXPECT_FALSE(points[1]->Unlocked());
}

// Progress and release both have to allow a level. Here progress reaches level 4 but only 3 levels
// are released, so the fourth point is locked until the switch overrides both limits.
TEST_F(ChapterScreenPointTest, AnUnreleasedLevelStaysLockedUnlessTheDeveloperSwitchIsOn) {
    progress->SetLastLevelUnlocked(4);
    progress->TotalLevelCountDuringLastSession = 3;
    EXPECT_FALSE(Chain(4)[3]->Unlocked()) << "level 4 is not released";

    Engine::PlayerPrefs::SetInt(DevTools::UnlockLevelsCheatKey, 1);
    EXPECT_TRUE(Chain(4)[3]->Unlocked());
    // Progress drops back to level 1 to show that the switch affects unlocking only. Level 6
    // opens, yet completion still follows progress, so it is not marked as completed.
    progress->SetLastLevelUnlocked(1);
    auto all = Chain(6);
    EXPECT_TRUE(all[5]->Unlocked()) << "the switch opens every level";
    EXPECT_FALSE(all[5]->Completed());
}

TEST_F(ChapterScreenPointTest, ShippedBuildIgnoresTheDeveloperSwitch) {
    LevelUnlockCheat::SetReader(nullptr);
    // The services are copied, changed and set again, so the other entries stay as the fixture
    // made them. Both the static reader and the service entry are cleared, which leaves the
    // preference set below with nothing to read it.
    WorldMapServices services = map->Services();
    services.UnlockLevelsCheat = nullptr;
    map->SetServices(services);
    Engine::PlayerPrefs::SetInt(DevTools::UnlockLevelsCheatKey, 1);
    EXPECT_FALSE(Chain(3)[2]->Unlocked());
}

// Progress already allows level 3, so the pod in front of it is the only thing that can lock it.
// Each check builds a new chain, because the lock is worked out when the points are initialised.
TEST_F(ChapterScreenPointTest, ALaunchableFeaturePodLocksTheNextLevelUntilPlayedOnce) {
    progress->SetLastLevelUnlocked(3);
    const LevelPickup tower{LevelPickupType::FeatureUnlock, "RezidEdUrereru", 1};
    EXPECT_FALSE(Chain(3, {{2, tower}})[2]->Unlocked());
    EXPECT_EQ(Chain(3, {{2, tower}})[2]->Pickup(), nullptr) << "a feature unlock gets no pickup point";

    FeaturePodLaunchService::SetPlayedOnceForFeature(FeatureUnlock::FeatureUnlock::RezidEdUrereru);
    EXPECT_TRUE(Chain(3, {{2, tower}})[2]->Unlocked());

    featurePodConfiguration->value.Enabled = false;
    // A new store drops the played-once mark made above. With the old one level 3 would be open
    // anyway, and the check would say nothing about the configuration switch.
    FeaturePodLaunchService::SetPreferenceStoreForTesting(std::make_shared<ChapterScreenPointTestsMemoryStore>());
    EXPECT_TRUE(Chain(3, {{2, tower}})[2]->Unlocked()) << "no feature pods while the switch is off";
}

TEST_F(ChapterScreenPointTest, AFeaturePickupThatNamesNoFeatureIsNoFeaturePod) {
    progress->SetLastLevelUnlocked(3);
    // Has to be in place before the chain is built, since the error is logged during that step.
    // The unknown name then counts as no pod, and level 3 opens by progress alone.
    TestSupport::ExpectLoggedErrors expected("names no feature");
    EXPECT_TRUE(Chain(3, {{2, LevelPickup{LevelPickupType::FeatureUnlock, "NoSuchFeature", 1}}})[2]->Unlocked());
}

TEST_F(ChapterScreenPointTest, PickupPointsGoBetweenTheTwoLevelsByType) {
    struct Case {
        LevelPickupType type;
        bool costumesOnMap;
        bool expectPoint;
    };
    // Cards get a point even with costumes switched off, while feature unlocks and guest bird keys
    // get none even with them switched on. Costumes are the one type here that follows the switch,
    // so they appear with both values.
    for (const Case& c : {Case{LevelPickupType::Card, false, true}, Case{LevelPickupType::FeatureUnlock, true, false},
                          Case{LevelPickupType::GuestBirdKey, true, false},
                          Case{LevelPickupType::Costume, false, false}, Case{LevelPickupType::Costume, true, true}}) {
        // Set before the chain is built, because the points create their pickups while they are
        // being initialised.
        costumes->SagaCostumePickupEnabled = c.costumesOnMap;
        auto points = Chain(2, {{1, LevelPickup{c.type, "", 1}}});
        ChapterScreenPickupPoint* pickup = points[1]->Pickup();
        // A mismatch ends the test here, so the checks below run only on a pickup that exists; the
        // cases that expect none move on to the next entry.
        ASSERT_EQ(pickup != nullptr, c.expectPoint) << static_cast<int>(c.type);
        if (pickup == nullptr) continue;
        EXPECT_EQ(pickup->Transform()->Parent(), points[0]->Transform());
        EXPECT_FLOAT_EQ(pickup->Transform()->Position().x, 5.0f) << "halfway between x 0 and x 10";
        EXPECT_EQ(pickup->TotalLevelNumber(), 1) << "the pickup belongs to the earlier level";
        EXPECT_EQ(pickup->NextPoint(), points[1]);
    }
}

// The marker at (3, 7) on the earlier point wins over the halfway position, which would be (5, 0).
// It has to be assigned before the second point is initialised, because that call creates and
// places the pickup.
TEST_F(ChapterScreenPointTest, APickupPositionOnThePreviousPointPlacesThePickupThere) {
    auto* first = MakeWith<ChapterScreenLevelPoint>("First");
    first->Transform()->SetParent(map->Transform(), false);
    Engine::Transform* place = Make("_PickupPos")->Transform();
    place->SetParent(first->Transform(), false);
    place->SetLocalPosition({3.0f, 7.0f, 0.0f});
    first->m_pickupPoint = place;
    first->Initialize(map, 0, Proxy("Level1"), chapter, nullptr, nullptr, std::nullopt, nullptr);
    auto* second = MakeWith<ChapterScreenLevelPoint>("Second");
    second->Transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    second->Initialize(map, 1, Proxy("Level2"), chapter, first, nullptr, LevelPickup{LevelPickupType::Card, "", 1},
                       nullptr);
    ASSERT_NE(second->Pickup(), nullptr);
    EXPECT_FLOAT_EQ(second->Pickup()->Transform()->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(second->Pickup()->Transform()->Position().y, 7.0f);
}

TEST_F(ChapterScreenPointTest, TapsGoToTheLockedSoundTheEventAdviceOrTheHandlers) {
    progress->SetLastLevelUnlocked(3);
    auto points = Chain(4);
    std::vector<std::string> handled;
    // The handlers are static and hold references to locals of this test, so they must be removed
    // before the test returns. The reset at the end does this as well as checking a press without
    // handlers.
    ChapterScreenLevelPoint::MovePlayerToMe = [&](const MovePlayerContext& c) {
        handled.push_back(
            "walk " + std::to_string(static_cast<ChapterScreenLevelPoint*>(c.PointToMoveTo.Get())->TotalLevelNumber()) +
            (c.AnimatePlayerJump && c.ShowPreLevelPopup ? " jump+popup" : ""));
        // The returned operation is left unfinished. A press that reaches a handler can thus be
        // told from one that was stopped earlier, which gives back a finished operation.
        return std::make_shared<UI::AsyncOperation>();
    };
    ChapterScreenLevelPoint::OpenPreLevelPopup = [&](const MovePlayerContext& c) {
        handled.push_back(
            "open " + std::to_string(static_cast<ChapterScreenLevelPoint*>(c.PointToMoveTo.Get())->TotalLevelNumber()));
        return std::make_shared<UI::AsyncOperation>();
    };

    // Only 3 levels are unlocked, so pressing level 4 sends the locked-button event and reaches
    // neither handler.
    EXPECT_TRUE(points[3]->PointPressed(false)->HasFinished());
    EXPECT_EQ(lockedPresses, std::vector<int32_t>{1});

    // Level 2 is unlocked, and a press with true would normally open the pre-level popup. The
    // event restriction is checked first, so no entry for level 2 turns up in the handled list.
    restriction->fightLevel = 2;
    EXPECT_TRUE(points[1]->PointPressed(true)->HasFinished()) << "held back by the pig fight";

    // The argument tells whether the player already stands on the point: false asks for a walk
    // with jump and popup, true opens the popup directly.
    EXPECT_FALSE(points[2]->PointPressed(false)->HasFinished());
    EXPECT_FALSE(points[2]->PointPressed(true)->HasFinished());
    EXPECT_EQ(handled, (std::vector<std::string>{"walk 3 jump+popup", "open 3"}));

    ChapterScreenLevelPoint::ResetSharedState();
    EXPECT_TRUE(points[2]->PointPressed(true)->HasFinished()) << "no handler after a game load";
}

// Chapter 2 is still unseen here, so its popup would be due on an arrival with a jump. Without
// one, the player's level is stored and the avatar event sent, but the chapter is not marked as
// shown and its popup remains due.
TEST_F(ChapterScreenPointTest, ArrivalWithoutAJumpShowsNoPopupAndRunsNoMapEvent) {
    progress->SetLastLevelUnlocked(3);
    auto points = Chain(3);
    points[2]->PlayerMovingTowardsPoint(false);
    auto operation = points[2]->PlayerEntersPoint(Context(points[2], false, false));
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(points[2]->PlayerIsOnPoint());
    EXPECT_EQ(progress->LevelPlayerIsAt(), 3);
    EXPECT_EQ(avatarMoves, std::vector<int32_t>{3});
    EXPECT_TRUE(popups->shown.empty());
    EXPECT_TRUE(mapEvents->calls.empty());
    EXPECT_EQ(progress->LastChapterUnlockShown, 1);
}

TEST_F(ChapterScreenPointTest, TheChapterPopupShowsOncePerChapterAndTheArrivalWaitsForIt) {
    progress->SetLastLevelUnlocked(3);
    auto points = Chain(3);
    points[1]->PlayerMovingTowardsPoint(true);
    auto first = points[1]->PlayerEntersPoint(Context(points[1], true, false));
    EXPECT_EQ(popups->shown, std::vector<std::string>{"2:Chapter2Name"});
    // The chapter is marked as shown while the popup is still open, not when it closes.
    EXPECT_EQ(progress->LastChapterUnlockShown, 2);
    EXPECT_FALSE(first->HasFinished()) << "waits until the popup is closed";
    EXPECT_TRUE(mapEvents->calls == std::vector<std::string>{"initiate 2/3"});

    // Completing the source continues the arrival straight away, with no loop step in between.
    // Only then does the map event's move run, so it never overlaps the popup.
    popups->closed.SetResult();
    EXPECT_TRUE(first->HasFinished());
    EXPECT_EQ(mapEvents->calls, (std::vector<std::string>{"initiate 2/3", "move 2/3"}));

    EXPECT_TRUE(points[2]->PlayerEntersPoint(Context(points[2], true, false))->HasFinished());
    EXPECT_EQ(popups->shown.size(), 1u) << "a second arrival in the chapter shows nothing";
}

// Chapter 2 is marked as shown although there was nothing to display, and the arrival finishes
// without waiting for a popup to close.
TEST_F(ChapterScreenPointTest, AChapterWithoutAPopupEntryIsStillMarkedShown) {
    popupConfiguration->Chapters.clear();
    auto points = Chain(1);
    EXPECT_TRUE(points[0]->PlayerEntersPoint(Context(points[0], true, false))->HasFinished());
    EXPECT_TRUE(popups->shown.empty());
    EXPECT_EQ(progress->LastChapterUnlockShown, 2);
}

TEST_F(ChapterScreenPointTest, ArrivalOpensThePreLevelPopupAndWaitsForIt) {
    auto points = Chain(1);
    auto opened = std::make_shared<UI::AsyncOperation>();
    int openings = 0;
    ChapterScreenLevelPoint::OpenPreLevelPopup = [&](const MovePlayerContext&) {
        ++openings;
        return opened;
    };
    // With the jump flag off and the popup flag on, the pre-level popup still opens, so the two
    // flags work independently.
    auto operation = points[0]->PlayerEntersPoint(Context(points[0], false, true));
    EXPECT_EQ(openings, 1);
    // Several frames pass to show that the arrival is really held by the popup's operation. After
    // that operation is finished, the loop gets a little more time to carry the arrival to its
    // end.
    Wait(0.2);
    EXPECT_FALSE(operation->HasFinished());
    opened->MarkAsFinished();
    Wait(0.04);
    EXPECT_TRUE(operation->HasFinished());
}

TEST_F(ChapterScreenPointTest, AFailingArrivalStepStillFinishesTheOperation) {
    auto points = Chain(1);
    // Marks chapter 2 as already seen. Otherwise the arrival would stop at the chapter popup,
    // which nothing closes in this test, and never reach the failing map event.
    progress->LastChapterUnlockShown = 2;
    mapEvents->failWith = "map event broke";
    TestSupport::ExpectLoggedErrors expected("map event broke");
    auto operation = points[0]->PlayerEntersPoint(Context(points[0], true, false));
    // A failed step is logged and the operation still finishes; a caller that waits for it would
    // otherwise be stuck for good.
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(avatarMoves, std::vector<int32_t>{1}) << "the steps before the failure ran";
}

// Level 2 is the last unlocked level and so not yet completed. Its point is at x = 10 and the
// avatar stops 4.2 to the left, at 5.8 and the same height; once the point is completed, the
// avatar goes to 10 again.
TEST_F(ChapterScreenPointTest, TheAvatarStopsBesideALevelCharacter) {
    progress->SetLastLevelUnlocked(2);
    auto points = Chain(2);
    points[1]->SetSpawnedCharacter();
    const Engine::Vector3 beside = points[1]->GetPlayerEnterPosition();
    EXPECT_FLOAT_EQ(beside.x, 10.0f - 4.2f);
    EXPECT_FLOAT_EQ(beside.y, 0.0f);
    points[1]->SetCompleted();
    EXPECT_FLOAT_EQ(points[1]->GetPlayerEnterPosition().x, 10.0f) << "a completed point has no character to avoid";
}

// Adds the two return buttons to the map fixture. The avatar is put at x = 40, away from the level
// points at 0 and 10, so a camera move to 40 can only have come from the avatar's position.
class ReturnToPlayerButtonsTest : public ChapterScreenPointTest {
protected:
    ReturnToPlayerButtonsTest() {
        buttons = MakeWith<GUIReturnToPlayerButtons>("ReturnButtons");
        left = MakeWith<GuiChapterScreenReturnToPlayerButton>("Left");
        right = MakeWith<GuiChapterScreenReturnToPlayerButton>("Right");
        buttons->m_leftReturnToPlayerButton = left;
        buttons->m_rightReturnToPlayerButton = right;
        auto points = Chain(2);
        avatars->Init(nullptr, map, nullptr);
        avatars->PlayerAvatar()->Transform()->SetPosition({40.0f, 1.0f, 0.0f});
        events->RegisterHandler<ReturnToPlayerEventArgs>(
            std::function<void(const ReturnToPlayerEventArgs&)>([this](const ReturnToPlayerEventArgs&) { ++returns; }));
        buttons->Initialize(nullptr, map);
    }
    std::pair<bool, bool> Shown() const { return {left->IsVisible(), right->IsVisible()}; }

    GUIReturnToPlayerButtons* buttons = nullptr;
    GuiChapterScreenReturnToPlayerButton* left = nullptr;
    GuiChapterScreenReturnToPlayerButton* right = nullptr;
    int returns = 0;
};

// A positive offset shows the right button, while zero and negative offsets show the left one. An
// avatar that is on screen hides both, whatever the offset.
TEST_F(ReturnToPlayerButtonsTest, TheButtonTowardsTheAvatarShowsWhileItIsOffScreen) {
    struct Case {
        bool onScreen;
        float offset;
        std::pair<bool, bool> shown;
    };
    for (const Case& c : {Case{false, 5.0f, {false, true}}, Case{false, 0.0f, {true, false}},
                          Case{false, -3.0f, {true, false}}, Case{true, 5.0f, {false, false}}}) {
        buttons->SetOnScreenState(c.onScreen, c.offset);
        EXPECT_EQ(Shown(), c.shown) << c.onScreen << " " << c.offset;
    }
    buttons->SetOnScreenState(false, 5.0f);
    buttons->SetIsReturningToPlayer(true);
    EXPECT_EQ(Shown(), std::make_pair(false, false));
    // A new off-screen state arrives while the return is still running. It must not bring back a
    // button that the return has hidden.
    buttons->SetOnScreenState(false, -5.0f);
    EXPECT_EQ(Shown(), std::make_pair(false, false)) << "nothing shows while returning from the boss ship";
}

TEST_F(ReturnToPlayerButtonsTest, APressCentresTheCameraAndKeepsTheButtonHiddenForAWhile) {
    buttons->SetOnScreenState(false, 5.0f);
    ASSERT_TRUE(right->IsVisible());
    EXPECT_TRUE(right->ButtonPressed()->HasFinished());
    ASSERT_EQ(camera->moves.size(), 1u);
    EXPECT_FLOAT_EQ(camera->moves[0].first.x, 40.0f);
    EXPECT_FLOAT_EQ(camera->moves[0].second, 0.5f);
    EXPECT_EQ(returns, 1);

    // The waits fall on either side of the 0.75 s limit: 0.7 s is too early and 0.8 s in total is
    // enough. The off-screen state is sent again after each wait, since that call is what decides
    // whether the button shows.
    Wait(0.7);
    buttons->SetOnScreenState(false, 5.0f);
    EXPECT_FALSE(right->IsVisible()) << "barred for 0.75 s";
    Wait(0.1);
    buttons->SetOnScreenState(false, 5.0f);
    EXPECT_TRUE(right->IsVisible());
}

// The first press comes while both buttons are hidden and must not move the camera. After the left
// button appears, the same input acts like a tap: one camera move, and the button hides.
TEST_F(ReturnToPlayerButtonsTest, GamepadYPressesOnlyAVisibleButton) {
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputPressYUp));
    EXPECT_TRUE(camera->moves.empty());
    buttons->SetOnScreenState(false, -5.0f);
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputPressYUp));
    EXPECT_EQ(camera->moves.size(), 1u);
    EXPECT_FALSE(left->IsVisible());
}

TEST_F(ReturnToPlayerButtonsTest, AShownButtonDrawsTheAvatarBirdAndFillsAnEmptyIdentifierWithTheFallback) {
    right->m_playerParent = Make("AvatarParent")->Transform();
    right->m_fallBackAvatarIdentifier = "DarEzid";
    // An empty identifier makes the button use its fallback, and showing the button also writes
    // that value into the player's progress, so it is more than a display default.
    progress->AvatarIdentifier.clear();
    buttons->SetOnScreenState(false, 5.0f);
    EXPECT_EQ(progress->AvatarIdentifier, "DarEzid");

    progress->AvatarIdentifier = "RadirEvar";
    left->m_playerParent = Make("LeftParent")->Transform();
    // The left button has a fallback too, which shows that the stored identifier is kept because
    // it is not empty and not because no fallback was available.
    left->m_fallBackAvatarIdentifier = "DarEzid";
    buttons->SetOnScreenState(false, -5.0f);
    EXPECT_EQ(progress->AvatarIdentifier, "RadirEvar") << "a chosen avatar stays";
}

// The loading screen's chapter name: the localised name and setting, the arena state, or hidden.
using ChapterNameLabelTest = EngineTests::EngineTest;

TEST_F(ChapterNameLabelTest, ShowsTheChapterItsSettingOrTheArena) {
    // This localisation gives back the key itself, so the expected texts below are keys. The
    // setting's key is "Setting-" followed by the setting's name.
    auto localization = std::make_shared<Run::Testing::KeyLocalization>();
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
    auto* label = MakeWith<GUIChapterScreenNameLabel>("ChapterName");
    label->m_chapterNameLabel = MakeWith<Engine::Widgets::Label>("Name");
    label->m_chapterNumberLabel = MakeWith<Engine::Widgets::Label>("Setting");
    label->m_arenaState = Make("Arena");
    label->m_normalState = Make("Normal");
    auto chapter = std::make_shared<ChapterDefinition>(Level::Setting::Volcano);
    chapter->ChapterName = "Chapter-Name-5";

    label->Init(chapter, false);
    EXPECT_TRUE(label->GameObject()->ActiveSelf());
    EXPECT_EQ(label->m_chapterNameLabel->Text(), "Chapter-Name-5");
    EXPECT_EQ(label->m_chapterNumberLabel->Text(), "Setting-Volcano");
    EXPECT_TRUE(label->m_normalState->ActiveSelf());
    EXPECT_FALSE(label->m_arenaState->ActiveSelf());

    // The same label is initialised again, so Init has to switch the state it does not need off as
    // well as turning the other on.
    label->Init(chapter, true);
    EXPECT_TRUE(label->m_arenaState->ActiveSelf());
    EXPECT_FALSE(label->m_normalState->ActiveSelf());

    // An empty name hides the label's whole object and not just its text. A null chapter, as in
    // the last call, is accepted and leaves it hidden too.
    chapter->ChapterName.clear();
    label->Init(chapter, false);
    EXPECT_FALSE(label->GameObject()->ActiveSelf()) << "a chapter without a name hides the label";
    label->Init(nullptr, false);
    EXPECT_FALSE(label->GameObject()->ActiveSelf());
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
