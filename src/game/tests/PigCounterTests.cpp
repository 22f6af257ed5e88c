// The HUD's pig counter: model, presenter and view over the run's events.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/CharacterProps.h"
#include "game/run/Destructible.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/hud/PigCounter.h"
#include "game/tests/FakeRoom.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::Run {
namespace {

// Stands in for a room whose pig list the test fills by hand. The pointers are borrowed: the pigs
// belong to the scene, and destroying the room leaves them alone.
class PigCounterTestsPigRoom final : public Testing::FakeRoom {
public:
    const std::vector<Pig*>& Pigs() const override { return pigs; }
    std::vector<Pig*> pigs;
};

// Tests act on the counter only through bus events and stepped time, then read the label, scales
// and checkmark from the view. The scene objects are wired here by hand in place of a prefab.
class PigCounterTests : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* root = Engine::GameObject::Create("PigCounter");
        view = root->AddComponent<PigCounterView>();
        view->m_pigsCounter = Engine::GameObject::Create("label")->AddComponent<Engine::Widgets::Label>();
        view->m_pigsCheckmark = Engine::GameObject::Create("checkmark");
        // Hidden at the start, so that an active checkmark later can only come from the counter's
        // own work.
        view->m_pigsCheckmark->SetActive(false);
        view->m_pigScoreContainer = Engine::GameObject::Create("container");
        view->m_anchor = Engine::GameObject::Create("anchor")->AddComponent<UI::AnimatedAnchor>();
        view->m_effect = Engine::GameObject::Create("puff")->AddComponent<Engine::ParticleSystem>();
        // The flag is cleared after the component was added, so the explicit stop and clear covers
        // a start that has already happened. IsPlaying then reports only a puff the view itself
        // started.
        view->m_effect->SetPlayOnAwake(false);
        view->m_effect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        // The predicate looks the pig up at each call, so golden pigs that BuildRoom adds after
        // this line are recognised too.
        counter = std::make_shared<PigCounter>(bus, [this](const Pig* pig) { return !golden.contains(pig); });
        // The fixture keeps its own reference to the counter beside the presenter's. That lets a
        // test question the counter after the view is gone.
        view->Initialize(std::make_shared<PigCounterPresenter>(counter), RunType::Normal);
    }

    // Every pig here is a Grubling, golden ones included. What makes one golden in this fixture is
    // its entry in the golden set, not its class.
    Pig* MakePig() { return Engine::GameObject::Create("pig")->AddComponent<Grubling>(); }
    // Minions come first in the list and golden pigs after them, so BuildRoom(room, 4, 1) puts the
    // golden pig at index 4 and sends a construction event with 5 pigs in total and 4 to count.
    void BuildRoom(PigCounterTestsPigRoom& room, int minions, int goldens) {
        for (int i = 0; i < minions; ++i) room.pigs.push_back(MakePig());
        for (int i = 0; i < goldens; ++i) {
            room.pigs.push_back(MakePig());
            golden.insert(room.pigs.back());
        }
        // A room is built before it activates.
        bus->Send(Level::ConstructionCompletedEventArgs{minions + goldens, minions});
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    }
    // Only announces the death; the pig object stays alive, so its pointer can still be compared
    // afterwards. Null is a valid argument and stands for a death without a pig.
    void Pop(Pig* pig) {
        DestructibleDiedEventArgs died;
        died.Pig = pig;
        bus->Send(died);
    }
    void Seconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest step, so a product that lands just
        // below a whole number does not lose a frame: 1.2 seconds gives 12 steps of 0.1.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) loop.Step(0.1);
    }
    std::string Label() const { return view->m_pigsCounter->Text(); }
    float CounterScale() const { return view->m_pigsCounter->Transform()->LocalScale().x; }
    float ContainerScale() const { return view->m_pigScoreContainer->Transform()->LocalScale().x; }

    // Members are destroyed in reverse order, so being first keeps the engine alive until the bus
    // and the counter are gone.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::unordered_set<const Pig*> golden;
    std::shared_ptr<PigCounter> counter;
    PigCounterView* view = nullptr;
};

