#include <gtest/gtest.h>

#include "engine/tests/EngineTestSupport.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/RewardDisplay.h"

namespace {

using namespace RewardTesting;
namespace UI = Brask::Tezra::Rewards::UI;

class VariantReward final : public TestReward, public UI::IRewardWithVisualVariant {
public:
    VariantReward(std::string id) : TestReward(Kind::BirdKey, 1, RewardData()), m_id(std::move(id)) {}
    std::string GetVariantId() const override { return m_id; }

private:
    std::string m_id;
};

class RewardDisplayTest : public EngineTests::EngineTest {
protected:
    RewardDisplayTest() {
        setter = MakeWith<UI::RewardVariantDisplaySetter>("Setter");
        for (const char* id : {"plain", "cage"}) setter->m_variants.push_back({Make(id), id});
    }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (const auto& variant : setter->m_variants) shown.push_back(variant.gameObject->ActiveSelf());
        return shown;
    }
    UI::RewardVariantDisplaySetter* setter = nullptr;
    Rewards::RewardDisplayContext context{std::nullopt, false, false, "", RewardSource::Empty};
};

TEST_F(RewardDisplayTest, TheRewardsVariantShowsAndAnUnknownOneShowsTheFirst) {
    setter->Init(VariantReward("cage"), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    setter->Init(VariantReward("gold"), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    setter->Init(VariantReward("cage"), -1, context);
    setter->Init(TestReward(Kind::BirdKey, 1, RewardData()), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

}  // namespace
