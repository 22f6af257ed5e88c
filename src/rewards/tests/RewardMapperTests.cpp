/*
 * Checks how a mapper turns a reward id and quantity into a reward, with definition tables, player
 * state and feature gates held in memory. Mapper() builds and loads the mapper on its first call,
 * so anything that must affect loading, such as a failing table, has to be set before that. Birds,
 * events and gates are shared with the replacers and may be changed between two mappings. Map goes
 * straight to a handler, while MapWithReplacement also lets the replacers act. A recording factory
 * shows which data the handlers produced.
 */
#include <gtest/gtest.h>

#include "rewards/mapping/RewardMapper.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/MappingTestSupport.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace RewardTesting;
namespace RewardMapperTestsMapping = Brask::Tezra::Rewards::Mapping;
namespace Saga = Brask::Tezra::Saga;
using Models::Rewards::RewardId;
using Models::Rewards::RewardQuantity;

class RewardMapperTestsBirds final : public Brask::Tezra::Player::IPlayerUnlockedBirds {
public:
    // A single bird counts as unlocked, so "ZoruDevu" is locked in the tests below.
    bool UnlockedBird(const std::string& birdId) override { return birdId == unlocked; }
    std::string unlocked = "DarEzid";
};

class RewardMapperTestsGate final : public Saga::IFeatureGate {
public:
    explicit RewardMapperTestsGate(bool unlocked) : m_unlocked(unlocked) {}
    Saga::FeatureAccessResult RequestAccess() override { return {m_unlocked, 0, {}}; }

private:
    bool m_unlocked;
};

// Answers alike for whatever feature is asked about and records the question, so a test has to
// check asked to know that the right gate was consulted.
class RewardMapperTestsGates final : public Saga::IFeatureGateLocator {
public:
    std::shared_ptr<Saga::IFeatureGate> GetGate(Brask::Tezra::FeatureUnlock::FeatureUnlock feature) override {
        asked.push_back(feature);
        // A new gate for each request, holding the flag as it is now; a gate handed out earlier
        // keeps its old answer.
        return std::make_shared<RewardMapperTestsGate>(arenaUnlocked);
    }
    bool arenaUnlocked = false;
    std::vector<Brask::Tezra::FeatureUnlock::FeatureUnlock> asked;
};

template <class T>
using Repo = MemoryRewardRepository<T>;

class RewardMapperTest : public ::testing::Test {
protected:
    // Fills the tables before a mapper exists, since the definitions are read while it is loading.
    RewardMapperTest() {
        feathers->records = {
            Definition<Models::Rewards::FeatherReward>("Feathers-DarEzid", [](auto& r) { r.BirdId.Value = "DarEzid"; }),
            Definition<Models::Rewards::FeatherReward>("Feathers-ZoruDevu",
                                                       [](auto& r) { r.BirdId.Value = "ZoruDevu"; })};
        // "EagleCoin" has a definition, yet the wallet handler refuses it. This gives the
        // bad-input test an id that is found but not usable, as opposed to one that is unknown.
        wallet->records = {
            Definition<Models::Rewards::WalletReward>("HardCurrency",
                                                      [](auto& r) { r.WalletRewardType = "HardCurrency"; }),
            Definition<Models::Rewards::WalletReward>("EagleCoin", [](auto& r) { r.WalletRewardType = "EagleCoin"; })};
        boosts->records = {Definition<Models::Rewards::ArenaCoinBoostReward>("Boost", [](auto& r) {
            r.Multiplier = 1.5f;
            r.Duration = Runtime::TimeSpan::FromMinutes(90);
        })};
        costumes->records = {Definition<Models::Rewards::CostumeReward>("Costume-Pirate", [](auto& r) {
            r.CostumeSet = Models::Costumes::CostumeSetId("Pirate");
            r.Bird = Models::Costumes::BirdIdV2("VudariZizu");
        })};
        spells->records = {Definition<Models::Rewards::SpellReward>(
            "Spell-Chili", [](auto& r) { r.SpellRewardType = "Spell-Chili"; })};
    }

