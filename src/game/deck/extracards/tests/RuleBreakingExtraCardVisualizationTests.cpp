/*
 * Drives one extra card reward visualization through its life in a manually stepped engine loop.
 * Initialize builds the container and the text, Visualize runs as a coroutine that holds until
 * fast forward is set, and then the text fades and the container is destroyed. The fixture puts
 * fakes for art and localization into the global service locator beforehand and takes them out
 * again afterwards.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/extracards/RuleBreakingExtraCardVisualization.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "game/tests/HudFakes.h"
#include "rewards/screens/HandoutServices.h"

namespace Brask::Tezra::Cards::ExtraCards {
namespace {

using Rewards::RewardPtr;

class ContainerArt final : public Rewards::Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size size, Rewards::RewardContainerType type,
                                                       int32_t renderQueue, const std::string&) override {
        // Writes size, type and render queue into one string, so a single comparison covers both
        // the number of calls and their arguments.
        asked.push_back(Runtime::EnumToString(size) + "/" + Runtime::EnumToString(type) + "@" +
                        std::to_string(renderQueue));
        return Engine::GameObject::Create("container");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size, Rewards::RewardContainerType, bool,
                                                       int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        ADD_FAILURE() << "the plain container form is used";
        return nullptr;
    }
    std::vector<std::string> asked;
};

class RuleBreakingExtraCardVisualizationTest : public ::testing::Test {
protected:
    RuleBreakingExtraCardVisualizationTest() {
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
    }
    // The locator and the time scale outlive a single test, so both are put back here; a time
    // scale left at 0 would stall scaled time in later tests.
    ~RuleBreakingExtraCardVisualizationTest() override {
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        Engine::Time::SetTimeScale(1.0f);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<ContainerArt> art = std::make_shared<ContainerArt>();
    std::shared_ptr<Run::Testing::KeyLocalization> localization = std::make_shared<Run::Testing::KeyLocalization>();
};

TEST_F(RuleBreakingExtraCardVisualizationTest, ItWaitsForContinueThenTheTextFadesOnRealTimeAndTheContainerGoes) {
    auto* visualization = Engine::GameObject::Create("RuleBreakingExtraCard")
                              ->AddComponent<GUIRuleBreakingExtraCardRewardVisualization>();
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    visualization->rewardContentParent = parent->Transform();
    visualization->receivedText = Engine::GameObject::Create("Text")->AddComponent<Engine::Widgets::Label>();
    auto reward =
        std::make_shared<RuleBreakingExtraCard>(ExtraCardSource::DailyChallenge, 1, "ZoruDevu", "", nullptr, nullptr);

    visualization->Initialize(nullptr, reward, 3000);
    // Render queue 3050 is the 3000 given to Initialize plus 50.
    EXPECT_EQ(art->asked, std::vector<std::string>{"Large/WithArt@3050"});
    // The reference turns false once the object is destroyed, so it can still be tested after the
    // container is gone, where a raw pointer could not.
    Engine::Ref<Engine::GameObject> container(visualization->Container());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Transform()->Parent(), parent->Transform());
    EXPECT_EQ(visualization->receivedText->Text(), "Extra-Card-DC-GRX-Reward|") << "the reward has no name";

    Runtime::Task<bool> shown =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(visualization->Visualize()));
    // 50 steps of 0.1 s make 5 s in which the routine keeps waiting; SetFastForward below is what
    // releases it.
    for (int i = 0; i < 50; ++i) loop.Step(0.1);
    EXPECT_FALSE(shown.IsCompleted()) << "never ends by itself";
    EXPECT_TRUE(container);

    // At time scale 0 scaled time stands still, so the fade can finish only on unscaled time.
    // After the first 0.05 s it is still under way; four more steps bring the total to 0.25 s,
    // well past the 0.1 s fade.
    Engine::Time::SetTimeScale(0.0f);
    visualization->SetFastForward(true);
    loop.Step(0.05);
    EXPECT_TRUE(container) << "the text is still fading";
    for (int i = 0; i < 4; ++i) loop.Step(0.05);
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "0.1 s of real time while the game stands still";
    EXPECT_FALSE(container);
    EXPECT_FALSE(visualization->FastForward());
}

}  // namespace
}  // namespace Brask::Tezra::Cards::ExtraCards
