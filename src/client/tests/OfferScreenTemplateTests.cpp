// The single-offer screens' templates. The screens open on the full-screen popup stack over the
// start screen, whose buttons stay live beneath them: the widget toolkit gives a press to the collider of the highest
// raycast depth (the first one met on a tie), so each button of a shipped offer screen has to rank
// above every button of a screen that has no panel of its own, and above its own background.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/screens/RewardContainer.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"

namespace Brask::Tezra {
namespace {

// The rank the toolkit gives a collider's object: its widget's raycast depth, else the lowest of
// the enabled widgets under it, else 0.
int32_t OfferScreenTemplateTestsRank(Engine::GameObject* object) {
    if (auto* widget = object->GetComponent<Engine::Widgets::Widget>()) return widget->RaycastDepth();
    int32_t rank = std::numeric_limits<int32_t>::max();
    for (auto* widget : object->GetComponentsInChildren<Engine::Widgets::Widget>())
        if (widget->Enabled()) rank = std::min(rank, widget->RaycastDepth());
    return rank == std::numeric_limits<int32_t>::max() ? 0 : rank;
}

class OfferScreenTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    OfferScreenTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
    }
};

TEST_F(OfferScreenTemplateTests, EveryButtonOfAnOfferScreenRanksAboveTheScreenBeneathAndItsOwnBackground) {
    // The UI root's panel, and a start-screen button on it with a widget depth higher than any
    // the start screen sets.
    Engine::GameObject* root = Engine::GameObject::Create("OfferScreenTemplateTestsRoot");
    root->AddComponent<Engine::Widgets::Panel>();
    Engine::GameObject* beneath = Engine::GameObject::Create("Beneath");
    beneath->Transform()->SetParent(root->Transform(), false);
    beneath->AddComponent<Engine::Widgets::Widget>()->SetDepth(100);
    const int32_t beneathRank = OfferScreenTemplateTestsRank(beneath);

    for (const char* name : {"OfferScreenView", "KeyOfferScreenView", "RuleBreakingOffer", "NoAdsOfferView"}) {
        Engine::GameObject* screen =
            Engine::Templates::Instantiate(std::string("UI/Offers/") + name, root->Transform());
        ASSERT_NE(screen, nullptr) << name;
        std::vector<Engine::GameObject*> buttons;
        for (auto* button : screen->GetComponentsInChildren<UI::GUI::Button>(true))
            buttons.push_back(button->GameObject());
        EXPECT_GE(buttons.size(), 2u) << name << ": the back and buy buttons";
        // The colliders that are no button: the background that blocks presses on what lies beneath.
        int32_t backgroundRank = std::numeric_limits<int32_t>::min();
        for (auto* collider : screen->GetComponentsInChildren<Engine::Collider>(true)) {
            Engine::GameObject* object = collider->GameObject();
            if (object->GetComponent<UI::GUI::Button>() == nullptr)
                backgroundRank = std::max(backgroundRank, OfferScreenTemplateTestsRank(object));
        }
        for (Engine::GameObject* button : buttons) {
            const int32_t rank = OfferScreenTemplateTestsRank(button);
            EXPECT_GT(rank, beneathRank) << name << ": " << button->Name();
            EXPECT_GT(rank, backgroundRank) << name << ": " << button->Name();
        }
        Engine::GameObject::Destroy(screen);
    }
    Engine::GameObject::Destroy(root);
}

// The offer screens' reward grid and key reward show each reward in the medium container with its
// number below on a white background: without that template no reward takes a container, and a
// bought offer's reward screen closes without handing anything out.
TEST_F(OfferScreenTemplateTests, TheOfferRewardsContainerShipsWithItsArtPlaceAndLabel) {
    const std::string path = Rewards::Screens::RewardArt::GetRewardContainerPath(
        Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndLowerHeaderNumberWhiteBackground);
    auto* container = Engine::Templates::InstantiateComponent<Rewards::Screens::RewardContainer>(path);
    ASSERT_NE(container, nullptr) << path;
    EXPECT_NE(container->m_artProxy.Get(), nullptr);
    EXPECT_NE(container->m_title.Get(), nullptr);
    Engine::GameObject::Destroy(container->GameObject());
}

}  // namespace
}  // namespace Brask::Tezra
