// The shuffle-deck popup: prices and their events, the borrowed card panel, the back button
// during a shuffle, and the one toggled event that the pause controller and the hand hear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/deck/hand/HandEvents.h"
#include "game/objects/time/TimeManager.h"
#include "game/orchestration/pause/PauseController.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/screens/hud/ICardPanelHolder.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {
namespace {

// Writes each panel call into one ordered log, so a test compares the whole sequence at once and
// sees a wrong order as well as a missing or repeated call.
struct FakeHolder final : ICardPanelHolder {
    Run::Hand* Hand() const override { return nullptr; }
    void MoveToPanel(Engine::Transform*) override { log.push_back("move to panel"); }
    void MoveBack() override { log.push_back("move back"); }
    void PlayShuffleAnimation() override { log.push_back("shuffle animation"); }
    void FakeCardCount(int32_t count) override { log.push_back("count " + std::to_string(count)); }
    void SetRenderQueueForSlots(int32_t start, int32_t step) override {
        log.push_back("queue " + std::to_string(start) + " " + std::to_string(step));
    }
    void ResetRenderQueueForSlots() override { log.push_back("reset queue"); }
    std::vector<std::string> log;
};

// Keeps only the last state set by the presenter. Both buttons start enabled, so a false read
// later must come from a presenter call. ShowCost drops the amount; the tests read prices from
// Cost() and from the shuffle event instead.
struct FakeShuffleView final : IShuffleDeckPopupView {
    void ShowCost(bool shown, int32_t) override { costShown = shown; }
    void ShowZeroCostIcon(bool shown) override { zeroCostIcon = shown; }
    void EnableShuffleButton(bool enable) override { shuffleEnabled = enable; }
    void EnableBackButton(bool enable) override { backEnabled = enable; }
    void SetShuffleLabel(const std::string& text) override { label = text; }
    Engine::Transform* ShuffleButtonTransform() override { return nullptr; }
    Engine::Transform* CardPanelParent() override { return nullptr; }
    Engine::Widgets::Label* FreeUsageLabel() override { return nullptr; }
    Engine::Behaviour* RoutineHost() override { return host; }

    Engine::Behaviour* host = nullptr;
    bool costShown = false;
    bool zeroCostIcon = false;
    bool shuffleEnabled = true;
    bool backEnabled = true;
    std::string label;
};

class ShuffleDeckPopupTests : public ::testing::Test, protected Testing::InRunServicesFixture {
protected:
    ShuffleDeckPopupTests() {
        // The time manager's state is static and outlives the fixture, so it is reset both here
        // and in the destructor to keep a pause from reaching the next test.
        Game::TimeManager::ResetForTests();
        view.host = Engine::GameObject::Create("popup")->AddComponent<Testing::RoutineHost>();
        events->RegisterHandler<ShuffleDeckEventArgs>(std::function<void(const ShuffleDeckEventArgs&)>(
            [this](const ShuffleDeckEventArgs& e) { costs.push_back(e.Cost); }));
        // One entry is kept per event, so the tests check how often the toggle is sent as well as
        // its value.
        events->RegisterHandler<Run::ShuffleDeckToggledEventArgs>(
            std::function<void(const Run::ShuffleDeckToggledEventArgs&)>(
                [this](const auto& e) { handToggles.push_back(e.Enabled); }));
        // Enough for the longest test, whose charges add up to 40 + 80 + 160 + 320 + 320 + 20 =
        // 940.
        player->wallet->Gems = 1000;
    }
    ~ShuffleDeckPopupTests() override { Game::TimeManager::ResetForTests(); }

    // shuffleCount is the number of shuffles already made and picks the price. The presenter gets
    // the fixture's view and holder, so it must not outlive the fixture.
    std::unique_ptr<ShuffleDeckPopupPresenter> Open(int32_t shuffleCount) {
        auto presenter = std::make_unique<ShuffleDeckPopupPresenter>(view, services, &holder, shuffleCount,
                                                                     ShuffleDeckPopupPresenter::Settings{});
        presenter->Open();
        return presenter;
    }
    // One shuffle to its end.
    void Shuffle(ShuffleDeckPopupPresenter& presenter) {
        auto operation = presenter.OnShufflePressed();
        loop.RunFrames(8, 0.1);
        // A fatal assertion leaves only this helper, which must return void for it; the calling
        // test still goes on.
        ASSERT_TRUE(operation->HasFinished());
    }

