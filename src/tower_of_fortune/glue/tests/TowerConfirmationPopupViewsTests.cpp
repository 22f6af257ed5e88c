// The two confirmation popups made from their shipped templates on a real popup stack: the
// buttons answer through the presenters, and a popup destroyed unanswered answers for the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/document/Wallet.h"
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ExpressTicketConfirmationPopup;
using namespace ExitConfirmationPopup;

// Makes both popups through their factories on a FullScreenPopupStack that parents them to a plain
// test object, then answers them by button click, back key event or by destroying the view's
// object. The fixture owns the bus, the ticket double and the stack, and finds the popup as the
// one child of the root. Opening a popup gives a pending task, so each test runs frames before it
// reads the answer.
class ViewTickets final : public IExpressTicketWithdrawal {
public:
    ViewTickets() { wallet->SetTOFExpressTickets(1); }
    // Counts each request and takes the amount from the wallet without a balance check. The count
    // lets a test prove that no withdrawal was even tried, which the balance alone would not show.
    Player::PurchaseStatus RequestTOFExpressTicketWithdrawal(int32_t amount, int32_t, const std::string&) override {
        ++calls;
        wallet->SetTOFExpressTickets(wallet->GetTOFExpressTickets() - amount);
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    int calls = 0;
};

class ConfirmationPopupViewTest : public EngineTests::EngineTest {
protected:
    // Runs ahead of each test body, so the component types are registered and the UI is
    // initialized before a popup is made.
    ConfirmationPopupViewTest() {
        Engine::RegisterUiComponents();
        Tezra::UI::RegisterUISceneComponents();
        RegisterTowerOfFortuneSceneComponents();
        Tezra::UI::UI::Initialize();
    }
    template <class T>
    T* Made() {
        // Gives null unless exactly one popup hangs under the root, so a popup left over from an
        // earlier step is not mistaken for the new one, and GetChild(0) is reached only when it
        // exists.
        if (root->Transform()->ChildCount() != 1) return nullptr;
        return root->Transform()->GetChild(0)->GameObject()->GetComponent<T>();
    }
    std::shared_ptr<ExpressTicketConfirmationLauncher> MakeExpress() {
        auto handler = std::make_shared<ExpressTicketPurchaseHandler>(bus, tickets, tickets->wallet);
        // The handler and the popup share one wallet, so the cost shown and the ticket taken refer
        // to the same balance. Create already puts the view under the root, which is why the tests
        // can look it up before the popup is opened.
        auto presenter = ExpressTicketConfirmationPopupFactory(nullptr, stack, tickets->wallet, handler).Create();
        return std::make_shared<ExpressTicketConfirmationLauncher>(presenter, bus);
    }

    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    // The stack reads the root through this lambda. The root is declared above it and is therefore
    // already set when the stack is constructed.
    Tezra::UI::FullScreenPopupStack stack{[this] { return root->Transform(); },
                                          std::make_shared<Tezra::UI::UICoordinator>()};
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<ViewTickets> tickets = std::make_shared<ViewTickets>();
};

TEST_F(ConfirmationPopupViewTest, TheExpressPopupIsMadeHiddenAndItsButtonTakesTheTicket) {
    std::shared_ptr<ExpressTicketConfirmationLauncher> launcher = MakeExpress();
    auto* view = Made<ExpressTicketConfirmationPopupView>();
    ASSERT_NE(view, nullptr) << "made from the mapped template";
    EXPECT_FALSE(view->IsOpen()) << "made hidden";

    Runtime::Task<bool> answer = launcher->OpenConfirmationPopup();
    loop.RunFrames(30, kFrame);
    EXPECT_TRUE(view->IsOpen());
    // Both numbers are 1: the wallet starts with one ticket and the popup costs one, so accepting
    // leaves 1 - 1 = 0.
    EXPECT_EQ(view->CostText(), "1 / 1");
    ASSERT_NE(view->m_expressButton.Get(), nullptr);
    view->m_expressButton->PerformClick();
    // The click does not close the popup on the spot. These frames let the withdrawal, the closing
    // and the removal from the root finish before they are checked.
    loop.RunFrames(60, kFrame);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(tickets->wallet->GetTOFExpressTickets(), 0);
    EXPECT_EQ(root->Transform()->ChildCount(), 0) << "closed";
}

TEST_F(ConfirmationPopupViewTest, ADestroyedExpressPopupAnswersNoAndTakesNothing) {
    std::shared_ptr<ExpressTicketConfirmationLauncher> launcher = MakeExpress();
    auto* view = Made<ExpressTicketConfirmationPopupView>();
    ASSERT_NE(view, nullptr);
    Runtime::Task<bool> answer = launcher->OpenConfirmationPopup();
    // Only a few frames pass, so the object is destroyed while the question is still pending.
    loop.RunFrames(5, kFrame);
    Engine::Object::Destroy(view->GameObject());
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(tickets->calls, 0);
}

// The inner scope gives up the test's only reference to the launcher while the view's object stays
// in the scene. Destroying that object afterwards must work without the launcher.
TEST_F(ConfirmationPopupViewTest, ALauncherDroppedBeforeItsPopupLeavesTheViewSafe) {
    ExpressTicketConfirmationPopupView* view = nullptr;
    {
        std::shared_ptr<ExpressTicketConfirmationLauncher> launcher = MakeExpress();
        view = Made<ExpressTicketConfirmationPopupView>();
    }
    ASSERT_NE(view, nullptr);
    Engine::Object::Destroy(view->GameObject());
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(root->Transform()->ChildCount(), 0);
}

TEST_F(ConfirmationPopupViewTest, TheExitButtonsAndTheBackKeyAnswer) {
    struct Case {
        const char* press;
        bool leaves;
    };
    // Only accepting leaves; denying and the back key both stay. Each round has its own launcher
    // and must end with an empty root, because Made returns null when an older popup is still
    // there.
    for (const Case& c : {Case{"AcceptQuit", true}, Case{"DeniedQuit", false}, Case{"back key", false}}) {
        SCOPED_TRACE(c.press);
        ExitConfirmationPopupLauncher launcher(MakeExitConfirmationPopupFactory(stack, bus));
        Runtime::Task<bool> answer = launcher.ShowAsync();
        loop.RunFrames(30, kFrame);
        auto* view = Made<ExitConfirmationPopupView>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsOpen());
        if (std::string(c.press) == "back key") {
            // The back key reaches the popup over the bus and not through a button of the view, so
            // this round also covers the subscription.
            bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        } else {
            Tezra::UI::GUI::AnimatedButton* button =
                std::string(c.press) == "AcceptQuit" ? view->m_acceptQuitButton.Get() : view->m_deniedQuitButton.Get();
            ASSERT_NE(button, nullptr);
            button->PerformClick();
        }
        loop.RunFrames(60, kFrame);
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), c.leaves);
        EXPECT_EQ(root->Transform()->ChildCount(), 0) << "closed";
    }
}

TEST_F(ConfirmationPopupViewTest, ADestroyedExitPopupStaysAndStopsHearingTheBackKey) {
    ExitConfirmationPopupLauncher launcher(MakeExitConfirmationPopupFactory(stack, bus));
    Runtime::Task<bool> answer = launcher.ShowAsync();
    loop.RunFrames(5, kFrame);
    auto* view = Made<ExitConfirmationPopupView>();
    ASSERT_NE(view, nullptr);
    Engine::Object::Destroy(view->GameObject());
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    // Sent after the view is gone and the answer is given. A subscription that outlived the popup
    // would act here on a destroyed view.
    bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    loop.RunFrames(2, kFrame);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
