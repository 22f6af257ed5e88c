// The shared tutorial overlay as tutorials create it: by type, from the template the UI
// configuration maps, with every part of the template wired into the toolkit.
#include <gtest/gtest.h>

#include <memory>

#include "client/tests/PopupTemplateFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra {
namespace {

using UI::Tutorial::TutorialToolkit;

class TutorialToolkitTemplateTests : public ClientTests::PopupTemplateTest {
protected:
    Engine::GameObject* Part(TutorialToolkit* toolkit, const char* path) {
        Engine::Transform* found = toolkit->Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }
};

TEST_F(TutorialToolkitTemplateTests, CreateBuildsTheMappedOverlayWithItsHighlightDarkeningAndPointerWired) {
    TutorialToolkit* toolkit = TutorialToolkit::Create();
    ASSERT_NE(toolkit, nullptr);
    EXPECT_EQ(toolkit->Transform()->Parent(), nullptr) << "made without a parent";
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
    Runtime::Task<bool> highlighted = toolkit->HighlightAndDimLightsAroundAsync(target);
    EXPECT_TRUE(group->ActiveSelf());
    auto* window = Part(toolkit, "HighlightGroup/CenterRect")->GetComponent<Engine::Widgets::Widget>();
    EXPECT_EQ(window->Width(), 130);
    EXPECT_EQ(window->Height(), 70);
    Frame(0.1);
    EXPECT_FALSE(highlighted.IsCompleted()) << "the group's fade lasts its tween's duration";
    for (int i = 0; i < 30 && !highlighted.IsCompleted(); ++i) Frame(0.1);
    EXPECT_TRUE(highlighted.IsCompleted());
    Runtime::Task<bool> stopped = toolkit->StopHighlightAndDimmingAsync();
    for (int i = 0; i < 30 && !stopped.IsCompleted(); ++i) Frame(0.1);
    EXPECT_FALSE(group->ActiveSelf());

    // The pointer and the dim panel.
    toolkit->ShowPointer(target->Transform());
    EXPECT_TRUE(pointer->ActiveSelf());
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
    EXPECT_EQ(target->Transform()->Parent(), Part(toolkit, "Darkenator")->Transform());
    for (int i = 0; i < 10; ++i) Frame(0.05);
    EXPECT_FLOAT_EQ(darkness->Alpha(), 0.8f);
    toolkit->LockInteraction();
    ASSERT_TRUE(core->Coordinator()->IsInteractionLocked());
    toolkit->Dispose();
    Frame(0.016);
    EXPECT_EQ(target->Transform()->Parent(), holder->Transform()) << "disposing gives the lifted object back";
    EXPECT_FALSE(core->Coordinator()->IsInteractionLocked()) << "and the interaction";
    EXPECT_EQ(Engine::Object::FindObjectOfType<TutorialToolkit>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
