// The reload-room popup: prices, the free and tutorial reloads, payment, the decision's order
// and a close without a decision counted as a cancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/screens/in_run/ReloadRoomPopup.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "game/tests/FakeRoom.h"
#include "testing/ExpectLoggedErrors.h"
#include "engine/scene/Transform.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Testing::RoutineHost;

// Records what the presenter last told the view, so a test can read the popup's state without any
// widgets. The button transform and the label are null, so the presenter has to work without them.
struct FakeReloadView final : IReloadRoomPopupView {
    void ShowCost(bool shown, int32_t cost) override {
        costShown = shown;
        this->cost = cost;
    }
    void ShowZeroCostIcon(bool shown) override { zeroCostIcon = shown; }
    void EnableReloadButton(bool enable) override { buttonEnabled = enable; }
    Engine::Transform* ReloadButtonTransform() override { return nullptr; }
    Engine::Widgets::Label* FreeUsageLabel() override { return nullptr; }
    // Logs the request and closes nothing, so a test that wants the tear-down calls TearDown
    // itself. The entry goes into the same log as the events and decisions, which makes their
    // relative order checkable.
    void CloseAfterTween() override { log->push_back("close"); }
    Engine::Behaviour* RoutineHost() override { return host; }

    // Points at the fixture's log and is set in its constructor. CloseAfterTween dereferences it
    // unchecked, so it must be set before a presenter can close.
    std::vector<std::string>* log = nullptr;
    Engine::Behaviour* host = nullptr;
    bool costShown = false;
    // No price is negative, so -1 means that ShowCost has not been called yet.
    int32_t cost = -1;
    bool zeroCostIcon = false;
    bool buttonEnabled = true;
};

class ReloadRoomPopupTests : public ::testing::Test, protected Testing::InRunServicesFixture {
protected:
    ReloadRoomPopupTests() {
        view.log = &log;
        view.host = Engine::GameObject::Create("popup")->AddComponent<RoutineHost>();
        // Toggle events share the log with decisions and closes, so one vector comparison checks
        // both what was sent and in which order.
        events->RegisterHandler<GameStates::ReloadRoomToggledEventArgs>(
            std::function<void(const GameStates::ReloadRoomToggledEventArgs&)>(
                [this](const auto& e) { log.push_back(e.Enabled ? "toggled 1" : "toggled 0"); }));
        // Enough for one reload at the highest price used here, 640, so a test that needs a poor
        // player lowers it.
        player->wallet->Gems = 1000;
    }

    // Subscribes before opening, so a decision sent during Open would be logged too. Each call
    // overwrites the decision connection, and the presenter belongs to the caller, who controls
    // when it is destroyed.
    std::unique_ptr<ReloadRoomPopupPresenter> Open() {
        auto presenter = std::make_unique<ReloadRoomPopupPresenter>(view, services);
        decision = presenter->UserDecision().Subscribe(
            [this](bool reload) { log.push_back(reload ? "decision 1" : "decision 0"); });
        presenter->Open();
        return presenter;
    }
    // Real-time seconds, in frames of 0.1 s.
    void Run(float seconds) { loop.RunFrames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1); }

    Engine::EngineLoop loop;
    FakeReloadView view;
    std::vector<std::string> log;
    // Declared last and therefore destroyed first, before the log that the subscribed callback
    // writes to.
    Runtime::Connection decision;
};

