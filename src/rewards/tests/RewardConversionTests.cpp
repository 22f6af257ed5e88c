/*
 * Follows raw reward records on their way to reward objects. The first fixture covers the step
 * from a type and a list of strings to keyed reward data, compared as JSON text. The second runs
 * records through the converter and a recording inner factory, then goes on to merging and to the
 * repository classes that supply records. Conversion and merging return sequences that do their
 * work when enumerated, so where ToList is called decides when rewards are created and when errors
 * appear. GoogleTest builds a new fixture object for each test, so logs and recorded calls start
 * empty.
 */
#include <gtest/gtest.h>

#include "rewards/conversion/RewardConfigurationConverter.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace RewardTesting {
namespace {

using Rewards::RawRewardData;

// One object plays both bird roles with fixed answers. "Unlocked" is the one identifier that
// counts as unlocked and "Lowest" is the fallback, so the identifier in the output tells which
// route produced it.
class FakeBirds final : public Brask::Tezra::Player::IPlayerBirdQueries,
                        public Brask::Tezra::Player::IPlayerUnlockedBirds {
public:
    std::string GetBirdIdentifierOfLowestBirdInDeck() override { return "Lowest"; }
    bool UnlockedBird(const std::string& birdId) override { return birdId == "Unlocked"; }
};

class ConfigurationConverterTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and converter below takes copies of these
    // pointers, so they must stay above it. Tests keep using the same objects to add events or
    // read the log after the converter exists.
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<FakeBirds> birds = std::make_shared<FakeBirds>();
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    Rewards::RewardConfigurationConverter converter{
        std::make_shared<Rewards::RewardDataConverterFactory>(birds, birds, events, logger), logger};

    // The amount is fixed at 7, so the expected texts vary just with the type and its raw strings.
    std::optional<RewardData> Convert(RewardType type, RawRewardData raw) {
        return converter.Convert(type, 7, raw, {});
    }
    // Serialized data begins with a brace, so "none" cannot be mistaken for a converted result.
    static std::string Json(const std::optional<RewardData>& data) {
        return data ? Rewards::RewardDataJson::Serialize(*data) : std::string("none");
    }
};

TEST_F(ConfigurationConverterTest, EachTypeWritesItsKeys) {
    // The rows cover missing, sufficient and surplus strings. A missing required string rejects
    // the record, as for Spell with no data or Costume with a set but no bird. Surplus strings are
    // usually dropped: Spell ignores "extra". FeatherFrenzyEvent is stricter and rejects {"1.5",
    // "2"}.
    const struct {
        RewardType type;
        // Some values are interpreted, not copied. " 1.5e0 " becomes the number 1.5, while "1,5"
        // is rejected because a comma is no decimal separator. For Jackpot, "True" writes the swap
        // flag, but "yes" leaves the key out without rejecting the record.
        RawRewardData raw;
        // For Feathers the string selects the key as well as the value. "Random" goes under
        // FeatherProviderMode, "Unlocked" is kept as the Identifier, and "Locked" or no string at
        // all falls back to "Lowest".
        std::string json;
    } cases[] = {
        {RewardType::HardCurrency, {"ignored"}, R"({"RewardType":"HardCurrency","Amount":7})"},
        {RewardType::Spell, {"Blizzard", "extra"}, R"({"RewardType":"Spell","Amount":7,"Identifier":"Blizzard"})"},
        {RewardType::Spell, {}, "none"},
        {RewardType::Costume, {"Pirate"}, "none"},
        {RewardType::Costume,
         {"Pirate", "Bird", "3"},
         R"({"RewardType":"Costume","Amount":7,"CostumePartId":{"SetId":"Pirate","BirdId":"Bird"},"Tier":"3"})"},
        {RewardType::CostumeEvolution,
         {"Pirate", "Bird"},
         R"({"RewardType":"CostumeEvolution","Amount":7,"CostumePartId":{"SetId":"Pirate","BirdId":"Bird"}})"},
        {RewardType::Avatar, {}, R"({"RewardType":"Avatar","Amount":7})"},
        {RewardType::Jackpot, {"Egg2", "yes"}, R"({"RewardType":"Jackpot","Amount":7,"Identifier":"Egg2"})"},
        {RewardType::Jackpot,
         {"Egg2", "True"},
         R"({"RewardType":"Jackpot","Amount":7,"Identifier":"Egg2","SwapAllFeathersToRainbow":true})"},
        {RewardType::Food, {"g1,g2"}, R"({"RewardType":"Food","Amount":7,"ClaimIds":"g1,g2"})"},
        {RewardType::FeatherFrenzyEvent, {"1,5"}, "none"},
        {RewardType::FeatherFrenzyEvent,
         {" 1.5e0 "},
         R"({"RewardType":"FeatherFrenzyEvent","Amount":7,"TemporaryMultiplier":1.5})"},
        {RewardType::FeatherFrenzyEvent, {"1.5", "2"}, "none"},
        {RewardType::ExtraCard,
         {"DailyChallenge", "Bird"},
         R"({"RewardType":"ExtraCard","Amount":7,"Source":"DailyChallenge","Identifier":"Bird"})"},
        {RewardType::PersonalEventAccess,
         {"event-1"},
         R"({"RewardType":"PersonalEventAccess","Amount":7,"EventId":"event-1"})"},
        {RewardType::PersonalEventAccess, {}, "none"},
        {RewardType::Feathers, {"Random"}, R"({"RewardType":"Feathers","Amount":7,"FeatherProviderMode":"Random"})"},
        {RewardType::Feathers, {"Unlocked"}, R"({"RewardType":"Feathers","Amount":7,"Identifier":"Unlocked"})"},
        {RewardType::Feathers, {"Locked"}, R"({"RewardType":"Feathers","Amount":7,"Identifier":"Lowest"})"},
        {RewardType::Feathers, {}, R"({"RewardType":"Feathers","Amount":7,"Identifier":"Lowest"})"},
    };
    // Several rows share a type, so the label narrows a failure down and the JSON in the message
    // identifies the row.
    for (const auto& c : cases) EXPECT_EQ(Json(Convert(c.type, c.raw)), c.json) << Runtime::EnumToString(c.type);
}

