/*
 * Checks what reward widgets and lookups make of a reward: sprite names, the number of visible
 * icons, event art and gift box objects. The lookups are plain calls that map an id or reward type
 * to a name, while the widgets are configured with their objects first and then given a reward
 * through Init. Running events reach the widgets through ServiceLocator, which outlives a test, so
 * RewardSetterTest registers its fake before each test and clears it afterwards. Boosts come in
 * through the helper's constructor instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/ports/costumes/CostumeScoreBoost.h"
#include "ui/ports/events/RunningEvents.h"
#include "ui/ports/hatchlings/HatchlingFever.h"
#include "ui/widgets/RewardIcons.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;
using Engine::Widgets::Sprite;
using GameServer::Common::Models::Events::EventType;
using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

// One flag answers both queries and the event type is ignored, so a test can switch events on or
// off but not choose between them.
class FakeEvents final : public Events::IRunningEventsQuery {
public:
    bool running = false;
    bool HasRunningEvent(EventType) override { return running; }
    bool IsFeatherFrenzyRunning() override { return running; }
};

TEST(RewardIcons, TokenSpriteNamesFollowTheirTwoTables) {
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteNameByBirdID(std::string("GreenBird")), "token_porrik");
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteNameByBirdID(std::string("PinkBird")), "token_pinka");
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteNameByBirdID(std::string("Key-BlackPearls")), "black_pearl");
    // Ids match case-sensitively, and an unknown id gives no name, unlike a missing id, which
    // gives the rainbow token.
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteNameByBirdID(std::string("greenbird")), std::nullopt);
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteNameByBirdID(std::nullopt), "token_rainbow");

    const auto feathers = [](std::optional<std::string> id) {
        return Rewards::RewardDisplayInfo{RewardType::Feathers, 5, std::move(id), "", std::nullopt};
    };
    // Feathers use a table of their own: PinkBird gives token_korrin here but token_pinka as a
    // bird id. A missing id falls back to token_korrin as well.
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteByReward(feathers("PinkBird")), "token_korrin");
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteByReward(feathers("BrumbleBird")), "token_brumble");
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteByReward(feathers(std::nullopt)), "token_korrin");
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteByReward({RewardType::HardCurrency, 1, {}, "", {}}), "icon_gem");
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteByReward({RewardType::BlackPearl, 1, {}, "", {}}), "black_pearl");
    EXPECT_EQ(BirdTokenSprite::GetTokenSpriteByReward({RewardType::Food, 1, {}, "", {}}), "token_rainbow");
}

TEST(RewardIcons, ATokenSpriteDressesEveryIconAndHidesAZeroAmount) {
    Engine::EngineLoop loop;
    auto* object = Engine::GameObject::Create("token");
    auto* label = Engine::GameObject::Create("amount")->AddComponent<Engine::Widgets::Label>();
    auto* icon = Engine::GameObject::Create("icon")->AddComponent<Sprite>();
    auto* extra = Engine::GameObject::Create("extra")->AddComponent<Sprite>();
    auto* token = object->AddComponent<BirdTokenSprite>();
    token->Configure(label, icon, {extra});
    token->Init(std::string("GreenBird"), 12);
    EXPECT_EQ(icon->SpriteName(), "token_porrik");
    EXPECT_EQ(extra->SpriteName(), "token_porrik");
    EXPECT_EQ(label->Text(), "12");
    // Reusing the token shows that Init replaces earlier state: the GreenBird sprite name goes,
    // and an amount of 0 switches the label's object off.
    token->Init(std::string("Unknown"), 0);
    EXPECT_EQ(icon->SpriteName(), "");
    EXPECT_FALSE(label->GameObject()->ActiveSelf());
}

class RewardSetterTest : public ::testing::Test {
protected:
    void SetUp() override { ::ServiceLocator<Events::IRunningEventsQuery>::SetService(events); }
    void TearDown() override { ::ServiceLocator<Events::IRunningEventsQuery>::SetService(nullptr); }

    Engine::EngineLoop loop;
    std::shared_ptr<FakeEvents> events = std::make_shared<FakeEvents>();
};

TEST_F(RewardSetterTest, ASmallAmountShowsThatManyIconsAndFrenzyArtOnlyWhileItRuns) {
    std::vector<Sprite*> icons;
    for (int i = 0; i < 5; ++i) icons.push_back(Engine::GameObject::Create("icon")->AddComponent<Sprite>());
    auto* decoration = Engine::GameObject::Create("decoration")->AddComponent<Sprite>();
    auto* art = Engine::GameObject::Create("art");
    auto* label = Engine::GameObject::Create("amount")->AddComponent<Engine::Widgets::Label>();
    auto* setter = Engine::GameObject::Create("setter")->AddComponent<SpriteRewardDisplaySetter>();
    setter->Configure({label, icons, {decoration}, Engine::Vector3(5.0f, 0.0f, 0.0f), true, art});

    events->running = true;
    // An amount of 3 switches on icons 0 to 2 of 5, yet sprite and depth reach all five. The name
    // comes from the reward's own "feather", not from the token_korrin that the lookup gives for
    // PinkBird feathers.
    setter->Init({RewardType::Feathers, 3, std::string("PinkBird"), "feather", true}, 10, {RewardSource{}});
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i]->GameObject()->ActiveSelf(), i < 3) << i;
        EXPECT_EQ(icons[i]->SpriteName(), "feather");
        EXPECT_EQ(icons[i]->Depth(), 10);
    }
    EXPECT_EQ(decoration->Depth(), 10);
    EXPECT_EQ(label->Text(), "3");
    EXPECT_TRUE(art->ActiveSelf());

    events->running = false;
    // A single icon is moved to the configured position (5, 0, 0). Passing 0 as depth leaves the
    // icon at the 10 from the first call.
    setter->Init({RewardType::Feathers, 1, std::string("PinkBird"), "feather", true}, 0, {RewardSource{}});
    EXPECT_EQ(icons[0]->Transform()->LocalPosition(), Engine::Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(art->ActiveSelf());
    EXPECT_EQ(icons[0]->Depth(), 10);
}

TEST_F(RewardSetterTest, TheEventGlowNeedsARunningEventAMutableAmountAndNoMailbox) {
    auto* art = Engine::GameObject::Create("art");
    auto* glow = Engine::GameObject::Create("glow")->AddComponent<EventGlowHandler>();
    glow->Configure(art, EventType::FeatherFrenzyEvent);
    // The last field is optional: with no value the amount counts as mutable, and just an explicit
    // false, as in fixed, stops the glow.
    const Rewards::RewardDisplayInfo plain{RewardType::Feathers, 3, std::string("PinkBird"), "", std::nullopt};
    const Rewards::RewardDisplayInfo fixed{RewardType::Feathers, 3, std::string("PinkBird"), "", false};
    struct Case {
        bool running;
        Rewards::RewardDisplayInfo reward;
        RewardSource source;
        bool glows;
    };
    // The first row meets all the conditions; each other row breaks one of them: no event, a fixed
    // amount, a mailbox source.
    const std::vector<Case> cases{{true, plain, RewardSource{}, true},
                                  {false, plain, RewardSource{}, false},
                                  {true, fixed, RewardSource{}, false},
                                  {true, plain, RewardSource::MailBox, false}};
    for (const Case& c : cases) {
        events->running = c.running;
        // Starts the art in the opposite state, so a pass shows that Init itself switched it.
        art->SetActive(!c.glows);
        glow->Init(c.reward, 0, {c.source});
        EXPECT_EQ(art->ActiveSelf(), c.glows);
    }
    ::ServiceLocator<Events::IRunningEventsQuery>::SetService(nullptr);
    glow->Init(plain, 0, {RewardSource{}});
    EXPECT_FALSE(art->ActiveSelf());
}

// Plays all three boost sources, so one object with two flags and a part id can set up a mix of
// them.
class Boosts final : public Costumes::ICostumeScoreBoostQuery,
                     public Hatchlings::IHatchlingFeverQuery,
                     public Events::IBirdFeverQuery {
public:
    bool pet = false, fever = false;
    Costumes::CostumePartId boostedPart{"Pirate", "DarEzid"};
    bool IsScoreBoosted(const Costumes::CostumePartId& part) override { return part == boostedPart; }
    bool IsGettingFeverMultiplier() override { return pet; }
    bool IsEventActive() override { return fever; }
    bool IsValidFeverEventIdentifier(const std::string& birdId) override { return birdId == "ZoruDevu"; }
};

TEST(RewardIcons, BirdPowerIconsLightUpForAnyBoost) {
    auto boosts = std::make_shared<Boosts>();
    BirdPowerIconSpriteHelper helper(
        boosts, [boosts] { return boosts; }, boosts);
    EXPECT_EQ(helper.GetSpriteNameForSpell(), "BirdPower_Icon_Base");
    EXPECT_EQ(helper.GetSpriteNameForBirdAndCostume("DarEzid", "Pirate"), "BirdPower_Icon_Boosted");
    EXPECT_EQ(helper.GetSpriteNameForBirdAndCostume("ZoruDevu", "Pirate"), "BirdPower_Icon_Default");
    boosts->fever = true;
    // Fever lifts just the bird that the event names: ZoruDevu is boosted, while DarEzid and the
    // hatchling stay at the default.
    EXPECT_EQ(helper.GetSpriteNameForBirdAndCostume("ZoruDevu", ""), "BirdPower_Icon_Boosted");
    EXPECT_EQ(helper.GetSpriteNameForBirdAndCostume("DarEzid", ""), "BirdPower_Icon_Default");
    EXPECT_EQ(helper.GetSpriteNameHatchling(), "BirdPower_Icon_Default");
    boosts->pet = true;
    // The pet's multiplier is not tied to a bird, so DarEzid, without fever or a boosted costume,
    // lights up too.
    EXPECT_EQ(helper.GetSpriteNameForBirdAndCostume("DarEzid", ""), "BirdPower_Icon_Boosted");
    EXPECT_EQ(helper.GetSpriteNameHatchling(), "BirdPower_Icon_Boosted");
    boosts->boostedPart = {"Pirate", ""};
    EXPECT_EQ(helper.GetSpriteNameForCostume("Pirate"), "BirdPower_Icon_Boosted");
    EXPECT_EQ(helper.GetSpriteNameForCostume("Viking"), "BirdPower_Icon_Default");

    // Null queries and an empty function count as no boost, so even the pair that was boosted at
    // the start gets the default icon.
    BirdPowerIconSpriteHelper bare(nullptr, {}, nullptr);
    EXPECT_EQ(bare.GetSpriteNameForBirdAndCostume("DarEzid", "Pirate"), "BirdPower_Icon_Default");
}

TEST(RewardIcons, AGiftBoxPicksItsTemplateAndEndsByKind) {
    Engine::EngineLoop loop;
    const auto makeTemplate = [](const char* name) {
        auto* t = Engine::GameObject::Create(name);
        // Scale 2 and position 9, 9 differ from the defaults, so the checks below can tell that
        // the created box keeps the template's scale but is put at the parent's origin.
        t->Transform()->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
        t->Transform()->SetLocalPosition(Engine::Vector3(9.0f, 9.0f, 0.0f));
        t->AddComponent<Engine::Animator>();
        return t;
    };
    auto* gacha = makeTemplate("gacha");
    auto* gold = makeTemplate("gold");
    auto* food = makeTemplate("food");
    auto* parent = Engine::GameObject::Create("parent")->Transform();
    const std::vector<std::pair<RewardType, Engine::GameObject*>> cases{
        {RewardType::PremiumGacha, gacha}, {RewardType::Food, food}, {RewardType::HardCurrency, gold}};
    for (const auto& [type, expected] : cases) {
        auto* box = Engine::GameObject::Create("box")->AddComponent<GUIGiftBox>();
        box->Configure(gacha, gold, food, parent);
        box->Init(type);
        ASSERT_NE(box->CreatedBox(), nullptr);
        EXPECT_EQ(box->CreatedBox()->Transform()->Parent(), parent);
        EXPECT_EQ(box->CreatedBox()->Transform()->LocalPosition(), Engine::Vector3());
        EXPECT_EQ(box->CreatedBox()->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
        // Searches for the template's name instead of comparing, so a created box may carry extra
        // text in its name.
        EXPECT_NE(box->CreatedBox()->Name().find(expected->Name()), std::string::npos);
        box->TriggerEndAnimation();
        // Ending drops the gacha box at once, so CreatedBox is null; the food and gold boxes are
        // still there after the call.
        EXPECT_EQ(box->CreatedBox() == nullptr, type == RewardType::PremiumGacha);
    }
}

}  // namespace
