/*
 * Opens the shared popups on a real UI core and checks what their buttons, the back key and
 * incoming events do to them. A test shows a popup on the full-screen stack, lets the opening
 * animation finish, sends one input and lets the closing finish, then looks at callbacks, layers
 * and the stack. One fixture uses the tests' own resources, the other the client's assets. The
 * service locator, the quit request and the exit flag are global state, so what a test sets there
 * has to be undone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localize.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/popups/GUISplashOverlay.h"
#include "ui/ports/shell/ShellEvents.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using SharedPopupTestsStrings = std::vector<std::string>;

// Registers its core as the global service, so that code which is handed no core, such as the
// connecting popup stack, works on the same stack as the test.
class SharedPopupTests : public UICoreTest {
protected:
    SharedPopupTests() {
        core->Initialize();
        ::ServiceLocator<UICore>::SetService(core);
        stack = core->GetFullScreenPopupStack();
        // Drops what was recorded while the core started, so that a test sees its own events.
        TakeEvents();
    }
    // The locator shares ownership of the core, so it would outlive the test if it were left
    // there. The quit request is cleared because the exit popup's test really raises it.
    ~SharedPopupTests() override {
        ::ServiceLocator<UICore>::SetService(nullptr);
        Engine::Application::ClearQuitRequest();
    }
    // Frames enough for the 0.1 s open or close animation.
    void Settle() { Run(10); }
    // Names come in the coordinator's order, in which a layer opened later stands after the one it
    // covers.
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (UIInteractionLayer* layer : coordinator->Layers()) names.push_back(layer->Name());
        return names;
    }

    // Must be declared before the core: members are initialized in the order of their declaration,
    // and the core's initializer reads this pointer.
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    std::shared_ptr<UICore> core = std::make_shared<UICore>(coordinator, nullptr);
    IFullScreenPopupStack* stack = nullptr;
};

TEST_F(SharedPopupTests, TheOfflinePopupsBackKeyRetriesOnceUnlessTheRetryButtonIsHidden) {
    struct Case {
        const char* name;
        bool hideRetry;
        bool asyncRetry;
        int retries;
        bool open;  // after the back presses
    };
    // A hidden retry button turns the back key off and the popup stays. A synchronous retry runs
    // once and closes it, so the other two presses find it gone. An asynchronous retry also runs
    // once but leaves the popup open, even though its task is already complete.
    const std::vector<Case> cases = {
        {"retry hidden", true, false, 0, true},
        {"synchronous retry", false, false, 1, false},
        {"asynchronous retry", false, true, 1, true},
    };
    for (const Case& c : cases) {
        auto context = std::make_shared<GUIOfflinePopup::InitContext>();
        context->HideRetryButton = c.hideRetry;
        context->AsyncRetry = c.asyncRetry;
        GUIOfflinePopup* popup = stack->Show<GUIOfflinePopup>(context);
        // The popup may be destroyed by the presses below. The handle then yields null, where the
        // raw pointer would dangle.
        Engine::Ref<GUIOfflinePopup> handle(popup);
        int retries = 0;
        // Both callbacks are set in each case and share one counter, so a popup that called both
        // would be caught with 2.
        popup->Retry = [&retries] {
            ++retries;
            return std::make_shared<FinishedOperation>();
        };
        popup->RetryAsync = [&retries] {
            ++retries;
            return Runtime::CompletedTask();
        };
        Settle();
        for (int press = 0; press < 3; ++press) {
            PressBack();
            Settle();
        }
        EXPECT_EQ(retries, c.retries) << c.name;
        EXPECT_EQ(handle.Get() != nullptr && handle->IsOpen(), c.open) << c.name;
        // Closes a popup that is still open, so that the next case does not start on top of it.
        if (GUIOfflinePopup* left = handle.Get()) left->Back();
        Run(1);
    }
}

// The shipped offline popup, read from the client's own assets.
class ShippedOfflinePopupTests : public UICoreTest {
protected:
    ShippedOfflinePopupTests() {
        // The root is set first because UI::Initialize reads the configuration that maps popups to
        // templates, and the core then opens popups through it.
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::Initialize();
        RegisterChapterNameLabelStandIn();
        core->Initialize();
        stack = core->GetFullScreenPopupStack();
    }

    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    std::shared_ptr<UICore> core = std::make_shared<UICore>(coordinator, nullptr);
    IFullScreenPopupStack* stack = nullptr;
};

TEST_F(ShippedOfflinePopupTests, ItsRetryButtonSaysTryAgainRetriesOnceAndClosesThePopup) {
    ASSERT_NE(stack, nullptr);
    Engine::Ref<GUIOfflinePopup> popup(stack->Show<GUIOfflinePopup>(std::make_shared<GUIOfflinePopup::InitContext>()));
    ASSERT_NE(popup.Get(), nullptr) << "the configuration maps the offline popup to its template";
    int retries = 0;
    popup->Retry = [&retries] {
        ++retries;
        return std::make_shared<FinishedOperation>();
    };
    Run(10);
    ASSERT_NE(popup->ButtonLayout(), nullptr);
    auto retry = (*popup->ButtonLayout())["Bottom"];
    // Stops the test here if the template lacks the button or its label, as the lines below
    // dereference both.
    ASSERT_TRUE(retry && retry->Button != nullptr && retry->Text != nullptr);
    EXPECT_EQ(retry->Text->GetComponent<Engine::Widgets::Localize>()->Key(), "Button-Retry");
    EXPECT_FLOAT_EQ(popup->Container()->Transform()->LocalPosition().z, -5.0f);
    retry->Button->PerformClick();
    Run(10);
    EXPECT_EQ(retries, 1);
    // A closed popup may already have been destroyed, so a null handle counts as closed.
    EXPECT_TRUE(popup.Get() == nullptr || !popup->IsOpen());
}

// The key from the context replaces the default "Button-Retry". Both the text key and the depth
// are read without running a frame, so they must be in place when Show returns.
TEST_F(SharedPopupTests, TheOfflinePopupTakesTheRetryTextKeyAndItsDepth) {
    auto context = std::make_shared<GUIOfflinePopup::InitContext>();
    context->RetryButtonTextKey = "Button-Reconnect";
    GUIOfflinePopup* popup = stack->Show<GUIOfflinePopup>(context);
    auto entry = (*popup->ButtonLayout())["Bottom"];
    ASSERT_TRUE(entry && entry->Text != nullptr);
    EXPECT_EQ(entry->Text->GetComponent<Engine::Widgets::Localize>()->Key(), "Button-Reconnect");
    EXPECT_FLOAT_EQ(popup->Container()->Transform()->LocalPosition().z, -5.0f);
}

// Counts the saves and writes nothing, so the test can tell that quitting stores the player's data
// first.
class RecordingStorage final : public Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

TEST_F(SharedPopupTests, TheExitPopupClosesOnBAfterAMomentOfRealTimeAndQuitsOnA) {
    auto storage = std::make_shared<RecordingStorage>();
    ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::SetService(storage);
    // Set by hand, as if the exit had been asked for; closing the popup must set it back to false.
    StartScreen::OutInput::isExit = true;
    Engine::Ref<GUIExitApplicationPopup> popup(stack->Show<GUIExitApplicationPopup>());
    Settle();
    PressBack();
    Run(1);
    ASSERT_NE(popup.Get(), nullptr) << "the back key does nothing";

    events->Send(StartScreen::OnOutInputEvent{StartScreen::OutInputType::InputShortPressB});
    // The two steps enclose a delay of about 0.3 s: at 0.29 s the popup must still be there, and
    // at 0.31 s plus one frame it must be gone.
    loop.Step(0.29);
    EXPECT_NE(popup.Get(), nullptr);
    loop.Step(0.02);
    Run(1);
    EXPECT_EQ(popup.Get(), nullptr);
    EXPECT_FALSE(StartScreen::OutInput::isExit);

    stack->Show<GUIExitApplicationPopup>();
    events->Send(StartScreen::OnOutInputEvent{StartScreen::OutInputType::InputShortPressA});
    // The save is checked before any frame runs, so it happens while the event is being handled;
    // the quit request is looked for two frames later.
    EXPECT_EQ(storage->saves, 1);
    Run(2);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::SetService(nullptr);
}

TEST_F(SharedPopupTests, YesRunsOnlyItsCallbackAfterTheTweenWhileNoAndTheBackKeyRunTheExitHandlers) {
    for (const char* answer : {"yes", "no", "back key"}) {
        auto context = std::make_shared<GUIGenericYesNoPopup::InitContext>();
        context->HeaderText = "Header";
        context->ArtId = "Brumble";
        GUIGenericYesNoPopup* popup = stack->Show<GUIGenericYesNoPopup>(context);
        EXPECT_EQ(popup->ArtContainer()->ChildCount(), 1) << "the matching art";
        SharedPopupTestsStrings heard;
        // The handlers are added after Show, so the popup has to look them up when it closes and
        // not when it opens.
        popup->YesCallback = [&heard] { heard.push_back("yes callback"); };
        popup->Exited.Add([&heard] { heard.push_back("exited"); });
        Settle();
        if (std::string(answer) == "yes") popup->YesButton()->PerformClick();
        if (std::string(answer) == "no") popup->NoButton()->PerformClick();
        if (std::string(answer) == "back key") PressBack();
        Run(1);
        // One frame after the answer the closing tween is still running. A handler called this
        // early could open another popup while this one is still on the stack.
        EXPECT_TRUE(heard.empty()) << answer << ": nothing before the closing tween ends";
        Settle();
        EXPECT_EQ(heard, std::string(answer) == "yes" ? SharedPopupTestsStrings{"yes callback"}
                                                      : SharedPopupTestsStrings{"exited"})
            << answer;
        // Also needed by the loop: the handlers refer to a list that ends with this pass, so the
        // popup must be closed by then.
        EXPECT_TRUE(stack->IsEmpty()) << answer;
    }
}

TEST_F(SharedPopupTests, AHeaderBodyDialogWithHideContinueOffersNoWayOn) {
    auto context = std::make_shared<GUIGenericHeaderBodyPopup::InitContext>();
    context->Header = "Storage";
    context->HideContinue = true;
    GUIGenericHeaderBodyPopup* hidden = stack->Show<GUIGenericHeaderBodyPopup>(context);
    EXPECT_FALSE(hidden->ExitButton()->GameObject()->ActiveSelf());
    ASSERT_NE(hidden->ButtonLayout(), nullptr);
    // The continue button and the layout's back button are separate objects, so hiding one does
    // not hide the other and both are checked.
    Engine::Transform* back = hidden->ButtonLayout()->Transform()->Find("Back");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->GameObject()->ActiveSelf()) << "the dialog's back button is no way out either";
    Settle();
    PressBack();
    Settle();
    EXPECT_TRUE(hidden->IsOpen()) << "the back key does not close it";
    EXPECT_TRUE(stack->IsOnTop(hidden));

    // A context left at its defaults keeps the continue button. The first dialog cannot be closed
    // by the user, so this one opens above it.
    auto shown = std::make_shared<GUIGenericHeaderBodyPopup::InitContext>();
    GUIGenericHeaderBodyPopup* popup = stack->Show<GUIGenericHeaderBodyPopup>(shown);
    bool left = false, exited = false;
    popup->LeaveCallback = [&left] { left = true; };
    popup->Exited.Add([&exited] { exited = true; });
    Settle();
    popup->ExitButton()->PerformClick();
    Settle();
    EXPECT_TRUE(left);
    // With a leave callback set, continue runs that callback instead of the exit handlers, not in
    // addition to them.
    EXPECT_FALSE(exited) << "continue replaces the exit handlers";
}

// The popup shows the child that belongs to its connection type and switches the other one off.
TEST_F(SharedPopupTests, AConnectingPopupIgnoresTheBackKeyAndItsHideKeepsTheCoveringLayer) {
    auto context = std::make_shared<GUIConnectingPopup::InitContext>(ConnectionType::Facebook);
    GUIConnectingPopup* connecting = stack->Show<GUIConnectingPopup>(context);
    EXPECT_TRUE(connecting->Transform()->Find("Facebook")->GameObject()->ActiveSelf());
    EXPECT_FALSE(connecting->Transform()->Find("Internet")->GameObject()->ActiveSelf());
    Settle();
    PressBack();
    Settle();
    EXPECT_TRUE(connecting->IsOpen());

    PopupA* cover = stack->Show<PopupA>();
    Settle();
    EXPECT_EQ(LayerNames(), (SharedPopupTestsStrings{"GUIConnectingPopup", "PopupA"}));
    // Hides the popup from underneath another one. Its own layer must go and the layer above must
    // stay, and this is checked at once, with no frame for a tween.
    connecting->Hide();
    EXPECT_EQ(LayerNames(), (SharedPopupTestsStrings{"PopupA"}));
    EXPECT_TRUE(stack->IsOnTop(cover));
    EXPECT_EQ(stack->Count(), 1);
}

// An empty argument list gives the "Internet" variant. The caller holds an interface that may
// outlive the popup on the stack, so a second request to go back must return an instruction that
// is already finished; otherwise a coroutine waiting on it would hang.
TEST_F(SharedPopupTests, TheCommonsConnectingPopupShowsOnTheStackAndGoesBackWithItsTween) {
    ConnectingPopupStack connecting;
    std::shared_ptr<IConnectingPopup> popup = connecting.ShowConnectingPopup({});
    auto* shown = stack->Find<GUIConnectingPopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Transform()->Find("Internet")->GameObject()->ActiveSelf());
    Settle();
    std::shared_ptr<Engine::CustomYieldInstruction> closing = popup->BackAfterTween();
    EXPECT_TRUE(closing->KeepWaiting());
    Settle();
    EXPECT_FALSE(closing->KeepWaiting());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_FALSE(popup->BackAfterTween()->KeepWaiting()) << "a popup that is gone has nothing to wait for";
}

TEST_F(SharedPopupTests, TheSplashOverlayShowsItsTextAndGoesWithTheVignette) {
    ISplashOverlay* overlay = core->CreateSplashOverlay();
    ASSERT_NE(overlay, nullptr);
    // The core returns the interface; the concrete type is needed to reach the label and the
    // transform.
    auto* splash = dynamic_cast<GUISplashOverlay*>(overlay);
    EXPECT_EQ(splash->Transform()->Parent(), core->UIRoot());
    overlay->Init("Player ID : A1B2", *events);
    EXPECT_EQ(splash->CustomerIdLabel()->Text(), "Player ID : A1B2");
    EXPECT_TRUE(splash->CustomerIdLabel()->GameObject()->ActiveInHierarchy());
    // The token is taken while the overlay exists and kept by value, because the overlay itself
    // must not be touched once it is gone.
    Runtime::CancellationToken gone = overlay->OverlayDestroyedToken();

    events->Send(StartScreen::GUIAnimateMainMenuVignetteEventArgs{});
    // The steps enclose the length of the tween: after 0.4 s the overlay is still there, and after
    // 0.6 s and one more frame its token is cancelled.
    loop.Step(0.4);
    EXPECT_FALSE(gone.IsCancellationRequested()) << "it stays while its tween runs";
    loop.Step(0.2);
    Run(1);
    EXPECT_TRUE(gone.IsCancellationRequested());
    events->Send(StartScreen::GUIAnimateMainMenuVignetteEventArgs{});  // no handler is left behind
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