TEST_F(ConfigurationConverterTest, RejectedAndOverlongDataAreLogged) {
    // The results are ignored here because the log is what counts. A rejected record and an
    // overlong one give different messages, and the overlong Spell is still converted. The
    // rejection messages end after the colon because the raw lists are empty.
    Convert(RewardType::Spell, {});
    Convert(RewardType::Spell, {"Blizzard", "Chili"});
    Convert(RewardType::PersonalEventAccess, {});
    EXPECT_EQ(logger->ErrorsAndExceptions(), (std::vector<std::string>{
                                                 "rawRewardData contains invalid data for type Spell: ",
                                                 "Suggested rawRewardData.Count for Spell is 1, but found 2",
                                                 "rawRewardData contains invalid data for type PersonalEventAccess: ",
                                             }));
    Rewards::RewardDataCountValidator validator(logger);
    // Called directly with 2 and 1 as its last arguments, the validator throws, whereas unsuitable
    // reward data above is merely logged.
    EXPECT_THROW(validator.Validate(RewardType::Spell, {}, 2, 1), Runtime::ArgumentException);
}

TEST_F(ConfigurationConverterTest, AFeatherMeterEventMakesItsBirdUsable) {
    auto meter = std::make_shared<Models::Events::GamePlayFeatherMeterEventConfiguration>();
    meter->BirdIdentifier = "Locked";
    // Added after the converter was built, so the events have to be read at conversion time.
    // Without this event "Locked" would be replaced by "Lowest", as in the table above; the event
    // naming the bird is what keeps it.
    events->events.push_back(
        MakeEvent(Models::Events::EventType::GamePlayFeatherMeter, meter, Runtime::DateTime::MaxValue()));
    EXPECT_EQ(Json(Convert(RewardType::Feathers, {"Locked"})),
              R"({"RewardType":"Feathers","Amount":7,"Identifier":"Locked"})");
}

TEST_F(ConfigurationConverterTest, ExclusionsGoOnlyToTheTypesThatTakeThem) {
    // With empty exclusions the ExcludeEvents key is left out altogether, not written with false
    // flags.
    EXPECT_EQ(Json(converter.Convert(RewardType::BlackPearl, 7, {}, {})), R"({"RewardType":"BlackPearl","Amount":7})");
    EXPECT_EQ(Json(converter.ConvertAndExcludeEvents(RewardType::BlackPearl, 7, {})),
              R"({"RewardType":"BlackPearl","Amount":7,"ExcludeEvents":{"ExcludeFeatherSwap":true,)"
              R"("ExcludeMutableAmount":true,"IgnoreRewardReplacementEvents":true}})");
    // HardCurrency takes no exclusions: they are dropped and the result equals a plain conversion.
    EXPECT_EQ(Json(converter.ConvertAndExcludeEvents(RewardType::HardCurrency, 7, {})),
              R"({"RewardType":"HardCurrency","Amount":7})");
}