// The samples at 0.5, 0.7 and 1.2 seconds catch the counter before, during and after its growth.
// Each later wait of 0.5 seconds lets a punch settle, so the next scale that differs from 1
// belongs to the next pop.
TEST_F(PigCounterTests, FourMinionsCountUpWithPunchesAndEndWithTheCheckmark) {
    PigCounterTestsPigRoom room;
    BuildRoom(room, 4, 1);
    EXPECT_EQ(Label(), "0/4");
    EXPECT_FALSE(view->m_effect->IsPlaying());  // the first room plays no puff
    Seconds(0.5);
    EXPECT_FLOAT_EQ(CounterScale(), 0.0f);
    Seconds(0.2);
    EXPECT_GT(CounterScale(), 0.0f);  // growing in between 0.5 and 1 s
    Seconds(0.5);
    EXPECT_FLOAT_EQ(CounterScale(), 1.0f);

    Pop(room.pigs[0]);
    EXPECT_EQ(Label(), "1/4");
    Seconds(0.2);
    EXPECT_NE(ContainerScale(), 1.0f);  // punched
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ContainerScale(), 1.0f);

    Pop(room.pigs[4]);  // the golden pig: the same count, rewritten and punched again
    EXPECT_EQ(Label(), "1/4");
    Seconds(0.2);
    EXPECT_NE(ContainerScale(), 1.0f);
    Seconds(0.5);

    Pop(room.pigs[1]);
    Pop(room.pigs[2]);
    // Three of the four minions are popped by now and the golden pig as well. Four deaths must not
    // pass for four minions.
    EXPECT_FALSE(view->m_pigsCheckmark->ActiveSelf());
    Pop(room.pigs[3]);
    EXPECT_EQ(Label(), "4/4");
    EXPECT_TRUE(view->m_pigsCheckmark->ActiveSelf());
    // The checkmark is switched on at once but at scale zero, so it is active well before it can
    // be seen.
    EXPECT_FLOAT_EQ(view->m_pigsCheckmark->Transform()->LocalScale().x, 0.0f);
    Seconds(1.6);  // the counter shrinks from 1 s on, the checkmark grows from 1.5 s on
    EXPECT_LT(CounterScale(), 0.5f);
    EXPECT_GT(view->m_pigsCheckmark->Transform()->LocalScale().x, 0.0f);
    EXPECT_FALSE(view->m_effect->IsPlaying());
    // Brings the time since the last pop to 2.8 seconds, past the end of both animations, where
    // the final scales and the puff can be checked.
    Seconds(1.2);
    EXPECT_FLOAT_EQ(CounterScale(), 0.0f);
    EXPECT_FLOAT_EQ(view->m_pigsCheckmark->Transform()->LocalScale().x, 1.0f);
    EXPECT_TRUE(view->m_effect->IsPlaying());  // played when the sequence completes
    EXPECT_FLOAT_EQ(view->m_anchor->Value, 1.0f);
}

// Zero popped equals zero in total from the start, so a bare comparison of the two would show the
// checkmark at once. The three seconds outlast the finishing sequence, so a delayed one would be
// noticed too.
TEST_F(PigCounterTests, ARoomWithoutRealPigsShowsZeroOfZeroAndNeverTheCheckmark) {
    PigCounterTestsPigRoom room;
    BuildRoom(room, 0, 1);
    EXPECT_EQ(Label(), "0/0");
    Pop(room.pigs[0]);
    Pop(nullptr);  // a death that names no pig changes nothing
    EXPECT_EQ(Label(), "0/0");
    Seconds(3.0);
    EXPECT_FALSE(view->m_pigsCheckmark->ActiveSelf());
}

// The first room is left at one of two. The next construction must drop that progress, show zero
// of three and send the anchor back to 0.
TEST_F(PigCounterTests, LaterRoomsPuffAndRestartTheCount) {
    PigCounterTestsPigRoom first;
    BuildRoom(first, 2, 0);
    Pop(first.pigs[0]);
    EXPECT_FALSE(view->m_effect->IsPlaying());
    PigCounterTestsPigRoom second;
    BuildRoom(second, 3, 0);
    EXPECT_EQ(Label(), "0/3");
    EXPECT_TRUE(view->m_effect->IsPlaying());
    EXPECT_FLOAT_EQ(view->m_anchor->Value, 0.0f);
    // This pig is not golden, so the predicate accepts it. It has to be ignored because it is not
    // among the pigs of the room that was activated last.
    Pop(first.pigs[1]);  // a pig of the old room is no longer counted down
    EXPECT_EQ(Label(), "0/3");
}

