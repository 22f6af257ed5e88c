/*
 * Drives the inner reward factories one at a time through the fixture's Build, which hands them
 * the test's multipliers and a root factory that turns being called into a test failure. Feather
 * fallbacks land in a stub factory whose recorded calls the tests read back, so both the
 * redirected request and the finished reward can be checked. The last part builds the whole
 * collection twice, counts the reward types its members claim and registers them in a
 * RewardFactory, which refuses a type claimed twice.
 */
#include <gtest/gtest.h>

#include "player/config/GachaDataConfiguration.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "rewards/factories/InnerRewardFactories.h"
#include "rewards/factories/InnerRewardFactoryCollection.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/gacha/GachaRewards.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/FakeGameData.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/Exception.h"

namespace {

using namespace RewardTesting;
namespace InnerRewardFactoryTestsFactories = Rewards::Factories;
namespace InnerRewardFactoryTestsClasses = Rewards::Classes;
using FeatureUnlockKind = ::Brask::Tezra::FeatureUnlock::FeatureUnlock;

// The factor each type's multiplier answers.
class InnerRewardFactoryTestsMultipliers final : public Rewards::IRewardMultiplierProvider {
public:
    // A type without an entry answers 1, so a test lists just the types whose factor it wants to
    // change. Looking up with find keeps the query from adding entries to the map.
    int32_t GetMultiplier(RewardType type) override {
        auto found = factors.find(type);
        return found == factors.end() ? 1 : found->second;
    }
    std::map<RewardType, int32_t> factors;
};

class Gate final : public ::Brask::Tezra::Saga::IFeatureGate {
public:
    explicit Gate(bool unlocked) : m_unlocked(unlocked) {}
    ::Brask::Tezra::Saga::FeatureAccessResult RequestAccess() override { return {m_unlocked, 0, {}}; }

private:
    bool m_unlocked;
};

class Gates final : public ::Brask::Tezra::Saga::IFeatureGateLocator {
public:
    // A gate takes its verdict from the unlocked set at the moment it is handed out. A later
    // insert therefore affects the next GetGate, not a gate given out before.
    std::shared_ptr<::Brask::Tezra::Saga::IFeatureGate> GetGate(FeatureUnlockKind feature) override {
        asked.push_back(feature);
        return std::make_shared<Gate>(unlocked.count(feature) > 0);
    }
    std::set<FeatureUnlockKind> unlocked;
    // Keeps order and repeats. A test clears it to show that the next build consults no gate at
    // all.
    std::vector<FeatureUnlockKind> asked;
};

// Only HasUnlockedSpell follows the set. The owned count stays 0 and HasSpell stays false even for
// an unlocked spell, so the tests tie the fallback to unlocking and not to ownership.
class SpellBook final : public ::Brask::Tezra::Player::IReadOnlySpellCollection {
public:
    const std::vector<::Brask::Tezra::Player::SpellEntry>& Spells() const override { return m_none; }
    int32_t GetNumberOfSpells(const std::string&) const override { return 0; }
    bool HasSpell(const std::string&) const override { return false; }
    bool HasUnlockedSpell(const std::string& name) const override { return unlocked.count(name) > 0; }
    std::set<std::string> unlocked;

private:
    // Spells returns a reference, so the empty list has to live as long as the object.
    std::vector<::Brask::Tezra::Player::SpellEntry> m_none;
};

class InnerRewardFactoryTest : public ::testing::Test {
protected:
    // The root factory is never reached by the members tested here.
    InnerRewardFactoryTest() {
        // build, merge and subtract report a failure on the spot through Unreached. buildList
        // returns an empty list without complaint, so the destructor's look at batches is what
        // reports it.
        root.build = [](const Rewards::Testing::FakeRewardFactory::Call&) { return Unreached(); };
        root.buildList = [](const std::vector<RewardData>&, RewardSource) { return Rewards::RewardList(); };
        root.merge = [](const RewardPtr&, const RewardPtr&) { return Unreached(); };
        root.subtract = [](const RewardPtr&, int32_t) { return Unreached(); };
    }
    // Every call the root factory took (also a TryCreateReward naming no type, which builds nothing).
    ~InnerRewardFactoryTest() override {
        EXPECT_TRUE(root.calls.empty()) << "the root factory was asked";
        EXPECT_TRUE(root.batches.empty()) << "the root factory was asked for a list";
    }
    // ADD_FAILURE does not stop the test, so a null reward goes back to the caller. Being static
    // lets the callbacks use it without capturing the fixture.
    static RewardPtr Unreached() {
        ADD_FAILURE() << "the root factory was asked";
        return nullptr;
    }
    // Passes the amount on unmultiplied, so a product seen in a result was worked out behind
    // factory.Create. The default source, LevelPickup, is one that IsPurchase rejects.
    RewardPtr Build(Rewards::UI::IInnerRewardFactory& factory, RewardType type, int32_t amount,
                    const RewardData& data = {}, RewardSource source = RewardSource::LevelPickup) {
        return factory.Create(type, amount, data, source, multipliers, root);
    }