    // Built on first use and kept, so repeated calls within a test reach the same mapper with its
    // tables loaded. A change to a table after the first call comes too late for it.
    RewardMapperTestsMapping::RewardMapper& Mapper() {
        if (!m_mapper) {
            std::vector<std::shared_ptr<RewardMapperTestsMapping::IRewardHandler>> handlers{
                std::make_shared<RewardMapperTestsMapping::ArenaCoinBoostRewardHandler>(provider, boosts),
                std::make_shared<RewardMapperTestsMapping::CostumeRewardHandler>(provider, costumes),
                std::make_shared<RewardMapperTestsMapping::SpellRewardHandler>(provider, spells),
                std::make_shared<RewardMapperTestsMapping::FeatherRewardHandler>(provider, feathers),
                std::make_shared<RewardMapperTestsMapping::WalletRewardHandler>(provider, wallet)};
            // Registration order; the mapper sorts them by priority.
            std::vector<std::shared_ptr<RewardMapperTestsMapping::IRewardReplacer>> replacers{
                std::make_shared<RewardMapperTestsMapping::OwnedCostumeReplacer>(),
                std::make_shared<RewardMapperTestsMapping::OwnedCostumeEvolutionReplacer>(),
                std::make_shared<RewardMapperTestsMapping::LockedBirdReplacer>(birds, provider),
                std::make_shared<RewardMapperTestsMapping::RainbowRaveReplacer>(events, provider),
                std::make_shared<RewardMapperTestsMapping::ArenaCoinBoostReplacer>(gates)};
            m_mapper = std::make_shared<RewardMapperTestsMapping::RewardMapper>(handlers, replacers);
            // The tables are in memory, so loading must be complete on return. This holds for a
            // table that fails as well: the failure is logged and does not stay pending.
            Runtime::Task<void> loading = m_mapper->InitializeAsync();
            EXPECT_TRUE(loading.IsCompleted());
        }
        return *m_mapper;
    }

    // May be called after the mapper was built, because the rainbow replacer holds the same event
    // controller.
    void StartRainbowEvent() {
        auto configuration = std::make_shared<Models::Events::FeatherSwapEventConfiguration>();
        configuration->IsRainbowFeather = true;
        events->events.push_back(
            MakeEvent(Models::Events::EventType::FeatherSwapEvent, configuration, Runtime::DateTime::MaxValue()));
    }

    static RewardQuantity Q(const std::string& verboseId, int32_t quantity) {
        return RewardQuantity(RewardId(verboseId), quantity);
    }

    // Declared before the provider, which is initialized from it.
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory = RecordingRewardFactory();
    std::shared_ptr<FactoryProvider> provider = std::make_shared<FactoryProvider>(factory);
    std::shared_ptr<Repo<Models::Rewards::FeatherReward>> feathers =
        std::make_shared<Repo<Models::Rewards::FeatherReward>>();
    std::shared_ptr<Repo<Models::Rewards::WalletReward>> wallet =
        std::make_shared<Repo<Models::Rewards::WalletReward>>();
    std::shared_ptr<Repo<Models::Rewards::ArenaCoinBoostReward>> boosts =
        std::make_shared<Repo<Models::Rewards::ArenaCoinBoostReward>>();
    std::shared_ptr<Repo<Models::Rewards::CostumeReward>> costumes =
        std::make_shared<Repo<Models::Rewards::CostumeReward>>();
    std::shared_ptr<Repo<Models::Rewards::SpellReward>> spells = std::make_shared<Repo<Models::Rewards::SpellReward>>();
    std::shared_ptr<RewardMapperTestsBirds> birds = std::make_shared<RewardMapperTestsBirds>();
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    std::shared_ptr<RewardMapperTestsGates> gates = std::make_shared<RewardMapperTestsGates>();
    // A member, so it is capturing before the test body builds the mapper and sees errors from
    // loading.
    LogCapture log;

private:
    std::shared_ptr<RewardMapperTestsMapping::RewardMapper> m_mapper;
};

