/*
 * Tests the error popup both directly and through the handler that shows it for an exception or a
 * message. Popups open on the core's full-screen stack, where the tests look them up, press their
 * buttons and run frames until the closing animation is over. A popup can end by a button, by the
 * back action or by being destroyed, and whoever waits must be released in each case. The task
 * form reports a destroyed popup as a result of None, while the handler's task ends cancelled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/diagnostics/ExceptionIdProvider.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/scene/GameObject.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/popups/ErrorPopupHandler.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UITestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using ErrorPopupTestsConfiguration = GUIErrorPopup::ButtonConfiguration;
using ErrorPopupTestsResult = GUIErrorPopup::ErrorPopupResult;

class ErrorPopupTests : public UICoreTest {
protected:
    // The core is initialised before its stack is fetched, and registered as a service because
    // GUIErrorPopup::Show is not handed one.
    ErrorPopupTests() {
        core->Initialize();
        ::ServiceLocator<UICore>::SetService(core);
        stack = core->GetFullScreenPopupStack();
    }
    // Takes the core out of the static locator, which would otherwise keep it beyond this test.
    ~ErrorPopupTests() override { ::ServiceLocator<UICore>::SetService(nullptr); }

    // Goes to the stack directly and returns the popup itself, for tests that read its buttons and
    // result instead of awaiting a task.
    GUIErrorPopup* ShowWith(ErrorPopupTestsConfiguration configuration) {
        auto context = std::make_shared<GUIErrorPopup::InitContext>();
        context->Configuration = configuration;
        return stack->Show<GUIErrorPopup>(context);
    }
    // A button that does not exist and one that is hidden both count as not shown.
    static bool Shown(GUI::Button* button) { return button != nullptr && button->GameObject()->ActiveSelf(); }
    // Frames enough for the 0.1 s open or close animation.
    void Settle() { Run(10); }

    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    // Takes the coordinator, so it must stay declared below it.
    std::shared_ptr<UICore> core = std::make_shared<UICore>(coordinator, nullptr);
    // Not owned: it comes from the core and must not be used after the core is gone.
    IFullScreenPopupStack* stack = nullptr;
};

TEST_F(ErrorPopupTests, WithoutArgumentsItShowsTheDefaultTextsAndOneCentredBackButton) {
    std::shared_ptr<BraskTask<ErrorPopupTestsResult>> task = GUIErrorPopup::Show(ErrorPopupTestsConfiguration::Back);
    // The task form needs a frame before its popup can be found on the stack.
    Run(1);
    auto* popup = stack->Find<GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->HeaderLabel()->Text(), GUIErrorPopup::HEADER_DEFAULT_KEY);
    EXPECT_EQ(popup->MessageLabel()->Text(), GUIErrorPopup::MESSAGE_DEFAULT_KEY);
    EXPECT_EQ(popup->ErrorLabel()->Text(), "");
    EXPECT_TRUE(Shown(popup->OkButton()));
    EXPECT_FALSE(Shown(popup->CancelButton()));
    EXPECT_EQ(popup->OkButtonLabel()->Text(), "Button-Back");
    // A single button is moved to the middle; the tolerance allows for float rounding.
    EXPECT_NEAR(popup->OkButton()->Transform()->Position().x, 0.0f, 1e-4f);

    // Lets the opening animation finish before the click, and the next one lets the closing finish
    // before the task is checked.
    Settle();
    popup->OkButton()->PerformClick();
    Settle();
    ASSERT_TRUE(task->IsCompleted());
    EXPECT_EQ(task->Result(), ErrorPopupTestsResult::Back);
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(ErrorPopupTests, EachConfigurationShowsItsButtonsAndReportsTheirResults) {
    // `first` is the result of the OK button and `other` that of the cancel button; `second` tells
    // whether the cancel button is shown at all.
    struct Case {
        ErrorPopupTestsConfiguration configuration;
        bool second;
        ErrorPopupTestsResult first, other;
    };
    const std::vector<Case> cases = {
        {ErrorPopupTestsConfiguration::Retry_Abort, true, ErrorPopupTestsResult::Retry, ErrorPopupTestsResult::Abort},
        {ErrorPopupTestsConfiguration::Yes_No, true, ErrorPopupTestsResult::Yes, ErrorPopupTestsResult::No},
        {ErrorPopupTestsConfiguration::OK, false, ErrorPopupTestsResult::OK, ErrorPopupTestsResult::None},
    };
    for (const Case& c : cases) {
        for (bool pressSecond : {false, true}) {
            // A layout with one button has no second press to try, so its `other` value is never
            // compared.
            if (pressSecond && !c.second) continue;
            GUIErrorPopup* popup = ShowWith(c.configuration);
            // The popup is destroyed when it closes, which a raw pointer cannot tell; the handle
            // then reads as null.
            Engine::Ref<GUIErrorPopup> handle(popup);
            Settle();
            EXPECT_EQ(Shown(popup->CancelButton()), c.second) << Runtime::EnumToString(c.configuration);
            (pressSecond ? popup->CancelButton() : popup->OkButton())->PerformClick();
            // Read right after the click, before Settle lets the popup close and go away.
            EXPECT_EQ(popup->Result(), pressSecond ? c.other : c.first) << Runtime::EnumToString(c.configuration);
            Settle();
            EXPECT_EQ(handle.Get(), nullptr) << "the choice closes the popup";
        }
    }
}

TEST_F(ErrorPopupTests, TheTaskFormEndsWithNoneWhenThePopupGoesWithoutExiting) {
    std::shared_ptr<BraskTask<ErrorPopupTestsResult>> task = GUIErrorPopup::Show(ErrorPopupTestsConfiguration::OK);
    Run(1);
    auto* popup = stack->Find<GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    // Removes the popup without a button press or an exit, so no choice is ever made.
    Engine::Object::DestroyImmediate(popup->GameObject());
    // The task form notices the loss as frames run; the waiting caller then gets None instead of
    // hanging.
    Run(2);
    ASSERT_TRUE(task->IsCompleted());
    EXPECT_EQ(task->Result(), ErrorPopupTestsResult::None);
}

TEST_F(ErrorPopupTests, UnrecoverableShowsNoButtonOfItsOwn) {
    // The layout is in place when Show returns, so the buttons can be checked without running
    // frames.
    GUIErrorPopup* popup = ShowWith(ErrorPopupTestsConfiguration::Unrecoverable);
    EXPECT_FALSE(Shown(popup->OkButton()));
    EXPECT_FALSE(Shown(popup->CancelButton()));
    EXPECT_NE(popup->BackButton(), nullptr) << "the dialog's back button stays";
}

TEST_F(ErrorPopupTests, TheHandlerShowsTheErrorCodeAndEndsWhenThePopupExits) {
    ErrorPopupHandler handler(core, std::make_shared<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider>());
    Runtime::Task<void> shown =
        handler.ShowAsync(std::make_exception_ptr(Runtime::InvalidOperationException("x")), "Unit");
    auto* popup = stack->Find<GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ErrorLabel()->Text(), "Error Code: ");
    EXPECT_FALSE(Shown(popup->OkButton()));
    // A second call while the popup is up opens no other one; its task waits for the popup already
    // shown and ends along with it.
    Runtime::Task<void> again = handler.ShowAsync();
    EXPECT_EQ(stack->Count(), 1) << "one popup per handler";
    Settle();
    // The end of the opening animation must not be taken for the end of the popup.
    EXPECT_FALSE(shown.IsCompleted());
    // This layout has no OK button, so the back action is the way out.
    PressBack();
    Settle();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

// Without an error the handler shows the OK layout, with no text unless one is given.
TEST_F(ErrorPopupTests, TheHandlerWithoutAnErrorShowsItsButtonLayoutAndText) {
    // Each round closes its popup before it ends, so the next one finds its own popup on the stack
    // and not the earlier one.
    for (bool withText : {false, true}) {
        ErrorPopupHandler handler(core, std::make_shared<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider>());
        Runtime::Task<void> shown =
            withText ? handler.ShowAsync(ErrorPopupTestsConfiguration::OK, "Try later") : handler.ShowAsync();
        // The handler puts the popup on the stack during the call, so no frame is run before the
        // lookup.
        auto* popup = stack->Find<GUIErrorPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ErrorLabel()->Text(), withText ? "Try later" : "");
        EXPECT_TRUE(Shown(popup->OkButton()));
        EXPECT_FALSE(Shown(popup->CancelButton()));
        Settle();
        popup->OkButton()->PerformClick();
        Settle();
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
    }
}

TEST_F(ErrorPopupTests, TheHandlersWaitEndsCancelledWhenThePopupIsDestroyedWithoutExiting) {
    ErrorPopupHandler handler(core, std::make_shared<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider>());
    Runtime::Task<void> shown = handler.ShowAsync();
    auto* popup = stack->Find<GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::Object::DestroyImmediate(popup->GameObject());
    // The cancellation arrives during the destruction itself, with no frame in between. Being
    // cancelled sets it apart from the successful end after a normal exit.
    EXPECT_TRUE(shown.IsCanceled());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
