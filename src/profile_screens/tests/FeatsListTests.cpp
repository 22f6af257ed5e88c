/*
 * Drives the feat row and the feats view over in-memory fakes and checks what their widgets show.
 * The fixture builds one row on bare engine objects and injects the fakes. Show pushes a model
 * into the row through Refresh, and Claim runs the click operation to its end. The tests then read
 * the labels, the active flags and what the fakes recorded. The model shown and the model the fake
 * controller holds are separate objects, so a test sets the controller's one before claiming. The
 * last test covers the view's claim-all button and its cached row data without the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "profile_screens/profile_setup/GUIFeats.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/testing/OperationFrames.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile;
using Feats::FeatModel;

// TierIndex keeps the model's default, which the claim test below reads back as 0, and the single
// Gems reward makes RewardCount 1 unless a test replaces it.
std::shared_ptr<FeatModel> Feat(std::string id, int32_t current, int32_t target, bool completed, bool claimed = false,
                                bool canRefresh = true) {
    auto feat = std::make_shared<FeatModel>();
    feat->Id = std::move(id);
    // Built from feat->Id because id has already been moved from.
    feat->Title = "Title of " + feat->Id;
    feat->CurrentValue = current;
    feat->TargetValue = target;
    feat->IsCompleted = completed;
    feat->HasClaimedReward = claimed;
    feat->CanRefresh = canRefresh;
    feat->Rewards = {{"Gems", 10}};
    return feat;
}

class FakeFeats final : public Feats::IFeatsController {
public:
    // Empty because the tests hand their models straight to the row or the view.
    std::vector<std::shared_ptr<FeatModel>> GetFeats() override { return {}; }
    std::shared_ptr<FeatModel> GetFeat(const std::string& featId) override {
        auto found = current.find(featId);
        return found == current.end() ? nullptr : found->second;
    }
    bool HasUnclaimedRewards() override { return false; }
    // The call is recorded before the answer is given, so a refused claim is recorded too.
    bool ClaimReward(const std::string& featId, int32_t tierIndex) override {
        claims.emplace_back(featId, tierIndex);
        return answer;
    }
    void Shutdown() override {}
    void UpdateFeat(const std::string&, int32_t) override {}
    void RefreshFeats() override {}

    bool answer = true;
    // The state after a claim, by feat id. An id that is not in it gives a null model from
    // GetFeat.
    std::map<std::string, std::shared_ptr<FeatModel>> current;
    std::vector<std::pair<std::string, int32_t>> claims;
};

class FakeRewards final : public Feats::IFeatRewardSystem {
public:
    Runtime::Task<void> GiveRewardsAsync(std::vector<Feats::FeatReward> rewards, int32_t source, int32_t renderQueue,
                                         bool) override {
        // One entry is added per call, so given.size() counts grants, not single rewards. The two
        // last values keep just the latest call.
        given.push_back(rewards);
        lastSource = source;
        lastRenderQueue = renderQueue;
        co_return;
    }
    std::vector<std::vector<Feats::FeatReward>> given;
    int32_t lastSource = 0;
    int32_t lastRenderQueue = 0;
};

class FeatRowTest : public ::testing::Test {
protected:
    // The row is complete before any Refresh: first its widget references, then its services. Each
    // widget sits on an object of its own, so the active flag of one says nothing about another.
    void SetUp() override {
        Engine::GameObject* object = Engine::GameObject::Create("row");
        row = object->AddComponent<GUIFeatItem>();
        row->m_claimRewardButton =
            Engine::Ref<UI::GUI::Button>(Engine::GameObject::Create("claim")->AddComponent<UI::GUI::Button>());
        row->m_featDescLabel = Engine::Ref<Engine::Widgets::Label>(
            Engine::GameObject::Create("title")->AddComponent<Engine::Widgets::Label>());
        row->m_progressLabel = Engine::Ref<Engine::Widgets::Label>(
            Engine::GameObject::Create("progress")->AddComponent<Engine::Widgets::Label>());
        row->m_progressBar = Engine::Ref<Engine::Widgets::ProgressBar>(
            Engine::GameObject::Create("bar")->AddComponent<Engine::Widgets::ProgressBar>());
        row->m_checkMark = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("check"));
        row->m_featProgressContainer = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("container"));
        row->m_rewardPosition = Engine::Ref<Engine::Transform>(Engine::GameObject::Create("rewards")->Transform());
        GUIFeatItem::Services services;
        services.Feats = feats;
        services.Rewards = rewards;
        services.Events = events;
        // Plain digits without grouping, which is why the tests can expect texts such as "7/10".
        services.FormatNumber = [](int32_t n) { return std::to_string(n); };
        services.CreateRewardContainer = [](const Feats::FeatReward& reward, Engine::Transform*) {
            return Engine::GameObject::Create(reward.RewardType);
        };
        services.Coordinator = std::make_shared<UI::UICoordinator>();
        row->SetServices(std::move(services));
        // Recording starts here, ahead of any claim; the tests read the same shared vector
        // afterwards.
        claimed = events->Record<Feats::FeatClaimedEventArgs>();
    }

    // Makes new element data on each call, so a second Show also tests that the row drops what it
    // showed before.
    void Show(std::shared_ptr<FeatModel> feat) {
        auto data = std::make_shared<FeatElementData>();
        data->Feat = std::move(feat);
        data->Layer = layer;
        data->BaseRenderQueue = 3000;
        row->Refresh(data);
    }
    // The operation must finish within the frame limit. A failed ASSERT_TRUE in a helper returns
    // from the helper alone, so the test body would still go on to its own checks.
    void Claim() {
        auto operation = row->OnClaimClicked();
        ASSERT_TRUE(UI::Testing::FramesUntilFinished(*operation, 5, loop, 0.02));
    }
    bool ClaimButtonShown() const { return row->m_claimRewardButton.Get()->GameObject()->ActiveSelf(); }
    bool CheckMarkShown() const { return row->m_checkMark.Get()->ActiveSelf(); }
    std::string Progress() const { return row->m_progressLabel.Get()->Text(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<FakeFeats> feats = std::make_shared<FakeFeats>();
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Feats");
    std::shared_ptr<std::vector<Feats::FeatClaimedEventArgs>> claimed;
    // Set anew in SetUp for each test; the fixture does not delete it.
    GUIFeatItem* row = nullptr;
};

TEST_F(FeatRowTest, ProgressShowsValuesOrOneStepAndTheButtonOnlyForAnUnclaimedCompletedTier) {
    Show(Feat("f", 7, 10, false));
    EXPECT_EQ(Progress(), "7/10");
    // 7 of 10 fills the bar to 0.7.
    EXPECT_FLOAT_EQ(row->m_progressBar.Get()->Value(), 0.7f);
    EXPECT_FALSE(ClaimButtonShown());
    EXPECT_TRUE(row->m_featProgressContainer.Get()->ActiveSelf());
    EXPECT_EQ(row->RewardCount(), 1u);

    // With steps on, the same 7 of 10 counts as one unfinished step: "0/1" and an empty bar.
    auto steps = Feat("f", 7, 10, false);
    steps->DisplayTierProgressInSteps = true;
    Show(steps);
    EXPECT_EQ(Progress(), "0/1");
    EXPECT_FLOAT_EQ(row->m_progressBar.Get()->Value(), 0.0f);

    Show(Feat("f", 10, 10, true));
    EXPECT_TRUE(ClaimButtonShown());
    EXPECT_FALSE(row->m_featProgressContainer.Get()->ActiveSelf());
    EXPECT_EQ(row->RewardCount(), 1u);  // the earlier containers went
}

// The shown model is complete but unclaimed, while the controller's is claimed and cannot refresh,
// so no further tier follows and the check mark replaces button and progress.
TEST_F(FeatRowTest, ClaimingTheLastTierGrantsOnceAndShowsTheCheckMark) {
    Show(Feat("f", 10, 10, true, false, false));
    feats->current["f"] = Feat("f", 10, 10, true, true, false);
    Claim();
    EXPECT_EQ(feats->claims, (std::vector<std::pair<std::string, int32_t>>{{"f", 0}}));
    ASSERT_EQ(rewards->given.size(), 1u);
    EXPECT_EQ(rewards->lastSource, Feats::IFeatRewardSystem::FeatsRewardSource);
    // Show passes a base queue of 3000, and the row asks for the rewards 300 above it.
    EXPECT_EQ(rewards->lastRenderQueue, 3300);
    ASSERT_EQ(claimed->size(), 1u);
    EXPECT_EQ((*claimed)[0].FeatId, "f");
    EXPECT_EQ((*claimed)[0].FeatTier, 0);
    EXPECT_TRUE(CheckMarkShown());
    EXPECT_FALSE(ClaimButtonShown());
    EXPECT_FALSE(row->m_progressLabel.Get()->GameObject()->ActiveSelf());
}

// The row shows tier 1 while the controller already holds tier 2. After the refusal the row must
// not keep its old model: it takes title, values and button state from the controller.
TEST_F(FeatRowTest, ARefusedClaimGrantsNothingAndShowsTheControllersModel) {
    auto stale = Feat("f", 10, 10, true);
    stale->TierIndex = 1;
    Show(stale);
    feats->answer = false;
    auto next = Feat("f", 3, 25, false);
    next->TierIndex = 2;
    next->Title = "Next tier";
    feats->current["f"] = next;
    Claim();
    EXPECT_TRUE(rewards->given.empty());
    EXPECT_TRUE(claimed->empty());
    EXPECT_EQ(row->m_featDescLabel.Get()->Text(), "Next tier");
    EXPECT_EQ(Progress(), "3/25");
    EXPECT_FALSE(ClaimButtonShown());
}

// A successful claim moves the row on to the controller's next model: 10 of 50, with two reward
// containers in place of the one.
TEST_F(FeatRowTest, AClaimWithANextTierShowsItsTitleTargetAndRewards) {
    Show(Feat("f", 10, 10, true));
    auto next = Feat("f", 10, 50, false);
    next->TierIndex = 1;
    next->Title = "Second tier";
    next->Rewards = {{"Coins", 5}, {"Gems", 1}};
    feats->current["f"] = next;
    Claim();
    EXPECT_EQ(row->m_featDescLabel.Get()->Text(), "Second tier");
    EXPECT_EQ(Progress(), "10/50");
    EXPECT_EQ(row->RewardCount(), 2u);
    // Compares pointers: the row's data must hold the controller's model itself, not an equal
    // copy.
    EXPECT_EQ(row->ElementData()->Feat, next);
    EXPECT_FALSE(CheckMarkShown());
}

// The button needs at least two feats that are completed and unclaimed. In the first list a and b
// qualify and c is incomplete; in the second b is already claimed, which leaves one.
TEST(FeatsViewTest, ClaimAllShowsOnlyForMoreThanOneClaimableFeat) {
    Engine::EngineLoop loop;
    auto* view = Engine::GameObject::Create("feats")->AddComponent<GUIFeats>();
    view->m_claimAllButton =
        Engine::Ref<UI::GUI::Button>(Engine::GameObject::Create("all")->AddComponent<UI::GUI::Button>());
    // Set before the items are created, because each item's BaseRenderQueue is taken from it.
    view->m_renderQ = 4000;
    auto shown = [&] { return view->m_claimAllButton.Get()->GameObject()->ActiveSelf(); };
    view->CreateScrollItems({Feat("a", 1, 1, true), Feat("b", 1, 1, true), Feat("c", 0, 1, false)});
    EXPECT_TRUE(shown());
    ASSERT_EQ(view->CachedFeatsData().size(), 3u);
    // Index is the position in the list, counted from 0.
    EXPECT_EQ(view->CachedFeatsData()[2]->Index, 2);
    EXPECT_EQ(view->CachedFeatsData()[2]->BaseRenderQueue, 4000);
    // A second call replaces the cached data, so two entries remain rather than five.
    view->CreateScrollItems({Feat("a", 1, 1, true), Feat("b", 1, 1, true, true)});
    EXPECT_FALSE(shown());

    // RefreshView finds the entry by feat id and swaps in the new model, here at position 0.
    auto updated = Feat("a", 0, 5, false);
    view->RefreshView(updated);
    EXPECT_EQ(view->CachedFeatsData()[0]->Feat, updated);
    view->RefreshView(Feat("unknown", 0, 1, false));  // no row: nothing
    EXPECT_EQ(view->CachedFeatsData().size(), 2u);
}

}  // namespace
