// The out-of-birds offer's block of rewards at stake: one medium thick side-number widget per
// reward, in order, under the rewards parent.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/power_grind/PowerGrindOutOfBirdsContentView.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/screens/HandoutServices.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::PowerGrind {
namespace {

using Tezra::PowerGrind::Testing::kTowerClimbTestFeathers;
using Tezra::PowerGrind::Testing::kTowerClimbTestGems;

// Makes one object per widget, named by the reward's amount; none while `refuse` is set.
class ContentViewTestArt final : public Rewards::Screens::IRewardArt {
public:
    // The request is noted before a refusal is considered, so refused widgets also appear in the
    // two lists. Naming the object by the amount lets a test read the order of the widgets from
    // the children's names.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, int32_t,
                                                       const std::string&) override {
        sizes.push_back(size);
        types.push_back(type);
        if (refuse) return nullptr;
        return Engine::GameObject::Create(std::to_string(reward->Amount()));
    }
    // Being asked for this overload is itself a test failure, which pins the view to the shorter
    // one above.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       bool, int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        ADD_FAILURE() << "the block asks for default labels";
        return nullptr;
    }
    std::vector<Rewards::Size> sizes;
    std::vector<Rewards::RewardContainerType> types;
    bool refuse = false;
};

class PowerGrindOutOfBirdsContentViewTest : public EngineTests::EngineTest {
protected:
    // The parent is assigned directly to the view's field, and the recording art is given to the
    // view before a test adds rewards.
    void SetUp() override {
        parent = Engine::GameObject::Create("rewards");
        view = Engine::GameObject::Create("block")->AddComponent<PowerGrindOutOfBirdsContentView>();
        view->m_rewardsParent = parent->Transform();
        view->SetRewardArt(art);
    }
    // Goes through the mapper, so the view receives rewards made from an id and an amount under
    // the PowerGrind source.
    Rewards::RewardPtr Reward(const GameServer::Common::Models::Rewards::RewardId& id, int32_t amount) {
        return mapper->Map(id, Rewards::RewardModels::RewardSource::PowerGrind, amount);
    }

    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = Tezra::PowerGrind::Testing::MakeTowerClimbTestMapper();
    std::shared_ptr<ContentViewTestArt> art = std::make_shared<ContentViewTestArt>();
    Engine::GameObject* parent = nullptr;
    PowerGrindOutOfBirdsContentView* view = nullptr;
};

TEST_F(PowerGrindOutOfBirdsContentViewTest, EachRewardGetsAMediumThickWidgetUnderTheParentInOrder) {
    // The parent is moved off the origin so that the position check can fail: a widget made at the
    // world origin that kept its world position would read (-5, -3, 0) locally, not (0, 0, 0).
    parent->Transform()->SetPosition(Engine::Vector3(5.0f, 3.0f, 0.0f));
    view->AddReward(Reward(kTowerClimbTestGems, 6));
    view->AddReward(Reward(kTowerClimbTestFeathers, 40));
    ASSERT_EQ(parent->Transform()->ChildCount(), 2);
    EXPECT_EQ(parent->Transform()->GetChild(0)->GameObject()->Name(), "6");
    EXPECT_EQ(parent->Transform()->GetChild(1)->GameObject()->Name(), "40");
    EXPECT_EQ(parent->Transform()->GetChild(0)->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 0.0f))
        << "placed by the parent, not kept where it was made";
    // Compared before the refusal below, because a refused request is recorded too and would make
    // three entries.
    EXPECT_EQ(art->sizes, (std::vector<Rewards::Size>(2, Rewards::Size::Medium)));
    EXPECT_EQ(art->types,
              (std::vector<Rewards::RewardContainerType>(2, Rewards::RewardContainerType::WithArtAndSideNumberThick)));

    // A refused widget must cost one logged error and nothing else: the two earlier children stay
    // and no empty one is added.
    art->refuse = true;
    TestSupport::ExpectLoggedErrors logged("has no widget");
    view->AddReward(Reward(kTowerClimbTestGems, 1));
    EXPECT_EQ(logged.Count(), 1u);
    EXPECT_EQ(parent->Transform()->ChildCount(), 2);
}

// Calls the free function, not the fixture's view, with one reward that would need showing. The
// result has to be null with exactly one error, so the caller can go on without the block.
TEST_F(PowerGrindOutOfBirdsContentViewTest, WithoutATemplateTheBlockIsMissingAndLogged) {
    TestSupport::ExpectLoggedErrors logged("rewards at stake cannot be shown");
    EXPECT_EQ(CreatePowerGrindOutOfBirdsContent({Reward(kTowerClimbTestGems, 6)}), nullptr);
    EXPECT_EQ(logged.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind
