#include <gtest/gtest.h>

#include <memory>

#include "player/account/UIAccountServices.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/tests/UICoreTestSupport.h"

namespace {

using namespace Brask::Tezra;
using Player::Account::UICorePopups;
namespace Ports = UI::Ports;

// The account screens' popups on a started UI core's stack, with the UI's test templates.
class UIAccountPopupsTest : public UI::Tests::UICoreTest {
protected:
    UIAccountPopupsTest() {
        core->Initialize();
        stack = core->GetFullScreenPopupStack();
    }
    // Frames enough for the 0.1 s open or close animation.
    void Settle() { Run(10); }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    UI::IFullScreenPopupStack* stack = nullptr;
    UICorePopups popups{core};
};

TEST_F(UIAccountPopupsTest, TheConnectingPopupStaysUntilItsOpenerClosesItAndGivesItsPlace) {
    std::shared_ptr<Ports::IClosablePopup> popup =
        popups.ShowConnectingPopup(Ports::ConnectionType::InternetConnection);
    auto* shown = stack->Find<UI::GUIConnectingPopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(popup->PopupTransform(), shown->Transform());
    Settle();
    PressBack();
    Settle();
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    EXPECT_FALSE(closed.IsCompleted()) << "the back key never closes a connecting popup";

    Runtime::Task<void> closing = popup->CloseAsync();
    EXPECT_FALSE(closing.IsCompleted()) << "it closes with its animation";
    Settle();
    EXPECT_TRUE(closing.IsCompleted());
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(popup->CloseAsync().IsCompleted()) << "a closed popup has nothing left to close";
}

TEST_F(UIAccountPopupsTest, TheErrorPopupShowsTheAskedButtonsAndCompletesOnceClosed) {
    Runtime::Task<void> shown = popups.ShowErrorPopupAsync(Ports::ErrorPopupButtons::OK);
    auto* popup = stack->Find<UI::GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->OkButtonLabel(), nullptr);
    EXPECT_TRUE(popup->OkButton()->GameObject()->ActiveSelf());
    Settle();
    EXPECT_FALSE(shown.IsCompleted());
    popup->Back();
    Settle();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(UIAccountPopupsTest, TheOfflinePopupsRetryCallsBackAndClosesIt) {
    int retries = 0;
    std::shared_ptr<Ports::IClosablePopup> popup = popups.ShowOfflinePopup([&retries] { ++retries; });
    ASSERT_NE(stack->Find<UI::GUIOfflinePopup>(), nullptr);
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    Settle();
    EXPECT_EQ(retries, 0);
    PressBack();  // the back key retries once the popup has opened
    Settle();
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(stack->IsEmpty());
}

TEST(UIAccountPopupsWithoutCore, ShowingAPopupBeforeTheUICoreHasItsStackRaises) {
    UICorePopups popups(nullptr);
    EXPECT_THROW(popups.ShowConnectingPopup(Ports::ConnectionType::Facebook), Runtime::InvalidOperationException);
    EXPECT_THROW(popups.ShowOfflinePopup({}), Runtime::InvalidOperationException);
    EXPECT_THROW((void)popups.ShowErrorPopupAsync(Ports::ErrorPopupButtons::Back), Runtime::InvalidOperationException);
}

}  // namespace
