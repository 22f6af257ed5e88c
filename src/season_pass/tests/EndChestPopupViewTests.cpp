// The end chest popup's view pieces on engine objects: the growth stages, the reward containers
// and the points widget.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using EndChest::EndChestPopupView;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Art with one amount label per reward; counts what it made.
class LabelArt final : public Tezra::Rewards::Screens::IRewardArt {
public:
    // Forwards to the longer overload below, so art asked for through either one is checked and
    // counted in the same place.
    Engine::GameObject* CreateContainerWithAmountLabel(Tezra::Rewards::RewardPtr reward, Tezra::Rewards::Size size,
                                                       Tezra::Rewards::RewardContainerType type, int32_t renderQueue,
                                                       const std::string& locale) override {
        return CreateContainerWithAmountLabel(reward, size, type, false, renderQueue, locale,
                                              Tezra::Rewards::Screens::RewardArt::DefaultDisplayContext(), "",
                                              std::nullopt, "");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Tezra::Rewards::RewardPtr reward, Tezra::Rewards::Size size,
                                                       Tezra::Rewards::RewardContainerType type, bool, int32_t,
                                                       const std::string&, const Tezra::Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        // Each piece of art a container asks for passes these two checks, so a wrong size or type
        // fails whichever test is running. They are EXPECTs because an ASSERT returns without a
        // value and would not compile in a function that returns a pointer.
        EXPECT_EQ(size, Tezra::Rewards::Size::Medium);
        EXPECT_EQ(type, Tezra::Rewards::RewardContainerType::WithArtAndLowerHeaderNumberGreenColorLessSpace);
        ++made;
        Engine::GameObject* art = Engine::GameObject::Create("Art");
        // The label sits on a child of the art, so code that rewrites amounts has to search the
        // children and not just the art object itself.
        Engine::GameObject* label = Engine::GameObject::Create("Amount");
        label->Transform()->SetParent(art->Transform());
        label->AddComponent<Engine::Widgets::Label>()->SetText(std::to_string(reward->Amount()));
        return art;
    }
    // Never reset, so it adds up over all fills made while one rig lives.
    int made = 0;
};

// Registers the art service for the length of one test and clears it again. The locator is global,
// so a second rig alive at the same time would replace the first one's art, and the first to go
// would clear it for both. The destructor body runs before the members are destroyed, so the
// service is cleared while the loop and the art still exist.
struct EndChestPopupViewTestsViewRig {
    Engine::EngineLoop loop;
    std::shared_ptr<LabelArt> art = std::make_shared<LabelArt>();
    EndChestPopupViewTestsViewRig() { ::ServiceLocator<Tezra::Rewards::Screens::IRewardArt>::SetService(art); }
    ~EndChestPopupViewTestsViewRig() { ::ServiceLocator<Tezra::Rewards::Screens::IRewardArt>::SetService(nullptr); }

    template <class T>
    static T* Make(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Takes a raw pointer, which is why callers that hold a Ref pass Get().
    static Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform());
        return child;
    }
};

Tezra::Rewards::RewardPtr Feathers(int32_t amount) {
    return std::make_shared<TestFakes::DataReward>(RewardType::Feathers, amount, Tezra::Rewards::RewardData{});
}

// The cases sit on both sides of each bound: 99 and 100, 999 and 1000, 9999 and 10000. Stage -1
// means that no stage is reached.
TEST(EndChestPopupView, TheGrowthStageStartsAt100AndStepsUpAt1000And10000) {
    EndChestPopupViewTestsViewRig rig;
    auto* view = EndChestPopupViewTestsViewRig::Make<EndChestPopupView>("Popup");
    // The order matters: the stage number is used as the index, so stage 0 is "Low" and stage 2 is
    // "High".
    for (const char* name : {"Low", "Medium", "High"})
        view->progressionStates.emplace_back(EndChestPopupViewTestsViewRig::Child(view->GameObject(), name));
    // The first case, 99 points, expects no stage to be active, which holds only if all three
    // start hidden.
    for (const auto& state : view->progressionStates) state->SetActive(false);
    struct Case {
        int32_t points;
        int32_t stage;
    };
    for (const Case c : {Case{99, -1}, Case{100, 0}, Case{999, 0}, Case{1000, 1}, Case{9999, 1}, Case{10000, 2}}) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(EndChestPopupView::ProgressionStageFor(c.points), c.stage);
        view->SetRewardsProgressionStateVisuals(c.points);
        // For 1000 points the stage is 1, so only index 1 may be active. For 99 the stage is -1,
        // the first half of the condition is false, and all three must be inactive.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(view->progressionStates[i]->ActiveSelf(), c.stage >= 0 && static_cast<int32_t>(i) == c.stage)
                << i;
        // Back to none shown for the next case: 99 changes nothing.
        for (const auto& state : view->progressionStates) state->SetActive(false);
    }
}

