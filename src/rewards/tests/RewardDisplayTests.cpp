/*
 * Checks how a reward is turned into what the screen shows: one object out of several variants,
 * one sprite on a list of renderers, and a row of icons with frenzy art and an event glow. The
 * fixtures build a setter inside the engine test support and fill its public lists by hand. A test
 * then initializes the setter with a small fake reward and reads the visible state back in list
 * order. Setters are reused within a test, so a later call also has to undo or keep what an
 * earlier one left.
 */
#include <gtest/gtest.h>

#include "engine/tests/EngineTestSupport.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/RewardDisplay.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/ports/events/RunningEvents.h"

namespace {

using namespace RewardTesting;
namespace RewardDisplayTestsUI = Brask::Tezra::Rewards::UI;

// Adds a variant id to an ordinary BirdKey reward. The kind stays the same as that of the plain
// reward used later in the test, so only the id, or the lack of one, can change which variant
// shows.
class VariantReward final : public TestReward, public RewardDisplayTestsUI::IRewardWithVisualVariant {
public:
    VariantReward(std::string id) : TestReward(Kind::BirdKey, 1, RewardData()), m_id(std::move(id)) {}
    std::string GetVariantId() const override { return m_id; }

private:
    std::string m_id;
};

class RewardDisplayTest : public EngineTests::EngineTest {
protected:
    // The order of the list matters: "plain" is entry 0 and therefore the fallback, "cage" is
    // entry 1. Shown() answers in the same order, so {false, true} means that the cage shows.
    RewardDisplayTest() {
        setter = MakeWith<RewardDisplayTestsUI::RewardVariantDisplaySetter>("Setter");
        for (const char* id : {"plain", "cage"}) setter->m_variants.push_back({Make(id), id});
    }
    // Reads the own active flag of each variant object. Comparing the whole vector also catches a
    // second variant left on by an earlier call.
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (const auto& variant : setter->m_variants) shown.push_back(variant.gameObject->ActiveSelf());
        return shown;
    }
    RewardDisplayTestsUI::RewardVariantDisplaySetter* setter = nullptr;
    Rewards::RewardDisplayContext context{std::nullopt, false, false, "", RewardSource::Empty};
};

TEST_F(RewardDisplayTest, TheRewardsVariantShowsAndAnUnknownOneShowsTheFirst) {
    setter->Init(VariantReward("cage"), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    setter->Init(VariantReward("gold"), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    // Puts the second variant back on first. The step before already ended on the first variant,
    // so without this call a setter that ignored rewards without a variant id would pass as well.
    setter->Init(VariantReward("cage"), -1, context);
    setter->Init(TestReward(Kind::BirdKey, 1, RewardData()), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

class NamedReward final : public Brask::Tezra::Rewards::IRewardWithIdentifier {
public:
    explicit NamedReward(std::string id) : m_id(std::move(id)) {}
    std::string Identifier() const override { return m_id; }

private:
    std::string m_id;
};

class SpriteSetterTest : public EngineTests::EngineTest {
protected:
    SpriteSetterTest() {
        setter = MakeWith<RewardDisplayTestsUI::RewardWithIdentifierSpriteSetter>("Setter");
        // Two renderers, so that a setter which stops after the first one is noticed.
        for (const char* name : {"front", "back"})
            setter->m_spriteRenderers.push_back(MakeWith<Engine::SpriteRenderer>(name));
        // "DarEzid" is listed twice with different sprites. The tests expect red, the earlier
        // entry; a lookup in which the last entry wins would give the third sprite. The sprites
        // are declared below this constructor, but their initializers run before its body.
        setter->m_sprites = {{"DarEzid", red}, {"VudariZizu", yellow}, {"DarEzid", other}};
    }
    // The shared pointers are compared by address, so a renderer must hold the very sprite from
    // the list and not an equal copy.
    std::vector<std::shared_ptr<Engine::Sprite>> Shown() const {
        std::vector<std::shared_ptr<Engine::Sprite>> shown;
        for (const auto& renderer : setter->m_spriteRenderers) shown.push_back(renderer->GetSprite());
        return shown;
    }
    std::shared_ptr<Engine::Sprite> red = std::make_shared<Engine::Sprite>("red");
    std::shared_ptr<Engine::Sprite> yellow = std::make_shared<Engine::Sprite>("yellow");
    std::shared_ptr<Engine::Sprite> other = std::make_shared<Engine::Sprite>("other");
    RewardDisplayTestsUI::RewardWithIdentifierSpriteSetter* setter = nullptr;
};

TEST_F(SpriteSetterTest, TheFirstSpriteOfTheIdentifierGoesOnEveryRendererAndAnUnknownOneChangesNothing) {
    setter->Initialize(NamedReward("DarEzid"));
    EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Engine::Sprite>>{red, red}));
    setter->Initialize(NamedReward("VudariZizu"));
    EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Engine::Sprite>>{yellow, yellow}));
    // The renderers still hold yellow from the call above, so an unmatched identifier must leave
    // them alone rather than clear them. "darezid" differs from a listed identifier only in case
    // and must not match.
    for (const char* unknown : {"darezid", "Ghost", ""}) {
        setter->Initialize(NamedReward(unknown));
        EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Engine::Sprite>>{yellow, yellow})) << unknown;
    }
}

