/*
 * Runs both controllers against a real event bus and the real TimeManager, and checks three things
 * side by side: the controllers' own flags, the engine's time scale and the events sent. The
 * fixture records the events in order, so a test can tell a missing announcement from a doubled
 * one. The tests drive the pause through toggle events, as the screens do, and call the fast
 * forward directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <vector>

#include "engine/Time.h"
#include "game/objects/time/TimeManager.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/pause/FastForwardController.h"
#include "game/orchestration/pause/PauseController.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "ui/ports/game/FastForwardEvent.h"

namespace Brask::Tezra::GameStates {
namespace {

struct PauseAndFastForwardTest : ::testing::Test {
    PauseAndFastForwardTest() {
        // The TimeManager's state is static and outlives a test; it is reset before and after, so
        // that a pause or fast forward left on cannot reach the next test.
        Tezra::Game::TimeManager::ResetForTests();
        bus->RegisterHandler<PauseEventArgs>(std::function<void(const PauseEventArgs&)>(
            [this](const PauseEventArgs& e) { pauses.push_back(e.IsPaused); }));
        bus->RegisterHandler<FastForwardEventArgs>(std::function<void(const FastForwardEventArgs&)>(
            [this](const FastForwardEventArgs& e) { fastForwards.push_back(e); }));
    }
    ~PauseAndFastForwardTest() override { Tezra::Game::TimeManager::ResetForTests(); }

    // The in-class initializer runs before the constructor body, so the bus exists when the
    // recorders are registered on it.
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::vector<bool> pauses;
    std::vector<FastForwardEventArgs> fastForwards;
};

TEST_F(PauseAndFastForwardTest, ThePauseLastsWhileAnyReasonIsOnAndEachTransitionIsAnnouncedOnce) {
    PauseController pause(bus);
    bus->Send(PauseMenuToggledEventArgs{true});
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    // A second reason while paused, then a repeat of the first: both reach SetReason, but the
    // paused state does not change, so the record still holds a single true.
    bus->Send(ReloadRoomToggledEventArgs{true});
    bus->Send(PauseMenuToggledEventArgs{true});  // already on
    EXPECT_EQ(pauses, std::vector<bool>{true});

    // The reload-room reason is still on, so closing the menu neither resumes nor announces.
    // Turning off the last reason does both.
    bus->Send(PauseMenuToggledEventArgs{false});
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_EQ(pauses, std::vector<bool>{true});
    bus->Send(ReloadRoomToggledEventArgs{false});
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseAndFastForwardTest, EachToggleMovesItsOwnReasonAndTheLateKeysAreAddedOnFirstUse) {
    PauseController pause(bus);
    // The seven reasons the constructor lists. The reload-room key is not one of them, so its
    // first toggle appends an eighth, already on.
    EXPECT_EQ(pause.PauseReasons().size(), 7u);
    bus->Send(ReloadRoomToggledEventArgs{true});
    EXPECT_TRUE(pause.IsPaused());
    ASSERT_EQ(pause.PauseReasons().size(), 8u);
    EXPECT_EQ(pause.PauseReasons().back(), (std::pair<std::string, bool>{"ReloadRoomToggle", true}));
    bus->Send(ReloadRoomToggledEventArgs{false});

    struct Case {
        std::function<void(bool)> send;
        const char* key;
    };
    // The six other toggles, each with the key it must move. ReplaceWithCardOpen and
    // ShuffleDeckToggle also get their entry at their first toggle here.
    const std::vector<Case> cases = {
        {[this](bool on) { bus->Send(PauseMenuToggledEventArgs{on}); }, "PauseMenuEnabled"},
        {[this](bool on) { bus->Send(TutorialActionToggledEventArgs{on}); }, "CardTutorialPopup"},
        {[this](bool on) { bus->Send(OutOfBirdsScreenActiveEventArgs{on}); }, "OutOfBirdsEnabled"},
        {[this](bool on) { bus->Send(AbilityReminderToggleEventArgs(on)); }, "AbilityReminderPopup"},
        {[this](bool on) { bus->Send(ReplaceWithSpellToggledEventArgs{on}); }, "ReplaceWithCardOpen"},
        {[this](bool on) { bus->Send(Run::ShuffleDeckToggledEventArgs{on}); }, "ShuffleDeckToggle"},
    };
    for (const auto& c : cases) {
        // All other reasons are off at this point, so the pause can come just from this case's
        // toggle, and switching it off must resume.
        c.send(true);
        EXPECT_TRUE(pause.IsPaused()) << c.key;
        // Looked up after the send, because a first toggle may append to the vector and invalidate
        // iterators taken earlier.
        const auto& reasons = pause.PauseReasons();
        auto entry = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) { return r.first == c.key; });
        ASSERT_NE(entry, reasons.end()) << c.key;
        EXPECT_TRUE(entry->second) << c.key;
        c.send(false);
        EXPECT_FALSE(pause.IsPaused()) << c.key;
    }
}

TEST_F(PauseAndFastForwardTest, RemovingTheHandlersResumesEvenWhenNothingWasPaused) {
    {
        // The inner scope destroys this controller before the second one registers on the same
        // bus.
        PauseController pause(bus);
        pause.RemoveHandlers();
        // Nothing was paused, yet one false is recorded: RemoveHandlers resumes without asking
        // Verify.
        EXPECT_EQ(pauses, std::vector<bool>{false});
        bus->Send(PauseMenuToggledEventArgs{true});  // no longer heard
        EXPECT_FALSE(pause.IsPaused());
        EXPECT_EQ(pauses, std::vector<bool>{false});
    }
    // While fast forward runs, the release of Paused ends the arbiter's state (kept as the arbiter does it).
    PauseController pause(bus);
    FastForwardController fastForward(bus);
    fastForward.ActivateFastForward();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.5f);
    // The release of Paused brings the scale from 2.5 down to 1, though no pause was on. The fast
    // forward controller is not told, so its flag stays true while the level runs at normal speed.
    pause.RemoveHandlers();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(fastForward.IsActive());
}

TEST_F(PauseAndFastForwardTest, FastForwardDuringAPauseIsActiveAtOnceAndRunsWhenThePauseEnds) {
    PauseController pause(bus);
    FastForwardController fastForward(bus);
    bus->Send(PauseMenuToggledEventArgs{true});
    fastForward.ActivateFastForward();
    EXPECT_TRUE(fastForward.IsActive());
    ASSERT_EQ(fastForwards.size(), 1u);
    EXPECT_TRUE(fastForwards[0].Active);
    // The pause outranks the fast forward, so the activation is announced with scale 0; 2.5
    // appears once the pause ends, without another fast forward event.
    EXPECT_FLOAT_EQ(fastForwards[0].TimeScale, 0.0f);
    bus->Send(PauseMenuToggledEventArgs{false});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.5f);

    fastForward.DeactivateFastForward();
    // The second call changes nothing in the state but is announced as well: one activation and
    // two deactivations make the three events.
    fastForward.DeactivateFastForward();
    ASSERT_EQ(fastForwards.size(), 3u);
    EXPECT_FALSE(fastForwards[1].Active);
    EXPECT_FALSE(fastForwards[2].Active);
    EXPECT_FLOAT_EQ(fastForwards[2].TimeScale, 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
