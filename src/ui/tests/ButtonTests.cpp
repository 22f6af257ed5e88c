/*
 * Drives buttons through scripted pointer input and direct calls, then checks what reaches the
 * click handler, the sound events and the interaction layer. The fixture serves one event manager
 * and one coordinator through the service locator, pushes a single layer, and builds buttons whose
 * handler counts clicks and returns the operation a test has chosen. A click runs from the pointer
 * or PerformClick to that handler, and the returned operation decides whether the layer accepts
 * another click. Pointer input takes effect only as frames run, so such tests call RunUntil before
 * looking at results, while PerformClick reaches its handler within the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/events/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using GUI::AnimatedButton;
using GUI::Button;
using GUI::ButtonSound;

class ButtonTests : public UiTests::UiTest {
protected:
    // The default member initializers run before this body, so the manager, the coordinator and
    // the layer already exist when they are handed out here.
    ButtonTests() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UICoordinator>::SetService(coordinator);
        // Sounds are appended in order of arrival, so tests can compare both which sounds were
        // sent and their sequence. The lambda holds a raw pointer to the fixture and must not be
        // called after it is gone.
        events->RegisterHandler<GUI::ButtonClickedEventArgs>(
            [this](const GUI::ButtonClickedEventArgs& e) { sounds.push_back(e.buttonSound); });
        coordinator->PushLayer(layer);
    }
    // The locator outlives a test, so both entries are cleared here; otherwise the next test could
    // reach this fixture's manager, whose handler points at a destroyed object.
    ~ButtonTests() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<UICoordinator>::SetService(nullptr);
    }

    // A 100 x 50 button at the root's origin whose handler counts clicks and
    // answers `operation` (a finished one when null).
    template <class B = AnimatedButton>
    B* MakeCountingButton(Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = MakeButton("Play", {0.0f, 0.0f, 0.0f}, 100, 50, parent)->GameObject();
        B* button = object->AddComponent<B>();
        button->SetSound(ButtonSound::DefaultClick);
        // A silent sweetener is still sent as an event, so one accepted click adds two entries to
        // `sounds`.
        button->SetSoundSweetener(ButtonSound::Silent);
        button->SetClickDelegate(
            layer,
            [this]() -> std::shared_ptr<UIOperation> {
                ++clicks;
                // The member is read at the moment of the click, so a test may choose the
                // operation after it has made the button.
                if (operation) return operation;
                return std::make_shared<FinishedOperation>();
            },
            coordinator);
        // The scale target exists only on the animated kind. With a plain Button this branch is
        // discarded at compile time, so the template also builds for it.
        if constexpr (std::is_base_of_v<AnimatedButton, B>) button->SetScaleTarget(object->Transform());
        return button;
    }
    void Tap(Engine::Vector2 at = {0.0f, 0.0f}) {
        // The scripted tap returns the frame of its release, and running up to that frame means
        // the click has been handled, or refused, when Tap returns.
        const int32_t release = input.Tap(Engine::ScriptedInput::NextFrame(), ScreenOf(at));
        RunUntil(release);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    std::shared_ptr<UIInteractionLayer> layer = std::make_shared<UIInteractionLayer>("Screen");
    std::vector<ButtonSound> sounds;
    std::shared_ptr<UIOperation> operation;
    int32_t clicks = 0;
};

TEST_F(ButtonTests, AReleaseOffTheButtonClicksNothingAndTheScaleComesBack) {
    AnimatedButton* button = MakeCountingButton();
    const int32_t down = Engine::ScriptedInput::NextFrame();
    input.PointerDown(down, ScreenOf({0.0f, 0.0f}));
    input.PointerMove(down + 4, ScreenOf({400.0f, 300.0f}));
    input.PointerUp(down + 5, ScreenOf({400.0f, 300.0f}));
    // The press falls on frame down, the move away on down + 4 and the release on down + 5, so
    // stopping at down + 3 looks at a button that is still held.
    RunUntil(down + 3);
    // Any clear shrink passes; the exact size at this frame depends on how the animation
    // progresses.
    EXPECT_LT(button->Transform()->LocalScale().x, 0.99f);
    RunUntil(down + 30);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sounds.empty());
    UiTests::ExpectNear(button->Transform()->LocalScale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(ButtonTests, AClickSendsTheSoundThenTheSweetenerEvenSilent) {
    Button* button = MakeCountingButton<Button>();
    button->SetSound(ButtonSound::SpendGem);
    Tap();
    // The drag end that may follow a release ends nothing more.
    button->OnDragEnd();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, (std::vector<ButtonSound>{ButtonSound::SpendGem, ButtonSound::Silent}));
}

TEST_F(ButtonTests, ADragOfTheScrollParentCancelsTheClick) {
    // Both rounds place the button under the same scroll object and make the same drag. Only the
    // link set by SetScrollViewParent differs, so it alone decides between one click and none.
    for (bool inScrollView : {false, true}) {
        SCOPED_TRACE(inScrollView);
        Engine::GameObject* scroll = MakeChild("Scroll");
        scroll->AddComponent<Engine::Widgets::Panel>();
        auto* view = scroll->AddComponent<Engine::Widgets::ScrollView>();
        view->SetMovement(Engine::Widgets::Movement::Vertical);
        view->SetDragEffect(Engine::Widgets::DragEffect::None);
        Button* button = MakeCountingButton<Button>(scroll->Transform());
        button->GameObject()->AddComponent<Engine::Widgets::DragScrollView>();
        if (inScrollView) button->SetScrollViewParent(view);
        // The counter belongs to the fixture and would otherwise carry the first round's click
        // into the second.
        clicks = 0;
        // Sideways past the drag threshold: the vertical view does not move, the
        // finger stays over the button.
        const int32_t release =
            input.Drag(Engine::ScriptedInput::NextFrame(), ScreenOf({0.0f, 0.0f}), ScreenOf({45.0f, 0.0f}), 3, 0);
        // The button is 100 wide around the origin, so it reaches to x = 50 and the release at 45
        // still lands on it.
        RunUntil(release + 1);
        EXPECT_EQ(clicks, inScrollView ? 0 : 1);
        // Removes the button together with its scroll object; a leftover one would lie under the
        // pointer at the same spot in the second round.
        Engine::Object::DestroyImmediate(scroll);
    }
}

TEST_F(ButtonTests, AnUnfinishedOperationOnTheTopLayerSuppressesTheNextClickAndItsSound) {
    MakeCountingButton();
    auto running = std::make_shared<AsyncOperation>();
    operation = running;
    Tap();
    Tap();
    EXPECT_EQ(clicks, 1);
    // Two entries are the sound and sweetener of the first tap. The second tap was refused before
    // it could send either.
    EXPECT_EQ(sounds.size(), 2u);
    running->MarkAsFinished();
    Tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTests, ADisabledButtonRunsOnlyItsDisabledHandlerWithTheNormalSounds) {
    Button* button = MakeCountingButton<Button>();
    button->SetEnabled(false);
    button->PerformClick();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sounds.empty());

    int disabledClicks = 0;
    auto lasting = std::make_shared<AsyncOperation>();
    // The lambda captures locals by reference, so the button may be clicked only while this test
    // body is running.
    button->SetDisabledClickDelegate(
        layer,
        [&]() -> std::shared_ptr<UIOperation> {
            ++disabledClicks;
            return lasting;
        },
        coordinator);
    button->PerformClick();
    EXPECT_EQ(disabledClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, (std::vector<ButtonSound>{ButtonSound::DefaultClick, ButtonSound::Silent}));
    // The operation of a disabled click occupies the layer just as that of a normal click does.
    EXPECT_EQ(layer->CurrentOperation, lasting);
}

TEST_F(ButtonTests, TheDisableTweenPlaysToItsEndOrJumpsThereAndAnUnchangedFlagLeavesIt) {
    Button* button = MakeCountingButton<Button>();
    auto* tween = button->GameObject()->AddComponent<Engine::ScaleTween>();
    tween->SetFrom({1.0f, 1.0f, 1.0f});
    tween->SetTo({0.5f, 0.5f, 0.5f});
    tween->SetDuration(0.1f);
    // The tween is switched off so that it stays still until the button plays it.
    tween->SetEnabled(false);
    auto* play = button->GameObject()->AddComponent<Engine::PlayTween>();
    button->SetOptionalDisableTween(play);

    // The button is already enabled, so this call changes nothing and must not start the tween.
    button->SetEnabled(true);
    EXPECT_FALSE(tween->Enabled());
    // The second argument jumps to the end: the value is 0.5 at once, with no frame run.
    button->SetEnabled(false, true);
    EXPECT_FLOAT_EQ(tween->Value().x, 0.5f);
    // Without the second argument the tween plays backwards over its 0.1 seconds, so frames must
    // pass before it reads 1.0.
    button->SetEnabled(true);
    RunUntil(Engine::Time::FrameCount() + 10);
    EXPECT_FLOAT_EQ(tween->Value().x, 1.0f);
}

TEST_F(ButtonTests, ButtonsNeedALayerAndAHandler) {
    try {
        // A missing layer is refused by the constructor, while an empty handler is accepted there
        // and throws only when Click needs it.
        GUI::ButtonImpl impl(coordinator, nullptr, ClickDelegate([] { return std::make_shared<FinishedOperation>(); }));
        FAIL();
    } catch (const Runtime::Exception& error) {
        EXPECT_EQ(error.Message(), "Layer mustn't be null.");
    }
    auto impl = std::make_shared<GUI::ButtonImpl>(coordinator, layer, ClickDelegate());
    EXPECT_THROW(impl->Click(), MissingClickCallbackException);
}

TEST_F(ButtonTests, AnAsyncHandlerBlocksItsLayerUntilItsTaskEnds) {
    Button* button = MakeCountingButton<Button>();
    Runtime::TaskCompletionSource<void> work;
    button->SetClickAsyncDelegate(
        layer, [&] { return work.Task(); }, coordinator);
    button->PerformClick();
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get()));
    work.SetResult();
    // The layer opens as soon as SetResult returns; no frame has to run in between.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
}

TEST_F(ButtonTests, AUrlButtonOpensItsLinkOnceUntilThePlayerComesBack) {
    // The list of opened links is shared by the whole process, so it is emptied before and after
    // the test.
    Engine::Application::ClearOpenedURLs();
    Engine::GameObject* object = MakeButton("Link", {0.0f, 0.0f, 0.0f}, 100, 50)->GameObject();
    auto* link = object->AddComponent<GUI::UrlButton>();
    // The application's coordinator: the one the service locator serves.
    link->Init(layer);
    link->SetLink("Help", "https://example.org/help");

    link->PerformClick();
    // The click starts an operation that spans frames: after five frames nothing has opened, and
    // after ten more the link is open and the operation finished.
    EXPECT_FALSE(layer->CurrentOperation->HasFinished());
    RunUntil(Engine::Time::FrameCount() + 5);
    EXPECT_TRUE(Engine::Application::OpenedURLs().empty());
    RunUntil(Engine::Time::FrameCount() + 10);
    EXPECT_EQ(Engine::Application::OpenedURLs(), (std::vector<std::string>{"https://example.org/help"}));
    EXPECT_TRUE(layer->CurrentOperation->HasFinished());

    link->PerformClick();
    RunUntil(Engine::Time::FrameCount() + 15);
    // The operation has ended, yet a further click adds no link, because the focus has not changed
    // since the first opening.
    EXPECT_EQ(Engine::Application::OpenedURLs().size(), 1u);

    // Losing and regaining the focus stands for the player leaving for the link and returning,
    // which lets the next click open it again.
    loop.SetApplicationFocused(false);
    loop.SetApplicationFocused(true);
    link->PerformClick();
    RunUntil(Engine::Time::FrameCount() + 15);
    EXPECT_EQ(Engine::Application::OpenedURLs().size(), 2u);

    link->SetLink("File", "file:///etc/passwd");
    loop.SetApplicationFocused(true);
    link->PerformClick();
    RunUntil(Engine::Time::FrameCount() + 15);
    EXPECT_EQ(Engine::Application::OpenedURLs().size(), 2u);
    Engine::Application::ClearOpenedURLs();
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