TEST_F(SpriteSetterTest, ARendererThatIsGoneIsSkipped) {
    // Destroys the object but leaves its entry in the list, so the setter meets a dead renderer at
    // index 0 and must still reach index 1.
    Engine::Object::DestroyImmediate(setter->m_spriteRenderers[0]->GameObject());
    setter->Initialize(NamedReward("DarEzid"));
    EXPECT_EQ(setter->m_spriteRenderers[1]->GetSprite(), red);
}

// A feathers reward of one bird whose amount follows feather frenzies.
class FrenzyFeathers final : public TestReward,
                             public Brask::Tezra::Rewards::IRewardWithIdentifier,
                             public Brask::Tezra::Rewards::IGenericRewardSpriteType,
                             public Brask::Tezra::Rewards::IMutableAmountReward {
public:
    // The kind is a parameter so that the same capabilities can be tried on a reward that is not
    // Feathers. The flag is one too, because a capability that is switched off must read
    // differently from one that is absent.
    FrenzyFeathers(Kind type, int32_t amount, bool mutableAmount)
        : TestReward(type, amount, RewardData()), m_mutable(mutableAmount) {}
    std::string Identifier() const override { return "PinkBird"; }
    std::string SpriteName() const override { return "feather_icon"; }
    bool MutableAmountEnabled() const override { return m_mutable; }

private:
    bool m_mutable;
};

// Both queries answer from one flag and the event type is ignored, so a single assignment starts
// the frenzy for the icon row and for the glow.
class RunningEvents final : public Brask::Tezra::Events::IRunningEventsQuery {
public:
    bool running = false;
    bool HasRunningEvent(Brask::Tezra::GameServer::Common::Models::Events::EventType) override { return running; }
    bool IsFeatherFrenzyRunning() override { return running; }
};

TEST(RewardIconAdapters, TheUIReadsTheRewardsBirdSpriteAndMutableAmountOnlyWhereItHasThem) {
    const auto info = RewardDisplayTestsUI::ToRewardDisplayInfo(FrenzyFeathers(Kind::Feathers, 4, false));
    EXPECT_EQ(info.rewardType, Kind::Feathers);
    EXPECT_EQ(info.amount, 4);
    EXPECT_EQ(info.identifier, std::optional<std::string>("PinkBird"));
    EXPECT_EQ(info.spriteName, "feather_icon");
    // An optional holding false says that the reward has the capability but it is off. The plain
    // reward below gives an empty optional instead, and the two must not be mixed up.
    EXPECT_EQ(info.mutableAmountEnabled, std::optional<bool>(false));

    // Only a feathers reward names its bird; a reward without capabilities has none of them.
    EXPECT_EQ(RewardDisplayTestsUI::ToRewardDisplayInfo(FrenzyFeathers(Kind::RainbowFeathers, 4, true)).identifier,
              std::nullopt);
    const auto plain = RewardDisplayTestsUI::ToRewardDisplayInfo(TestReward(Kind::HardCurrency, 7, RewardData()));
    EXPECT_EQ(plain.identifier, std::nullopt);
    EXPECT_EQ(plain.spriteName, "");
    EXPECT_EQ(plain.mutableAmountEnabled, std::nullopt);
}