    // Handed over anew with each Build, so a test may change the factors between two builds of the
    // same factory.
    InnerRewardFactoryTestsMultipliers multipliers;
    Rewards::Testing::FakeRewardFactory root;
    // Stands in for the feather factory as the fallback target. It records the amount, data and
    // source it was asked for, and the reward it returns carries the multiplied amount.
    std::shared_ptr<StubInnerFactory> feathers = std::make_shared<StubInnerFactory>(std::vector{RewardType::Feathers});
};

TEST_F(InnerRewardFactoryTest, LockedFeatureTicketsBecomeBirdOfTheDayFeathersUnlessReplacementsAreIgnored) {
    auto gates = std::make_shared<Gates>();
    InnerRewardFactoryTestsFactories::CurrencyRewardFactory factory(nullptr, nullptr, gates, feathers);
    multipliers.factors = {{RewardType::Feathers, 3}, {RewardType::ArenaTicket, 2}, {RewardType::HardCurrency, 4}};

    // No feature is unlocked yet, so the 7 tickets give way to 50 feathers. The stub is asked for
    // 50, and the feather factor makes it 50 * 3 = 150; the ticket factor would have given 100.
    // The source must travel along unchanged.
    RewardPtr fallback = Build(factory, RewardType::ArenaTicket, 7, {}, RewardSource::Bundle);
    ASSERT_EQ(feathers->calls.size(), 1u);
    EXPECT_EQ(feathers->calls[0].amount, 50);
    EXPECT_EQ(feathers->calls[0].source, RewardSource::Bundle);
    // The request came with empty data, so this entry is one the factory adds itself.
    EXPECT_EQ(Rewards::ValueText(feathers->calls[0].data.at("FeatherProviderMode")), "BirdOfTheDay");
    EXPECT_EQ(feathers->calls[0].data.size(), 1u);
    EXPECT_EQ(fallback->RewardType(), RewardType::Feathers);
    EXPECT_EQ(fallback->Amount(), 150);  // the feather multiplier, not the ticket's

    // The feature is still locked here, but the flag switches the replacement off: the tickets
    // stay tickets and take their own factor, 7 * 2 = 14.
    RewardData ignore;
    ignore.insert_or_assign("IgnoreReplacements", Box(true));
    RewardPtr tickets = Build(factory, RewardType::ArenaTicket, 7, ignore);
    EXPECT_EQ(tickets->RewardType(), RewardType::ArenaTicket);
    EXPECT_EQ(tickets->Amount(), 14);

    // With this feature unlocked the entry ticket keeps its type without the ignore flag. The call
    // count of 1 checked at the end covers this build too: no second feather request was made.
    gates->unlocked.insert(FeatureUnlockKind::RezidEdUrereru);
    EXPECT_EQ(Build(factory, RewardType::TOFEntryTicket, 2)->RewardType(), RewardType::TOFEntryTicket);
    // The ticket builds above went through the gates, so the record is emptied to leave just what
    // the gem build asks. Gems are still multiplied, 5 * 4 = 20.
    gates->asked.clear();
    EXPECT_EQ(Build(factory, RewardType::HardCurrency, 5)->Amount(), 20);
    EXPECT_TRUE(gates->asked.empty());  // gems belong to no feature
    EXPECT_EQ(feathers->calls.size(), 1u);
}

TEST_F(InnerRewardFactoryTest, PurchaseSources) {
    // The source's name is added to the message because a failure in the loop would otherwise not
    // tell which of the seven sources caused it.
    for (RewardSource source :
         {RewardSource::Bundle, RewardSource::FeatureOffer, RewardSource::ClanChest, RewardSource::OfferSet,
          RewardSource::OfferSetBonus, RewardSource::DailyShopReward, RewardSource::ChainOffer})
        EXPECT_TRUE(InnerRewardFactoryTestsFactories::CurrencyRewardFactory::IsPurchase(source))
            << Runtime::EnumToString(source);
    EXPECT_FALSE(InnerRewardFactoryTestsFactories::CurrencyRewardFactory::IsPurchase(RewardSource::FreeGacha));
    EXPECT_FALSE(InnerRewardFactoryTestsFactories::CurrencyRewardFactory::IsPurchase(RewardSource::LevelPickup));
}

TEST_F(InnerRewardFactoryTest, SpellFallsBackToMagicDuckThenToFeathers) {
    auto spells = std::make_shared<SpellBook>();
    // The factory gets a callable that yields the spell collection. Since the same SpellBook stays
    // behind it, the loop can change the unlocked set and keep one factory.
    InnerRewardFactoryTestsFactories::InfiniteSpellRewardFactory factory([spells] { return spells; }, feathers,
                                                                         nullptr);
    RewardData data;
    data.insert_or_assign("Identifier", Box("Blizzard"));
    multipliers.factors = {{RewardType::InfiniteSpell, 2}};

    struct Case {
        std::set<std::string> unlocked;
        std::string expected;  // empty: the feather fallback
    };
    // Blizzard is asked for in every round. With both spells unlocked it is granted, with
    // MagicDuck alone MagicDuck takes its place, and with neither the reward becomes 50 feathers.
    // Both spell outcomes keep the multiplied amount, 3 * 2 = 6.
    for (const Case& c :
         {Case{{"Blizzard", "MagicDuck"}, "Blizzard"}, Case{{"MagicDuck"}, "MagicDuck"}, Case{{}, ""}}) {
        spells->unlocked = c.unlocked;
        // The stub is shared by the rounds, so its calls are cleared to make the counts below
        // speak for the current round.
        feathers->calls.clear();
        RewardPtr reward = Build(factory, RewardType::InfiniteSpell, 3, data);
        if (c.expected.empty()) {
            ASSERT_EQ(feathers->calls.size(), 1u);
            EXPECT_EQ(feathers->calls[0].amount, 50);
            EXPECT_EQ(reward->RewardType(), RewardType::Feathers);
            continue;
        }
        auto spell = std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(reward);
        ASSERT_TRUE(spell);
        EXPECT_EQ(spell->Identifier(), c.expected);
        EXPECT_EQ(reward->Amount(), 6);
        EXPECT_TRUE(feathers->calls.empty());
    }

    // The last round left nothing unlocked, yet a missing identifier throws and does not end in
    // feathers. The identifier is thus required even where the fallback would apply.
    EXPECT_THROW(Build(factory, RewardType::InfiniteSpell, 1, {}), Runtime::KeyNotFoundException);
    RewardData notText;
    // A boxed number is not turned into text here, unlike the avatar's identifier, where 12
    // becomes "12".
    notText.insert_or_assign("Identifier", Box(int32_t{4}));
    EXPECT_THROW(Build(factory, RewardType::InfiniteSpell, 1, notText), Runtime::InvalidCastException);
}

TEST_F(InnerRewardFactoryTest, JackpotTakesTheEggIdAndRefusesAnyAmountButOne) {
    InnerRewardFactoryTestsFactories::JackpotRewardFactory factory;
    RewardData data;
    data.insert_or_assign("Identifier", Box("GoldenEgg"));
    data.insert_or_assign("SwapAllFeathersToRainbow", Box(true));
    auto egg = std::dynamic_pointer_cast<InnerRewardFactoryTestsClasses::JackpotEggReward>(
        Build(factory, RewardType::Jackpot, 1, data));
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->Id(), "GoldenEgg");
    EXPECT_TRUE(egg->SwapAllFeathersToRainbow());