TEST_F(RewardMapperTest, HandlersBuildTheirKindsDataIgnoringReplacements) {
    RewardPtr boost = Mapper().Map(RewardId(std::string("Boost")), RewardSource::Empty, 1);
    EXPECT_EQ(boost->RewardType(), RewardType::ArenaCoinBoost);
    ASSERT_EQ(factory->calls.size(), 1u);
    // Plain Map has to use the factory entry that ignores replacements; otherwise a reward could
    // be swapped on a path that never asked for it.
    EXPECT_EQ(factory->calls[0].entry,
              ::Brask::Tezra::Rewards::Testing::FakeRewardFactory::Entry::IgnoringReplacements);
    // The definition's multiplier of 1.5 arrives as the integer 1, without its fraction, and the
    // 90 minute time span as a plain 90.
    EXPECT_EQ(Rewards::Unbox<int32_t>(factory->calls[0].data.at("Multiplier")), 1);
    EXPECT_EQ(Rewards::Unbox<int32_t>(factory->calls[0].data.at("DurationMinutes")), 90);

    RewardPtr spell = Mapper().Map(Q("Spell-Chili", 3), RewardSource::Empty);
    EXPECT_EQ(spell->Amount(), 3);
    // The definition says "Spell-Chili"; the handler strips the prefix and passes on the bare
    // name.
    EXPECT_EQ(Rewards::Unbox<std::string>(factory->calls[1].data.at("Identifier")), "Chili");

    EXPECT_EQ(Mapper().Map(Q("HardCurrency", 200), RewardSource::Empty)->RewardType(), RewardType::HardCurrency);
}

// Three different failures: a definition of an unsupported kind, a quantity of zero for a valid
// reward, and an id that no handler knows. The messages are compared in full, so the first and
// last use try blocks, where FAIL ends the test if nothing was thrown.
TEST_F(RewardMapperTest, BadInputFailsWithItsOwnError) {
    try {
        Mapper().Map(Q("EagleCoin", 1), RewardSource::Empty);
        FAIL() << "no failure";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Got invalid reward " + RewardId(std::string("EagleCoin")).ToString() + " " +
                                       Runtime::TypeOf<Models::Rewards::WalletReward>().Name());
    }
    EXPECT_THROW(Mapper().Map(Q("HardCurrency", 0), RewardSource::Empty), Runtime::ArgumentException);
    try {
        Mapper().Map(Q("Nothing", 1), RewardSource::Empty);
        FAIL() << "no failure";
    } catch (const RewardMapperTestsMapping::InvalidProgramException& error) {
        EXPECT_EQ(error.Message(), "No reward handler found for reward " + RewardId(std::string("Nothing")).ToString());
    }
    // Input is checked before the factory is reached, so a refused reward leaves no call behind.
    EXPECT_TRUE(factory->calls.empty());
}

TEST_F(RewardMapperTest, AFailedTableIsLoggedAndStartUpGoesOn) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // Must come before Mapper(), which reads the tables once.
    spells->failure = std::make_exception_ptr(Runtime::IOException("offline"));
    Mapper();
    ASSERT_EQ(ErrorsOf(log).size(), 1u);
    // The message names the definition type, then a space, a line break and the text of the cause.
    EXPECT_NE(ErrorsOf(log)[0].find("Failed to initialize reward handler " +
                                    Runtime::TypeOf<Models::Rewards::SpellReward>().Name() + " \noffline"),
              std::string::npos);
    // With its table not loaded, a spell id is treated like an unknown one. The wallet table
    // loaded normally, so gems still map.
    EXPECT_THROW(Mapper().Map(Q("Spell-Chili", 1), RewardSource::Empty),
                 RewardMapperTestsMapping::InvalidProgramException);
    EXPECT_NO_THROW(Mapper().Map(Q("HardCurrency", 1), RewardSource::Empty));
}

