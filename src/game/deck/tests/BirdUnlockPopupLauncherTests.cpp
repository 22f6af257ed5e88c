/*
 * Checks when the bird unlock popup follows another popup, and where the game goes after a bird
 * tutorial. The controller made by the factory reads the key counts when it is created, runs the
 * wrapped popup and compares the counts again afterwards; the fake flow changes them in between.
 * The other tests check the launcher alone with a popup held open, and the mapping from tutorial
 * exit to game state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/unlock/BirdUnlockPopupGame.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Cards::Unlock::Testing {
namespace {

using Cardgame::Testing::FakeSection;

// Records each request to open the popup. With hold set, the returned task stays pending until the
// test calls closed.SetResult, which plays the part of the player closing it; otherwise the popup
// counts as closed at once.
struct Popups final : Flock::IBirdUnlockPopupShower {
    Runtime::Task<void> ShowAndWaitUntilClosed(Flock::BirdUnlockPopupInitContext context) override {
        shown.push_back(context);
        return hold ? closed.Task() : Runtime::CompletedTask();
    }
    std::vector<Flock::BirdUnlockPopupInitContext> shown;
    bool hold = false;
    Runtime::TaskCompletionSource<void> closed;
};

// The wrapped popup changes the key counts while it is open.
struct BirdUnlockPopupLauncherTestsFlow final : UI::IPopupFlowWrapper {
    Runtime::Task<void> Run() override {
        if (whileOpen) whileOpen();
        return Runtime::CompletedTask();
    }
    std::function<void()> whileOpen;
};

// Only a net rise between the two readings opens a popup. Core keys going from 2 to 3 open the
// core popup and extra keys from 1 to 2 the guest one; if both rise, the core popup alone opens.
// Going 2, 1, 2 is no rise, and neither is 2 to 1.
TEST(BirdUnlockPopupLauncherTests, KeysGainedInTheWrappedPopupOpenTheUnlockPopupOfTheirKindOnce) {
    struct Case {
        const char* name;
        std::function<void(Player::BirdUnlockData&)> whileOpen;
        std::vector<CardTypes> opened;
    };
    const std::vector<Case> cases = {
        {"a mail gave a bird key", [](Player::BirdUnlockData& d) { ++d.BirdKeys; }, {CardTypes::CoreBirds}},
        {"the shop sold an extra key", [](Player::BirdUnlockData& d) { ++d.ExtraBirdKeys; }, {CardTypes::GuestBirds}},
        {"both rose",
         [](Player::BirdUnlockData& d) {
             d.BirdKeys += 2;
             ++d.ExtraBirdKeys;
         },
         {CardTypes::CoreBirds}},
        {"spent and regained",
         [](Player::BirdUnlockData& d) {
             --d.BirdKeys;
             ++d.BirdKeys;
             --d.ExtraBirdKeys;
             ++d.ExtraBirdKeys;
         },
         {}},
        {"spent only", [](Player::BirdUnlockData& d) { --d.BirdKeys; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = std::make_shared<FakeSection<Player::BirdUnlockData>>();
        data->value->BirdKeys = 2;
        data->value->ExtraBirdKeys = 1;
        auto popups = std::make_shared<Popups>();
        PopupClosedActionControllerFactory factory(data, std::make_shared<BirdUnlockPopupLauncher>(popups));
        auto flow = std::make_shared<BirdUnlockPopupLauncherTestsFlow>();
        auto controller = factory.Create(flow);  // the baselines are read here
        // Captures by reference are fine here because the flow runs inside this round, while c and
        // data are still alive.
        flow->whileOpen = [&] { c.whileOpen(*data->value); };
        Runtime::Task<void> done = controller->ShowPopupThenRunActions();
        ASSERT_TRUE(done.IsCompletedSuccessfully());
        std::vector<CardTypes> opened;
        for (const auto& shown : popups->shown) {
            opened.push_back(shown.CardType);
            // A popup opened this way asks for no priority and names no bird to unlock, so the
            // choice stays with the player.
            EXPECT_FALSE(shown.IsPrioritized);
            EXPECT_EQ(shown.Source, Player::Ports::Game::BirdUnlockSource::SagaMap);
            EXPECT_TRUE(shown.AutoUnlockBirdId.empty());
        }
        EXPECT_EQ(opened, c.opened);
    }
}

// The launcher's task must follow the popup's own, so that code waiting on it continues after the
// close and not right after the opening.
TEST(BirdUnlockPopupLauncherTests, ShowingTheUnlockPopupEndsWhenItHasClosed) {
    auto popups = std::make_shared<Popups>();
    popups->hold = true;
    BirdUnlockPopupLauncher launcher(popups);
    Runtime::Task<void> shown = launcher.ShowBirdUnlockPopup(
        CardTypes::GuestBirds, true, Player::Ports::Game::BirdUnlockSource::SagaMap, "PinkBird");
    // The request goes out during the call itself. The size check also stops the test before the
    // indexing below could read an empty list.
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].CardType, CardTypes::GuestBirds);
    EXPECT_TRUE(popups->shown[0].IsPrioritized);
    EXPECT_EQ(popups->shown[0].AutoUnlockBirdId, "PinkBird");
    EXPECT_FALSE(shown.IsCompleted());
    popups->closed.SetResult();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Brask::Tezra::Cards::Unlock::Testing

namespace Brask::Tezra::Cards::Unlock::Testing {
namespace {

// Leaving for the map or the plain start screen carries no state info. The returning exit leads to
// the same start screen but adds info, which is how the two can be told apart.
TEST(BirdUnlockPopupGameTests, ATutorialRunIsLeftForTheMapOrTheStartScreenWithTheReturnEntryWhenAsked) {
    using Code::System::GameState;
    const auto [map, mapInfo] = BirdUnlockPopupGame::AfterTutorial(Flock::BirdTutorialExit::SagaMap);
    EXPECT_EQ(map, GameState::Menu);
    EXPECT_EQ(mapInfo, nullptr);
    const auto [start, startInfo] = BirdUnlockPopupGame::AfterTutorial(Flock::BirdTutorialExit::StartScreen);
    EXPECT_EQ(start, GameState::StartScreen);
    EXPECT_EQ(startInfo, nullptr);
    const auto [back, backInfo] =
        BirdUnlockPopupGame::AfterTutorial(Flock::BirdTutorialExit::StartScreenReturningFromBirdTutorial);
    EXPECT_EQ(back, GameState::StartScreen);
    // The cast gives null for a missing info as well as for one of another type, and the assertion
    // below stops the test before the pointer is used.
    const auto* info = dynamic_cast<const StartScreen::StartScreenStateInfo*>(backInfo.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::ReturnFromBirdTutorial);
    EXPECT_TRUE(info->CompletedLevel);
    EXPECT_EQ(info->LevelNumber, 0);
    EXPECT_TRUE(info->SkipCloudSync);
    EXPECT_FALSE(info->SkipSessionRefresh);
}

}  // namespace
}  // namespace Brask::Tezra::Cards::Unlock::Testing