class ServerRewardTest : public ::testing::Test {
protected:
    // These are the types the inner factory is set up for. A test that needs another type has to
    // add it here.
    std::shared_ptr<StubInnerFactory> inner = std::make_shared<StubInnerFactory>(
        std::vector<RewardType>{RewardType::HardCurrency, RewardType::Feathers, RewardType::Spell});
    std::shared_ptr<RecordingReplacementController> replacements = std::make_shared<RecordingReplacementController>();
    std::shared_ptr<Rewards::RewardFactory> factory = std::make_shared<Rewards::RewardFactory>(
        replacements, std::vector<std::shared_ptr<Rewards::UI::IInnerRewardFactory>>{inner});
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    // The bird and event collaborators are null, which suits the Spell records converted in these
    // tests. Converting Feathers records depends on those collaborators, so such a test would need
    // fakes like those of the fixture above.
    std::shared_ptr<Rewards::RewardConverter> converter = std::make_shared<Rewards::RewardConverter>(
        factory, std::make_shared<Rewards::RewardConfigurationConverter>(
                     std::make_shared<Rewards::RewardDataConverterFactory>(nullptr, nullptr, nullptr, logger), logger));

    static Rewards::ServerReward Record(RewardType type, int32_t quantity, std::vector<std::string> data) {
        Rewards::ServerReward reward;
        reward.Type = type;
        reward.Quantity = quantity;
        reward.RewardData = std::move(data);
        return reward;
    }
    // Bypasses the converter and hands the factory finished data, so the bird identifier is used
    // as given and no bird queries are needed.
    RewardPtr Feathers(const std::string& bird, int32_t amount) {
        RewardData data = Data("Feathers", amount);
        data.insert_or_assign("Identifier", Box(bird));
        return factory->CreateReward(data, RewardSource::Feats);
    }
};

TEST_F(ServerRewardTest, ConversionSkipsReplacementsAndRunsAgainPerEnumeration) {
    // The second record lacks its identifier, so it cannot be converted to data.
    const Rewards::RewardSequence rewards = converter->Convert(
        {Record(RewardType::Spell, 2, {"Chili"}), Record(RewardType::Spell, 1, {})}, RewardSource::MailBox);
    // Nothing is created until the sequence is enumerated.
    EXPECT_TRUE(inner->calls.empty());
    const auto first = Rewards::ToList(rewards);
    const auto second = Rewards::ToList(rewards);
    ASSERT_EQ(first.size(), 2u);
    // Each ToList creates the rewards afresh: two records enumerated twice give four factory calls
    // and different objects. Code that needs a stable identity has to keep the list, not the
    // sequence.
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(inner->calls.size(), 4u);
    EXPECT_EQ(replacements->calls, 0);
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(inner->calls[0].data),
              R"({"RewardType":"Spell","Amount":2,"Identifier":"Chili"})");
    // The rejected record is not skipped. It still reaches the inner factory, with empty data and
    // the original source, which is why the list has two elements.
    EXPECT_TRUE(inner->calls[1].data.empty());
    EXPECT_EQ(inner->calls[1].source, RewardSource::MailBox);
}

TEST_F(ServerRewardTest, MergeFoldsByTypeAndIdentifierInFirstSeenOrder) {
    // Kept in a variable so the test can check that a reward with nothing to merge comes back as
    // the same object.
    const RewardPtr lone = Feathers("B", 3);
    Rewards::RewardMerger merger(std::make_shared<Rewards::RewardFactoryProvider>());
    // The provider is built without a factory and gets it through this slot, so the slot must stay
    // in scope until ToList has run the merge.
    LocatorSlot<Rewards::IRewardFactory> slot(factory);
    // The currency rewards combine by type to 10 + 20 = 30, and the feathers for "A" to 5 + 1 = 6.
    // "B" has the same type but another identifier, so it stays apart. The groups come out in
    // order of first appearance: currency, A, B.
    const Rewards::RewardSequence merged = merger.Merge(Rewards::RewardList{
        factory->CreateReward(Data("HardCurrency", 10), RewardSource::Feats), Feathers("A", 5),
        factory->CreateReward(Data("HardCurrency", 20), RewardSource::Feats), lone, Feathers("A", 1)});
    const auto result = Rewards::ToList(merged);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(result[0]->Amount(), 30);
    EXPECT_EQ(std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(result[1])->Identifier(), "A");
    EXPECT_EQ(result[1]->Amount(), 6);
    EXPECT_EQ(result[2], lone);
    EXPECT_TRUE(Rewards::ToList(merger.Merge(Rewards::RewardList{})).empty());
}

