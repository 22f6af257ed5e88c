/*
 * Feeds resource spec strings to the parser and the mapper and checks the reward or the failure
 * that comes out. The fixture gives the handlers one provider around a recording factory, so a
 * test can look at both the returned reward and the factory call that made it. The random costume
 * path is scripted from outside: fake cards list the unlocked birds, the fake provider lists
 * costumes per bird, and queued draws decide the picks. Those recorders keep growing during a
 * test, so a loop over several specs has to clear them between rounds.
 */
#include <gtest/gtest.h>

#include <deque>

#include "rewards/mapping/ResourceMapper.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/MappingTestSupport.h"
#include "runtime/Exception.h"

namespace {

using namespace RewardTesting;
namespace Mapping = Brask::Tezra::Rewards::Mapping;
namespace Cards = Brask::Tezra::Cards;
namespace ResourceMapperTestsCostumes = Models::Costumes;
using ResourceMapperTestsEntry = ::Brask::Tezra::Rewards::Testing::FakeRewardFactory::Entry;
using Mapping::ResourceSpecParser;

class BirdCard final : public Cards::Card {
public:
    explicit BirdCard(std::string id) { m_template.Identifier = std::move(id); }
    const Cards::CardTemplate& CardTemplate() const override { return m_template; }
    int32_t Level() const override { return 1; }

private:
    Cards::CardTemplate m_template;
};

// Cards are built anew on each call from the public id lists, so a test can fill core and guest
// after the handlers were constructed and still have them seen.
class FakeCards final : public Cards::IPlayerCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCoreBirdCards() override { return Make(core); }
    std::vector<std::shared_ptr<Cards::Card>> GetGuestBirdCards() override { return Make(guest); }
    std::vector<std::shared_ptr<Cards::Card>> GetSpellCards() override { return {}; }
    std::vector<std::string> core, guest;

private:
    static std::vector<std::shared_ptr<Cards::Card>> Make(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<Cards::Card>> cards;
        for (const auto& id : ids) cards.push_back(std::make_shared<BirdCard>(id));
        return cards;
    }
};

class FakeCostumes final : public Mapping::IBirdCostumeProvider {
public:
    Runtime::Task<std::vector<std::shared_ptr<ResourceMapperTestsCostumes::Costume>>> GetAsync(
        std::string birdId) override {
        // Recorded before any filtering, so a bird without costumes still shows up in the list.
        // The random costume tests rely on this to see which birds were tried.
        asked.push_back(birdId);
        std::vector<std::shared_ptr<ResourceMapperTestsCostumes::Costume>> result;
        // Rows are matched on the bird alone and the tier is passed along unfiltered, so choosing
        // costumes of the wanted tier is left to the handler under test.
        for (const auto& [bird, set, tier] : costumes) {
            if (bird != birdId) continue;
            auto costume = std::make_shared<ResourceMapperTestsCostumes::Costume>();
            costume->SetId(set);
            costume->TierId = tier;
            result.push_back(costume);
        }
        // The task is already finished when returned, which is what lets Failure expect a
        // completed task straight after MapAsync.
        return Runtime::FromResult(result);
    }
    std::vector<std::tuple<std::string, std::string, ResourceMapperTestsCostumes::CostumeTierId>> costumes;
    std::vector<std::string> asked;
};

// Answers the queued draws (0 when none are queued), each within its bound.
class ScriptedRandom final : public Brask::Tezra::Commons::System::IRandom {
public:
    double NextDouble() override { return 0.0; }
    int32_t Next(int32_t maxValue) override {
        // The bound is noted even when no draw is queued, so bounds lists each single-argument
        // draw in order.
        bounds.push_back(maxValue);
        if (draws.empty()) return 0;
        int32_t draw = draws.front();
        draws.pop_front();
        // The remainder keeps a non-negative draw below the bound: a queued 1 with bound 2 stays
        // 1, a queued 3 would become 1. The bound must not be zero once a draw is queued.
        return draw % maxValue;
    }
    // Draws with a lower bound neither use up the queue nor appear in bounds.
    int32_t Next(int32_t minValue, int32_t) override { return minValue; }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Brask::Tezra::Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
    std::deque<int32_t> draws;
    std::vector<int32_t> bounds;
};