TEST(EndChestPopupView, EachFillReplacesTheArtAndTheLockedAndEmptyFormsShowTheirLabels) {
    EndChestPopupViewTestsViewRig rig;
    auto* container = EndChestPopupViewTestsViewRig::Make<EndChest::EndChestCurrentRewardContainer>("Current");
    container->rewardsGroup = EndChestPopupViewTestsViewRig::Child(container->GameObject(), "Rewards");
    container->noRewardsGroup = EndChestPopupViewTestsViewRig::Child(container->GameObject(), "NoRewards");
    // The grid is a child of the rewards group, so hiding the group hides the spawned art with it.
    container->rewardsGroupGrid = EndChestPopupViewTestsViewRig::Child(container->rewardsGroup.Get(), "Grid")
                                      ->AddComponent<Engine::Widgets::Grid>();
    container->featureLockedLabel =
        EndChestPopupViewTestsViewRig::Child(container->GameObject(), "Locked")->AddComponent<Engine::Widgets::Label>();
    container->noRewardsLabel =
        EndChestPopupViewTestsViewRig::Child(container->GameObject(), "Empty")->AddComponent<Engine::Widgets::Label>();

    container->InitializeVisuals({Feathers(4), Feathers(8)}, true, true);
    // A copy of the references, because the next fill replaces the container's own list and the
    // old art could no longer be reached through it.
    std::vector<Engine::Ref<Engine::GameObject>> first = container->SpawnedRewardsArt;
    container->InitializeVisuals({Feathers(5), Feathers(9)}, true, true);
    // One frame passes before the old references are read, so that a destroy put off to the end of
    // the frame has happened by then.
    rig.loop.RunFrames(1, 1.0 / 60);
    // Two rewards in each of two fills: the second fill makes new art instead of reusing the first
    // pair.
    EXPECT_EQ(rig.art->made, 4);
    ASSERT_EQ(container->SpawnedRewardsArt.size(), 2u) << "one set of art";
    ASSERT_EQ(container->Rewards().size(), 2u);
    EXPECT_EQ(container->Rewards()[0]->Amount(), 5);
    for (const auto& gone : first) EXPECT_EQ(gone.Get(), nullptr) << "the first fill's art is destroyed";
    EXPECT_EQ(container->SpawnedRewardsArt[0]->Transform()->Parent(), container->rewardsGroupGrid->Transform());
    EXPECT_TRUE(container->rewardsGroup->ActiveSelf());
    EXPECT_FALSE(container->noRewardsGroup->ActiveSelf());

    // Changes the labels of art that is already spawned: the second reward's label was made as "9"
    // and must now read "0", while the art itself stays.
    container->SetupRewardAmountsToZero();
    auto label = container->SpawnedRewardsArt[1]->GetComponentInChildren<Engine::Widgets::Label>(true);
    EXPECT_EQ(label->Text(), "0");

    // One reward is passed, yet no art may appear: a false second argument wins over the list and
    // shows the locked label.
    container->InitializeVisuals({Feathers(1)}, false, true);
    EXPECT_TRUE(container->SpawnedRewardsArt.empty());
    EXPECT_FALSE(container->rewardsGroup->ActiveSelf());
    EXPECT_TRUE(container->noRewardsGroup->ActiveSelf());
    EXPECT_TRUE(container->featureLockedLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(container->noRewardsLabel->GameObject()->ActiveSelf());

    // With the second argument true again and an empty list, the two labels swap. This shows that
    // a fill also turns off the label the previous one turned on.
    container->InitializeVisuals({}, true, false);
    EXPECT_FALSE(container->featureLockedLabel->GameObject()->ActiveSelf());
    EXPECT_TRUE(container->noRewardsLabel->GameObject()->ActiveSelf());
}

TEST(EndChestPopupView, TheTotalPointsWidgetWritesThousandsSeparators) {
    EndChestPopupViewTestsViewRig rig;
    auto* widget = EndChestPopupViewTestsViewRig::Make<EndChest::TotalEndPointsWidget>("Total");
    // The root is an object of its own below the widget, and it is the one SetActive has to
    // switch.
    widget->root = EndChestPopupViewTestsViewRig::Child(widget->GameObject(), "Root");
    widget->pointsLabel =
        EndChestPopupViewTestsViewRig::Child(widget->GameObject(), "Points")->AddComponent<Engine::UI::Text>();
    widget->SetPoints(1234567);
    EXPECT_EQ(widget->pointsLabel->GetText(), "1,234,567");
    widget->SetActive(false);
    EXPECT_FALSE(widget->root->ActiveSelf());
}

TEST(EndChestPopupView, TheInfoPopupDropsItsEndChestPageOnlyInASeasonWithoutEndChests) {
    for (bool withChest : {false, true}) {
        SCOPED_TRACE(withChest ? "with an end chest" : "without");
        // Built anew in each pass, so the case with a chest does not inherit the loop or the
        // objects' state from the case without.
        EndChestPopupViewTestsViewRig rig;
        TestFakes::AnalyticsRig base;
        auto season = TestFakes::Season(1, TestFakes::At(1), TestFakes::At(28), TestFakes::At(30));
        // One default-made entry is enough, as this test depends only on whether the season has an
        // end chest.
        if (withChest) season->SeasonEndChests.resize(1);
        base.seasons->SetBlueprints({season});
        ::ServiceLocator<Blueprints::SeasonalBlueprintProvider>::SetService(base.seasons);
        // The root stays inactive until endChestPage is set, so start-up code that runs on
        // activation finds the page already in place.
        Engine::GameObject* root = Engine::GameObject::Create("Info");
        root->SetActive(false);
        auto* info = root->AddComponent<EndChest::SeasonPassInfoPopup>();
        // References instead of raw pointers: the page may be destroyed below, and a reference to
        // a destroyed object reads as null where a raw pointer would dangle.
        Engine::Ref<Engine::GameObject> page(EndChestPopupViewTestsViewRig::Child(root, "EndChestPage"));
        Engine::Ref<Engine::GameObject> other(EndChestPopupViewTestsViewRig::Child(root, "Tiers"));
        info->endChestPage = page;
        root->SetActive(true);
        rig.loop.Step(0.05);
        EXPECT_EQ(page.Get() != nullptr, withChest);
        // The sibling page must survive in both cases, so dropping the end chest page may not take
        // other pages with it.
        EXPECT_NE(other.Get(), nullptr);
        ::ServiceLocator<Blueprints::SeasonalBlueprintProvider>::SetService(nullptr);
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
