/*
 * Checks how scripted pointer, wheel and key input reaches handlers and the polled Input state. A
 * test scripts input for absolute frame numbers, runs the loop up to a frame, and compares the
 * whole list of calls that the probes recorded since the last TakeCalls. The event system picks
 * the object hit, then delivers press, drag, release and click to that object's components in
 * order. Later tests change the scene from inside a handler, poll Input directly, tap through a
 * second camera, and fix the order in which several event systems are asked.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tests/UiTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Panel.h"
#include "testing/ExpectLoggedErrors.h"

using namespace UiTests;
using Engine::Vector2;
using Engine::Widgets::EventSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Taps with a finger id act as touches and bring no hover events, which keeps the expected lists
// short; the mouse tests leave the id out.
constexpr int32_t kUiPointerTestsFinger = 0;

class UiPointer : public UiTest {
protected:
    UiPointer() {
        // The buttons are 100 by 60, so A covers x -250 to -150 and B covers 150 to 250, with a
        // gap around 0 where a tap hits neither.
        a = MakeButton("A", {-200.0f, 0.0f, 0.0f}, 100, 60);
        a->GameObject()->AddComponent<PointerProbe>();
        b = MakeButton("B", {200.0f, 0.0f, 0.0f}, 100, 60);
        b->GameObject()->AddComponent<PointerProbe>();
        // One frame settles the buttons, and whatever it records is dropped, so each test starts
        // with an empty list.
        loop.Step(kFrame);
        TakeCalls();
    }

    EventSystem* Events() { return root->GetComponentInChildren<EventSystem>(); }

    Engine::Widgets::Widget* a = nullptr;
    Engine::Widgets::Widget* b = nullptr;
};

// Throws from its press handler, to show that delivery goes on.
class ThrowingProbe : public Engine::Behaviour, public Engine::Widgets::PointerHandler {
public:
    // Throws on press and on release alike, as OnPress reports both.
    void OnPress(bool) override { throw std::runtime_error("handler failed"); }
};

// Switches toolkit input off when released.
class InputSwitch : public Engine::Behaviour, public Engine::Widgets::PointerHandler {
public:
    void OnPress(bool pressed) override {
        // Runs between the release and the click of the same tap, which is the moment the test is
        // about.
        if (!pressed) EventSystem::FindForLayer(Engine::LayerMask::kGuiLayer)->SetEnabled(false);
    }
};

// A carries two probes, so each event shows twice, and both hear the release before either hears
// the click. The probe on the child stays silent: events do not pass down to children.
TEST_F(UiPointer, PressAndReleaseReachEveryComponentOfExactlyTheObjectHit) {
    a->GameObject()->AddComponent<PointerProbe>();
    Engine::GameObject* child = MakeChild("Child", a->Transform());
    child->AddComponent<PointerProbe>();

    int32_t release = input.Tap(ScriptedInput::NextFrame(), ScreenOf({-200.0f, 10.0f}), kUiPointerTestsFinger);
    RunUntil(release);

    EXPECT_THAT(TakeCalls(), ElementsAre("A:Press", "A:Press", "A:Release", "A:Release", "A:Click", "A:Click"));
}

TEST_F(UiPointer, APressUnderADisabledEventSystemReachesNothing) {
    Events()->SetEnabled(false);
    EXPECT_FALSE(EventSystem::InputEnabled());
    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({-200.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    // With input off even the hovered object is empty, not merely left at its last value.
    EXPECT_EQ(EventSystem::HoveredObject(), nullptr);

    Events()->SetEnabled(true);
    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({-200.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Press", "A:Release", "A:Click"));
}

TEST_F(UiPointer, MissesAndDisabledCollidersReachNothing) {
    b->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    int32_t frame = ScriptedInput::NextFrame();
    input.Tap(frame, ScreenOf({200.0f, 0.0f}), kUiPointerTestsFinger);
    // The second tap starts two frames after the first. Running to its release covers both the
    // disabled B and the empty middle.
    RunUntil(input.Tap(frame + 2, ScreenOf({0.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(UiPointer, ADragReportsItsStepsTotalsAndEndThenReleasesAndClicks) {
    int32_t frame = ScriptedInput::NextFrame();
    Vector2 start = ScreenOf({-200.0f, 0.0f});
    Vector2 along(30.0f, 0.0f);
    input.PointerDown(frame, start, kUiPointerTestsFinger);
    // A step of 20 pixels stays a press; the next one brings the pointer to 50, beyond the
    // threshold, and starts the drag.
    input.PointerMove(frame + 1, start + Vector2(20.0f, 0.0f),
                      kUiPointerTestsFinger);  // within the 40-pixel drag threshold
    input.PointerMove(frame + 2, start + along + Vector2(20.0f, 0.0f), kUiPointerTestsFinger);
    input.PointerMove(frame + 3, start + along + Vector2(20.0f, 5.0f), kUiPointerTestsFinger);
    input.PointerUp(frame + 4, start + along + Vector2(20.0f, 5.0f), kUiPointerTestsFinger);

    // The static state describes the frame just run, so the loop is advanced piece by piece to
    // look at each stage.
    RunUntil(frame);
    EXPECT_TRUE(EventSystem::IsPressed(a->GameObject()));
    RunUntil(frame + 1);
    EXPECT_FALSE(EventSystem::IsDragging());
    RunUntil(frame + 3);
    EXPECT_TRUE(EventSystem::IsDragging());
    std::vector<Engine::Widgets::PointerTouch> pointers = EventSystem::Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    // The total counts from the press, while the delta counts from the frame before: (50, 5)
    // against (0, 5).
    EXPECT_EQ(pointers[0].totalDelta, Vector2(50.0f, 5.0f));
    EXPECT_EQ(pointers[0].delta, Vector2(0.0f, 5.0f));
    EXPECT_EQ(EventSystem::LastInputPosition(), start + Vector2(50.0f, 5.0f));
    RunUntil(frame + 4);

    EXPECT_FALSE(EventSystem::IsPressed(a->GameObject()));
    // The first Drag reports the whole way since the press, 50, including the 20 pixels made below
    // the threshold. The release is still on A, at its edge x = -150, so a click follows the drag.
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Press", "A:DragStart", "A:Drag(50,0)", "A:Drag(0,5)", "A:DragEnd",
                                         "A:Release", "A:Click"));
}

TEST_F(UiPointer, AReleaseAwayFromThePressedObjectReleasesItWithoutAClick) {
    int32_t frame = ScriptedInput::NextFrame();
    // No finger id, so this is the mouse and hover events are part of the list.
    input.PointerDown(frame, ScreenOf({-200.0f, 0.0f}));
    input.PointerMove(frame + 1, ScreenOf({200.0f, 0.0f}));
    input.PointerUp(frame + 2, ScreenOf({200.0f, 0.0f}));
    RunUntil(frame + 1);
    // Pressed by a pointer that has left it; the mouse hovers nothing new while held.
    EXPECT_TRUE(EventSystem::IsPressed(a->GameObject()));
    EXPECT_EQ(EventSystem::HoveredObject(), a->GameObject());
    // One frame past the release, so that the hover has moved from A to B. It stayed on A as long
    // as the button was held.
    RunUntil(frame + 3);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:HoverIn", "A:Press", "A:DragStart", "A:Drag(400,0)", "A:DragEnd",
                                         "A:Release", "A:HoverOut", "B:HoverIn"));
}

TEST_F(UiPointer, TheHighestRaycastDepthWinsAndClippedPartsOfAPanelTakeNothing) {
    Engine::Widgets::Widget* over = MakeButton("Over", {-200.0f, 0.0f, 0.0f}, 100, 60);
    over->GameObject()->AddComponent<PointerProbe>();
    // Over lies exactly on A, so only the depth decides which of them is hit.
    over->SetDepth(5);
    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({-200.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("Over:Press", "Over:Release", "Over:Click"));

    // A clipping panel 100 wide around x = 200 hides the right half of B.
    Engine::GameObject* clipObject = MakeChild("Clip", nullptr, {175.0f, 0.0f, 0.0f});
    auto* clip = clipObject->AddComponent<Engine::Widgets::Panel>();
    clip->SetClipping(Engine::Widgets::Clipping::SoftClip);
    // Centred on x 175 with a width of 50, the region covers 150 to 200 of B's 150 to 250.
    clip->SetBaseClipRegion({0.0f, 0.0f, 50.0f, 100.0f});
    // True keeps B's world position, so it stays at x 200 under its new parent.
    b->Transform()->SetParent(clipObject->Transform(), true);
    int32_t frame = ScriptedInput::NextFrame();
    // x 230 is on B but outside the clip region and gives nothing; x 170 is inside both and gives
    // the one click.
    input.Tap(frame, ScreenOf({230.0f, 0.0f}), kUiPointerTestsFinger);
    RunUntil(input.Tap(frame + 2, ScreenOf({170.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("B:Press", "B:Release", "B:Click"));
}

TEST_F(UiPointer, TwoTouchesPressTwoObjectsAtOnce) {
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, ScreenOf({-200.0f, 0.0f}), 0);
    input.PointerDown(frame, ScreenOf({200.0f, 0.0f}), 1);
    // Only finger 0 is lifted. B stays pressed by finger 1, so presses are kept per pointer and B
    // gets neither release nor click.
    input.PointerUp(frame + 1, ScreenOf({-200.0f, 0.0f}), 0);
    RunUntil(frame);
    EXPECT_TRUE(EventSystem::IsPressed(a->GameObject()));
    EXPECT_TRUE(EventSystem::IsPressed(b->GameObject()));
    RunUntil(frame + 1);
    EXPECT_FALSE(EventSystem::IsPressed(a->GameObject()));
    EXPECT_TRUE(EventSystem::IsPressed(b->GameObject()));
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Press", "B:Press", "A:Release", "A:Click"));
}

// Destroys its object at once when released, as a button that leaves its screen does.
class DestroyOnRelease : public Engine::Behaviour, public Engine::Widgets::PointerHandler {
public:
    void OnPress(bool pressed) override {
        // The object goes away while the event system is still delivering to it, so delivery must
        // not go on to a component or a click afterwards.
        if (!pressed) Engine::Object::DestroyImmediate(GameObject());
    }
};

TEST_F(UiPointer, AnObjectDestroyedByItsReleaseTakesNoClickAndTheNextTapStillLands) {
    // Added after A's probe, which therefore still records the release. From then on the fixture's
    // pointer a refers to a destroyed object and must not be used.
    a->GameObject()->AddComponent<DestroyOnRelease>();
    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({-200.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Press", "A:Release"));
    // The pointer must be dropped along with its object, or the next tap could not start cleanly.
    EXPECT_TRUE(EventSystem::Pointers().empty());

    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({200.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("B:Press", "B:Release", "B:Click"));
}

TEST_F(UiPointer, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    a->GameObject()->AddComponent<ThrowingProbe>();
    // This probe comes after the throwing component, so its entries show that an exception ends
    // only the handler that threw. The click is delivered as well.
    a->GameObject()->AddComponent<PointerProbe>();
    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({-200.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Press", "A:Press", "A:Release", "A:Release", "A:Click", "A:Click"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "handler failed"));
}

TEST_F(UiPointer, InputSwitchedOffByAReleaseHandlerDeliversNoClick) {
    a->GameObject()->AddComponent<InputSwitch>();
    RunUntil(input.Tap(ScriptedInput::NextFrame(), ScreenOf({-200.0f, 0.0f}), kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Press", "A:Release"));
    EXPECT_FALSE(EventSystem::InputEnabled());
    // Switching input off also forgets the pointer that was being handled.
    EXPECT_TRUE(EventSystem::Pointers().empty());
}

TEST_F(UiPointer, TheWheelScrollsWhatTheMouseHovers) {
    int32_t frame = ScriptedInput::NextFrame();
    // The mouse moves one frame ahead of the wheel, so that B is already hovered when the scroll
    // arrives.
    input.PointerMove(frame, ScreenOf({200.0f, 0.0f}));
    input.Scroll(frame + 1, 2.0f);
    RunUntil(frame + 1);
    EXPECT_THAT(TakeCalls(), ElementsAre("B:HoverIn", "B:Scroll(2)"));
}

using UiInput = UiTest;

TEST_F(UiInput, PolledStateHoldsForTheFramesItDescribes) {
    int32_t frame = ScriptedInput::NextFrame();
    // Plain screen positions are enough here, since no object is meant to be hit.
    input.PointerDown(frame, {10.0f, 20.0f});
    // The key has no matching release, so GetKey stays true in the next frame while GetKeyDown
    // holds for one frame only.
    input.KeyDown(frame, Engine::KeyCode::Escape);
    input.PointerDown(frame + 1, {50.0f, 60.0f}, 3);
    input.PointerUp(frame + 2, {10.0f, 20.0f});
    input.PointerUp(frame + 2, {55.0f, 60.0f}, 3);

    RunUntil(frame);
    EXPECT_TRUE(Engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Engine::Input::GetMouseButton(0));
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(Engine::Input::AnyKeyDown());
    EXPECT_EQ(Engine::Input::MousePosition(), Engine::Vector3(10.0f, 20.0f, 0.0f));

    RunUntil(frame + 1);
    EXPECT_FALSE(Engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Engine::Input::GetMouseButton(0));
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(Engine::Input::GetKey(Engine::KeyCode::Escape));
    // The mouse is still held in this frame but is not counted as a touch; only finger 3 is.
    ASSERT_EQ(Engine::Input::TouchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).phase, Engine::TouchPhase::Began);
    EXPECT_EQ(Engine::Input::GetTouch(0).fingerId, 3);

    RunUntil(frame + 2);
    EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Engine::Input::GetMouseButton(0));
    // An ended touch stays listed for the frame of its release, with its last step 55 - 50 = 5,
    // and is gone one frame later.
    ASSERT_EQ(Engine::Input::TouchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).phase, Engine::TouchPhase::Ended);
    EXPECT_EQ(Engine::Input::GetTouch(0).deltaPosition, Vector2(5.0f, 0.0f));

    loop.Step(kFrame);
    EXPECT_EQ(Engine::Input::TouchCount(), 0);
    EXPECT_FALSE(Engine::Input::GetMouseButtonUp(0));
    // With no touches index 0 is out of range, so callers must check TouchCount first.
    EXPECT_THROW(Engine::Input::GetTouch(0), Runtime::ArgumentOutOfRangeException);
}

// Press and release scripted for one frame are spread over two, so that polling code can see both
// the down and the up.
TEST_F(UiInput, AReleaseInTheFrameOfItsPressCountsOnTheNextFrame) {
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, {1.0f, 1.0f});
    input.PointerUp(frame, {1.0f, 1.0f});
    RunUntil(frame);
    EXPECT_TRUE(Engine::Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Engine::Input::GetMouseButtonUp(0));
    RunUntil(frame + 1);
    EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(input.PendingCount(), 0u);
}

TEST_F(UiInput, ScriptingAFrameThatHasBegunOrASecondSourceIsRefused) {
    loop.Step(kFrame);
    // FrameCount names the frame that has just run, so it is too late to script it.
    EXPECT_THROW(input.PointerDown(Engine::Time::FrameCount(), {}), Runtime::ArgumentOutOfRangeException);
    // The fixture's own source already exists, and a second one beside it is refused.
    EXPECT_THROW(Engine::ScriptedInput(), Runtime::InvalidOperationException);
}

}  // namespace

namespace {

// A world object under a perspective camera of its own (a map seen behind the UI): the UI's event
// system hits nothing there, so the map camera's system casts its ray through the perspective view.
TEST_F(UiPointer, ATapThroughAPerspectiveCameraHitsASphereColliderBehindTheUi) {
    constexpr int32_t kMapLayer = 8;
    Engine::GameObject* eye = Make("MapCamera");
    eye->SetLayer(kMapLayer);
    // The camera stands 80 units in front of the pod along z, so the pod's offset of 12 and -6 is
    // seen in perspective.
    eye->Transform()->SetPosition({0.0f, 0.0f, -50.0f});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(40.0f);
    camera->SetDepth(-10.0f);
    camera->SetCullingMask(Engine::LayerMask::Of(kMapLayer));
    // Both the camera's culling mask and the system's event mask are limited to the map layer, so
    // this system takes no part in hits on UI objects.
    eye->AddComponent<EventSystem>()->SetEventMask(Engine::LayerMask::Of(kMapLayer));

    Engine::GameObject* pod = Make("Pod");
    pod->SetLayer(kMapLayer);
    pod->Transform()->SetPosition({12.0f, -6.0f, 30.0f});
    pod->AddComponent<Engine::SphereCollider>()->SetRadius(2.0f);
    pod->AddComponent<PointerProbe>();
    loop.Step(kFrame);

    // Projecting the pod's centre gives the pixel to tap, so the test does not depend on the
    // view's size.
    const Engine::Vector3 onScreen = camera->WorldToScreenPoint(pod->Transform()->Position());
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {onScreen.x, onScreen.y}, kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), ElementsAre("Pod:Press", "Pod:Release", "Pod:Click"));

    // In the same depth as the pod but 8 units to the side of a sphere with radius 2, so the ray
    // misses.
    const Engine::Vector3 beside = camera->WorldToScreenPoint({20.0f, -6.0f, 30.0f});
    RunUntil(input.Tap(ScriptedInput::NextFrame(), {beside.x, beside.y}, kUiPointerTestsFinger));
    EXPECT_THAT(TakeCalls(), IsEmpty()) << "outside the sphere";
}

}  // namespace

namespace {

using UiPointerTestsEventSystemOrder = EngineTests::EngineTest;

// Several event systems are asked the one whose camera draws last first, those of equal depth in the order they
// were enabled. Each pair of systems shares a layer only their two cameras draw: the system answered for that
// layer is the one of the pair asked first.
TEST_F(UiPointerTestsEventSystemOrder, SystemsAreAskedDrawnLastFirstAndThoseOfEqualDepthInTheOrderTheyWereEnabled) {
    // Repeated depths at scattered indexes make ties: 5 for systems 3 and 5, 2 for 1 and 4, and 0
    // for 0 and 2.
    const std::vector<float> depths = {0.0f, 2.0f, 0.0f, 5.0f, 2.0f, 5.0f, -1.0f};
    const size_t count = depths.size();
    std::vector<EventSystem*> systems;
    for (size_t i = 0; i < count; ++i) {
        Engine::GameObject* object = Make("System" + std::to_string(i));
        object->AddComponent<Engine::Camera>()->SetDepth(depths[i]);
        systems.push_back(object->AddComponent<EventSystem>());
    }
    // Two system indexes and the one layer that only these two can answer for.
    struct Pair {
        size_t a;
        size_t b;
        int32_t layer;
    };
    std::vector<Pair> pairs;
    std::vector<int32_t> masks(count, 0);
    for (size_t a = 0; a < count; ++a) {
        for (size_t b = a + 1; b < count; ++b) {
            // The pair's index serves as its layer. Seven systems make 7 * 6 / 2 = 21 pairs, so
            // layers 0 to 20 fit into a 32-bit mask.
            const auto layer = static_cast<int32_t>(pairs.size());
            masks[a] |= Engine::LayerMask::Of(layer);
            masks[b] |= Engine::LayerMask::Of(layer);
            pairs.push_back({a, b, layer});
        }
    }
    // Set only after all pairs are known, because each camera's mask gathers the layers of its six
    // pairs.
    for (size_t i = 0; i < count; ++i) systems[i]->GetCamera()->SetCullingMask(masks[i]);

    // Checks a complete order through pairs: whichever index stands earlier in the list must be
    // the system found for the pair's layer. The list must name every system.
    auto expectOrder = [&](const std::vector<size_t>& order) {
        auto place = [&](size_t system) { return std::find(order.begin(), order.end(), system) - order.begin(); };
        for (const Pair& pair : pairs) {
            const size_t first = place(pair.a) < place(pair.b) ? pair.a : pair.b;
            EXPECT_EQ(EventSystem::FindForLayer(pair.layer), systems[first])
                << "of systems " << pair.a << " and " << pair.b;
        }
    };
    expectOrder({3, 5, 1, 4, 0, 2, 6});
    // Enabled again, the first joins the end of those of its depth.
    systems[0]->SetEnabled(false);
    systems[0]->SetEnabled(true);
    // Only systems 0 and 2 change places; the groups of other depths are as before.
    expectOrder({3, 5, 1, 4, 2, 0, 6});
}

}  // namespace
