#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "ui/core/GUIPopup.h"

namespace {

using namespace RewardTesting;
namespace Handout = Rewards::UI;
namespace Screens = Rewards::Screens;
using ::testing::ElementsAre;
using CostumeEvolutionTier = Models::Costumes::CostumeEvolutionTier;

class VisualizationTest : public ::testing::Test {
protected:
    VisualizationTest() { ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(events); }
    ~VisualizationTest() override { ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(nullptr); }

    Runtime::Task<bool> Run(Engine::Routine routine) {
        return RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(std::move(routine)));
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
};

class ExtraCard final : public TestReward, public Screens::IExtraCardReward {
public:
    ExtraCard() : TestReward(Kind::ExtraCard, 1, {}) {}
    std::string CardName() const override { return "Zipp"; }
    std::string ExtraCardSource() const override { return "OutOfBirds"; }
};

class ContainerArt final : public Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size size, Rewards::RewardContainerType,
                                                       int32_t renderQueue, const std::string&) override {
        asked.push_back(Runtime::EnumToString(size) + "@" + std::to_string(renderQueue));
        return Engine::GameObject::Create("container");
    }
    std::vector<std::string> asked;
};

TEST_F(VisualizationTest, TheExtraCardWaitsForContinueThenRemovesItsContainerAndReportsTheClose) {
    auto art = std::make_shared<ContainerArt>();
    LocatorSlot<Screens::IRewardArt> artSlot(art);
    std::vector<std::string> closed;
    events->RegisterHandler<::Brask::Tezra::UI::PopupClosedEvent>([&](const ::Brask::Tezra::UI::PopupClosedEvent& e) {
        closed.push_back(e.AnalyticsPopupId + "/" + e.AnalyticsPopupState);
    });
    auto* visualization = Engine::GameObject::Create("extra")->AddComponent<Handout::GUIExtraCardRewardVisualization>();
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    visualization->m_rewardContentParent = parent->Transform();
    visualization->SetSupportedRewards({Kind::ExtraCard});
    auto reward = std::make_shared<ExtraCard>();
    ASSERT_TRUE(visualization->CanResolve(*reward));

    visualization->Initialize(nullptr, reward, 3000);
    EXPECT_THAT(art->asked, ElementsAre("Large@3050"));
    Engine::Ref<Engine::GameObject> container(visualization->Container());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Transform()->Parent(), parent->Transform());

    Runtime::Task<bool> shown = Run(visualization->Visualize());
    Frames(20);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(closed.empty());
    visualization->SetFastForward(true);
    Frames(3);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(container);
    EXPECT_THAT(closed, ElementsAre("extra_card_gained_Zipp/OutOfBirds"));
}

class RecordingEnergyBar final : public ::Brask::Tezra::Profile::IEnergyBar, public ::Brask::Tezra::Profile::IEnergyBarProvider {
public:
    IEnergyBar* EnergyBar() override { return this; }
    void PrepareInfiniteEnergyAnimation(int32_t hearts) override { calls.push_back("prepare:" + std::to_string(hearts)); }
    void ShowInfiniteEnergyLook() override { calls.push_back("look"); }
    void AddDependency(const Engine::Object*, bool) override { calls.push_back("slide-in"); }
    void RemoveDependency(const Engine::Object*, bool) override { calls.push_back("slide-out"); }
    Engine::Routine PlayInfiniteEnergyAnimation(std::function<bool()>) override {
        calls.push_back("animate");
        co_return;
    }
    std::vector<std::string> calls;
};

class Hearts final : public ::Brask::Tezra::Progression::IInfiniteHeartController,
                     public ::Brask::Tezra::Player::IPlayerEnergyController {
public:
    bool IsActive() override { return true; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return {}; }
    void ActivateInfiniteHearts(int32_t, const std::string&, const std::string&) override {}
    int32_t GetCurrentAmountOfEnergy() override { return 3; }
    void RefillEnergy() override {}
};