    // Neither entry is required for a jackpot; a missing swap flag reads as false.
    auto daily = std::dynamic_pointer_cast<InnerRewardFactoryTestsClasses::JackpotEggReward>(
        Build(factory, RewardType::Jackpot, 1));
    EXPECT_EQ(daily->Id(), "");
    EXPECT_FALSE(daily->SwapAllFeathersToRainbow());

    // The limit applies to the multiplied amount: a request for 1 with factor 2 makes 2 and is
    // refused.
    multipliers.factors = {{RewardType::Jackpot, 2}};
    // The message is compared as well as the type, which EXPECT_THROW cannot do. Reaching
    // ADD_FAILURE means nothing was thrown, and changing the wording in the factory breaks this
    // test.
    try {
        Build(factory, RewardType::Jackpot, 1);
        ADD_FAILURE() << "no failure";
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Amount for JackpotEggReward must be 1, check the reward configuration");
    }
}

TEST_F(InnerRewardFactoryTest, AvatarWithoutIdentifierIsMinusOne) {
    InnerRewardFactoryTestsFactories::AvatarRewardFactory factory(nullptr, nullptr);
    auto avatar = std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(Build(factory, RewardType::Avatar, 3));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->Identifier(), "-1");
    // The identifier may arrive as a number and is reported as text, so 12 reads back as "12".
    RewardData data;
    data.insert_or_assign("Identifier", Box(int32_t{12}));
    EXPECT_EQ(std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(Build(factory, RewardType::Avatar, 1, data))
                  ->Identifier(),
              "12");
}

