/*
 * Drives small widget components through clicks, frames, language changes and pointer events, and
 * checks the state they leave behind. Number selectors, localized text and buttons answer within
 * the call, whereas the render queue and alpha followers catch up on the next step of the loop.
 * The localization test changes static state and clears it again at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/PointerEvents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/Button.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace {

using namespace Brask::Tezra::UI;

TEST(NumberSelectorTest, StopsAtItsLimitsAndBoundsAndAlwaysFinishes) {
    Engine::EngineLoop loop;
    auto* root = Engine::GameObject::Create("selectors");
    auto* low = root->AddComponent<NumberSelector>();
    auto* high = Engine::GameObject::Create("high")->AddComponent<NumberSelector>();
    auto* label = Engine::GameObject::Create("label")->AddComponent<Engine::Widgets::Label>();
    // The selectors bound each other. The low one starts at 1 in the range 1 to 10 and may not
    // pass the high one, which starts at 3 in the range 0 to 10 and may not drop below the low
    // one.
    low->Configure({nullptr, nullptr, label, 1, 1, 10, nullptr, high});
    high->Configure({nullptr, nullptr, nullptr, 3, 0, 10, low, nullptr});
    auto layer = std::make_shared<UIInteractionLayer>("test");
    low->Init(layer);
    high->Init(layer);
    EXPECT_EQ(label->Text(), "1");

    // Left lowers and right raises. A click that cannot move the value still returns a finished
    // operation, so a caller waiting on it is not held up.
    auto operation = low->OnLeftClicked();  // at its minimum
    EXPECT_TRUE(operation && operation->HasFinished());
    EXPECT_EQ(low->SelectedValue(), 1);
    low->OnRightClicked();
    low->OnRightClicked();
    EXPECT_EQ(low->SelectedValue(), 3);
    low->OnRightClicked();  // not past the upper selector's value
    EXPECT_EQ(low->SelectedValue(), 3);
    EXPECT_EQ(label->Text(), "3");
    high->OnLeftClicked();  // not below the lower selector's value
    EXPECT_EQ(high->SelectedValue(), 3);
    // Starting at 10, with no selector above it, the high one is now stopped by its own maximum
    // and not by a neighbour.
    high->Init(layer, 10);
    EXPECT_TRUE(high->OnRightClicked()->HasFinished());
    EXPECT_EQ(high->SelectedValue(), 10);
}

TEST(RenderQueueOffset, SettlesOverAnOutsideQueueAndReappliesAfterTheNextChange) {
    Engine::EngineLoop loop;
    auto* object = Engine::GameObject::Create("renderer");
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSharedMaterials({std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default"))});
    auto* keeper = object->AddComponent<KeepRenderQueueOffset>();
    // The 2 is the offset added to whatever queue is set from outside: 3000 becomes 3002.
    keeper->Init({{renderer, 2, -1}});
    renderer->Material()->SetRenderQueue(3000);
    loop.Step(0.02);
    EXPECT_EQ(renderer->Material()->RenderQueue(), 3002);
    // With no outside change the keeper must recognise its own 3002; adding the offset every frame
    // would give 3004 here.
    loop.Step(0.02);
    EXPECT_EQ(renderer->Material()->RenderQueue(), 3002);
    renderer->Material()->SetRenderQueue(3000);
    loop.Step(0.02);
    EXPECT_EQ(renderer->Material()->RenderQueue(), 3002);
    // The offset applies to the new value and not to the first one seen, so 2500 gives 2502.
    renderer->Material()->SetRenderQueue(2500);
    loop.Step(0.02);
    EXPECT_EQ(renderer->Material()->RenderQueue(), 2502);
}

TEST(AlphaFollower, RenderersStayHiddenUntilTheWidgetAlphaFirstChanges) {
    Engine::EngineLoop loop;
    auto* object = Engine::GameObject::Create("widget");
    auto* widget = object->AddComponent<Engine::Widgets::Sprite>();
    auto* child = Engine::GameObject::Create("bird");
    child->Transform()->SetParent(object->Transform());
    auto* renderer = child->AddComponent<Engine::SpriteRenderer>();
    object->AddComponent<AlphaBasedOnWidget>();
    loop.Step(0.02);
    loop.Step(0.02);
    // The child is hidden although nobody touched the widget's alpha: the follower copies the
    // value on a change, and none has happened yet.
    EXPECT_FLOAT_EQ(renderer->Color().a, 0.0f);
    widget->SetAlpha(0.5f);
    loop.Step(0.02);
    EXPECT_FLOAT_EQ(renderer->Color().a, 0.5f);
    widget->SetAlpha(1.0f);
    loop.Step(0.02);
    EXPECT_FLOAT_EQ(renderer->Color().a, 1.0f);
}

}  // namespace

namespace {

TEST(LocalizedCanvasText, TakesItsKeyFromTheTextAndFollowsLanguageChanges) {
    using Engine::Widgets::Localization;
    Engine::EngineLoop loop;
    ASSERT_TRUE(Localization::LoadCsv(std::string("KEY,English,German\nGreeting,Hello,Hallo\n")));
    Localization::SetLanguage("English");
    auto* object = Engine::GameObject::Create("text");
    auto* text = object->AddComponent<Engine::UI::Text>();
    // Set before the first frame, because the component takes its key from the text it finds and
    // then replaces that text with the translation.
    text->SetText("Greeting");
    auto* localize = object->AddComponent<Brask::Tezra::UI::LocalizeTextStagebindUI>();
    localize->text = text;
    loop.Step(0.02);
    EXPECT_EQ(localize->Key, "Greeting");
    EXPECT_EQ(text->GetText(), "Hello");
    Localization::SetLanguage("German");
    EXPECT_EQ(text->GetText(), "Hallo");
    // While inactive the text misses the switch to English and keeps "Hallo". Reactivating brings
    // it up to date at once, without a frame.
    object->SetActive(false);
    Localization::SetLanguage("English");
    EXPECT_EQ(text->GetText(), "Hallo");
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "Hello");
    // Languages and dictionary are static, so they would otherwise carry over into later tests of
    // the same process.
    Localization::SetDictionary({});
    Localization::SetLanguage("");
}

}  // namespace

namespace {

TEST(AnimatedCanvasButton, ClicksWhileNotInteractableRaiseTheDisabledClick) {
    Engine::EngineLoop loop;
    auto* button = Engine::GameObject::Create("button")->AddComponent<Brask::Tezra::UI::UIButtonAnimated>();
    int clicks = 0;
    int disabledClicks = 0;
    auto click = button->OnClick().Subscribe([&] { ++clicks; });
    auto disabled = button->OnClickDisabled().Subscribe([&] { ++disabledClicks; });
    // The same press, release and click are sent before and after disabling. One count on each
    // side shows that a click raises exactly one of the two events.
    Engine::UI::PointerEventData data;
    button->OnPointerDown(data);
    button->OnPointerUp(data);
    button->OnPointerClick(data);
    button->SetInteractable(false);
    button->OnPointerDown(data);
    button->OnPointerUp(data);
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(disabledClicks, 1);
}

}  // namespace
