/*
 * Runs the loyalty emblem, popup and launcher as real scene components on the test engine. The
 * emblem is first wired by hand to check how an index picks rank, colour and label; after that the
 * launcher opens the popup from its template on a popup stack, and the engine loop carries it to
 * its close. The task returned by Show is followed through its possible ends: completed, canceled
 * when the popup is destroyed, or failed when there is no stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "runtime/Exception.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/shop/LoyaltyScreens.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/UISceneComponents.h"
#include "tezra/BuildPaths.h"
#include "ui/core/UICoordinator.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::LoyaltyProgram::UI {
namespace {

namespace TezraUI = Brask::Tezra::UI;

class ScreensTestsData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }
    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

class LoyaltyScreensTest : public EngineTests::EngineTest {
protected:
    // The shipped popup template is used.
    LoyaltyScreensTest() {
        // Root and component types are set up before a test opens the popup: the template is
        // loaded from under this root, and its components can only be created once their types are
        // registered.
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        TezraUI::RegisterUISceneComponents();
        RegisterLoyaltyScreenComponents();
        // The fake core gets a plain pointer, so the stack has to outlive its use; the fixture
        // keeps both for the whole test.
        uiCore->popupStack = stack.get();
    }
    // The resource root is shared by the whole process, so it is set back to keep later tests from
    // loading out of this folder.
    ~LoyaltyScreensTest() override { Engine::Resources::SetRoot(""); }

    std::shared_ptr<LoyaltyProgramController> Controller(std::vector<int32_t> tiers, int32_t points) {
        data->value.LoyaltyProgramRewards.clear();
        for (int32_t required : tiers) {
            Configuration::LoyaltyElementData tier;
            tier.RequiredLoyaltyPoints = required;
            data->value.LoyaltyProgramRewards.push_back(tier);
        }
        // These are the points after the gain. Show(130) on 280 points therefore starts the popup
        // at 150.
        data->loyalty->LoyaltyPoints = points;
        return std::make_shared<LoyaltyProgramController>(data, data, events, nullptr);
    }

    std::shared_ptr<ScreensTestsData> data = std::make_shared<ScreensTestsData>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<TezraUI::Testing::FakeUICore> uiCore = std::make_shared<TezraUI::Testing::FakeUICore>();
    // Declared after uiCore because its initialiser takes the coordinator from it.
    std::shared_ptr<TezraUI::FullScreenPopupStack> stack = std::make_shared<TezraUI::FullScreenPopupStack>(
        []() -> Engine::Transform* { return nullptr; }, uiCore->coordinator);
};

TEST_F(LoyaltyScreensTest, TheEmblemShowsTheRankOfItsTierInTheTierColourAndOnlyTheNumberBeyondItsConfiguration) {
    const Engine::Color red{1, 0, 0, 1};
    const Engine::Color blue{0, 0, 1, 1};
    auto* emblem = MakeWith<GUIEmblem>("Emblem");
    emblem->m_level = Make("Level")->AddComponent<Engine::Widgets::Label>();
    Engine::GameObject* decorations = Make("Decorations");
    emblem->m_tweakObjectsParent = decorations->Transform();
    std::vector<Engine::GameObject*> rankObjects;
    std::vector<Engine::Widgets::Widget*> tinted;
    // Two colours and two ranks give four levels. The rank runs fastest: index / 2 picks the
    // colour and index % 2 the rank objects, so index 3 is blue with the second rank.
    emblem->m_configuration.m_tiers = {red, blue};
    for (int rank = 0; rank < 2; ++rank) {
        Engine::GameObject* coloured = Make("Coloured" + std::to_string(rank));
        coloured->Transform()->SetParent(decorations->Transform(), false);
        Engine::GameObject* child = Make("Child");
        child->Transform()->SetParent(coloured->Transform(), false);
        // The widget sits on a child, not on the coloured object itself, so the tint has to reach
        // down the hierarchy.
        tinted.push_back(child->AddComponent<Engine::Widgets::Widget>());
        Engine::GameObject* plain = Make("Plain" + std::to_string(rank));
        plain->Transform()->SetParent(decorations->Transform(), false);
        rankObjects.push_back(coloured);
        rankObjects.push_back(plain);
        TierData tier;
        tier.m_activeObjects = {coloured};
        // These objects are switched on and off with the rank like the coloured ones, but are
        // listed apart so that they take no tier colour.
        tier.m_nonColoredActiveObjects = {plain};
        emblem->m_configuration.m_rankObjects.push_back(tier);
    }

    struct Case {
        int32_t index;
        std::string label;
        std::vector<bool> active;  // coloured 0, plain 0, coloured 1, plain 1
        Engine::Color colour;
    };
    const std::vector<Case> cases = {
        {0, "1", {true, true, false, false}, red},
        {3, "4", {false, false, true, true}, blue},
        // Beyond 2 tiers x 2 ranks: the number only, the colour kept from before.
        {4, "5", {false, false, false, false}, blue},
    };
    // One emblem goes through the cases in order, and the order matters: the last case expects the
    // blue left by the case before it.
    for (const Case& c : cases) {
        emblem->Init(c.index, 4610, {0.7f, 0.7f, 0.7f});
        EXPECT_EQ(emblem->CurrentLevel(), c.index);
        EXPECT_EQ(emblem->m_level->Text(), c.label) << c.index;
        for (size_t i = 0; i < rankObjects.size(); ++i)
            EXPECT_EQ(rankObjects[i]->ActiveSelf(), c.active[i]) << c.index << " object " << i;
        EXPECT_EQ(emblem->GetCurrentColor(), c.colour) << c.index;
    }
    // Each rank's widget keeps the colour of the last index that showed it, red from index 0 and
    // blue from index 3; hiding a rank does not repaint it.
    EXPECT_EQ(tinted[0]->Color(), red);
    EXPECT_EQ(tinted[1]->Color(), blue);
}

TEST_F(LoyaltyScreensTest, TheLauncherOpensThePopupWhichCountsLevelsUpAndEndsTheWaitWhenItCloses) {
    auto controller = Controller({100, 200, 500}, 280);
    LoyaltyInfoPopupLauncher launcher(controller, events, uiCore);
    auto sounds = events->Record<Billing::ShopLoyaltyLevelUpAudioEventArgs>();

    // The popup is already on the stack when Show returns, so it can be looked up without a frame
    // in between.
    Runtime::Task<void> closing = launcher.Show(130);
    auto* popup = stack->Find<GUILoyaltyInfo>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Presenter(), nullptr);
    EXPECT_EQ(popup->Presenter()->StartTier(), 1);
    EXPECT_EQ(popup->m_dislayedPointsStringCounter->Text(), "150/200");
    ASSERT_NE(popup->Emblem(), nullptr);
    EXPECT_EQ(popup->Emblem()->CurrentLevel(), 1);
    EXPECT_FALSE(closing.IsCompleted());

    // The popup's objects go away when it closes, while the loop below may still be running. The
    // Ref turns false once the label is destroyed, where a plain pointer would dangle.
    Engine::Ref<Engine::Widgets::Label> counter(popup->m_dislayedPointsStringCounter.Get());
    std::string lastCounter;
    for (int frame = 0; frame < 1000 && !closing.IsCompleted(); ++frame) {
        loop.Step(kFrame);
        // Read after each step while the label lives, so the value kept is the last text the
        // player would have seen.
        if (counter) lastCounter = counter->Text();
    }
    EXPECT_EQ(lastCounter, "280/500");
    ASSERT_TRUE(closing.IsCompleted());
    EXPECT_FALSE(closing.IsFaulted());
    EXPECT_FALSE(closing.IsCanceled());
    std::vector<std::string> names;
    for (const auto& sound : *sounds) names.push_back(sound.EventName);
    // A single level-up, from tier 1 to tier 2, gives each sound once and in this order.
    EXPECT_EQ(names, (std::vector<std::string>{"LevelUp", "PunchLine", "Switch"}));
}

TEST_F(LoyaltyScreensTest, ThePopupsEmblemShowsTheStartTiersDecorationsOnItsOwnCopyAboveThePopup) {
    auto controller = Controller({100, 200, 500}, 280);
    LoyaltyInfoPopupLauncher launcher(controller, events, uiCore);
    Runtime::Task<void> closing = launcher.Show(130);
    auto* popup = stack->Find<GUILoyaltyInfo>();
    ASSERT_NE(popup, nullptr);
    GUIEmblem* emblem = popup->Emblem();
    ASSERT_NE(emblem, nullptr);
    ASSERT_EQ(emblem->CurrentLevel(), 1);

    // Start tier 1: the second rank of the first tier colour.
    Engine::Transform* decorations = emblem->m_tweakObjectsParent.Get();
    // The copied emblem must refer to its own decorations. A reference still pointing into the
    // template would switch the template's objects and leave the visible copy unchanged.
    ASSERT_TRUE(decorations != nullptr && decorations->IsChildOf(emblem->Transform()));
    // A child that is not found counts as not shown.
    const auto shown = [](Engine::Transform* parent, const char* name) {
        Engine::Transform* child = parent->Find(name);
        return child != nullptr && child->GameObject()->ActiveSelf();
    };
    EXPECT_TRUE(shown(decorations, "Base") && shown(decorations, "Star1"));
    EXPECT_FALSE(shown(decorations, "Star2") || shown(decorations, "Wings"));
    ASSERT_FALSE(popup->m_emblemTemplate->m_configuration.m_tiers.empty());
    // Index 1 is still within the ranks of the first colour, so the front entry is expected.
    const Engine::Color tierColour = popup->m_emblemTemplate->m_configuration.m_tiers.front();
    EXPECT_EQ(emblem->GetCurrentColor(), tierColour);
    EXPECT_EQ(decorations->Find("Star1")->Find("Art")->GameObject()->GetComponent<Engine::Widgets::Widget>()->Color(),
              tierColour);
    EXPECT_FALSE(shown(popup->m_emblemTemplate->m_tweakObjectsParent.Get(), "Base")) << "the template stays as shipped";
    auto* panel = emblem->GetComponent<Engine::Widgets::Panel>();
    ASSERT_NE(panel, nullptr);
    // Ten queues above the popup's own, so the emblem's panel is drawn over the popup and not
    // hidden behind it.
    EXPECT_EQ(panel->StartingRenderQueue(), popup->GetRenderQueue() + 10);
    // The popup is still open at this point; it is destroyed while the launcher and controller it
    // was opened with still exist.
    Engine::Object::DestroyImmediate(popup->GameObject());
}

TEST_F(LoyaltyScreensTest, ThePopupDestroyedBeforeClosingCancelsTheWaitAndNoPopupStackFaultsIt) {
    auto controller = Controller({100, 200, 500}, 280);
    LoyaltyInfoPopupLauncher launcher(controller, events, uiCore);
    Runtime::Task<void> closing = launcher.Show(130);
    auto* popup = stack->Find<GUILoyaltyInfo>();
    ASSERT_NE(popup, nullptr);
    // Destroys the popup within the call, so the cancellation is visible on the next line without
    // a loop step. Without it, a caller awaiting the popup would wait forever.
    Engine::Object::DestroyImmediate(popup->GameObject());
    EXPECT_TRUE(closing.IsCanceled());

    auto noStack = std::make_shared<TezraUI::Testing::FakeUICore>();
    noStack->popupStack = nullptr;
    LoyaltyInfoPopupLauncher stackless(controller, events, noStack);
    // await_resume rethrows a failure stored in the task, which lets the expectation see it
    // without a coroutine.
    EXPECT_THROW(stackless.Show(10).GetAwaiter().await_resume(), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::LoyaltyProgram::UI
