// The shipped card table and chest popup templates: the handout screen routes every chest kind
// to the table, whose layouts deal as many cards as they say, and the chest popup launcher opens
// its popup from the template and ends when it has closed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/RewardPopups.h"
#include "rewards/screens/gacha/GUIGachaRewardVisualization.h"
#include "runtime/Enum.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using Rewards::RewardModels::RewardType;

// Checks the hand-out screen's routing of chest kinds to the card table, the table's layouts and
// chest boxes, and the launcher that opens the chest popup. The first test reads prototypes and
// follows the path found in the screen's rows to the table itself. The second runs the launcher
// frame by frame against a real UI core, which the fixture publishes through the service locator
// together with its coordinator and the event manager.
class GachaTableTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    GachaTableTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The event manager and the coordinator are already registered when the core initializes;
        // the core itself is published only afterwards.
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // The locator's services are shared beyond one fixture, so they are cleared here, in reverse
    // order of registration, and a later test does not find this one's objects.
    ~GachaTableTemplateTests() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Both members are built by their initializers before the constructor body runs, so they exist
    // when it registers them, and they outlive the destructor body that unregisters them.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(GachaTableTemplateTests, EveryChestKindGoesToTheTableWhoseLayoutsAndBoxesAreWired) {
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    std::string tablePath;
    // Collects the kinds over all rows that lead to the table, so they may be spread over several
    // rows. The comparison below is exact: a missing kind fails, and so does an extra one.
    std::set<RewardType> routed;
    for (const auto& row : screen->m_rewardVisualization) {
        if (row.ContentTemplate != "UI/Rewards/Handout/GUIGachaRewardVisualization") continue;
        tablePath = row.ContentTemplate;
        routed.insert(row.Types.begin(), row.Types.end());
    }
    EXPECT_EQ(routed, (std::set<RewardType>{RewardType::FreeGacha, RewardType::PremiumGacha, RewardType::LegendaryGacha,
                                            RewardType::CustomGacha, RewardType::BlackBox}));
    ASSERT_FALSE(tablePath.empty());

    auto* table =
        Engine::Templates::Prototype(tablePath)->GetComponent<Rewards::Screens::GUIGachaRewardVisualization>();
    ASSERT_NE(table, nullptr);
    std::set<int32_t> counts;
    for (const auto& layout : table->m_cardContainerConfiguration.gachaCardContainers) {
        SCOPED_TRACE(layout.numberOfCards);
        ASSERT_NE(layout.container.Get(), nullptr);
        counts.insert(layout.numberOfCards);
        // Each card needs a place in both poses: a layout for 5 cards must have 5 normal and 5
        // lowered transforms.
        EXPECT_EQ(layout.container->NormalCardTransforms().size(), static_cast<size_t>(layout.numberOfCards));
        EXPECT_EQ(layout.container->LoweredCardTransforms().size(), static_cast<size_t>(layout.numberOfCards));
        EXPECT_NE(layout.container->Animator(), nullptr);
    }
    // Other card counts may exist beside it; only the layout for 5 is required.
    EXPECT_TRUE(counts.contains(5)) << "the built-in number of cards of every chest kind";
    EXPECT_NE(table->m_middleSlot.Get(), nullptr);
    EXPECT_NE(table->m_repickButtonsParent.Get(), nullptr);
    EXPECT_NE(table->m_closeButton.Get(), nullptr);
    EXPECT_GE(table->pickedCardTransforms.size(), 1u);
    for (const auto& box : table->m_gachaTemplates) {
        SCOPED_TRACE(Runtime::EnumToString(box.Type));
        Engine::GameObject* made = Engine::Object::Instantiate(Engine::Templates::Prototype(box.Template));
        auto* animator = made->GetComponentInChildren<Engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        // States are looked up on layer 0 by the hash of their name, so renaming one in the
        // animator fails here.
        for (const char* state : {"GachaOpen 0", "GachaOpenLegendaryStay"})
            EXPECT_TRUE(animator->HasState(0, Engine::Animator::StringToHash(state))) << state;
        Engine::Object::Destroy(made);
    }
}

TEST_F(GachaTableTemplateTests, TheChestLauncherOpensItsPopupFromTheTemplateAndEndsWhenItCloses) {
    Rewards::Screens::OpenChestPopupLauncher launcher;
    // The task is kept rather than waited for, since it stays pending until the popup closes and
    // the test has to step the frames itself.
    Runtime::Task<void> shown = launcher.ShowAndWaitUntilClosed(nullptr, {Levels::LevelPickupType::Token, "Zipp", 4});
    Frames(2);
    // The cast gives null both for an empty stack and for another popup on top, so the assertion
    // below covers both.
    auto* popup = dynamic_cast<Rewards::Screens::GUIOpenChestPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->BackButton(), nullptr);
    EXPECT_NE(popup->m_chestAnimator.Get(), nullptr);
    EXPECT_FALSE(shown.IsCompleted());
    popup->Back();
    Frames(2);
    // Asks for success, not mere completion, so a launcher that ended with an error would not
    // pass.
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Brask::Tezra
