// The express ticket and exit questions: each answers once, also when its view goes unanswered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/document/Wallet.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/tests/FlockTestSupport.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/GUIPopup.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ExpressTicketConfirmationPopup;
using namespace ExitConfirmationPopup;

// Checks the presenters, launchers and handlers of the two popups against hand-written views that
// do little more than count shows and closes. The express fixture turns bus events into strings,
// so a test can compare both their content and their order. Answers come from direct presenter
// calls or a back key event, and frames are run before a pending task is read. The exit fixture
// keeps the presenter made last, so a test can answer the question that is open at the moment.
class Tickets final : public IExpressTicketWithdrawal {
public:
    Tickets() { wallet->SetTOFExpressTickets(1); }
    Player::PurchaseStatus RequestTOFExpressTicketWithdrawal(int32_t amount, int32_t, const std::string&) override {
        // The balance changes only on Success, so with a Failed status the wallet keeps its one
        // ticket.
        if (status == Player::PurchaseStatus::Success)
            wallet->SetTOFExpressTickets(wallet->GetTOFExpressTickets() - amount);
        return status;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    Player::PurchaseStatus status = Player::PurchaseStatus::Success;
};

// Stands in for the view without a scene. The methods the tests do not look at are empty, and the
// two counters tell whether the presenter opened or closed the popup.
class ExpressView final : public IExpressTicketConfirmationPopupView {
public:
    void SetPresenter(ExpressTicketConfirmationPopupPresenter*) override {}
    void AddButtonListeners() override {}
    void SetPlayCost(Player::IWallet&, int32_t) override {}
    void RemoveBarDependency() override {}
    void Show(std::function<void()>) override { ++shown; }
    // Returns a finished task, so closing costs no animation time and two frames are enough for an
    // answer to arrive.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    int shown = 0, closed = 0;
};

class TowerConfirmationPopupsTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {
        // Keeps the key and the whole seconds in one string. The cast cuts off fractions, so 2.5
        // seconds would also be recorded as 2.
        said.push_back(key + " " + std::to_string(static_cast<int>(seconds)));
    }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> said;
};

class ExpressTicketPopupTest : public EngineTests::EngineTest {
protected:
    // The handlers are in place before a test can open the popup, so its shown event is recorded
    // too. Bar, sound and closed events go into one list because their order relative to each
    // other matters; the analytics fields are kept in lists of their own.
    ExpressTicketPopupTest() {
        bus->RegisterHandler<Profile::UpdateTOFExpressTicketVisually>(
            [this](const Profile::UpdateTOFExpressTicketVisually& e) {
                seen.push_back("bar " + std::to_string(e.To));
            });
        bus->RegisterHandler<OnPurchaseWithTicketAudioEventArgs>(
            [this](const OnPurchaseWithTicketAudioEventArgs& e) { seen.push_back("sound " + e.EventName); });
        bus->RegisterHandler<::Brask::Tezra::UI::PopupShownEvent>([this](const ::Brask::Tezra::UI::PopupShownEvent& e) {
            // The bars keep the fields apart, so an empty one stays visible: an id, an empty state
            // and an entry point read as "id||entry".
            shown.push_back(e.AnalyticsPopupId + "|" + e.AnalyticsPopupState + "|" + e.AnalyticsEntryPoint);
        });
        bus->RegisterHandler<::Brask::Tezra::UI::PopupClosedEvent>(
            [this](const ::Brask::Tezra::UI::PopupClosedEvent& e) {
                seen.push_back("closed " + e.AnalyticsPopupState);
                closedFields.push_back(e.AnalyticsPopupId + "|" + e.AnalyticsLastEventId + "|" + e.AnalyticsOrigin);
            });
        auto handler = std::make_shared<ExpressTicketPurchaseHandler>(bus, tickets, tickets->wallet);
        // The presenter gets the same wallet that the ticket double takes from, so a withdrawal is
        // visible to both.
        presenter = std::make_shared<ExpressTicketConfirmationPopupPresenter>(view, handler, tickets->wallet, advisor);
        launcher = std::make_shared<ExpressTicketConfirmationLauncher>(presenter, bus);
    }
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<Tickets> tickets = std::make_shared<Tickets>();
    std::shared_ptr<ExpressView> view = std::make_shared<ExpressView>();
    std::shared_ptr<TowerConfirmationPopupsTestsAdvisor> advisor =
        std::make_shared<TowerConfirmationPopupsTestsAdvisor>();
    std::shared_ptr<ExpressTicketConfirmationPopupPresenter> presenter;
    std::shared_ptr<ExpressTicketConfirmationLauncher> launcher;
    std::vector<std::string> seen;
    std::vector<std::string> shown;
    std::vector<std::string> closedFields;
};