class RewardIconAdapterTest : public EngineTests::EngineTest {
protected:
    // The locator is reached through static calls, so the service outlives the fixture unless it
    // is taken out again, as the destructor does.
    RewardIconAdapterTest() {
        ::ServiceLocator<Brask::Tezra::Events::IRunningEventsQuery>::SetService(events);
        RewardDisplayTestsUI::RegisterRewardDisplayComponents();
    }
    ~RewardIconAdapterTest() override {
        ::ServiceLocator<Brask::Tezra::Events::IRunningEventsQuery>::SetService(nullptr);
    }
    std::shared_ptr<RunningEvents> events = std::make_shared<RunningEvents>();
};

TEST_F(RewardIconAdapterTest, AnArtsIconRowAndGlowAreFoundAndSetAsRewardDisplays) {
    for (const char* name : {"SpriteRewardDisplaySetter", "EventGlowHandler"})
        ASSERT_NE(Engine::ComponentRegistry::Find(name), nullptr) << name;
    // Compares addresses: the name must lead to the one type object that Of returns for this
    // class.
    EXPECT_EQ(Engine::ComponentRegistry::Find("SpriteRewardDisplaySetter")->type,
              &Engine::ComponentType::Of<RewardDisplayTestsUI::SpriteRewardDisplaySetter>());
    EXPECT_EQ(Engine::ComponentRegistry::Find("EventGlowHandler")->type,
              &Engine::ComponentType::Of<RewardDisplayTestsUI::EventGlowHandler>());

    auto* art = Make("art");
    std::vector<Engine::Widgets::Sprite*> icons;
    for (int i = 0; i < 3; ++i) {
        icons.push_back(MakeWith<Engine::Widgets::Sprite>("icon"));
        icons.back()->Transform()->SetParent(art->Transform());
    }
    auto* frenzyArt = Make("frenzy");
    auto* glowArt = Make("glow");
    auto* row = art->AddComponent<RewardDisplayTestsUI::SpriteRewardDisplaySetter>();
    row->Configure({nullptr, icons, {}, Engine::Vector3(), true, frenzyArt});
    art->AddComponent<RewardDisplayTestsUI::EventGlowHandler>()->Configure(
        glowArt, Brask::Tezra::GameServer::Common::Models::Events::EventType::FeatherFrenzyEvent);

    // The search goes by interface and starts at the art object itself, which carries both
    // components. The count guards the loop below against passing with a setter missing.
    const auto setters = art->GetComponentsInChildren<RewardDisplayTestsUI::IRewardDisplaySetter>();
    ASSERT_EQ(setters.size(), 2u);
    events->running = true;
    struct Case {
        RewardSource source;
        bool glows;
    };
    // The glowing case comes first, so the mailbox case has to switch off a glow that is already
    // on.
    for (const Case& c : {Case{RewardSource::Empty, true}, Case{RewardSource::MailBox, false}}) {
        const Rewards::RewardDisplayContext shownIn{std::nullopt, false, false, "", c.source};
        for (RewardDisplayTestsUI::IRewardDisplaySetter* setter : setters)
            setter->Init(FrenzyFeathers(Kind::Feathers, 2, true), 0, shownIn);
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i]->SpriteName(), "feather_icon");
            // The amount is 2 and the row has three icons: 0 and 1 are on, 2 is off, though it
            // gets the sprite name too.
            EXPECT_EQ(icons[i]->GameObject()->ActiveSelf(), i < 2) << i;
        }
        EXPECT_TRUE(frenzyArt->ActiveSelf()) << "frenzy art shows while the frenzy runs";
        EXPECT_EQ(glowArt->ActiveSelf(), c.glows) << "no glow in the mailbox";
    }
}

}  // namespace