TEST_F(ReloadRoomPopupTests, TheFirstReloadEverIsFreeWithoutConfirmationOrWithdrawal) {
    // This flag alone makes the reload free. The other tests leave it as the fixture set it, and
    // there the first reload costs 40.
    tutorial->shown = false;
    auto presenter = Open();
    EXPECT_FALSE(view.costShown);
    EXPECT_TRUE(view.zeroCostIcon);
    // The advisor starts once the popup is shown, not in Open, so the two calls are made
    // separately and in this order.
    presenter->OnShown();
    EXPECT_EQ(tutorial->started, 1);
    EXPECT_EQ(tutorial->advisorKey, "Reload-Advisory");

    // The checks below run before any frame, so the tutorial's end and the reload count must be
    // settled within the press itself and not in the delayed part.
    auto operation = presenter->OnReloadPressed();
    EXPECT_TRUE(tutorial->shown);
    EXPECT_FALSE(tutorial->showing);
    EXPECT_TRUE(player->withdrawals.empty());
    // A free reload still counts, so the next one is priced as the second.
    EXPECT_EQ(run.progress.TimesRoomReloaded, 1);
    EXPECT_TRUE(run.progress.GemsSpent.empty());

    // The decision is delayed. After 4 frames nothing new is logged, and after 6 frames the toggle
    // and the decision have both arrived, with the toggle first.
    Run(0.4f);
    EXPECT_EQ(log, std::vector<std::string>{"toggled 1"});
    Run(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"toggled 1", "toggled 0", "decision 1"}));
    // The decision does not end the operation, which goes on until the popup has been asked to
    // close.
    EXPECT_FALSE(operation->HasFinished());
    Run(2.0f);
    EXPECT_EQ(log.back(), "close");
    EXPECT_TRUE(operation->HasFinished());

    // The tear-down after the close sends nothing more.
    presenter->TearDown();
    // The four entries are the two toggles, the decision and the close. A fifth would mean that
    // the tear-down repeated the toggle or sent a cancel after the reload.
    EXPECT_EQ(log.size(), 4u);
}

// A rewarded video pays for the reload: nothing is charged and the reload is decided.
TEST_F(ReloadRoomPopupTests, AWatchedVideoReloadsWithoutCharge) {
    // Six earlier reloads put the price at 640, so a charge made by mistake would show up in the
    // withdrawals.
    run.progress.TimesRoomReloaded = 6;
    auto presenter = Open();
    ASSERT_EQ(presenter->Cost(), 640);
    auto operation = presenter->PerformForVideo();
    // 26 frames, the same total as the 0.4, 0.2 and 2.0 seconds of the tutorial reload, so the
    // video path keeps to the same timing.
    Run(2.6f);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(log, (std::vector<std::string>{"toggled 1", "toggled 0", "decision 1", "close"}));
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_TRUE(run.progress.GemsSpent.empty());
}

TEST_F(ReloadRoomPopupTests, APaidReloadTakesTheNextPriceAndTheLastPriceRepeats) {
    // The number of earlier reloads selects the price: 0 gives 40, 1 gives 80, and counts past the
    // end of the list, such as 9, stay at the last price of 640.
    struct Case {
        int32_t earlierReloads;
        int32_t price;
    };
    // Each pass opens a new presenter on the same view and drops it undecided. The log fills with
    // those cancels, so this test does not compare it.
    for (Case c : {Case{0, 40}, Case{1, 80}, Case{4, 640}, Case{5, 640}, Case{9, 640}}) {
        run.progress.TimesRoomReloaded = c.earlierReloads;
        auto presenter = Open();
        EXPECT_EQ(presenter->Cost(), c.price) << c.earlierReloads;
        EXPECT_TRUE(view.costShown);
        EXPECT_FALSE(view.zeroCostIcon);
    }

    run.progress.TimesRoomReloaded = 5;
    // The room is built with 2 and the spending record below expects 3, so the reported number is
    // one higher than the room's own.
    Run::Testing::FakeRoom room(2);
    run.currentRoom = &room;
    run.Type = Run::RunType::Event;
    auto presenter = Open();
    auto operation = presenter->OnReloadPressed();
    // The entry holds the amount, the reason and the run's context, which is why the run type and
    // the room are set before the press.
    EXPECT_EQ(player->withdrawals, std::vector<std::string>{"640 ReloadRoom Event;Level_12"});
    // 1000 gems less the price of 640.
    EXPECT_EQ(player->wallet->Gems, 360);
    ASSERT_EQ(run.progress.GemsSpent.size(), 1u);
    EXPECT_EQ(run.progress.GemsSpent[0].Category, "ReloadRoom");
    EXPECT_EQ(run.progress.GemsSpent[0].GemCost, 640);
    EXPECT_EQ(run.progress.GemsSpent[0].RoomNumber, 3);
    EXPECT_EQ(run.progress.TimesRoomReloaded, 6);
    Run(3.0f);
    EXPECT_TRUE(operation->HasFinished());
}