TEST_F(ExpressTicketPopupTest, AcceptingTakesTheTicketAndAnswersYes) {
    Runtime::Task<bool> answer = launcher->OpenConfirmationPopup();
    // No frame has run yet, so the view is shown within the opening call itself.
    EXPECT_EQ(view->shown, 1);
    Runtime::Task<void> accept = presenter->Accept();
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(tickets->wallet->GetTOFExpressTickets(), 0);
    // The order is part of the check: the bar first moves to the new balance, 1 - 1 = 0, then the
    // sound plays, and the closed event comes last.
    EXPECT_EQ(seen, (std::vector<std::string>{"bar 0", "sound Express", "closed yes"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"TOF_express_ticket_confirmation_popup||tof_launch"}));
    // The two bars side by side mean that the last event id is empty. The origin repeats the entry
    // point of the shown event.
    EXPECT_EQ(closedFields, (std::vector<std::string>{"TOF_express_ticket_confirmation_popup||tof_launch"}));
}

TEST_F(ExpressTicketPopupTest, AFailedWithdrawalKeepsThePopupThenBackAnswersNo) {
    tickets->status = Player::PurchaseStatus::Failed;
    // Set up before Accept so that the error logged by the failed withdrawal counts as expected.
    TestSupport::ExpectLoggedErrors errors("Something went wrong consuming tower express ticket");
    Runtime::Task<bool> answer = launcher->OpenConfirmationPopup();
    Runtime::Task<void> accept = presenter->Accept();
    loop.RunFrames(2, kFrame);
    // A failure is not an answer. The task stays pending, the view stays open, the player gets the
    // error message for two seconds, and no bar, sound or closed event is sent.
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(view->closed, 0);
    EXPECT_EQ(advisor->said, (std::vector<std::string>{"Generic-Error-Message 2"}));
    EXPECT_TRUE(seen.empty());

    // The same presenter still takes an answer after the failed attempt, and this one completes
    // the task that was opened before it.
    Runtime::Task<void> back = presenter->Reject();
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(tickets->wallet->GetTOFExpressTickets(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"closed no"}));
}

TEST_F(ExpressTicketPopupTest, ADestroyedViewAnswersNo) {
    Runtime::Task<bool> answer = launcher->OpenConfirmationPopup();
    // The fake view has no scene object to destroy, so the test makes the call itself. The pending
    // question must end with no, and the ticket stays in the wallet.
    presenter->OnViewDestroyed();
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(tickets->wallet->GetTOFExpressTickets(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"closed no"}));
}

// One instance serves all presenters of a test, so its counts add up over several questions and
// are not reset between them.
class ExitView final : public IExitConfirmationPopupView {
public:
    void SetPresenter(ExitConfirmationPopupPresenter*) override {}
    void Show() override { ++shown; }
    Runtime::Task<void> ClosePopup() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    int shown = 0, closed = 0;
};

class ExitPopupTest : public EngineTests::EngineTest {
protected:
    // Each run of the factory makes a new presenter and stores it in the fixture's field, so the
    // field points to the latest one and the test can answer it directly.
    std::shared_ptr<ExitConfirmationPopupLauncher> Launcher() {
        return std::make_shared<ExitConfirmationPopupLauncher>([this] {
            presenter = std::make_shared<ExitConfirmationPopupPresenter>(view, bus);
            return presenter;
        });
    }
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<ExitView> view = std::make_shared<ExitView>();
    std::shared_ptr<ExitConfirmationPopupPresenter> presenter;
};

TEST_F(ExitPopupTest, OffLeavesAtOnceBackStaysAcceptLeavesAndAGoneViewStays) {
    // With the confirmation switched off the answer is yes at once: no frame is run and the view
    // is not shown.
    Runtime::Task<bool> off = ExitConfirmationPopupHandler(false, Launcher()).ShouldQuitAsync();
    ASSERT_TRUE(off.IsCompleted());
    EXPECT_TRUE(off.Result());
    EXPECT_EQ(view->shown, 0);

    ExitConfirmationPopupHandler handler(true, Launcher());
    Runtime::Task<bool> back = handler.ShouldQuitAsync();
    EXPECT_EQ(view->shown, 1);
    // The presenter hears the back key over the bus, answers no and closes the view, which brings
    // the close count to 1.
    bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(back.IsCompleted());
    EXPECT_FALSE(back.Result());
    EXPECT_EQ(view->closed, 1);

    Runtime::Task<bool> accepted = handler.ShouldQuitAsync();
    // The second question goes through the same handler, and the field now holds the presenter
    // made for it. Accepting closes the view as well, for a count of 2.
    Runtime::Task<void> accept = presenter->AcceptExitAsync();
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(accepted.IsCompleted());
    EXPECT_TRUE(accepted.Result());

    Runtime::Task<bool> gone = handler.ShouldQuitAsync();
    // Tearing down ends the third question with no. The back key sent afterwards must find no
    // listener, and the close count stays at 2: one for back, one for accept, none for the
    // teardown.
    presenter->TearDown();
    bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(gone.IsCompleted());
    EXPECT_FALSE(gone.Result());
    EXPECT_EQ(view->closed, 2);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