class ResourceMapperTest : public ::testing::Test {
protected:
    ResourceMapperTest() {
        auto p = provider;
        // Sharing one provider sends the rewards of these handlers to the same factory, whose
        // calls the tests read. The random costume handler alone also takes the costume, card and
        // random fakes.
        handlers = {std::make_shared<Mapping::ArenaTicketResourceHandler>(p),
                    std::make_shared<Mapping::AvatarResourceHandler>(p),
                    std::make_shared<Mapping::BlackPearlsResourceHandler>(p),
                    std::make_shared<Mapping::FeathersResourceHandler>(p),
                    std::make_shared<Mapping::FreeBirdsTokenResourceHandler>(p),
                    std::make_shared<Mapping::FreeGachaResourceHandler>(p),
                    std::make_shared<Mapping::HardCurrencyResourceHandler>(p),
                    std::make_shared<Mapping::LegendaryGachaResourceHandler>(p),
                    std::make_shared<Mapping::PremiumGachaResourceHandler>(p),
                    std::make_shared<Mapping::RainbowFeathersResourceHandler>(p),
                    std::make_shared<Mapping::SpellResourceHandler>(p),
                    std::make_shared<Mapping::TofEntryTicketResourceHandler>(p),
                    std::make_shared<Mapping::TofExpressTicketResourceHandler>(p),
                    std::make_shared<Mapping::CostumeResourceHandler>(p),
                    std::make_shared<Mapping::RandomCostumeResourceHandler>(p, costumes, cards, random),
                    std::make_shared<Mapping::JackpotEggResourceHandler>(p),
                    std::make_shared<Mapping::EventCurrencyResourceHandler>(p),
                    std::make_shared<Mapping::JackpotEggShardsResourceHandler>(p)};
    }

    // Returns the finished reward. A failed mapping comes out of Awaited as an exception, so specs
    // that are meant to fail go through Failure instead.
    RewardPtr Map(const std::string& spec, int32_t amount = 1) {
        Mapping::ResourceMapper mapper(handlers);
        return Awaited(mapper.MapAsync(spec, RewardSource::Empty, amount));
    }
    // The message of the failure the mapping's task holds.
    std::string Failure(const std::string& spec, int32_t amount = 1) {
        Mapping::ResourceMapper mapper(handlers);
        // Called outside the try on purpose: an exception thrown by MapAsync itself, rather than
        // held in its task, escapes from here and fails the test.
        Runtime::Task<RewardPtr> task = mapper.MapAsync(spec, RewardSource::Empty, amount);
        EXPECT_TRUE(task.IsCompleted());
        try {
            Awaited(task);
        } catch (const Runtime::Exception& error) {
            return error.Message();
        }
        // Marks a mapping that succeeded. It differs from the messages expected below, so an
        // unexpected success shows up as a mismatch.
        return "no failure";
    }

    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory = RecordingRewardFactory();
    // Built from factory, so it has to stay declared after it; members are initialised in
    // declaration order.
    std::shared_ptr<FactoryProvider> provider = std::make_shared<FactoryProvider>(factory);
    std::shared_ptr<FakeCostumes> costumes = std::make_shared<FakeCostumes>();
    std::shared_ptr<FakeCards> cards = std::make_shared<FakeCards>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::vector<std::shared_ptr<Mapping::IResourceHandler>> handlers;
};

TEST(ResourceSpecTest, ParsesPlainAndRandomSpecs) {
    struct Case {
        const char* text;
        std::optional<std::string> resourceId;
        std::string base;
        std::optional<std::string> extra;
        bool random;
    };
    // The base is the text before the first dash and the extra is everything after it, so "a--b"
    // leaves "-b". A lower-case "random" right after the base makes the spec random: it loses its
    // resource id, and the extra becomes what follows, "rare" or nothing. With a capital R the
    // word is ordinary extra text.
    const Case cases[] = {
        {"HardCurrency", "HardCurrency", "HardCurrency", std::nullopt, false},
        {"costume-random-rare", std::nullopt, "costume", "rare", true},
        {"costume-Random-rare", "costume-Random-rare", "costume", "Random-rare", false},
        {"costume-random", std::nullopt, "costume", std::nullopt, true},
        {"a--b", "a--b", "a", "-b", false},
    };
    for (const Case& c : cases) {
        Mapping::ResourceSpec spec = ResourceSpecParser::Parse(c.text);
        EXPECT_EQ(spec.ResourceId, c.resourceId) << c.text;
        EXPECT_EQ(spec.BaseResource, c.base) << c.text;
        EXPECT_EQ(spec.Extra, c.extra) << c.text;
        EXPECT_EQ(spec.IsRandom, c.random) << c.text;
    }
}