TEST_F(ReloadRoomPopupTests, AFreeUseShowsNoPriceAndStartsItsCooldown) {
    freeUsage->available = true;
    auto presenter = Open();
    EXPECT_EQ(presenter->Cost(), 0);
    EXPECT_FALSE(view.costShown);
    // The zero-cost icon belongs to the tutorial reload. A free use hides the price without
    // showing that icon.
    EXPECT_FALSE(view.zeroCostIcon);
    // No frames are run, so the free use must be consumed within the press and not when the
    // decision is sent.
    presenter->OnReloadPressed();
    EXPECT_EQ(freeUsage->consumed, std::vector<FreeUsage::FreeUsageFeature>{FreeUsage::FreeUsageFeature::ReloadRoom});
    EXPECT_TRUE(player->withdrawals.empty());

    // The countdown's end prices the next reload again (one is done).
    ASSERT_TRUE(freeUsage->onTimerExpired);
    // Stands in for the end of the cooldown. The press above raised the count from 0 to 1, so the
    // popup, still open, returns to the second price, 80.
    freeUsage->onTimerExpired();
    EXPECT_EQ(presenter->Cost(), 80);
    EXPECT_TRUE(view.costShown);
}

TEST_F(ReloadRoomPopupTests, TooFewGemsOpenTheGemShopAndReloadNothing) {
    // Below the first price of 40, so the press cannot be paid.
    player->wallet->Gems = 10;
    auto presenter = Open();
    auto operation = presenter->OnReloadPressed();
    EXPECT_EQ(shop->entryPoints, std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::ReloadRoom});
    EXPECT_FALSE(operation->HasFinished());
    // Closing the shop finishes the waiting operation at once, without a frame, and does not retry
    // the purchase.
    shop->closed.SetResult();
    EXPECT_TRUE(operation->HasFinished());
    // Well past the 0.6 seconds after which a paid reload has sent its decision, so a reload still
    // pending would have shown up in the log.
    Run(3.0f);
    EXPECT_EQ(log, std::vector<std::string>{"toggled 1"});
    EXPECT_EQ(run.progress.TimesRoomReloaded, 0);
    EXPECT_EQ(presenter->Cost(), 40);
}

TEST_F(ReloadRoomPopupTests, CancelAndEveryCloseWithoutADecisionCancelOnce) {
    auto presenter = Open();
    presenter->CancelReload();
    // A cancel runs entirely within the call and in another order than a reload: the decision
    // comes first and the toggle last.
    EXPECT_EQ(log, (std::vector<std::string>{"toggled 1", "decision 0", "close", "toggled 0"}));
    // Both later closing paths must notice that a decision was already sent, or the listener would
    // get a second cancel.
    presenter->OnClosingWithoutDecision();
    presenter->TearDown();
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(presenter->ReloadCount(), 0);

    // The back button and the back key close through the popup's close; a tear-down alone does too.
    for (int path = 0; path < 2; ++path) {
        log.clear();
        auto other = Open();
        if (path == 0) other->OnClosingWithoutDecision();
        other->TearDown();
        // No close entry here, because the popup is already closing and the presenter must not ask
        // the view for it again.
        EXPECT_EQ(log, (std::vector<std::string>{"toggled 1", "decision 0", "toggled 0"})) << path;
    }
}

TEST_F(ReloadRoomPopupTests, AnEmptyPriceListFallsBackToTheBuiltInPrices) {
    tweak->ReloadRoomCosts.clear();
    run.progress.TimesRoomReloaded = 2;
    // Must exist before Open, since the error is logged while the presenter works out its price.
    TestSupport::ExpectLoggedErrors errors("ReloadRoomCosts");
    // Two earlier reloads select the third built-in price, 160. The temporary presenter is
    // destroyed before the errors are counted, so the single error covers its whole life.
    EXPECT_EQ(Open()->Cost(), 160);
    EXPECT_EQ(errors.Count(), 1u);
}

