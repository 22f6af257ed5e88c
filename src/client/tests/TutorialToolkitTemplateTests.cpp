// The shared tutorial overlay as tutorials create it: by type, from the template the UI
// configuration maps, with every part of the template wired into the toolkit; made under the UI
// root, so that its pointer lands on its target on screen, and drawn below the advisor, with its
// pointer above its darkening and highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "client/tests/PopupTemplateFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra {
namespace {

using UI::Tutorial::TutorialToolkit;

// Builds the shared tutorial toolkit from its template and checks its highlight, darkening,
// pointer and dim panel as frames pass. The tests reach the template's parts by path, start the
// toolkit's tasks without awaiting them, and step frames until they complete. The first test
// follows one toolkit from hidden parts to disposal, the second projects the pointer and its
// target to the screen, and the third compares depths and render queues while the effects are on
// together. Each test disposes its toolkit at the end of its checks.
class TutorialToolkitTemplateTests : public ClientTests::PopupTemplateTest {
protected:
    // Looks the path up from the toolkit's own transform, with slashes leading to nested parts,
    // and gives null when nothing is there. Callers that chain straight on from the result need
    // the part to exist.
    Engine::GameObject* Part(TutorialToolkit* toolkit, const char* path) {
        Engine::Transform* found = toolkit->Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }
};

TEST_F(TutorialToolkitTemplateTests, CreateBuildsTheMappedOverlayWithItsHighlightDarkeningAndPointerWired) {
    TutorialToolkit* toolkit = TutorialToolkit::Create();
    ASSERT_NE(toolkit, nullptr);
    EXPECT_EQ(toolkit->Transform()->Parent(), core->UIRoot()) << "made under the UI root";
    Frame(0.016);
    Engine::GameObject* group = Part(toolkit, "HighlightGroup");
    Engine::GameObject* pointer = Part(toolkit, "Pointer");
    Engine::GameObject* dim = Part(toolkit, "DimPanel");
    auto* darkness = Part(toolkit, "Darkenator/Darkness")->GetComponent<Engine::Widgets::Sprite>();
    ASSERT_TRUE(group && pointer && dim && darkness);
    EXPECT_FALSE(group->ActiveSelf()) << "the highlight waits hidden";
    EXPECT_FALSE(pointer->ActiveSelf()) << "the pointer waits hidden";
    EXPECT_EQ(darkness->Alpha(), 0.0f);

    // The highlight: the group shows, the window takes the area, the group's tween times it.
    auto* target = Engine::GameObject::Create("Target")->AddComponent<Engine::Widgets::Widget>();
    target->SetDimensions(100, 40);
    target->Transform()->SetLocalPosition({10.5f, -3.5f, 0.0f});
    // The task is kept, not awaited: the group must already be active when the call returns, while
    // the task stays open for the fade.
    Runtime::Task<bool> highlighted = toolkit->HighlightAndDimLightsAroundAsync(target);
    EXPECT_TRUE(group->ActiveSelf());
    auto* window = Part(toolkit, "HighlightGroup/CenterRect")->GetComponent<Engine::Widgets::Widget>();
    // The window is 30 units larger than the target on both axes: 100 by 40 becomes 130 by 70.
    EXPECT_EQ(window->Width(), 130);
    EXPECT_EQ(window->Height(), 70);
    Frame(0.1);
    EXPECT_FALSE(highlighted.IsCompleted()) << "the group's fade lasts its tween's duration";
    // At most 30 frames of 0.1, about three seconds, so a fade that never ends fails the next
    // check instead of hanging the test.
    for (int i = 0; i < 30 && !highlighted.IsCompleted(); ++i) Frame(0.1);
    EXPECT_TRUE(highlighted.IsCompleted());
    Runtime::Task<bool> stopped = toolkit->StopHighlightAndDimmingAsync();
    for (int i = 0; i < 30 && !stopped.IsCompleted(); ++i) Frame(0.1);
    EXPECT_FALSE(group->ActiveSelf());

    // The pointer and the dim panel.
    toolkit->ShowPointer(target->Transform());
    EXPECT_TRUE(pointer->ActiveSelf());
    // The pointer holds the target's transform itself, not a position copied from it.
    EXPECT_EQ(pointer->GetComponent<StartScreen::TutorialPointer>()->Target(), target->Transform());
    EXPECT_NE(pointer->GetComponent<StartScreen::TutorialPointer>()->PointerAnimator(), nullptr);
    toolkit->HidePointer();
    EXPECT_FALSE(pointer->ActiveSelf());
    toolkit->ActivateDimPanel(true);
    EXPECT_TRUE(dim->ActiveSelf());

    // The focus: lifted under the darkening, which darkens, and given back.
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    target->Transform()->SetParent(holder->Transform(), true);
    Runtime::Task<bool> focused = toolkit->FocusOnTransformAsync(target->Transform(), 0.8f);
    for (int i = 0; i < 10 && !focused.IsCompleted(); ++i) Frame(0.05);
    ASSERT_TRUE(focused.IsCompleted());
    // When the task completes, the target has been moved under the darkening's object; its former
    // parent has to be remembered for the return.
    EXPECT_EQ(target->Transform()->Parent(), Part(toolkit, "Darkenator")->Transform());
    // The lift may be complete before the darkening has reached its strength. Ten more frames of
    // 0.05 add half a second before the alpha is compared with the requested 0.8.
    for (int i = 0; i < 10; ++i) Frame(0.05);
    EXPECT_FLOAT_EQ(darkness->Alpha(), 0.8f);
    toolkit->LockInteraction();
    // The lock must really be held at this point, or finding it released after disposal would show
    // nothing.
    ASSERT_TRUE(core->Coordinator()->IsInteractionLocked());
    toolkit->Dispose();
    // The parent, the lock and the toolkit's absence from the scene are all checked after one
    // frame has followed the disposal.
    Frame(0.016);
    EXPECT_EQ(target->Transform()->Parent(), holder->Transform()) << "disposing gives the lifted object back";
    EXPECT_FALSE(core->Coordinator()->IsInteractionLocked()) << "and the interaction";
    EXPECT_EQ(Engine::Object::FindObjectOfType<TutorialToolkit>(), nullptr);
}

TEST_F(TutorialToolkitTemplateTests, ThePointerLandsOnItsTargetOnScreenAtAHandsSize) {
    TutorialToolkit* toolkit = TutorialToolkit::Create();
    ASSERT_NE(toolkit, nullptr);
    Engine::Camera* camera = core->PanewareCamera();
    ASSERT_NE(camera, nullptr);
    auto* target = Engine::GameObject::Create("Target")->AddComponent<Engine::Widgets::Widget>();
    // The target shares the UI root with the toolkit, so one camera can project both, and the
    // position set below is in the root's units.
    target->Transform()->SetParent(core->UIRoot(), false);
    target->SetDimensions(100, 40);
    target->Transform()->SetLocalPosition({200.0f, -150.0f, 0.0f});
    Frame(0.016);
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Points exactly on the screen's edges count as on screen.
    auto onScreen = [&](Engine::Vector3 point) {
        return point.x >= 0.0f && point.x <= width && point.y >= 0.0f && point.y <= height;
    };

    toolkit->ShowPointer(target->Transform());
    Frame(0.016);
    // The hand inside the pointer is measured, since it is the part that has to meet the target.
    Engine::Transform* hand = Part(toolkit, "Pointer/Hand")->Transform();
    const Engine::Vector3 pointer = camera->WorldToScreenPoint(hand->Position());
    const Engine::Vector3 aimed = camera->WorldToScreenPoint(target->Transform()->Position());
    // Checked first: with a target off the screen, a pointer that follows it correctly would be
    // off the screen too.
    ASSERT_TRUE(onScreen(aimed));
    EXPECT_TRUE(onScreen(pointer)) << pointer.x << ", " << pointer.y;
    EXPECT_NEAR(pointer.x, aimed.x, 1.0f);
    EXPECT_NEAR(pointer.y, aimed.y, 1.0f);
    // The hand's 96 units span a part of the screen, not many screens.
    const Engine::Vector3 handEdge = camera->WorldToScreenPoint(hand->TransformPoint({96.0f, 0.0f, 0.0f}));
    // Both points go through the same camera, so their difference is the hand's width in pixels.
    // On a screen 1280 wide it must lie between 1 and 640.
    EXPECT_GT(handEdge.x - pointer.x, 1.0f);
    EXPECT_LT(handEdge.x - pointer.x, width / 2.0f);

    // A position is in the overlay's units from the screen's centre.
    toolkit->ShowPointer(Engine::Vector2{100.0f, -51.0f});
    // No frame is stepped after the call, so a pointer given a position must be placed
    // immediately.
    const Engine::Vector3 placed = camera->WorldToScreenPoint(hand->Position());
    EXPECT_TRUE(onScreen(placed)) << placed.x << ", " << placed.y;
    // The offset (100, -51) is right of the centre and below it. Screen y grows upwards, so below
    // means less than half the height.
    EXPECT_GT(placed.x, width / 2.0f);
    EXPECT_LT(placed.y, height / 2.0f);
    toolkit->Dispose();
}

TEST_F(TutorialToolkitTemplateTests, TheAdvisorAndThePointerDrawAboveTheDarkeningAndOutrankItForPresses) {
    TutorialToolkit* toolkit = TutorialToolkit::Create();
    ASSERT_NE(toolkit, nullptr);
    auto* target = Engine::GameObject::Create("Target")->AddComponent<Engine::Widgets::Widget>();
    target->Transform()->SetParent(core->UIRoot(), false);
    target->SetDimensions(100, 40);
    Runtime::Task<bool> focused = toolkit->FocusOnTransformAsync(target->Transform(), 0.8f);
    for (int i = 0; i < 10 && !focused.IsCompleted(); ++i) Frame(0.05);
    ASSERT_TRUE(focused.IsCompleted());
    // The highlight is started on top of the finished focus and not waited for, so darkening,
    // highlight and pointer are all on when the depths are read.
    Runtime::Task<bool> highlighted = toolkit->HighlightAndDimLightsAroundAsync(target);
    toolkit->ShowPointer(target->Transform());
    Frame(0.016);

    // A missing part gives null here instead of being dereferenced, so the assertion below catches
    // it.
    auto widgetAt = [&](const char* path) {
        Engine::GameObject* part = Part(toolkit, path);
        return part != nullptr ? part->GetComponent<Engine::Widgets::Widget>() : nullptr;
    };
    Engine::Widgets::Widget* darkness = widgetAt("Darkenator/Darkness");
    Engine::Widgets::Widget* surround = widgetAt("HighlightGroup/Surround");
    Engine::Widgets::Widget* hand = widgetAt("Pointer/Hand");
    UI::GUIAdvisorCharacter* advisor = core->Advisor();
    ASSERT_TRUE(darkness && surround && hand && advisor);
    // The search takes in inactive children, because nothing in this test brings the advisor on
    // screen.
    Engine::Widgets::Label* bubble = advisor->GameObject()->GetComponentInChildren<Engine::Widgets::Label>(true);
    ASSERT_NE(bubble, nullptr);
    ASSERT_GT(darkness->Alpha(), 0.0f) << "the overlay is darkened";

    // Presses go to the highest raycast depth; panels draw in the order of their depths.
    const int32_t dark = std::max(darkness->RaycastDepth(), surround->RaycastDepth());
    // The lifted target is measured against the darkness alone, not against the highlight's
    // surround.
    EXPECT_GT(target->RaycastDepth(), darkness->RaycastDepth()) << "the lifted object stands above the darkening";
    EXPECT_GT(hand->RaycastDepth(), dark) << "the hand points above the darkening and the highlight";
    EXPECT_GT(bubble->RaycastDepth(), dark) << "the advisor speaks above the darkening";
    EXPECT_GT(bubble->RaycastDepth(), hand->RaycastDepth()) << "and above the pointer";
    ASSERT_TRUE(hand->GetPanel() && bubble->GetPanel() && darkness->GetPanel() && surround->GetPanel());
    // Panel depths must rise from surround to hand to bubble. This is checked apart from the
    // raycast depths, since those decide presses and these decide drawing.
    EXPECT_GT(hand->GetPanel()->Depth(), surround->GetPanel()->Depth());
    EXPECT_GT(bubble->GetPanel()->Depth(), hand->GetPanel()->Depth());
    EXPECT_GT(bubble->GetPanel()->StartingRenderQueue(), darkness->GetPanel()->StartingRenderQueue());
    // The character reports a render queue of its own, so the bubble's panel being above the
    // darkening does not prove the same for the character.
    EXPECT_GT(advisor->GetComponentInChildren<UI::GUIAdvisorAnimator>(true)->CharacterRenderQueue(),
              darkness->GetPanel()->StartingRenderQueue())
        << "the advisor's character draws above the darkening";
    toolkit->Dispose();
}

}  // namespace
}  // namespace Brask::Tezra