TEST(ResourceSpecTest, ReadsBirdsOfFeatherSpecs) {
    // The bird's id in either case and its colour name, with or without the dash, lead to the same
    // id.
    for (const char* text :
         {"Feathers-vudarizizu", "Feathers-VudariZizu", "Feathers-yellow-bird", "Feathers-YellowBird"})
        EXPECT_EQ(Mapping::ResourceSpecExtensions::GetFeathersBirdId(ResourceSpecParser::Parse(text)), "VudariZizu")
            << text;
    EXPECT_EQ(Mapping::ResourceSpecExtensions::GetFeathersBirdId(ResourceSpecParser::Parse("Feathers-purplebird")),
              "PurpleBird");
    // "blue" alone matches no bird. The helper throws directly here, while the mapper delivers the
    // same failure through its task.
    EXPECT_THROW(Mapping::ResourceSpecExtensions::GetFeathersBirdId(ResourceSpecParser::Parse("Feathers-blue")),
                 Runtime::InvalidOperationException);
}

TEST_F(ResourceMapperTest, PlainKindsGoThroughTheFactoryWithTheirData) {
    struct Case {
        const char* spec;
        RewardType type;
        ResourceMapperTestsEntry entry;
        std::optional<std::string> identifier;
    };
    // The lower-case "hardcurrency" shows that handlers are found without regard to case. Spell
    // and avatar identifiers reach the factory as written, but the feathers handler first turns
    // "yellow-bird" into the bird id.
    const Case cases[] = {
        {"HardCurrency", RewardType::HardCurrency, ResourceMapperTestsEntry::IgnoringEventCurrencyReplacements,
         std::nullopt},
        {"hardcurrency", RewardType::HardCurrency, ResourceMapperTestsEntry::IgnoringEventCurrencyReplacements,
         std::nullopt},
        {"JackpotEggShards", RewardType::JackpotEggShards, ResourceMapperTestsEntry::Typed, std::nullopt},
        {"Spell-Blizzard", RewardType::Spell, ResourceMapperTestsEntry::Typed, "Blizzard"},
        {"Avatar-pirate", RewardType::Avatar, ResourceMapperTestsEntry::Typed, "pirate"},
        {"Feathers-yellow-bird", RewardType::Feathers, ResourceMapperTestsEntry::Typed, "VudariZizu"},
        {"TOFEntryTicket", RewardType::TOFEntryTicket, ResourceMapperTestsEntry::IgnoringEventCurrencyReplacements,
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Without this, calls[0] would still be the call made for the first case.
        factory->calls.clear();
        RewardPtr reward = Map(c.spec, 50);
        ASSERT_EQ(factory->calls.size(), 1u) << c.spec;
        EXPECT_EQ(reward->RewardType(), c.type) << c.spec;
        EXPECT_EQ(reward->Amount(), 50) << c.spec;
        EXPECT_EQ(factory->calls[0].entry, c.entry) << c.spec;
        // A kind without an identifier must hand over empty data, not an empty "Identifier" entry.
        if (c.identifier)
            EXPECT_EQ(Rewards::Unbox<std::string>(factory->calls[0].data.at("Identifier")), *c.identifier) << c.spec;
        else EXPECT_TRUE(factory->calls[0].data.empty()) << c.spec;
    }
}

TEST_F(ResourceMapperTest, CostumeSpecNamesTheSetAndTheBird) {
    // The set comes first and the bird is the rest, dashes included: "pirate" becomes the set
    // "Pirate" and "yellow-bird" becomes "VudariZizu".
    auto costume = std::dynamic_pointer_cast<Rewards::ICostumeReward>(Map("costume-pirate-yellow-bird"));
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(costume->CostumePartId(), Brask::Tezra::Costumes::CostumePartId("Pirate", "VudariZizu"));
}

TEST_F(ResourceMapperTest, FailuresComeThroughTheTask) {
    // The capital R makes this a plain costume spec, so it fails for lack of a bird and not for
    // lack of a tier.
    EXPECT_EQ(Failure("costume-Random-rare"), "Resource spec does not contain bird");
    EXPECT_EQ(Failure("costume-bird"), "Resource spec does not contain bird");
    EXPECT_EQ(Failure("Feathers-blue"), "Resource spec does not contain bird");
    EXPECT_EQ(Failure("Spell"), "Resource spec does not contain an identifier");
    EXPECT_EQ(Failure("Unicorns"), "No resource handler found for resource Unicorns");
    EXPECT_EQ(Failure(""), "resourceSpec cannot be empty.");
    EXPECT_EQ(Failure("costume-random"), "Resource spec does not contain costume tier");
    // A spec that fails must do so before a reward is requested from the factory.
    EXPECT_TRUE(factory->calls.empty());
}

TEST_F(ResourceMapperTest, AmountBelowOneFailsBeforeTheSpecIsRead) {
    // Both specs would fail by themselves with another message, so getting the amount message
    // proves that the amount is checked first.
    EXPECT_EQ(Failure("Unicorns", 0), "Amount must be greater than 0");
    EXPECT_EQ(Failure("", -3), "Amount must be greater than 0");
}

TEST_F(ResourceMapperTest, RandomCostumeDrawsAnUnlockedBirdWithACostumeOfTheTier) {
    // Core birds come before guest birds in the draw, giving DarEzid, VudariZizu, PinkBird.
    cards->core = {"DarEzid", "VudariZizu"};
    cards->guest = {"PinkBird"};
    costumes->costumes = {{"DarEzid", "Viking", ResourceMapperTestsCostumes::CostumeTierId::Common},
                          {"PinkBird", "Pirate", ResourceMapperTestsCostumes::CostumeTierId::Legendary},
                          {"PinkBird", "Chef", ResourceMapperTestsCostumes::CostumeTierId::Legendary}};
    random->draws = {0, 1, 1};  // DarEzid (no legendary), then PinkBird of the two left, then Chef.

    RewardPtr reward = Map("costume-random-legendary", 2);
    EXPECT_EQ(costumes->asked, (std::vector<std::string>{"DarEzid", "PinkBird"}));
    // Three birds, then the two left after DarEzid is dropped, then PinkBird's two legendary
    // costumes. Index 1 of the second draw is PinkBird only because dropping a bird keeps the
    // order of the others.
    EXPECT_EQ(random->bounds, (std::vector<int32_t>{3, 2, 2}));
    ASSERT_EQ(factory->calls.size(), 1u);
    EXPECT_EQ(factory->calls[0].entry, ResourceMapperTestsEntry::IgnoringEventCurrencyReplacements);
    EXPECT_EQ(factory->calls[0].amount, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<Rewards::ICostumeReward>(reward)->CostumePartId(),
              Brask::Tezra::Costumes::CostumePartId("Chef", "PinkBird"));
    // The tier word read as a reward rarity: Legendary is 5 there.
    EXPECT_EQ(Rewards::Unbox<int32_t>(factory->calls[0].data.at("Tier")), 5);
}

TEST_F(ResourceMapperTest, RandomCostumeWithoutAFittingBirdFaultsInsteadOfRetrying) {
    // Only the fact of a failure is checked here, not its wording. No bird is asked about, so the
    // count below starts from zero.
    EXPECT_NE(Failure("costume-random-rare"), "no failure");  // no unlocked bird at all
    cards->core = {"DarEzid", "VudariZizu"};
    costumes->costumes = {{"DarEzid", "Viking", ResourceMapperTestsCostumes::CostumeTierId::Common}};
    // Mapped by hand because the exception type matters here, and Failure would give back only the
    // message.
    Mapping::ResourceMapper mapper(handlers);
    Runtime::Task<RewardPtr> task = mapper.MapAsync("costume-random-rare", RewardSource::Empty, 1);
    EXPECT_THROW(Awaited(task), Runtime::InvalidOperationException);
    // Each bird is tried once and then dropped. A handler that drew again from the full list would
    // keep hitting the same bird, since an empty queue answers 0.
    EXPECT_EQ(costumes->asked.size(), 2u);
    EXPECT_TRUE(factory->calls.empty());
}

}  // namespace
