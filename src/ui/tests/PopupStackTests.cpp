/*
 * Tests the full screen popup stack and the dialogs shown on it, using small test popups on a real
 * core. A popup is created or shown through the stack, frames are run until its animation ends,
 * and then the recorded events, the stack and the interaction layers are compared. TakeEvents
 * empties the record, so each check sees what happened since the previous call. Opening and
 * closing take frames, and a back press during an opening is refused, so most steps depend on
 * Settle having run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/tween/Tweener.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/PopupEvents.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using PopupStackTestsStrings = std::vector<std::string>;

class PopupStackTests : public UICoreTest {
protected:
    PopupStackTests() {
        core.Initialize();
        stack = core.GetFullScreenPopupStack();
        // Drops whatever the setup recorded, so a test starts with an empty record.
        TakeEvents();
    }

    // The names come in the coordinator's order, with the layer pushed last at the end.
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (UIInteractionLayer* layer : coordinator->Layers()) names.push_back(layer->Name());
        return names;
    }
    // Frames enough for any test popup's 0.1 s animation.
    void Settle() { Run(10); }

    // Declared before core, whose initializer uses it; members are built in declaration order.
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    UICore core{coordinator, nullptr};
    IFullScreenPopupStack* stack = nullptr;
};

TEST_F(PopupStackTests, TheBackKeyClosesOnlyTheTopPopupAndNotWhileItOpens) {
    stack->Show<PopupA>();
    Settle();
    PopupB* b = stack->Show<PopupB>();
    EXPECT_EQ(TakeEvents(), (PopupStackTestsStrings{"pushed PopupA", "pushed PopupB"}));
    EXPECT_EQ(LayerNames(), (PopupStackTestsStrings{"PopupA", "PopupB"}));

    PressBack();  // B is still opening: its layer carries the open animation
    Settle();
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_TRUE(stack->IsOnTop(b));

    PressBack();
    Settle();
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_NE(stack->Find<PopupA>(), nullptr);
    EXPECT_EQ(stack->Find<PopupB>(), nullptr);
    PressBack();
    Settle();
    EXPECT_TRUE(stack->IsEmpty());
    // Three presses but two closings: the press made while B was opening left no event, not even a
    // sound. "empty" follows only the last pop.
    EXPECT_EQ(TakeEvents(), (PopupStackTestsStrings{"sound DefaultClick", "sound Silent", "popped PopupB",
                                                    "sound DefaultClick", "sound Silent", "popped PopupA", "empty"}));

    PressBack();
    EXPECT_EQ(TakeEvents(), (PopupStackTestsStrings{"back on empty"}));
    // With this flag on, a press on the empty stack no longer sends the "back on empty" event.
    core.PopupStack()->SetShouldHandleInputEvents(true);
    PressBack();
    EXPECT_TRUE(TakeEvents().empty());
}

// A stack that goes after another event manager has been located takes its handlers from the
// manager it registered them with: the keys of the located one name other handlers.
TEST_F(PopupStackTests, AStackGoneAfterTheEventManagerChangedLeavesTheNewManagersHandlers) {
    auto first = std::make_shared<GameStates::EventManager>();
    auto second = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(first);
    // Held by pointer so that the test can destroy it at a chosen moment, after the second manager
    // has been located.
    auto old = std::make_unique<FullScreenPopupStack>([] { return nullptr; }, coordinator);
    ::ServiceLocator<GameStates::IEventManager>::SetService(second);
    FullScreenPopupStack current([] { return nullptr; }, coordinator);
    int32_t backOnEmpty = 0;
    second->RegisterHandler<AndroidBackPressedOnEmptyPopupStackEventArgs>(
        [&](const AndroidBackPressedOnEmptyPopupStackEventArgs&) { ++backOnEmpty; });

    // Had the old stack removed its handlers from second, the current stack could have lost its
    // own, and the count below would stay 0.
    old.reset();
    second->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(backOnEmpty, 1) << "the current stack still hears the back key";
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
}

// Likewise a popup that goes after another event manager has been located leaves that manager's
// back key handlers alone.
TEST_F(PopupStackTests, APopupGoneAfterTheEventManagerChangedLeavesTheNewManagersHandlers) {
    auto first = std::make_shared<GameStates::EventManager>();
    auto second = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(first);
    PopupA* popup = stack->Show<PopupA>();
    ASSERT_NE(popup, nullptr);
    ::ServiceLocator<GameStates::IEventManager>::SetService(second);
    int32_t backs = 0;
    second->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
        [&](const GameStates::AndroidBackButtonPressedEventArgs&) { ++backs; });

    // The popup was shown while first was located, and it is destroyed at once while second is, so
    // its cleanup runs with the other manager in place.
    Engine::Object::DestroyImmediate(popup->GameObject());
    second->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(backs, 1) << "the located manager's handler still hears the back key";
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
}

TEST_F(PopupStackTests, HidingALowerPopupClosesTheOnesAboveButReportsOnlyItself) {
    PopupA* a = stack->Show<PopupA>();
    PopupB* b = stack->Show<PopupB>();
    TakeEvents();
    // Hide takes effect without any frames, even though both popups are still opening.
    a->Hide();
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(LayerNames().empty());
    EXPECT_EQ(TakeEvents(), (PopupStackTestsStrings{"popped PopupA", "empty"}));

    // B is no longer on the stack: its own pop changes nothing and says nothing.
    PopupC* c = stack->Show<PopupC>();
    TakeEvents();
    b->Hide();
    EXPECT_TRUE(stack->IsOnTop(c));
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PopupStackTests, APopupCreatedHiddenIsPushedOnceWhenShown) {
    PopupA* a = stack->CreateAndInitButDontShow<PopupA>();
    EXPECT_FALSE(a->GameObject()->ActiveSelf());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(TakeEvents().empty());
    a->Show();
    // The second call finds the popup already shown and must not push it again.
    a->Show();
    EXPECT_EQ(TakeEvents(), (PopupStackTestsStrings{"pushed PopupA"}));
}

TEST_F(PopupStackTests, AGameStateEndClosesEveryPopupEvenWhenOneFailsToHide) {
    PopupA* a = stack->Show<PopupA>();
    // Placed between two ordinary popups, so there is another one left to close whichever end the
    // stack starts from.
    stack->Show<ThrowingPopup>();
    stack->Show<PopupC>();
    // The reference reads as null once the object is destroyed, where the raw pointer would
    // dangle.
    Engine::Ref<PopupA> handle(a);
    TakeEvents();
    events->Send(GameStates::GameStateEndedEventArgs{});
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(LayerNames().empty());
    const PopupStackTestsStrings sent = TakeEvents();
    ASSERT_FALSE(sent.empty());
    // Only the last event is fixed here; what comes before it depends on how far the failing popup
    // got.
    EXPECT_EQ(sent.back(), "empty");
    // Gives the destruction of the closed popups a frame to take place before they are searched
    // for.
    Run(1);
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<GUIFullscreenPopup>(true).empty());
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(PopupStackTests, WaitsOnAPopupEndWhateverBecomesOfIt) {
    PopupA* a = stack->Show<PopupA>();
    // Completes at once although no frame has run since Show: being on the stack is enough, the
    // opening need not have ended.
    Runtime::Task<bool> again = a->ShowAsync();
    EXPECT_TRUE(again.IsCompletedSuccessfully());  // open already

    PopupB* b = stack->CreateAndInitButDontShow<PopupB>();
    Runtime::Task<bool> shown = b->ShowAsync();
    EXPECT_FALSE(shown.IsCompleted());
    b->Hide();  // before its open animation ended
    ASSERT_TRUE(shown.IsCompleted());
    // Hiding ends the wait with false, a normal result, whereas destroying the popup below cancels
    // it.
    EXPECT_FALSE(shown.Result());
    EXPECT_TRUE(b->GetInteractionLayer()->CurrentOperation->HasFinished());

    // The hidden popup can be shown again. This time one wait on its opening and one on its
    // closing are pending together when the object goes, and both must end.
    Runtime::Task<bool> destroyedWhileOpening = b->ShowAsync();
    Runtime::Task<void> closed = b->WaitUntilClosedAsync();
    Engine::Object::DestroyImmediate(b->GameObject());
    EXPECT_TRUE(destroyedWhileOpening.IsCanceled());
    EXPECT_TRUE(closed.IsCanceled());
    EXPECT_FALSE(stack->Find<PopupB>());

    // Lets the opening of a finish first, so the wait below is for the closing animation alone.
    Settle();
    Runtime::Task<void> back = a->BackAfterTweenAsync();
    EXPECT_FALSE(back.IsCompleted());
    Settle();
    EXPECT_TRUE(back.IsCompletedSuccessfully());
}

TEST_F(PopupStackTests, AClosingStartedWhileOpeningReleasesTheSharedLayer) {
    // A game state's layer handed to the popup: it outlives the popup.
    auto screen = std::make_shared<UIInteractionLayer>("Screen");
    coordinator->PushLayer(screen);
    PopupA* a = stack->Show<PopupA>(std::make_shared<GUIFullscreenPopup::InitContextBase>(screen, false, false));
    ASSERT_FALSE(screen->CurrentOperation->HasFinished());  // opening
    // Starts the closing while the opening's operation still holds the shared layer.
    std::shared_ptr<UIOperation> closing = a->BackAfterTween();
    Settle();
    EXPECT_TRUE(closing->HasFinished());
    EXPECT_FALSE(stack->Find<PopupA>());
    // If the opening's operation were left unfinished, the screen would stay locked after the
    // popup is gone, as the layer does not go with it.
    EXPECT_TRUE(screen->CurrentOperation->HasFinished());
    EXPECT_TRUE(coordinator->IsInteractionAllowed(screen.get()));
}

TEST_F(PopupStackTests, APopupDestroyedWhileOpenTakesItsLayerAlong) {
    stack->Show<PopupA>();
    Settle();
    PopupB* b = stack->Show<PopupB>();
    Settle();
    Engine::Object::DestroyImmediate(b->GameObject());
    EXPECT_EQ(LayerNames(), (PopupStackTestsStrings{"PopupA"}));
    // Shows that A is truly on top again: a leftover layer of B would keep the key from it.
    PressBack();
    Settle();
    EXPECT_TRUE(stack->IsEmpty());

    // The last open dialog destroyed: the canvas input it switched off comes back.
    auto* canvasInput = Make("Canvas input")->AddComponent<Engine::UI::EventSystem>();
    TestDialog* dialog = stack->Show<TestDialog>();
    EXPECT_FALSE(canvasInput->Enabled());
    Engine::Object::DestroyImmediate(dialog->GameObject());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(LayerNames().empty());
    EXPECT_TRUE(canvasInput->Enabled());
}

// A popup opened over one whose panels draw at or above its own is raised over all of them while it
// shows (a tie would give its presses to the older collider); one that draws above stays as it is.
TEST_F(PopupStackTests, APopupOpenedOverOneDrawingAboveItIsRaisedAboveItWhileOpen) {
    // Gives the popup a panel at the depth and a nested one 10 higher, whose render queue starts
    // at its own depth. Returns the nested one.
    auto withPanels = [](GUIFullscreenPopup* popup, int32_t depth) {
        popup->GameObject()->AddComponent<Engine::Widgets::Panel>()->SetDepth(depth);
        Engine::GameObject* inner = Engine::GameObject::Create("inner");
        inner->Transform()->SetParent(popup->Transform(), false);
        auto* panel = inner->AddComponent<Engine::Widgets::Panel>();
        panel->SetDepth(depth + 10);
        panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::StartAt);
        panel->SetStartingRenderQueue(depth + 10);
        return panel;
    };
    // Created hidden so that the panels are in place before Show, which is when the depths are
    // compared.
    PopupA* opener = stack->CreateAndInitButDontShow<PopupA>();
    withPanels(opener, 3500);
    opener->Show();
    Settle();
    PopupB* child = stack->CreateAndInitButDontShow<PopupB>();
    Engine::Widgets::Panel* inner = withPanels(child, 3000);
    child->Show();
    Settle();
    // Above the opener's highest panel (3510), the child's own order kept, its render queue along.
    EXPECT_EQ(child->GetComponent<Engine::Widgets::Panel>()->Depth(), 3511);
    // The child's lowest panel goes from 3000 to 3511, a raise of 511, and the nested one moves by
    // the same amount: 3010 + 511 = 3521.
    EXPECT_EQ(inner->Depth(), 3521);
    EXPECT_EQ(inner->StartingRenderQueue(), 3521);
    EXPECT_EQ(opener->GetComponent<Engine::Widgets::Panel>()->Depth(), 3500);
    child->Hide();
    // Hiding takes the raise off again; otherwise it would add up each time the popup is shown.
    EXPECT_EQ(inner->Depth(), 3010);
    EXPECT_EQ(inner->StartingRenderQueue(), 3010);
    EXPECT_EQ(child->RaisedBy(), 0);

    // Drawing above as it stands: unchanged.
    child->GetComponent<Engine::Widgets::Panel>()->SetDepth(3600);
    // The child's lowest panel is now at 3600, already over the opener's highest at 3510, so the
    // raise stays 0.
    inner->SetDepth(3610);
    child->Show();
    Settle();
    EXPECT_EQ(child->RaisedBy(), 0);
    EXPECT_EQ(child->GetComponent<Engine::Widgets::Panel>()->Depth(), 3600);
    EXPECT_EQ(inner->Depth(), 3610);
}

// Adds nothing to the fixture; it puts the dialog tests in a suite of their own.
class DialogTests : public PopupStackTests {};

TEST_F(DialogTests, ADialogAssemblesTiltedInsideItsContainer) {
    TestDialog* dialog = stack->CreateAndInitButDontShow<TestDialog>();
    ASSERT_NE(dialog->Container(), nullptr);
    EXPECT_EQ(dialog->Container()->GameObject()->Name(), "TestDialog(Container)");
    // The dialog hangs under the container's inner parent, not directly under the container's own
    // object.
    EXPECT_EQ(dialog->Transform()->Parent(), dialog->Container()->PopupParent());
    EXPECT_GE(dialog->Tilt(), -GUIPopup::RANDOM_ROTATION_MAX);
    EXPECT_LE(dialog->Tilt(), GUIPopup::RANDOM_ROTATION_MAX);
    // The "closed" event is sent on creation too, before the dialog has been shown, so a listener
    // can get it without a preceding "pushed".
    EXPECT_EQ(TakeEvents(), (PopupStackTestsStrings{"closed test_dialog"}));

    dialog->Show();
    Settle();
    dialog->BackAfterTween();
    Settle();
    EXPECT_EQ(TakeEvents(), (PopupStackTestsStrings{"pushed TestDialog", "audio popup show", "audio popup hide",
                                                    "popped TestDialog", "empty", "closed test_dialog"}));
    // The container is made for its dialog and must go with it; the frame lets the destruction
    // happen.
    Run(1);
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<GUIPopupContainer>(true).empty());
}

// Moved into its container, the dialog's widgets draw and rank on the container's panel, at the
// dialog's render queue as its depth, not on the UI root's panel they were made under.
TEST_F(DialogTests, ADialogsWidgetsDrawOnItsContainersPanelAtItsRenderQueue) {
    TestDialog* dialog = stack->ShowTemplate<TestDialog>("UI/RaisedDialog");
    ASSERT_NE(dialog, nullptr);
    Settle();
    Engine::Widgets::Panel* panel = dialog->Container()->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Depth(), 3200);
    Engine::Transform* press = dialog->Transform()->Find("Press");
    ASSERT_NE(press, nullptr);
    auto* widget = press->GetComponent<Engine::Widgets::Widget>();
    ASSERT_NE(widget, nullptr);
    // The widget has to change panels when its dialog is moved; if it kept the earlier one, its
    // drawing and its rank for presses would both follow the wrong panel.
    EXPECT_EQ(widget->GetPanel(), panel);
    // The panel's depth counts a thousandfold, 3200 giving 3200000, so it outweighs small
    // differences between widgets on different panels.
    EXPECT_EQ(widget->RaycastDepth(), 3200 * 1000 + 5);
}

TEST_F(DialogTests, AnOverridingButtonLayoutReplacesTheTemplatesOwnAndAnEmptyOneKeepsIt) {
    // Init takes the concrete stack, while the fixture holds it through its interface.
    auto* fullStack = dynamic_cast<FullScreenPopupStack*>(stack);
    ASSERT_NE(fullStack, nullptr);
    for (const std::string& layout : {std::string("UI/OfflineButtons"), std::string()}) {
        auto* dialog = UI::Create<TestDialog>();
        dialog->Init(std::make_shared<GUIPopup::InitContextBase>(), *fullStack, coordinator, "", layout);
        ASSERT_NE(dialog->ButtonLayout(), nullptr);
        // The "Bottom" entry tells the two layouts apart: it is expected with the overriding
        // layout and must be missing when the template's own is kept.
        EXPECT_EQ((*dialog->ButtonLayout())["Bottom"].has_value(), !layout.empty()) << layout;
        EXPECT_TRUE((*dialog->ButtonLayout())["Back"].has_value()) << "the back button is bound either way";
        EXPECT_EQ(dialog->GetInteractionLayer()->Name(), "TestDialog");
    }
}

TEST_F(DialogTests, EachDialogGetsItsOwnTiltUnlessRotationIsOff) {
    std::vector<float> tilts;
    for (int i = 0; i < 8; ++i) tilts.push_back(stack->CreateAndInitButDontShow<TestDialog>()->Tilt());
    for (float tilt : tilts) {
        EXPECT_GE(tilt, -GUIPopup::RANDOM_ROTATION_MAX);
        EXPECT_LE(tilt, GUIPopup::RANDOM_ROTATION_MAX);
    }
    // The smallest and largest differ only if the eight tilts are not all the same, so one fixed
    // tilt within the range would fail here.
    EXPECT_NE(*std::min_element(tilts.begin(), tilts.end()), *std::max_element(tilts.begin(), tilts.end()));
    FlatDialog* flat = stack->CreateAndInitButDontShow<FlatDialog>();
    EXPECT_EQ(flat->Tilt(), 0.0f);
    EXPECT_EQ(flat->Transform()->Rotation(), Engine::Quaternion::Identity());
}

TEST_F(DialogTests, TheDialogsBackButtonClosesItOnTheBackKey) {
    TestDialog* dialog = stack->Show<TestDialog>();
    ASSERT_NE(dialog->BackButton(), nullptr);
    EXPECT_EQ(LayerNames(), (PopupStackTestsStrings{"TestDialog"}));
    // Without these frames the dialog would still be opening and would refuse the back key.
    Settle();
    PressBack();
    Settle();
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(DialogTests, ButtonEntriesSwitchTheirButtonAndUnknownIdsAreSkipped) {
    TestDialog* dialog = stack->Show<TestDialog>();
    // The entry comes back by value, but it points at the real button, so switching it here
    // changes the dialog's own.
    std::optional<GUIButtonLayout::GUIButton> back = (*dialog->ButtonLayout())["Back"];
    ASSERT_TRUE(back && back->Button != nullptr);
    back->SetEnabled(false);
    EXPECT_FALSE(back->Button->IsEnabled());
    back->SetActive(false);
    EXPECT_FALSE(back->Button->GameObject()->ActiveSelf());
    dialog->SetButtonActive("Back", true);
    EXPECT_TRUE(back->Button->GameObject()->ActiveSelf());
    // No entry has this id, so the call does nothing and the button stays active from the call
    // above.
    dialog->SetButtonActive("back", false);  // ids are case-sensitive
    EXPECT_TRUE(back->Button->GameObject()->ActiveSelf());
    // An entry given just an id has no button behind it, and switching it must pass without
    // failing.
    const GUIButtonLayout::GUIButton empty{"Empty"};
    empty.SetActive(false);
    empty.SetEnabled(false);
}

TEST_F(DialogTests, TheContainersTweenOpensFromTheOriginAndClosesTowardsItsEndPose) {
    auto* fullStack = dynamic_cast<FullScreenPopupStack*>(stack);
    ASSERT_NE(fullStack, nullptr);
    Engine::GameObject* origin = Make("Origin");
    // Placed away from zero, so a tween that ignored the origin would be noticed.
    origin->Transform()->SetPosition({3.0f, 4.0f, 0.0f});
    auto* dialog = Engine::Templates::InstantiateComponent<TestDialog>("UI/OriginDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->Init(std::make_shared<GUIPopup::InitContextBase>(origin->Transform()), *fullStack, coordinator);
    auto* tween = dialog->Container()->GetComponent<Engine::TransformTween>();
    ASSERT_TRUE(tween != nullptr && tween->From() != nullptr);
    // Kept so that the second Show can be checked to use this same transform again, not merely one
    // at an equal position.
    Engine::Transform* start = tween->From();
    EXPECT_EQ(start->Position(), Engine::Vector3(3.0f, 4.0f, 0.0f));
    dialog->Show();
    Settle();
    dialog->HideAfterTween();
    // The start pose is swapped as soon as the closing begins, before any frame runs.
    EXPECT_EQ(tween->From()->Name(), "Away");
    Settle();
    // A dialog closed this way can be shown again, and its opening must have the origin back, not
    // the "Away" pose left by the closing.
    dialog->Show();
    EXPECT_EQ(tween->From(), start);
}

TEST_F(DialogTests, ADialogNeedsADialogContext) {
    // The base context compiles because Show accepts it for any popup, so the mismatch is found at
    // run time, as a failed cast.
    EXPECT_THROW(stack->Show<TestDialog>(std::make_shared<GUIFullscreenPopup::InitContextBase>()),
                 Runtime::InvalidCastException);
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