// The withdrawal reasons of the in-run purchases keep the numbers of the analytics vocabulary.
TEST(InRunWithdrawalReasonsTests, TheReasonsCarryTheirVocabularyNumbers) {
    using Player::InventoryChangeType;
    // The numbers are written out, so inserting or reordering values in the enum fails here
    // instead of silently changing what gets reported.
    for (auto [reason, number] :
         {std::pair{InventoryChangeType::ArenaTicket, 5}, std::pair{InventoryChangeType::BuySpells, 7},
          std::pair{InventoryChangeType::CardSwap, 8}, std::pair{InventoryChangeType::ReloadRoom, 76}}) {
        EXPECT_EQ(static_cast<int32_t>(reason), number) << ToString(reason);
    }
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens

namespace Brask::Tezra::RunScreens {
namespace {

// The popup component on a popup stack: its back button and the back key close it as a cancel.
class GUIReloadRoomPopupTests : public ::testing::Test, protected Testing::InRunServicesFixture {
protected:
    // The locator is global, so the event manager published here has to be withdrawn again in the
    // destructor or it would leak into later tests.
    GUIReloadRoomPopupTests() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        events->RegisterHandler<GameStates::ReloadRoomToggledEventArgs>(
            std::function<void(const GameStates::ReloadRoomToggledEventArgs&)>(
                [this](const auto& e) { log.push_back(e.Enabled ? "toggled 1" : "toggled 0"); }));
    }
    // The body runs before the members are destroyed, so the loop goes down with no event manager
    // published.
    ~GUIReloadRoomPopupTests() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    // Wires the component by hand: button and coordinator first, then Init with the services, then
    // the subscription, and Show last so that no decision is missed. The returned pointer is not
    // owned by the caller.
    GUIReloadRoomPopup* Show() {
        auto* object = Engine::GameObject::Create("GUIReloadRoomPopup");
        auto* popup = object->AddComponent<GUIReloadRoomPopup>();
        auto* back = Engine::GameObject::Create("back")->AddComponent<UI::GUI::Button>();
        back->Transform()->SetParent(object->Transform(), false);
        popup->SetBackButton(back);
        popup->SetUICoordinator(coordinator);
        auto context = std::make_shared<GUIReloadRoomPopup::InitContext>();
        context->Services = services;
        popup->Init(context, *stack);
        decision = popup->UserDecision().Subscribe(
            [this](bool reload) { log.push_back(reload ? "decision 1" : "decision 0"); });
        popup->Show(std::function<void()>());
        loop.RunFrames(2, 0.1);
        return popup;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::vector<std::string> log;
    Runtime::Connection decision;
};

TEST_F(GUIReloadRoomPopupTests, TheBackButtonAndTheBackKeyCancelOnce) {
    for (int path = 0; path < 2; ++path) {
        log.clear();
        GUIReloadRoomPopup* popup = Show();
        if (path == 0) {
            popup->BackButton()->PerformClick();
        } else {
            // The back key arrives as a game event and not through the button, so this pass covers
            // the popup's own handling of it.
            events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        }
        loop.RunFrames(5, 0.1);
        // The real component is its own view, so no close entry appears, and the toggle off comes
        // from the popup's own closing without a TearDown call from the test.
        EXPECT_EQ(log, (std::vector<std::string>{"toggled 1", "decision 0", "toggled 0"})) << path;
    }
}

// Only the handler factory is published: the in-run gem actions take their spending
// confirmation from it, or no gem spend of theirs would ever be confirmed.
TEST(InGameActionServicesTest, TheSpendingConfirmationComesFromThePublishedHandlerFactory) {
    using Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory;
    ::ServiceLocator<ConfirmationHandlerFactory>::SetService(
        std::make_shared<ConfirmationHandlerFactory>(nullptr, nullptr));
    // Read while the factory is published. The result must keep its confirmation after the factory
    // is withdrawn on the next line.
    const auto services = InGameActionServices::FromServiceLocator();
    ::ServiceLocator<ConfirmationHandlerFactory>::SetService(nullptr);
    EXPECT_NE(services.Confirmation, nullptr);
    // With no factory published the confirmation is null, so code that uses these services has to
    // expect that.
    EXPECT_EQ(InGameActionServices::FromServiceLocator().Confirmation, nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