TEST_F(InnerRewardFactoryTest, MultipliersApplyExceptToTheEnergies) {
    multipliers.factors = {{RewardType::SagaEnergy, 5}, {RewardType::InfiniteSagaEnergy, 5},
                           {RewardType::NoAds, 3},      {RewardType::EaglePoint, 2},
                           {RewardType::BlackPearl, 4}, {RewardType::RainbowFeathers, 6}};
    InnerRewardFactoryTestsFactories::EnergyRewardFactory energy(nullptr);
    InnerRewardFactoryTestsFactories::InfiniteSagaEnergyRewardFactory infinite(nullptr);
    InnerRewardFactoryTestsFactories::NoAdsRewardFactory noAds;
    InnerRewardFactoryTestsFactories::EaglePointRewardFactory eaglePoints;
    InnerRewardFactoryTestsFactories::RainbowFeatherRewardFactory rainbow(nullptr, nullptr, nullptr);
    struct Case {
        // Points at the factories declared above, which outlive the loop, so nothing is owned
        // here.
        Rewards::UI::IInnerRewardFactory* factory;
        RewardType type;
        int32_t expected;
    };
    // All four are asked for 7. The two energies ignore their factor of 5 and stay at 7, not 35,
    // while the others are multiplied: 7 * 3 = 21 and 7 * 2 = 14.
    for (const Case& c : {Case{&energy, RewardType::SagaEnergy, 7}, Case{&infinite, RewardType::InfiniteSagaEnergy, 7},
                          Case{&noAds, RewardType::NoAds, 21}, Case{&eaglePoints, RewardType::EaglePoint, 14}}) {
        RewardPtr reward = Build(*c.factory, c.type, 7);
        EXPECT_EQ(reward->RewardType(), c.type);
        EXPECT_EQ(reward->Amount(), c.expected) << Runtime::EnumToString(c.type);
    }
    // Excluding the events keeps the amount fixed.
    RewardData exclude;
    // The flag sits one level down: the ExcludeEvents entry is itself a reward data dictionary,
    // boxed into the outer one.
    RewardData flags;
    flags.insert_or_assign("ExcludeMutableAmount", Box(true));
    exclude.insert_or_assign("ExcludeEvents", Box(flags));
    auto fixed = std::dynamic_pointer_cast<Rewards::IMutableAmountReward>(
        Build(rainbow, RewardType::RainbowFeathers, 2, exclude));
    ASSERT_TRUE(fixed);
    EXPECT_FALSE(fixed->MutableAmountEnabled());
    // Without the exclusion the amount is mutable, so the flag has to be given to fix it.
    EXPECT_TRUE(std::dynamic_pointer_cast<Rewards::IMutableAmountReward>(Build(rainbow, RewardType::RainbowFeathers, 2))
                    ->MutableAmountEnabled());
}

