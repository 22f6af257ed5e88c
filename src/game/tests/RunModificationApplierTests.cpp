/*
 * Checks how RunModificationApplier stores and runs two kinds of modifier. Deck modifiers run when
 * ApplyDeckModifiers is called, while one-shot modifiers run when the bus reports that the HUD was
 * created. Finish and leave events empty the stored sets, but only while the applier is
 * subscribed, which lasts from Initialize to Dispose. The fixture makes a new bus and applier for
 * each test and wraps the test in those two calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunModificationApplier.h"
#include "game/orchestration/runs/RunStateEvents.h"

namespace Brask::Tezra::GameStates {
namespace {

using Cardgame::Testing::Ids;
using Cardgame::Testing::MakeCard;

// Appends its identifier card to the deck.
struct AppendingModifier final : DeckModifier {
    // Inside the initialiser id means the parameter, which hides the member of the same name.
    explicit AppendingModifier(std::string id) : id(std::move(id)) {}
    // The list arrives by value, so appending leaves the caller's list as it was.
    CardList Execute(CardList cards) override {
        cards.push_back(MakeCard(id));
        return cards;
    }
    std::string id;
};

struct CountingModifier final : IRunModifier {
    void Execute() override { ++runs; }
    int runs = 0;
};

struct ThrowingModifier final : IRunModifier {
    void Execute() override { throw std::runtime_error("broken modifier"); }
};

class RunModificationApplierTests : public ::testing::Test {
protected:
    void SetUp() override { applier->Initialize(); }
    void TearDown() override { applier->Dispose(); }

    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<RunModificationApplier> applier = std::make_shared<RunModificationApplier>(bus);
};

TEST_F(RunModificationApplierTests, DeckModifiersRunInRegistrationOrderOncePerObject) {
    const CardList input{MakeCard("DarEzid")};
    // With nothing registered the deck comes back with the same cards in the same order.
    EXPECT_EQ(applier->ApplyDeckModifiers(input), input);

    auto a = std::make_shared<AppendingModifier>("A");
    applier->RegisterBirdCardModifier(a);
    applier->RegisterBirdCardModifier(std::make_shared<AppendingModifier>("B"));
    // Registering the same object again is ignored: the result ends in A, B and not in A, B, A.
    applier->RegisterBirdCardModifier(a);
    const CardList result = applier->ApplyDeckModifiers(input);
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"DarEzid", "A", "B"}));
    EXPECT_EQ(result.front(), input.front());
}

TEST_F(RunModificationApplierTests, OneShotModifiersRunOnEachHUDUntilTheRunEnds) {
    auto modifier = std::make_shared<CountingModifier>();
    applier->RegisterOneShotModifier(modifier);
    applier->RegisterOneShotModifier(modifier);
    bus->Send(HUDCreatedEventArgs{});
    bus->Send(HUDCreatedEventArgs{});
    // Two HUD events give two runs, not four, because the repeated registration counts once. A
    // one-shot modifier is also kept after it has run.
    EXPECT_EQ(modifier->runs, 2);

    bus->Send(RunFinishedEventArgs(RunFinishedEventType::RunCompleted));
    bus->Send(HUDCreatedEventArgs{});
    EXPECT_EQ(modifier->runs, 2);

    // Registered after the finish: kept for the next run.
    auto next = std::make_shared<CountingModifier>();
    applier->RegisterOneShotModifier(next);
    bus->Send(HUDCreatedEventArgs{});
    EXPECT_EQ(next->runs, 1);
}

TEST_F(RunModificationApplierTests, LeavingBeforeTheHUDDropsBothSetsUnrun) {
    auto modifier = std::make_shared<CountingModifier>();
    applier->RegisterOneShotModifier(modifier);
    applier->RegisterBirdCardModifier(std::make_shared<AppendingModifier>("A"));
    bus->Send(LeaveRunEventArgs{});
    bus->Send(HUDCreatedEventArgs{});
    EXPECT_EQ(modifier->runs, 0);
    // The input is empty, so a deck modifier that outlived the leave event would show up as card
    // A.
    EXPECT_TRUE(applier->ApplyDeckModifiers({}).empty());
}

TEST_F(RunModificationApplierTests, AThrowingModifierEndsThePassAndAfterDisposeNothingIsHeard) {
    auto after = std::make_shared<CountingModifier>();
    applier->RegisterOneShotModifier(std::make_shared<ThrowingModifier>());
    applier->RegisterOneShotModifier(after);
    // The exception passes through Send to the sender, and the modifiers registered after the
    // failing one are skipped.
    EXPECT_THROW(bus->Send(HUDCreatedEventArgs{}), std::runtime_error);
    EXPECT_EQ(after->runs, 0);

    applier->Dispose();
    // Sent while the applier is unsubscribed, so it must not clear the set. The throw after
    // Initialize proves that the failing modifier is still registered, which also means that
    // Dispose keeps registrations.
    bus->Send(LeaveRunEventArgs{});
    applier->Initialize();
    EXPECT_THROW(bus->Send(HUDCreatedEventArgs{}), std::runtime_error);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