    Engine::EngineLoop loop;
    FakeShuffleView view;
    FakeHolder holder;
    std::vector<int32_t> costs;
    std::vector<bool> handToggles;
};

TEST_F(ShuffleDeckPopupTests, TheFirstShuffleIsFreeThenEachCostsTheNextPriceAndTheFifthOnCosts320) {
    // The free shuffle depends on the tutorial not having been shown, not on the count: the fresh
    // popup below also starts at 0 but asks 20, because shown is true by then.
    tutorial->shown = false;
    auto presenter = Open(0);
    EXPECT_FALSE(view.costShown);
    EXPECT_TRUE(view.zeroCostIcon);
    Shuffle(*presenter);
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_TRUE(tutorial->shown);
    // The free shuffle still counts, so the price goes on to 40 and the step of 20 is never asked.
    EXPECT_EQ(presenter->Cost(), 40);
    EXPECT_TRUE(view.costShown);
    EXPECT_EQ(view.label, "Shuffle-Deck-Popup-Shuffle-Button-Text2");

    for (int i = 0; i < 5; ++i) Shuffle(*presenter);
    EXPECT_EQ(costs, (std::vector<int32_t>{0, 40, 80, 160, 320, 320}));
    EXPECT_EQ(player->withdrawals.front(), "40 CardSwap ");
    EXPECT_EQ(run.progress.TimesShuffledDeck, 6);
    // Six shuffles but five entries: the free one reports a cost of 0 in its event and records no
    // spending.
    ASSERT_EQ(run.progress.GemsSpent.size(), 5u);
    EXPECT_EQ(run.progress.GemsSpent[0].Category, "CardSwap");

    // A popup opened after no earlier shuffle asks 20, then 40.
    auto fresh = Open(0);
    EXPECT_EQ(fresh->Cost(), 20);
    // Both popups report into the same list, so the six earlier costs have to go first.
    costs.clear();
    Shuffle(*fresh);
    EXPECT_EQ(costs, std::vector<int32_t>{20});
    EXPECT_EQ(fresh->Cost(), 40);
}

// A rewarded video pays for the shuffle: nothing is charged, whatever the price.
TEST_F(ShuffleDeckPopupTests, AWatchedVideoShufflesWithoutCharge) {
    // Four earlier shuffles put the price at its top step, so a charge made by mistake would show
    // clearly.
    auto shuffle = Open(4);
    ASSERT_EQ(shuffle->Cost(), 320);
    auto operation = shuffle->PerformForVideo();
    loop.RunFrames(8, 0.1);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(costs, std::vector<int32_t>{0});
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_TRUE(run.progress.GemsSpent.empty());
}

TEST_F(ShuffleDeckPopupTests, BackIsDisabledWhileAShuffleRunsAndTheCardPanelIsBorrowedUntilClosing) {
    auto presenter = Open(0);
    EXPECT_EQ(holder.log, (std::vector<std::string>{"queue 3120 5", "move to panel"}));
    EXPECT_EQ(view.label, "Shuffle-Deck-Popup-Shuffle-Button-Text");
    auto operation = presenter->OnShufflePressed();
    EXPECT_FALSE(view.backEnabled);
    EXPECT_FALSE(view.shuffleEnabled);
    // Frames of 0.1 s: after five the shuffle still runs, and after three more, 0.8 s in all, it
    // has ended.
    loop.RunFrames(5, 0.1);
    EXPECT_FALSE(view.backEnabled);
    EXPECT_FALSE(operation->HasFinished());
    loop.RunFrames(3, 0.1);
    EXPECT_TRUE(view.backEnabled);
    EXPECT_TRUE(operation->HasFinished());

    presenter->OnClosing();
    presenter->TearDown();
    // The log is read after both calls, so it settles that the panel moves back before its render
    // queue is reset, but not which call does which.
    EXPECT_EQ(holder.log, (std::vector<std::string>{"queue 3120 5", "move to panel", "shuffle animation", "move back",
                                                    "reset queue"}));
}

TEST_F(ShuffleDeckPopupTests, ThePauseControllerAndTheHandHearTheToggleWhichEndsAtTearDown) {
    // Must exist before the popup opens, since the toggle is sent during Open.
    GameStates::PauseController pause(events);
    auto presenter = Open(0);
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_EQ(handToggles, std::vector<bool>{true});
    presenter->OnClosing();
    EXPECT_TRUE(pause.IsPaused());
    presenter->TearDown();
    // Destroying the presenter after TearDown must not send a second false; the list below would
    // then have three entries.
    presenter.reset();
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(handToggles, (std::vector<bool>{true, false}));
}

TEST_F(ShuffleDeckPopupTests, TooFewGemsOpenTheGemShopAndShuffleNothing) {
    // Less than the 20 asked at count 0, so the press leads to the shop.
    player->wallet->Gems = 5;
    auto presenter = Open(0);
    auto operation = presenter->OnShufflePressed();
    EXPECT_EQ(shop->entryPoints,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::ShuffleDeck});
    // Closing the shop ends the operation at once, with no frame run in between. The count stays
    // 0, so the next press asks the same price.
    shop->closed.SetResult();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(costs.empty());
    EXPECT_EQ(presenter->ShuffleCount(), 0);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