TEST_F(InnerRewardFactoryTest, FeatherFrenzyMultiplierAcceptsNumbersAndInvariantText) {
    InnerRewardFactoryTestsFactories::FeatherFrenzyRewardFactory factory;
    // A whole number, both floating types and text must end as the same float 2. The text uses a
    // point as decimal sign, so reading it must not depend on the machine's regional settings.
    for (const Rewards::Object& value : {Box(int32_t{2}), Box(2.0f), Box(2.0), Box("2.0")}) {
        RewardData data;
        data.insert_or_assign("TemporaryMultiplier", value);
        auto reward = std::dynamic_pointer_cast<InnerRewardFactoryTestsClasses::FeatherFrenzyEventReward>(
            Build(factory, RewardType::FeatherFrenzyEvent, 1, data));
        ASSERT_TRUE(reward) << Rewards::ValueText(value);
        auto configuration =
            std::dynamic_pointer_cast<Models::Events::FeatherFrenzyEventConfiguration>(reward->EventConfiguration());
        ASSERT_TRUE(configuration);
        EXPECT_FLOAT_EQ(configuration->TemporaryMultiplier, 2.0f);
    }
    // There is no default multiplier: an event without one is refused.
    EXPECT_THROW(Build(factory, RewardType::FeatherFrenzyEvent, 1), Runtime::KeyNotFoundException);
}

TEST_F(InnerRewardFactoryTest, ChestsReadTheirTablesByGachaTypeName) {
    auto gameData = std::make_shared<FakeGameData>();
    // The tables are keyed by gacha type name, not by reward type, so the CustomGacha reward finds
    // its values under "Custom".
    gameData->gacha->NumberOfCards = {{"Free", 3}, {"Custom", 4}};
    gameData->gacha->GachaCardRepickCosts = {{"Free", {7, 8}}, {"Custom", {9}}};
    multipliers.factors = {{RewardType::FreeGacha, 2}};
    InnerRewardFactoryTestsFactories::FreeGachaRewardFactory free(gameData, nullptr);
    auto chest = std::dynamic_pointer_cast<Rewards::Gacha::FreeGachaReward>(Build(free, RewardType::FreeGacha, 1));
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->Amount(), 2);
    // A chest that has not been repicked yet shows the first cost of its row, 7 of {7, 8}. The
    // factor applies to the number of chests, 1 * 2 = 2, and not to the cost.
    EXPECT_EQ(chest->CurrentRepickCost(), 7);

    InnerRewardFactoryTestsFactories::FeatherBonusGachaRewardFactory bonus(gameData, nullptr);
    RewardData data;
    data.insert_or_assign("Identifier", Box("DarEzid"));
    auto bonusChest = std::dynamic_pointer_cast<Rewards::Gacha::FeatherBonusGachaReward>(
        Build(bonus, RewardType::CustomGacha, 1, data));
    ASSERT_TRUE(bonusChest);
    EXPECT_EQ(bonusChest->CurrentRepickCost(), 9);
    // The bonus chest needs its identifier; the free chest above was built without one.
    EXPECT_THROW(Build(bonus, RewardType::CustomGacha, 1), Runtime::KeyNotFoundException);

    // A missing row surfaces as an exception while the reward is being created, not later when the
    // chest is used.
    InnerRewardFactoryTestsFactories::PremiumGachaRewardFactory premium(gameData, nullptr);  // no "Premium" card count
    EXPECT_THROW(Build(premium, RewardType::PremiumGacha, 1), Runtime::KeyNotFoundException);
}

}  // namespace