TEST_F(VisualizationTest, InfiniteHeartsSlideTheBarInUnlessContinueCameDuringTheFirstWait) {
    auto bar = std::make_shared<RecordingEnergyBar>();
    LocatorSlot<::Brask::Tezra::Profile::IEnergyBarProvider> barSlot(bar);
    auto hearts = std::make_shared<Hearts>();
    auto reward = std::make_shared<Rewards::Classes::InfiniteHeartReward>(60, hearts, hearts, "shop", "p");
    reward->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::GiftReward), nullptr);
    auto* visualization = Engine::GameObject::Create("hearts")->AddComponent<Handout::GUIInfiniteHeartRewardVisualization>();

    visualization->Initialize(nullptr, reward, 0);
    Runtime::Task<bool> full = Run(visualization->Visualize());
    Frames(40);
    ASSERT_TRUE(full.IsCompletedSuccessfully());
    EXPECT_THAT(bar->calls, ElementsAre("prepare:3", "slide-in", "animate", "slide-out"));

    bar->calls.clear();
    visualization->Initialize(nullptr, reward, 0);
    Runtime::Task<bool> skipped = Run(visualization->Visualize());
    Frames(5);  // 0.5 s: the text is shown, the first wait runs
    visualization->SetFastForward(true);
    Frames(5);
    ASSERT_TRUE(skipped.IsCompletedSuccessfully());
    EXPECT_THAT(bar->calls, ElementsAre("prepare:3", "look"));
}

class Evolutions final : public ::Brask::Tezra::Costumes::IEvolutionController {
public:
    CostumeEvolutionTier GetMaxEvolutionTier(const ::Brask::Tezra::Flock::CostumePartId& part) override {
        return part.SetId == "Plain" ? CostumeEvolutionTier::Basic : CostumeEvolutionTier::Final;
    }
    bool IsMaxEvolutionOwned(const ::Brask::Tezra::Flock::CostumePartId&) override { return false; }
    bool TryGetOwnedEvolution(const ::Brask::Tezra::Flock::CostumePartId& part, CostumeEvolutionTier& tier) override {
        tier = part.SetId == "Owned" ? CostumeEvolutionTier::Final : CostumeEvolutionTier::Basic;
        return part.SetId == "Owned";
    }
    bool TryGetNextEvolution(const ::Brask::Tezra::Flock::CostumePartId&, CostumeEvolutionTier&) override { return false; }
    CostumeEvolutionTier UpgradeCostumeEvolution(const ::Brask::Tezra::Flock::CostumePartId&) override {
        return CostumeEvolutionTier::Basic;
    }
};

TEST_F(VisualizationTest, CostumeContainersShowTheStarsOfTheOwnedOrTargetTier) {
    LocatorSlot<::Brask::Tezra::Costumes::IEvolutionController> evolutionSlot(std::make_shared<Evolutions>());
    struct Case {
        std::string setId;
        bool evolution;
        bool shown;
        int32_t stars;
    };
    for (const Case& c : {Case{"Plain", false, false, 0}, Case{"Owned", false, true, 3}, Case{"New", false, true, 1},
                          Case{"Plain", true, true, 2}}) {
        Engine::GameObject* row = Engine::GameObject::Create("stars");
        row->SetActive(false);
        auto* setter = Engine::GameObject::Create("container")->AddComponent<Handout::CostumeRewardContainerDisplaySetter>();
        setter->m_costumeStars = row->AddComponent<::Brask::Tezra::Platform::StarRow>();
        RewardPtr reward;
        if (c.evolution) {
            auto evolution = std::make_shared<Rewards::Classes::CostumeEvolutionReward>(nullptr, nullptr, nullptr);
            evolution->SetCostumePartId({c.setId, "DarEzid"});
            evolution->SetTargetEvolutionTier(CostumeEvolutionTier::Upgraded);
            reward = evolution;
        } else {
            auto costume = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
            costume->SetCostumePartId({c.setId, "DarEzid"});
            reward = costume;
        }
        setter->Show(reward);
        setter->Show(nullptr);
        EXPECT_EQ(row->ActiveSelf(), c.shown) << c.setId << c.evolution;
        EXPECT_EQ(setter->m_costumeStars->FilledStars(), c.stars) << c.setId << c.evolution;
    }
}

TEST(GachaRePickStrategyTest, TheRepickConfirmationNamesItsAssetAndTexts) {
    auto strategy = ::Brask::Tezra::Backend::Compliance::StrategyFactory::Create<Handout::GachaRePickStrategy>();
    EXPECT_EQ(strategy->AssetKey(), "CardBack");
    EXPECT_EQ(strategy->ButtonTextKey(), "Run-Out-Of-Birds-More-Birds-Button-Tip");
    EXPECT_EQ(strategy->DescriptionTextKey(), "Gacha-Card-Pick-Message");
}

}  // namespace
