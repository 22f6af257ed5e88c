/*
 * Runs timed element activation and popup views on an engine loop that the tests step by hand. A
 * test starts a coroutine or an async call, checks what happened at once, then steps frames and
 * reads back object states, tasks, counters and sounds. Sounds go through the static binding of
 * AudioManagerPort, so ElementActivatorTests binds its recorder on construction and unbinds it on
 * destruction. PopupViewTests builds a UICore on a coordinator and takes the popup stack from it
 * once the core is initialized.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "ui/core/ElementActivator.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIBackgroundVignette.h"
#include "ui/core/GUIPopupDebugBase.h"
#include "ui/core/IPopupView.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using PopupViewTestsStrings = std::vector<std::string>;

class RecordingAudio final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override { posted.push_back(eventName); }
    PopupViewTestsStrings posted;
};

// Adds nothing of its own: coroutines are started on a component, and this gives the tests one to
// put on an object.
class PopupViewTestsRunner : public Engine::Behaviour {};

class ElementActivatorTests : public EngineTests::EngineTest {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(kFrame);
    }

    // Members are built before this body runs and destroyed after the destructor's body, so the
    // recorder exists at both calls.
    ElementActivatorTests() { Audio::AudioManagerPort::Bind(audio); }
    ~ElementActivatorTests() override { Audio::AudioManagerPort::Bind(nullptr); }

    ElementActivator Entry(Engine::GameObject* element, float delay, std::optional<std::string> sound) {
        ElementActivator entry;
        entry.Element = element;
        entry.Delay = delay;
        entry.SoundEvent = std::move(sound);
        return entry;
    }

    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

// With passes near 0, 0.1, 0.2 and 0.3 s, title (0) appears in the first, badge and the entry
// without an element (0.15) in the third, reward (0.25) in the fourth. Reward stands before badge
// in the list, so the result shows that due time decides, and list order only among entries due in
// one pass.
TEST_F(ElementActivatorTests, ElementsAppearAsTheyComeDueAndLeaveTheList) {
    Engine::GameObject* title = Make("title");
    Engine::GameObject* badge = Make("badge");
    Engine::GameObject* reward = Make("reward");
    std::vector<ElementActivator> list;
    list.push_back(Entry(title, 0.0f, "Menu/Title"));
    list.push_back(Entry(reward, 0.25f, std::nullopt));
    list.push_back(Entry(badge, 0.15f, "Menu/Badge"));
    list.push_back(Entry(nullptr, 0.15f, "Menu/Sting"));  // a sound without an element
    PopupViewTestsStrings raised;
    std::vector<std::pair<float, float>> dueAndSeen;  // delay, time since the start
    std::vector<Runtime::Connection> connections;
    const float start = Engine::Time::ScaledTime();
    for (ElementActivator& entry : list) {
        // Both locals are captured by value below: they end with this loop pass, while the handler
        // runs later, when the list may have shifted.
        const std::string name = entry.Element.Get() ? entry.Element.Get()->Name() : "none";
        const float delay = entry.Delay;
        connections.push_back(entry.Activated.Subscribe([&, name, delay] {
            raised.push_back(name);
            dueAndSeen.emplace_back(delay, Engine::Time::ScaledTime() - start);
        }));
    }

    ElementActivator::Initialize(list);
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_FALSE(reward->ActiveSelf());

    PopupViewTestsRunner* runner = Make("runner")->AddComponent<PopupViewTestsRunner>();
    // The coroutine gets the list's address and shrinks it across frames, so the vector has to
    // outlive the run.
    runner->StartCoroutine(ElementActivator::ActivateElements(&list));
    EXPECT_TRUE(title->ActiveSelf()) << "due at once: the first pass runs inside StartCoroutine";
    EXPECT_EQ(list.size(), 3u) << "the caller's list loses what appeared";
    Run(4);
    EXPECT_FALSE(badge->ActiveSelf());
    Run(16);

    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(reward->ActiveSelf());
    EXPECT_EQ(raised, (PopupViewTestsStrings{"title", "badge", "none", "reward"}));
    // Passes come every 0.1 s: an entry appears at the first pass at or after its delay.
    for (const auto& [delay, seen] : dueAndSeen) {
        EXPECT_GE(seen + 1e-4f, delay);
        // A wait ends on a frame, hence the slack of two frames on top of the 0.1 s pass: badge,
        // due at 0.15 s, has to be seen before 0.25 s plus two frames.
        EXPECT_LT(seen, delay + 0.1f + 2 * kFrame);
    }
    EXPECT_EQ(audio->posted, (PopupViewTestsStrings{"Menu/Title", "Menu/Badge", "Menu/Sting"}));
}

TEST_F(ElementActivatorTests, WithoutAnAudioManagerTheElementsStillAppear) {
    Audio::AudioManagerPort::Bind(nullptr);
    Engine::GameObject* title = Make("title");
    std::vector<ElementActivator> list;
    list.push_back(Entry(title, 0.0f, "Menu/Title"));
    ElementActivator::Initialize(list);
    Make("runner")->AddComponent<PopupViewTestsRunner>()->StartCoroutine(ElementActivator::ActivateElements(&list));
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(audio->posted.empty());
}

class RecordingDebug final : public GUIPopupDebugBase {
public:
    GUIPopup* Popup() const { return m_popup.Get(); }
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

class PopupViewTests : public UICoreTest {
protected:
    PopupViewTests() {
        core.Initialize();
        stack = core.GetFullScreenPopupStack();
        TakeEvents();
    }
    void Settle() { Run(10); }

    // Declared before core, whose initializer reads it: members are built in declaration order.
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    UICore core{coordinator, nullptr};
    IFullScreenPopupStack* stack = nullptr;
};

TEST_F(PopupViewTests, AViewDrivesItsDialogThroughThePopupSide) {
    TestDialog* dialog = stack->CreateAndInitButDontShow<TestDialog>();
    IPopupView& view = *dialog;
    ASSERT_NE(dialog->BackButton(), nullptr);
    EXPECT_EQ(view.GetRenderQueue(), 3000);
    EXPECT_EQ(view.GetUICoordinator(), coordinator);

    Runtime::Task<bool> shown = view.ShowAsync();
    // Checked before a frame is stepped: ShowAsync puts the view's layer last in the coordinator's
    // list right in the call.
    EXPECT_EQ(view.GetInteractionLayer().get(), coordinator->Layers().back());
    Settle();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());

    view.SetBackButtonEnabled(false);
    EXPECT_FALSE(dialog->BackButton()->IsEnabled());
    view.SetBackButtonEnabled(true);
    int backClicks = 0;
    view.SetBackClickAsyncDelegate([&backClicks]() -> Runtime::Task<void> {
        ++backClicks;
        co_return;
    });
    PressBack();
    Settle();
    EXPECT_EQ(backClicks, 1);
    EXPECT_TRUE(dialog->IsOpen()) << "the new handler replaced the closing one";

    view.SetBackButtonActive(false);
    EXPECT_FALSE(dialog->BackButton()->GameObject()->ActiveSelf());
    // Closing from code works with the button's object switched off and the closing handler
    // replaced.
    Runtime::Task<void> closed = view.BackAfterTweenAsync();
    Settle();
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(PopupViewTests, DebugToolsTakeThePopupBesideThemAndVignettesSwitchTheirObject) {
    TestDialog* dialog = stack->CreateAndInitButDontShow<TestDialog>();
    auto* debug = dialog->GameObject()->AddComponent<RecordingDebug>();
    dialog->Show();  // a closed popup's object is inactive: its components wake when it opens
    EXPECT_EQ(debug->Popup(), dialog);
    EXPECT_EQ(debug->inits, 0);
    // Waking binds the popup but leaves Init alone; the _Init call is what reaches the override.
    debug->_Init();
    EXPECT_EQ(debug->inits, 1);
    EXPECT_EQ(Make("alone")->AddComponent<RecordingDebug>()->Popup(), nullptr);

    auto* vignette = Make("vignette")->AddComponent<GUIBackgroundVignette>();
    vignette->Activate(false);
    EXPECT_FALSE(vignette->GameObject()->ActiveSelf());
    vignette->Activate(true);
    EXPECT_TRUE(vignette->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
