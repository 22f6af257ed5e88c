/*
 * Tests the handout step that shows a rule-breaking bird's card: Initialize asks the reward art
 * for a container and hangs it under the given parent, and Visualize, run as a routine, waits for
 * fast-forward and then removes the container. Fakes for the catalogue and the art reach the code
 * through the service locator. The fake art places a real RuleBreakingBirdDisplaySetter in the
 * container, so the card contexts the tests read have passed through that setter. Frames advance
 * only when a test steps the engine loop.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/rulebreaking/GUIRuleBreakingBirdRewardVisualization.h"
#include "game/deck/rulebreaking/RuleBreakingBirdDisplaySetter.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards::RuleBreaking {
namespace {

class BirdVisualizationCardVisual final : public Run::CardVisual {
public:
    void Init(const Context& context, bool) override { contexts.push_back(context); }
    std::vector<Context> contexts;
};

class BirdVisualizationCatalogue final : public ICardProvider {
public:
    std::shared_ptr<Card> CreateCard(const std::string& identifier, int32_t maximumLevel, int32_t tokens) override {
        auto cardTemplate = Cardgame::Testing::MakeTemplate(identifier, Cardgame::Testing::Kind::Bird);
        return std::make_shared<Card>(cardTemplate, maximumLevel, tokens, &Cardgame::Testing::Configuration());
    }
    BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
};

// Makes a container with a display setter inside, initialised for the reward as the reward art
// initialises the display setters of the art it makes.
class BirdVisualizationArt final : public Rewards::Screens::IRewardArt {
public:
    // Records the request as size/type@queue'locale', so a medium container with art at queue 4120
    // and no locale reads Medium/WithArt@4120''. The quotes make an empty locale visible in the
    // comparison.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, int32_t renderQueue,
                                                       const std::string& locale) override {
        asked.push_back(Runtime::EnumToString(size) + "/" + Runtime::EnumToString(type) + "@" +
                        std::to_string(renderQueue) + "'" + locale + "'");
        Engine::GameObject* container = Engine::GameObject::Create("container");
        Engine::GameObject* art = Engine::GameObject::Create("art");
        art->Transform()->SetParent(container->Transform(), false);
        auto* setter = art->AddComponent<RuleBreakingBirdDisplaySetter>();
        // The card sits on an object of its own outside the container; the raw pointer kept in
        // view lets a test read what the setter fills in.
        view = Engine::GameObject::Create("card")->AddComponent<BirdVisualizationCardVisual>();
        setter->cardVisual = view;
        // Init only prepares the setter and fills no card. The context found later therefore shows
        // that the visualization itself asked the setter for the timed card.
        setter->Init(*reward, renderQueue, display);
        return container;
    }
    // Guards the choice of overload: a call to this longer form fails the test, and the null
    // return only satisfies the signature.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       bool, int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        ADD_FAILURE() << "the plain container form is used";
        return nullptr;
    }
    std::vector<std::string> asked;
    BirdVisualizationCardVisual* view = nullptr;
    Rewards::RewardDisplayContext display{std::nullopt, false, false, "", Rewards::RewardModels::RewardSource{}};
};

class GUIRuleBreakingBirdRewardVisualizationTest : public ::testing::Test {
protected:
    // The services are registered before the component is created, so it can find them whenever it
    // looks them up. The loop is the first member, so it exists before any object made here and is
    // destroyed after the other members.
    GUIRuleBreakingBirdRewardVisualizationTest() {
        ::ServiceLocator<ICardProvider>::SetService(catalogue);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art);
        visualization =
            Engine::GameObject::Create("RuleBreakingBird")->AddComponent<GUIRuleBreakingBirdRewardVisualization>();
        parent = Engine::GameObject::Create("Parent");
        visualization->rewardContentParent = parent->Transform();
    }
    // The locator is static and outlives the fixture, so both slots are cleared to keep these
    // fakes out of later tests.
    ~GUIRuleBreakingBirdRewardVisualizationTest() override {
        ::ServiceLocator<ICardProvider>::SetService(nullptr);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<BirdVisualizationCatalogue> catalogue = std::make_shared<BirdVisualizationCatalogue>();
    std::shared_ptr<BirdVisualizationArt> art = std::make_shared<BirdVisualizationArt>();
    GUIRuleBreakingBirdRewardVisualization* visualization = nullptr;
    Engine::GameObject* parent = nullptr;
    std::shared_ptr<RuleBreakingBirdReward> reward =
        std::make_shared<RuleBreakingBirdReward>("DarEzid", "DarEzid_RuleBreaking", 24, nullptr, nullptr);
};

TEST_F(GUIRuleBreakingBirdRewardVisualizationTest, TheBirdsTimedCardStaysUntilContinueThenItsContainerGoes) {
    visualization->Initialize(nullptr, reward, 3000);
    EXPECT_EQ(art->asked, std::vector<std::string>{"Medium/WithArt@4120''"}) << "the bird's own render queue";
    // A Ref turns false once its object is destroyed, so the checks after the removal need not
    // touch a dead pointer.
    Engine::Ref<Engine::GameObject> container(visualization->Container());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Transform()->Parent(), parent->Transform());
    ASSERT_EQ(art->view->contexts.size(), 1u);
    EXPECT_EQ(art->view->contexts[0].RenderQueue, 4120);
    EXPECT_TRUE(art->view->contexts[0].Card->HasRuleBreakingTimer()) << "the card shows its countdown";

    Runtime::Task<bool> shown =
        ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(visualization->Visualize()));
    // Thirty steps of 0.1 add up to 3, enough to expose a step that ends on a short timer.
    for (int i = 0; i < 30; ++i) loop.Step(0.1);
    EXPECT_FALSE(shown.IsCompleted()) << "never ends by itself";
    EXPECT_TRUE(container);

    visualization->SetFastForward(true);
    loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(container);
    // The step that ends on the flag also uses it up; left set, it would end the next wait at
    // once.
    EXPECT_FALSE(visualization->FastForward());
}

TEST_F(GUIRuleBreakingBirdRewardVisualizationTest, ContinuePressedBeforeTheCardShowsEndsTheStepAtTheNextFrame) {
    visualization->Initialize(nullptr, reward, 0);
    Engine::Ref<Engine::GameObject> container(visualization->Container());
    // Fast-forward is set before the routine starts, so Visualize must not clear it on entry;
    // otherwise the wait would never end, since nothing sets it again.
    visualization->SetFastForward(true);
    Runtime::Task<bool> shown =
        ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(visualization->Visualize()));
    loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(container) << "the card is removed";
}

TEST_F(GUIRuleBreakingBirdRewardVisualizationTest, AnotherRewardIsRefusedWithItsOwnText) {
    auto other = std::make_shared<Testing::PlainReward>(GameServer::Common::Models::Rewards::RewardType::Feathers, 5);
    try {
        visualization->Initialize(nullptr, other, 0);
        FAIL() << "another reward was accepted";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Reward is not of type RuleBreakingBirdReward");
    }
    // The type check comes before the art is asked, so a refused reward leaves no container
    // behind.
    EXPECT_TRUE(art->asked.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Cards::RuleBreaking
