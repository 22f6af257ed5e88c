/*
 * Checks the loyalty tab as it is loaded from the shipped assets, from its creation to a claim.
 * The fixture points the engine at the asset folder, registers the component types, fills a fake
 * configuration with three tiers and puts fakes for rewards, reward art, handouts and events into
 * the service locator. The test creates the tab, gives it the layer and the controller through
 * Init and runs frames so that the list can place its rows. It then presses one claim button and
 * reads the effect from the recorded handouts, the controller and the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/ui/RewardGrid.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/shop/LoyaltyScreens.h"
#include "store/shop/LoyaltyTab.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Brask::Tezra::LoyaltyProgram::UI {
namespace {

using LoyaltyTabTemplateTestsSource = Rewards::RewardModels::RewardSource;
using LoyaltyTabTemplateTestsRewardType = Rewards::RewardModels::RewardType;
namespace TezraUI = Brask::Tezra::UI;

// One object serves as both the saved loyalty data and the configuration, which is why the fixture
// passes it to the controller twice. The save sits in loyalty, while the inherited value member
// holds the configuration.
class TabTemplateData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    // Returns the same shared object on each call, so points that a test writes into loyalty are
    // what later readers of Value see.
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }
    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

// One black-pearl reward per entry: no card to own, so every tier can be obtained.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> TabTemplateRewards() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        // TryCreate answers null and the other entries build a new reward of five pearls. Nothing
        // else in the call is read, so the tiers can do with default reward entries.
        if (call.entry == Rewards::Testing::FakeRewardFactory::Entry::TryCreate) return nullptr;
        return std::make_shared<Rewards::BaseReward>(LoyaltyTabTemplateTestsRewardType::BlackPearl, 5, "", "", "");
    };
    return factory;
}

// A bare game object takes the place of the reward art. The class has no destructor that destroys
// the object, so dropping a container does not by itself remove its object from the scene.
class TabTemplateContainer final : public Rewards::UI::IRewardContainer {
public:
    TabTemplateContainer() : m_object(Engine::GameObject::Create("RewardArt")) {}
    Engine::Transform* Transform() override { return m_object->Transform(); }

private:
    Engine::GameObject* m_object;
};

// Both overloads ignore their arguments and make a new container, so two places in a row do not
// share one object. The test relies on this when it expects one child under each used slot.
class TabTemplateContainers final : public Rewards::UI::IRewardContainerFactory {
public:
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size,
                                                          Rewards::RewardContainerType, int32_t,
                                                          Frameworks::Localization::ILocale&) override {
        return std::make_shared<TabTemplateContainer>();
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size,
                                                          Rewards::RewardContainerType, bool, int32_t,
                                                          Frameworks::Localization::ILocale&,
                                                          const Rewards::RewardDisplayContext&,
                                                          const std::string&) override {
        return std::make_shared<TabTemplateContainer>();
    }
};

// The co_return makes this a coroutine with no work in it. The reward system below returns it
// wherever the interface wants a routine that the test does not look at.
Engine::Routine TabTemplateNothing() { co_return; }

// Records handouts and gives nothing. Only the list form of GiveRewardsAsync stores anything; the
// form with sources fails the test, and the remaining overrides do nothing or return empty
// answers.
class TabTemplateRewardSystem final : public Rewards::IRewardSystem {
public:
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, LoyaltyTabTemplateTestsSource source,
                                         Rewards::RewardCallbackData, int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool) override {
        // The size of the list is kept in place of the rewards, which is enough to recognise a
        // tier: tier 1 arrives with a count of 2. The task returned is already complete, so a
        // claim has nothing to wait for.
        handouts.push_back({source, renderQueue, rewards.size()});
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        // ADD_FAILURE marks the test as failed but does not leave the function, so a completed
        // task is still returned and the caller can go on.
        ADD_FAILURE() << "the rows hand out through the list form";
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, LoyaltyTabTemplateTestsSource) override {}
    Engine::Routine EndHandoutFlow(LoyaltyTabTemplateTestsSource) override { return TabTemplateNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return TabTemplateNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, LoyaltyTabTemplateTestsSource, Rewards::RewardCallbackData,
                                int32_t, Rewards::RewardSourceInfoPtr, bool) override {
        return TabTemplateNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return TabTemplateNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return TabTemplateNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return TabTemplateNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return TabTemplateNothing(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }
    struct Handout {
        LoyaltyTabTemplateTestsSource source;
        int32_t renderQueue;
        size_t count;
        // Lets the test compare the whole vector at once, so an extra handout fails it just as a
        // wrong source, render queue or count does.
        bool operator==(const Handout&) const = default;
    };
    std::vector<Handout> handouts;
};

// The shipped tab on the game's template map, its rows copied by its list.
class LoyaltyTabTemplateTest : public EngineTests::EngineTest {
protected:
    // The members declared further down are already built when this body runs, so data,
    // coordinator and rewardSystem can be used here. The asset root and the component types are in
    // place before the test creates the tab from its template.
    LoyaltyTabTemplateTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        TezraUI::RegisterUISceneComponents();
        RegisterLoyaltyScreenComponents();
        RegisterLoyaltyTabComponents();
        TezraUI::UI::Initialize();
        // Tier i asks for its points and carries i + 1 rewards.
        data->value.LoyaltyProgramRewards.clear();
        int32_t rewards = 1;
        for (int32_t required : {100, 200, 500}) {
            Configuration::LoyaltyElementData tier;
            tier.RequiredLoyaltyPoints = required;
            // The post-increment gives the tiers 1, 2 and 3 default entries in turn, so that each
            // row needs a different layout.
            tier.RewardsData.resize(static_cast<size_t>(rewards++));
            data->value.LoyaltyProgramRewards.push_back(tier);
        }
        // 250 lies between two thresholds: tiers 0 and 1 (100 and 200) are reached and tier 2
        // (500) is not. Most expectations below follow from this.
        data->loyalty->LoyaltyPoints = 250;
        ::ServiceLocator<TezraUI::UICoordinator>::SetService(coordinator);
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(TabTemplateRewards());
        ::ServiceLocator<Rewards::UI::IRewardContainerFactory>::SetService(std::make_shared<TabTemplateContainers>());
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(rewardSystem);
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    }
    // The root and the services are set through static calls and are not tied to one fixture
    // object. Each service set in the constructor is taken out here so that a later test does not
    // meet these fakes.
    ~LoyaltyTabTemplateTest() override {
        ::ServiceLocator<TezraUI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
        ::ServiceLocator<Rewards::UI::IRewardContainerFactory>::SetService(nullptr);
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        TezraUI::UI::Initialize();
    }

    // Null means that no row shows the entry or that the row has another type. Until a claim is
    // made the list holds all three tiers, so the tier number can be used as the index.
    static GUILoyaltyElement* RowShowing(GUILoyaltyProgram& tab, int32_t dataIndex) {
        TezraUI::Widgets::InfiniteItemBehavior* row = tab.m_scrollviewPopulator->RowShowing(dataIndex);
        return row != nullptr ? dynamic_cast<GUILoyaltyElement*>(row) : nullptr;
    }
    // Reads the child's own active flag and ignores its parents. A child that does not exist
    // counts as not shown, the same as one that is switched off.
    static bool Shown(Engine::Transform* decorations, const char* name) {
        Engine::Transform* child = decorations->Find(name);
        return child != nullptr && child->GameObject()->ActiveSelf();
    }

    std::shared_ptr<TezraUI::UICoordinator> coordinator = std::make_shared<TezraUI::UICoordinator>();
    std::shared_ptr<TabTemplateData> data = std::make_shared<TabTemplateData>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<TabTemplateRewardSystem> rewardSystem = std::make_shared<TabTemplateRewardSystem>();
    // Must stay below data and events: members are initialised in the order they are declared, and
    // the controller is built from both.
    std::shared_ptr<LoyaltyProgramController> controller =
        std::make_shared<LoyaltyProgramController>(data, data, events, nullptr);
    std::shared_ptr<TezraUI::UIInteractionLayer> layer = std::make_shared<TezraUI::UIInteractionLayer>("Shop");
};

TEST_F(LoyaltyTabTemplateTest, TheShippedTabListsItsTiersInCopiedRowsThatClaimAndLayOutTheirOwnRewards) {
    auto* tab = TezraUI::UI::Create<GUILoyaltyProgram>(Make("GemShop")->Transform());
    ASSERT_NE(tab, nullptr);
    // These references come from the template and several are dereferenced below, so the test ends
    // here if one of them is unset.
    ASSERT_TRUE(tab->m_pointAmountLabel && tab->m_scrollviewPopulator && tab->m_animatedProgressBar &&
                tab->m_emblemTemplate && tab->m_emblemParent && tab->m_clippingMask);
    tab->Init(layer, controller);
    // The list gets a few frames to place its rows, and IsPlaced is asserted before any row is
    // looked up.
    loop.RunFrames(5, kFrame);
    ASSERT_TRUE(tab->m_scrollviewPopulator->IsPlaced());
    EXPECT_EQ(tab->m_pointAmountLabel->Text(), "250 / 500");

    // The tab's emblem: tier 3 is the next goal, rank 2 of the first tier colour.
    GUIEmblem* emblem = tab->Emblem();
    ASSERT_NE(emblem, nullptr);
    // The level counts from zero and the label from one: with 250 points the first unreached tier
    // has index 2, and the label reads 3.
    EXPECT_EQ(emblem->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(emblem->Transform()->LocalPosition().x, -30.0f);
    EXPECT_EQ(emblem->m_level->Text(), "3");
    Engine::Transform* decorations = emblem->m_tweakObjectsParent.Get();
    // The copied emblem has to refer to decorations under its own transform. If it kept the
    // template's reference, showing Base or a star would change the template, which the check on
    // templateDecorations also guards against.
    ASSERT_TRUE(decorations != nullptr && decorations->IsChildOf(emblem->Transform()))
        << "the copy shows its own decorations";
    EXPECT_TRUE(Shown(decorations, "Base") && Shown(decorations, "Star1") && Shown(decorations, "Star2"));
    EXPECT_FALSE(Shown(decorations, "Star3") || Shown(decorations, "Wings") || Shown(decorations, "Crown"));
    const Engine::Color tierColour = tab->m_emblemTemplate->m_configuration.m_tiers.at(0);
    EXPECT_EQ(emblem->GetCurrentColor(), tierColour);
    EXPECT_EQ(decorations->Find("Base")->Find("Art")->GameObject()->GetComponent<Engine::Widgets::Widget>()->Color(),
              tierColour);
    Engine::Transform* templateDecorations = tab->m_emblemTemplate->m_tweakObjectsParent.Get();
    EXPECT_FALSE(Shown(templateDecorations, "Base")) << "the template stays as shipped";

    for (int32_t tier = 0; tier < 3; ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        GUILoyaltyElement* row = RowShowing(*tab, tier);
        ASSERT_NE(row, nullptr);
        // Layout 0 has one place, layout 1 two and layout 2 three. Tier 2 with its three rewards
        // therefore uses layout 2, and the inner loop expects places 0 to 2 to hold one child
        // each.
        EXPECT_EQ(row->CurrentLayout(), tier) << "the layout with as many places as rewards";
        const LoyaltyRowLayout& layout = row->m_addonLayouts.at(static_cast<size_t>(tier));
        ASSERT_TRUE(layout.Container && layout.Container->Transform()->IsChildOf(row->Transform()));
        EXPECT_TRUE(layout.Container->ActiveSelf());
        for (int32_t place = 0; place <= tier; ++place) {
            Engine::Transform* slot = layout.Positions.at(static_cast<size_t>(place)).Get();
            ASSERT_TRUE(slot != nullptr && slot->IsChildOf(row->Transform())) << "the row's own slots";
            EXPECT_EQ(slot->ChildCount(), 1);
        }
        ASSERT_NE(row->Emblem(), nullptr);
        EXPECT_EQ(row->Emblem()->CurrentLevel(), tier);
        EXPECT_FLOAT_EQ(row->Emblem()->Transform()->LocalScale().x, 0.7f);
        EXPECT_EQ(row->m_rankColoredWidgets.at(0)->Color(), row->Emblem()->GetCurrentColor());
        // The claim button and the required points exclude each other here: tiers 0 and 1 show the
        // button, tier 2 shows its 500 points.
        EXPECT_EQ(row->m_claimButton->GameObject()->ActiveSelf(), tier < 2) << "reached tiers can be claimed";
        EXPECT_EQ(row->m_requiredPointsObject->ActiveSelf(), tier == 2);
    }
    EXPECT_EQ(RowShowing(*tab, 2)->m_requiredPointsLabel->Text(), "500");

    coordinator->PushLayer(layer);  // the gem shop's layer is on top while its tab shows
    // The loop above has already ended the test if this row was missing. The frames that follow
    // let the claim run to its end before its results are read.
    RowShowing(*tab, 1)->m_claimButton->PerformClick();
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(
        rewardSystem->handouts,
        (std::vector<TabTemplateRewardSystem::Handout>{{LoyaltyTabTemplateTestsSource::LoyaltyProgram, 4700, 2}}));
    EXPECT_TRUE(controller->IsClaimed(1));
    EXPECT_EQ(tab->m_scrollviewPopulator->DataList().size(), 2u) << "the claimed row left the list";
}

}  // namespace
}  // namespace Brask::Tezra::LoyaltyProgram::UI
