/*
 * Tests how a rule-breaking bird reward becomes a card on screen: Init takes the reward and the
 * render queue, then CreateCardWithTimer or CreateCardWithOfferVisuals fills the card view with
 * the catalogue's bird. The two calls differ in the card's timer flag and in the duration label,
 * which carries the offer's text. The view here records what it is given, and the catalogue, found
 * through the service locator, knows a single bird.
 */
#include <gtest/gtest.h>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/deck/rulebreaking/RuleBreakingBirdDisplaySetter.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Cards::RuleBreaking {
namespace {

// Keeps what the display setter fills it with.
class RecordingCardVisual final : public Run::CardVisual {
public:
    void Init(const Context& context, bool isLevelVisible) override {
        contexts.push_back(context);
        levelVisible = isLevelVisible;
    }
    std::vector<Context> contexts;
    // Starts true so that a false reading proves Init was called with the level hidden.
    bool levelVisible = true;
};

class Catalogue final : public ICardProvider {
public:
    std::shared_ptr<Card> CreateCard(const std::string& identifier, int32_t maximumLevel, int32_t tokens) override {
        // Recorded before the identifier check, so requests for unknown birds are kept as well.
        asked.emplace_back(maximumLevel, tokens);
        if (identifier != "DarEzid") return nullptr;
        auto cardTemplate = Cardgame::Testing::MakeTemplate(identifier, Cardgame::Testing::Kind::Bird);
        cardTemplate->ShootableTemplatePath = "Birds/DarEzid";
        return std::make_shared<Card>(cardTemplate, maximumLevel, tokens, &Cardgame::Testing::Configuration());
    }
    BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    std::vector<std::pair<int32_t, int32_t>> asked;
};

class RuleBreakingBirdDisplaySetterTest : public ::testing::Test {
protected:
    RuleBreakingBirdDisplaySetterTest() {
        ::ServiceLocator<ICardProvider>::SetService(catalogue);
        setter = Engine::GameObject::Create("Reward")->AddComponent<RuleBreakingBirdDisplaySetter>();
        view = Engine::GameObject::Create("Card")->AddComponent<RecordingCardVisual>();
        label = Engine::GameObject::Create("Duration")->AddComponent<Engine::Widgets::Label>();
        // Starts hidden, so finding it active later proves the setter switched it on.
        label->GameObject()->SetActive(false);
        setter->cardVisual = view;
        setter->durationLabel = label;
    }
    ~RuleBreakingBirdDisplaySetterTest() override { ::ServiceLocator<ICardProvider>::SetService(nullptr); }

    static RuleBreakingBirdReward Reward(const std::string& bird) {
        return RuleBreakingBirdReward(bird, bird + "_RuleBreaking", 24, nullptr, nullptr);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    Rewards::RewardDisplayContext display{std::nullopt, false, false, "", Rewards::RewardModels::RewardSource{}};
    RuleBreakingBirdDisplaySetter* setter = nullptr;
    RecordingCardVisual* view = nullptr;
    Engine::Widgets::Label* label = nullptr;
};

TEST_F(RuleBreakingBirdDisplaySetterTest, TheCardIsTheCataloguesBirdFlaggedRuleBreakingAtTheGivenOrTheBirdRenderQueue) {
    struct Case {
        int32_t renderQueue;
        bool offer;
        int32_t expectedQueue;
    };
    // A queue of 0 or below falls back to 3910, while 1 is already used as given. Both sides of
    // that limit are tried with the timed card, and each outcome is tried once more with the offer
    // card.
    for (const Case& c : {Case{0, false, 3910}, Case{-5, true, 3910}, Case{1, false, 1}, Case{3020, true, 3020}}) {
        // One view serves all four cases, so the contexts are emptied to let the count of one hold
        // for each.
        view->contexts.clear();
        setter->Init(Reward("DarEzid"), c.renderQueue, display);
        if (c.offer) {
            setter->CreateCardWithOfferVisuals("23h 59m", false, nullptr);
        } else {
            setter->CreateCardWithTimer();
        }
        ASSERT_EQ(view->contexts.size(), 1u) << c.renderQueue;
        const auto& context = view->contexts[0];
        EXPECT_EQ(context.RenderQueue, c.expectedQueue);
        EXPECT_FALSE(context.Locked);
        EXPECT_EQ(context.BonusScoreMultiplier, 0);
        EXPECT_FALSE(view->levelVisible);
        ASSERT_NE(context.Card, nullptr);
        EXPECT_EQ(context.Card->CardTemplateIdentifier(), "DarEzid");
        EXPECT_TRUE(context.Card->HasRuleBreaking());
        // Only the timed card carries the countdown flag; the offer card gets its remaining time
        // as text on the label.
        EXPECT_EQ(context.Card->HasRuleBreakingTimer(), !c.offer);
        EXPECT_EQ(context.Card->ShootableTemplatePath(), "Birds/DarEzid") << "the catalogue's template stays";
    }
    // The catalogue is asked for maximum level 1 and 0 tokens; just the last request is compared.
    EXPECT_EQ(catalogue->asked.back(), (std::pair<int32_t, int32_t>{1, 0}));
    EXPECT_TRUE(label->GameObject()->ActiveSelf());
    EXPECT_EQ(label->Text(), "23h 59m");
}

TEST_F(RuleBreakingBirdDisplaySetterTest, AnotherRewardIsRefusedAndABirdTheCatalogueLacksShowsNoCard) {
    Testing::PlainReward other(GameServer::Common::Models::Rewards::RewardType::Feathers, 5);
    try {
        setter->Init(other, 0, display);
        FAIL() << "another reward type was accepted";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Reward is not of type RuleBreakingBirdReward");
    }

    ::TestSupport::ExpectLoggedErrors expected("Unknown");
    // Init accepts this reward because its type fits. The catalogue then returns null for the
    // bird, which leads to a logged error and an untouched view, not to an exception.
    setter->Init(Reward("Unknown"), 0, display);
    setter->CreateCardWithTimer();
    EXPECT_TRUE(view->contexts.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Cards::RuleBreaking