TEST_F(RewardMapperTest, LockedBirdGetsTheReplacementOrOneBlackPearl) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    StartRainbowEvent();                         // the locked-bird replacer ranks first
    // The bird is locked and a rainbow event is running, so two replacers could act. A black
    // pearl, not rainbow feathers, shows which came first. Ten feathers become one pearl: the
    // fallback does not carry the quantity over. An error is logged because the caller gave no
    // replacement.
    RewardPtr pearl = Mapper().MapWithReplacement(Q("Feathers-ZoruDevu", 10), RewardSource::Empty);
    EXPECT_EQ(pearl->RewardType(), RewardType::BlackPearl);
    EXPECT_EQ(pearl->Amount(), 1);
    EXPECT_EQ(ErrorsOf(log), std::vector<std::string>{"Tried to give a feather for a locked bird, need replacement"});

    // With a replacement given, its own kind and quantity are used, 200 gems, and the 10 feathers
    // have no influence on the amount.
    RewardPtr gems =
        Mapper().MapWithReplacement(Q("Feathers-ZoruDevu", 10), RewardSource::Empty, Q("HardCurrency", 200));
    EXPECT_EQ(gems->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(gems->Amount(), 200);
}

TEST_F(RewardMapperTest, UnlockedBirdGetsRainbowFeathersDuringARainbowEvent) {
    // The bird is unlocked and no event is running, so the offered gems are left unused and the
    // feathers stay.
    EXPECT_EQ(Mapper()
                  .MapWithReplacement(Q("Feathers-DarEzid", 10), RewardSource::Empty, Q("HardCurrency", 200))
                  ->RewardType(),
              RewardType::Feathers);
    StartRainbowEvent();
    // The event changes the kind but keeps the quantity of 10. The replacement plays no part here
    // either; it is meant for the locked bird.
    RewardPtr rainbow =
        Mapper().MapWithReplacement(Q("Feathers-DarEzid", 10), RewardSource::Empty, Q("HardCurrency", 200));
    EXPECT_EQ(rainbow->RewardType(), RewardType::RainbowFeathers);
    EXPECT_EQ(rainbow->Amount(), 10);
}

TEST_F(RewardMapperTest, ArenaCoinBoostFollowsTheArenaGate) {
    // The gate is asked again on each mapping, so flipping the flag affects the mapper that is
    // already built.
    gates->arenaUnlocked = true;
    EXPECT_EQ(Mapper().MapWithReplacement(Q("Boost", 1), RewardSource::Empty, Q("HardCurrency", 5))->RewardType(),
              RewardType::ArenaCoinBoost);
    gates->arenaUnlocked = false;
    EXPECT_EQ(Mapper().MapWithReplacement(Q("Boost", 1), RewardSource::Empty, Q("HardCurrency", 5))->RewardType(),
              RewardType::HardCurrency);
    EXPECT_EQ(gates->asked.front(), Brask::Tezra::FeatureUnlock::FeatureUnlock::Arena);

    // The gate is still closed. A costume as the replacement is not returned bare but wrapped in a
    // context that keeps the boost as From and the costume as To.
    RewardPtr context = Mapper().MapWithReplacement(Q("Boost", 1), RewardSource::Empty, Q("Costume-Pirate", 1));
    auto replaced = std::dynamic_pointer_cast<RewardMapperTestsMapping::CostumeReplacementContext>(context);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->From()->RewardType(), RewardType::ArenaCoinBoost);
    // The context has a type of its own, so code that switches on the type does not take it for a
    // plain costume.
    EXPECT_EQ(replaced->RewardType(), RewardType::Undefined);
    // Generic readers see the costume.
    EXPECT_EQ(replaced->Amount(), 1);
    EXPECT_EQ(replaced->RewardArtId(), replaced->To()->RewardArtId());

    // Runs with the gate open and closed, because a boost without a replacement is an error even
    // when the boost itself could be given. The quantity of 5 does not help: an empty id alone
    // makes the replacement count as missing.
    for (bool unlocked : {true, false}) {
        gates->arenaUnlocked = unlocked;
        try {
            Mapper().MapWithReplacement(
                Q("Boost", 1), RewardSource::Empty,
                RewardQuantity(RewardId(Runtime::Guid()), 5));  // the empty id is no replacement
            FAIL() << "no failure";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "ArenaCoinBoost is missing a replacement reward, check CSV");
        }
    }
}

}  // namespace