namespace {

// The run deck's factory, as a stub claiming its one type.
class OwnedFactories final : public ::Brask::Tezra::Cards::IRuleBreakingRewardFactories {
public:
    using Factory = std::shared_ptr<Rewards::UI::IInnerRewardFactory>;
    // The braces make a one-element list, so the stub claims exactly the given type.
    static Factory Of(RewardType type) { return std::make_shared<StubInnerFactory>(std::vector{type}); }
    Factory CreateRuleBreakingBirdRewardFactory(
        std::shared_ptr<::Brask::Tezra::Commons::Persistence::IPlayerDataStorageController>) override {
        return Of(RewardType::RuleBreakingBird);
    }
};

TEST(InnerRewardFactoryCollectionTest, EachCreateBuildsNewMembersThatRegisterWithoutADuplicate) {
    // One service is filled in and the rest keep their defaults, so Create has to get by without
    // using them.
    Rewards::Factories::InnerRewardFactoryServices services;
    services.ruleBreakingFactories = std::make_shared<OwnedFactories>();
    Rewards::Factories::InnerRewardFactoryCollectionFactory collection{services};
    auto first = collection.Create();
    auto second = collection.Create();
    // The list has 37 slots, of which slot 34 is empty, leaving 36 members. They claim 41 types
    // because some members serve more than one. Adding, removing or moving a factory means
    // adjusting these numbers.
    ASSERT_EQ(first.size(), 37u);
    ASSERT_EQ(second.size(), first.size());
    std::set<RewardType> claimed;
    size_t claims = 0;
    size_t members = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        if (!first[i]) {
            EXPECT_EQ(i, 34u) << "only the arena coin entry is empty";
            continue;
        }
        ++members;
        // Two collections must not share a member, so Create may not hand out cached factories.
        EXPECT_NE(first[i], second[i]);
        for (RewardType type : first[i]->RewardTypes()) {
            claimed.insert(type);
            ++claims;
        }
    }
    EXPECT_EQ(members, 36u);
    EXPECT_EQ(claims, 41u);
    // A set drops repeats: if one of the 41 claims were a duplicate, it would hold 40 types at
    // most.
    EXPECT_EQ(claimed.size(), claims) << "no type is claimed twice";
    EXPECT_EQ(first.front()->RewardTypes(), std::vector{RewardType::RainbowFeathers});
    EXPECT_EQ(first.back()->RewardTypes(), std::vector{RewardType::NoAds});
    // The list is passed with its empty slot, so RewardFactory has to accept a null entry.
    EXPECT_NO_THROW(Rewards::RewardFactory(std::make_shared<RecordingReplacementController>(), first));

    // A feature's own factory for a type the collection serves is refused.
    first.push_back(std::make_shared<StubInnerFactory>(std::vector{RewardType::Spell}));
    // The added stub is the sole difference from the list accepted above, so the exception comes
    // from the second claim on Spell.
    EXPECT_THROW(Rewards::RewardFactory(std::make_shared<RecordingReplacementController>(), first),
                 Runtime::ArgumentException);
}

}  // namespace