TEST_F(ServerRewardTest, MergeRefusesAnEmptyElementWithAnError) {
    Rewards::RewardMerger merger(std::make_shared<Rewards::RewardFactoryProvider>());
    LocatorSlot<Rewards::IRewardFactory> slot(factory);
    // Merge must return normally here, since it stands outside the EXPECT_THROW; the null element
    // is reported when the sequence is enumerated.
    const Rewards::RewardSequence merged = merger.Merge(Rewards::RewardList{Feathers("A", 5), nullptr});
    EXPECT_THROW(Rewards::ToList(merged), Runtime::InvalidOperationException);
}

// Serves records from memory. The asynchronous methods wrap finished values, so reading Result()
// on their tasks has nothing to wait for.
class MemoryRewardRepository final : public Rewards::IRewardHttpRepository {
public:
    std::vector<Rewards::ServerReward> records;
    std::optional<Rewards::ServerReward> Get(RewardType, const std::vector<std::string>&) override {
        // Both arguments are ignored and the first record is returned; at() throws
        // std::out_of_range when there are no records.
        return records.at(0);
    }
    Runtime::Task<std::optional<Rewards::ServerReward>> GetAsync(RewardType, std::vector<std::string>) override {
        return Runtime::FromResult(std::optional<Rewards::ServerReward>(records.at(0)));
    }
    std::vector<Rewards::ServerReward> GetAll() override { return records; }
    Runtime::Task<std::vector<Rewards::ServerReward>> GetAllAsync() override { return Runtime::FromResult(records); }
    // Keeps the stored order and returns an empty list when nothing matches.
    std::vector<Rewards::ServerReward> GetAllOfRewardType(RewardType type) override {
        std::vector<Rewards::ServerReward> matching;
        for (const auto& record : records)
            if (record.Type == type) matching.push_back(record);
        return matching;
    }
    Runtime::Task<std::vector<Rewards::ServerReward>> GetAllOfRewardTypeAsync(RewardType type) override {
        return Runtime::FromResult(GetAllOfRewardType(type));
    }
};

TEST_F(ServerRewardTest, TheAdapterForwardsOnceInitialized) {
    Rewards::RewardHttpRepositoryAdapter adapter;
    try {
        adapter.GetAll();
        ADD_FAILURE();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "RewardHttpRepositoryAdapter has not been initialized.");
    }
    // The asynchronous call itself throws before Initialize; the error is not stored in a returned
    // task, as nothing here awaits one.
    EXPECT_THROW(adapter.GetAllOfRewardTypeAsync(RewardType::Spell), Runtime::InvalidOperationException);
    auto repository = std::make_shared<MemoryRewardRepository>();
    repository->records = {Record(RewardType::Spell, 2, {"Chili"}), Record(RewardType::HardCurrency, 5, {})};
    adapter.Initialize(repository);
    EXPECT_EQ(adapter.GetAll().size(), 2u);
    // One of the two stored records has this type, so a size of 1 shows that the adapter passes
    // the type on.
    EXPECT_EQ(adapter.GetAllOfRewardTypeAsync(RewardType::HardCurrency).Result().size(), 1u);

    Rewards::ReadOnlyRewardRepository held(repository, converter);
    const auto spells = Rewards::ToList(held.GetRewardsOfType(RewardType::Spell));
    ASSERT_EQ(spells.size(), 1u);
    // No source is passed in when reading from the repository, and the rewards are created with
    // RewardSource::Empty.
    EXPECT_EQ(inner->calls.back().source, RewardSource::Empty);
    // Asking for the wrong class does not fail yet, because the cast happens during enumeration.
    // There it throws instead of leaving the element out. The stub's Spell reward is a TestReward,
    // so the last request succeeds.
    const auto typed = held.GetRewardsOfType<IdentifiedReward>(RewardType::Spell);
    EXPECT_THROW(Rewards::ToList(typed), Runtime::InvalidCastException);
    EXPECT_EQ(Rewards::ToList(held.GetRewardsOfType<TestReward>(RewardType::Spell)).size(), 1u);
}

}  // namespace
}  // namespace RewardTesting