// The fixture still holds the counter, so its destructor has not run. The cleared callback and the
// empty bus must therefore come from the view disposing it, and the pop in between reaches a bus
// without listeners.
TEST_F(PigCounterTests, DestroyingTheViewDisposesTheCounter) {
    PigCounterTestsPigRoom room;
    BuildRoom(room, 2, 0);
    Engine::Object::DestroyImmediate(view->GameObject());
    Pop(room.pigs[0]);
    EXPECT_EQ(counter->PigCountUpdated(), nullptr);
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

// Uses the real class check in place of the fixture's set. The total comes from the construction
// event, 1 of 3 pigs, and the popped count may reach 1 only through the Grubling.
TEST(PigCounterCreation, TheGamesCounterCountsDownOnlyGrublings) {
    Engine::EngineLoop loop;
    auto bus = std::make_shared<GameStates::EventManager>();
    PigCounter counter(bus, &PigCounter::IsGrubling);
    std::vector<std::pair<int32_t, int32_t>> updates;
    counter.SetPigCountUpdated([&](int32_t popped, int32_t total) { updates.emplace_back(popped, total); });
    PigCounterTestsPigRoom room;
    room.pigs = {Engine::GameObject::Create("grubling")->AddComponent<Grubling>(),
                 Engine::GameObject::Create("golden")->AddComponent<GoldenPig>(),
                 Engine::GameObject::Create("boss")->AddComponent<BossPig>()};
    bus->Send(Level::ConstructionCompletedEventArgs{3, 1});
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    // The Grubling dies last on purpose: if the golden pig or the boss were counted, the popped
    // count would reach 1 too early and the recorded pairs would differ.
    for (Pig* pig : {room.pigs[1], room.pigs[2], room.pigs[0]}) {
        DestructibleDiedEventArgs died;
        died.Pig = pig;
        bus->Send(died);
    }
    EXPECT_EQ(updates, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 1}, {1, 1}}));
}

TEST(PigCounterCreation, OnlyRunsOtherThanScoreLevelsWithTheTuningOnShowACounter) {
    Engine::EngineLoop loop;
    struct Case {
        bool tuning;
        RunType type;
        bool shows;
    };
    for (const Case& c : {Case{true, RunType::Normal, true}, Case{true, RunType::Event, true},
                          Case{true, RunType::ScoreLevel, false}, Case{false, RunType::Normal, false}}) {
        EXPECT_EQ(ShouldShowPigCounter(c.tuning, c.type), c.shows) << static_cast<int>(c.type);
        auto bus = std::make_shared<GameStates::EventManager>();
        Engine::GameObject* root = Engine::GameObject::Create("PigCounter");
        // Starts inactive, so the later check proves that a successful setup switches the object
        // on.
        root->SetActive(false);
        auto* view = root->AddComponent<PigCounterView>();
        view->m_pigsCounter = Engine::GameObject::Create("label")->AddComponent<Engine::Widgets::Label>();
        // The handle turns false once its object is destroyed, which lets the test ask about the
        // root without touching a dangling pointer.
        Engine::Ref<Engine::GameObject> handle(root);
        const bool setUp = SetUpPigCounter(view, c.tuning, c.type, bus, [](const Pig*) { return true; });
        loop.Step(0.1);  // destruction takes effect at the end of the frame
        EXPECT_EQ(setUp, c.shows) << static_cast<int>(c.type);
        // An assertion that ends the test, because the lines below use the root and view directly
        // and would reach a destroyed object if the outcome were wrong.
        ASSERT_EQ(static_cast<bool>(handle), c.shows) << static_cast<int>(c.type);
        if (c.shows) {
            EXPECT_TRUE(root->ActiveSelf());
        }
        // Only a counter that exists listens: a finished construction shows its count.
        bus->Send(Level::ConstructionCompletedEventArgs{2, 2});
        if (c.shows) {
            EXPECT_EQ(view->m_pigsCounter->Text(), "0/2");
        }
        EXPECT_EQ(bus->GetDebugInfoCount() != 0u, c.shows) << static_cast<int>(c.type);
        // A refused counter has already lost its root, so only a shown one is destroyed here.
        // Either way no subscription may remain on the bus.
        if (c.shows) Engine::Object::DestroyImmediate(root);
        EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run
