/*
 * Checks the validator's messages, the reading of stored legacy rewards, the static reward helpers
 * and the scheduling of local events. Small in-memory doubles stand in for storage, game state and
 * scheduler, and the tests read back what those doubles recorded. Helpers that take no service
 * argument find their service through a LocatorSlot, so the slot has to be in scope while they are
 * called. RewardUtilityTest shares one real factory over a stub, which lets a test count how often
 * rewards are requested.
 */
#include <gtest/gtest.h>

#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/legacy/LegacyRewards.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/validation/BasicRewardValidator.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace RewardTesting {
namespace {

using Brask::Tezra::Rewards::RewardUtility;
using Brask::Tezra::Rewards::Screens::GachaType;
using Models::Rewards::RewardResolver;

// Besides returning the messages, this checks on every call that Success agrees with the list
// being empty, so each table row tests that too. The name passed to Validate reappears inside the
// expected texts.
std::vector<std::string> Errors(RewardResolver resolver, const Models::Rewards::Reward* reward) {
    Brask::Tezra::Rewards::BasicRewardValidator validator(resolver);
    const auto result = validator.Validate(reward, {}, "ReplacementReward");
    EXPECT_EQ(result.Success, result.ErrorMessages().empty());
    return result.ErrorMessages();
}

TEST(BasicRewardValidatorTest, MessagesByResolverAndType) {
    // Null yields this one message and nothing about type or resolver.
    EXPECT_EQ(Errors(RewardResolver::Client, nullptr),
              std::vector<std::string>{"reward : ReplacementReward.cannot be null."});
    // The texts are compared whole, punctuation included, so any rewording in the validator has to
    // be repeated here.
    const std::string obsolete = "Type : ReplacementReward.Unsupported/deprecated Type)";
    const std::string needsServer = "Type : ReplacementReward.Invalid Resolver, Required Server)";
    const std::string needsClient = "Type : ReplacementReward.Invalid Resolver, Required Client)";
    const struct {
        RewardResolver resolver;
        // Held as a plain number so that a row can use 999, a value the validator is expected to
        // report as unsupported even with both resolvers set.
        int32_t type;
        // Order counts, because vectors are compared element by element: InflateSpell without a
        // resolver gives the obsolete message first and the resolver message second.
        std::vector<std::string> errors;
    } cases[] = {
        {RewardResolver::Client, static_cast<int32_t>(RewardType::Spell), {}},
        {RewardResolver::Client, static_cast<int32_t>(RewardType::Avatar), {needsServer}},
        {RewardResolver::Client, static_cast<int32_t>(RewardType::Energy), {obsolete}},
        {RewardResolver::None, static_cast<int32_t>(RewardType::Spell), {needsClient}},
        {RewardResolver::None, static_cast<int32_t>(RewardType::Undefined), {}},
        {RewardResolver::None, static_cast<int32_t>(RewardType::Empty), {obsolete}},
        {RewardResolver::None, static_cast<int32_t>(RewardType::InflateSpell), {obsolete, needsClient}},
        {RewardResolver::Client | RewardResolver::Server, static_cast<int32_t>(RewardType::Avatar), {}},
        {RewardResolver::Client | RewardResolver::Server, static_cast<int32_t>(RewardType::HardCurrency), {}},
        {RewardResolver::Client | RewardResolver::Server, 999, {obsolete}},
    };
    for (const auto& c : cases) {
        Models::Rewards::Reward reward;
        reward.Type = static_cast<RewardType>(c.type);
        // Spell and Avatar each appear in two rows, so the number printed on failure identifies
        // the type but not the resolver.
        EXPECT_EQ(Errors(c.resolver, &reward), c.errors) << c.type;
    }
}

TEST(LegacyRewardTest, WellFormedElementsBecomeRewardData) {
    auto logger = std::make_shared<FakeDebugLogger>();
    Brask::Tezra::Rewards::LegacyRewardDeserializer deserializer(logger);
    // Twelve elements go in and three come out. An element is skipped, without stopping the rest,
    // when its Reward is missing or not an object, its Amount is not a 32-bit integer (1.5, null,
    // or 3000000000, which exceeds 2147483647), or its RewardType is not text. The type name
    // itself is not checked, so "Nope" with a negative amount is kept.
    const auto rewards = deserializer.Deserialize(R"([
        {"RewardSource":"GiftReward","Reward":{"Amount":5,"RewardType":"HardCurrency"}},
        {"Reward":{"Amount":2,"RewardType":"Spell","Extra":1}},
        {"Reward":{"Amount":null,"RewardType":"Spell"}},
        {"Reward":{"RewardType":"Spell"}},
        {"Reward":{"Amount":1}},
        {"Reward":{"Amount":1.5,"RewardType":"Spell"}},
        {"Reward":{"Amount":3000000000,"RewardType":"Spell"}},
        {"Reward":{"Amount":1,"RewardType":7}},
        {"Reward":"HardCurrency"},
        {"RewardSource":"Feats"},
        3,
        {"RewardSource":4,"Reward":{"Amount":-1,"RewardType":"Nope"}}
    ])");
    // Comparing serialized text covers key order as well as values, and shows that "Extra" is
    // dropped. A RewardSource that is absent or not text, such as 4, comes out as "Empty".
    std::vector<std::string> texts;
    for (const RewardData& data : rewards) texts.push_back(Brask::Tezra::Rewards::RewardDataJson::Serialize(data));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         R"({"RewardType":"HardCurrency","Amount":5,"RewardSource":"GiftReward"})",
                         R"({"RewardType":"Spell","Amount":2,"RewardSource":"Empty"})",
                         R"({"RewardType":"Nope","Amount":-1,"RewardSource":"Empty"})",
                     }));
    EXPECT_TRUE(deserializer.Deserialize("[]").empty());
    // Skipped elements are silent: none of the nine dropped above leaves a log entry.
    EXPECT_TRUE(logger->ErrorsAndExceptions().empty());
}

TEST(LegacyRewardTest, UnreadableTextIsLoggedShortened) {
    auto logger = std::make_shared<FakeDebugLogger>();
    Brask::Tezra::Rewards::LegacyRewardDeserializer deserializer(logger);
    // This text is valid JSON but not an array, while the next one does not parse at all; the two
    // cases end in different exception texts.
    EXPECT_TRUE(deserializer.Deserialize(R"({"Reward":1})").empty());
    EXPECT_TRUE(deserializer.Deserialize(std::string(3000, 'x')).empty());
    // An assertion that stops the test, since the next checks index entries 0 and 1.
    ASSERT_EQ(logger->ErrorsAndExceptions().size(), 2u);
    EXPECT_EQ(logger->ErrorsAndExceptions()[0],
              R"(Can't deserialize '{"Reward":1}' stored in memory. Exception: the stored value is not a JSON array)");
    // Of the 3000 characters only the first 1024 are quoted, which keeps a corrupt entry from
    // flooding the log.
    EXPECT_EQ(logger->ErrorsAndExceptions()[1], "Can't deserialize '" + std::string(1024, 'x') +
                                                    "' stored in memory. Exception: the text is not valid JSON");
}

// Keeps entries in a plain map that tests fill and inspect directly. Nothing is encrypted here.
class MemoryStorage final : public Brask::Tezra::Commons::Persistence::IStorageProvider {
public:
    bool LoadSync(const std::string& key, std::string& value, bool encrypted) override {
        // The map ignores encryption, so this check is what catches a reader that stops asking for
        // it.
        EXPECT_TRUE(encrypted);
        const auto found = entries.find(key);
        // On a missing key the caller's value is left as it was, and only the return value tells.
        if (found == entries.end()) return false;
        value = found->second;
        return true;
    }
    void DeleteSync(const std::string& key) override { entries.erase(key); }
    std::map<std::string, std::string> entries;
};

TEST(LegacyRewardTest, TheStorageEntryIsReadAndDeleted) {
    auto logger = std::make_shared<FakeDebugLogger>();
    auto storage = std::make_shared<MemoryStorage>();
    Brask::Tezra::Rewards::LegacyRewardStorage legacy(
        storage, std::make_shared<Brask::Tezra::Rewards::LegacyRewardDeserializer>(logger));
    // No entry at all counts as no rewards; the logger check at the end shows that this is not
    // reported as an error.
    EXPECT_TRUE(legacy.LoadUnclaimedRewards().empty());
    // The key is a fixed agreement with data already stored: loading must find the entry under
    // this name and deleting must erase the same one.
    storage->entries["UnclaimedRewards"] = R"([{"Reward":{"Amount":5,"RewardType":"HardCurrency"}}])";
    EXPECT_EQ(legacy.LoadUnclaimedRewards().size(), 1u);
    legacy.DeleteUnclaimedRewards();
    EXPECT_TRUE(storage->entries.empty());
    EXPECT_TRUE(logger->ErrorsAndExceptions().empty());
}

// Puts a real RewardFactory over one stub inner factory that is set up with three reward types.
class RewardUtilityTest : public ::testing::Test {
protected:
    // Must stay declared before factory, whose initializer copies this pointer; members are
    // initialized in declaration order. Tests also keep it to read the recorded calls.
    std::shared_ptr<StubInnerFactory> inner = std::make_shared<StubInnerFactory>(
        std::vector<RewardType>{RewardType::HardCurrency, RewardType::Spell, RewardType::BlackPearl});
    std::shared_ptr<Brask::Tezra::Rewards::RewardFactory> factory =
        std::make_shared<Brask::Tezra::Rewards::RewardFactory>(
            std::make_shared<RecordingReplacementController>(),
            std::vector<std::shared_ptr<Brask::Tezra::Rewards::UI::IInnerRewardFactory>>{inner});
};

TEST_F(RewardUtilityTest, GemsGoFirstWhenThereAreAny) {
    // AddHardCurrencyToRewardList has no factory parameter, so the factory is supplied through
    // this slot for the length of the test.
    LocatorSlot<Brask::Tezra::Rewards::IRewardFactory> slot(factory);
    const RewardPtr spell = std::make_shared<TestReward>(RewardType::Spell, 1, RewardData());
    Brask::Tezra::Rewards::RewardList rewards{spell};
    // Zero and negative amounts add nothing, so the list still holds just the spell after both
    // calls.
    RewardUtility::AddHardCurrencyToRewardList(0, rewards, RewardSource::Feats);
    RewardUtility::AddHardCurrencyToRewardList(-3, rewards, RewardSource::Feats);
    EXPECT_EQ(rewards.size(), 1u);
    RewardUtility::AddHardCurrencyToRewardList(5, rewards, RewardSource::Feats);
    ASSERT_EQ(rewards.size(), 2u);
    // The new reward is inserted at the front, which moves the spell from index 0 to index 1.
    EXPECT_EQ(rewards[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(rewards[0]->Amount(), 5);
    EXPECT_EQ(rewards[1], spell);
}

TEST_F(RewardUtilityTest, GachaTypesMapToRewardTypesAndSources) {
    const struct {
        GachaType gacha;
        // nullopt marks a gacha type for which the conversion to a reward type must throw.
        std::optional<RewardType> type;
        RewardSource source;
    } cases[] = {{GachaType::Free, RewardType::FreeGacha, RewardSource::FreeGacha},
                 {GachaType::Premium, RewardType::PremiumGacha, RewardSource::PremiumGacha},
                 {GachaType::Epic, RewardType::LegendaryGacha, RewardSource::EpicGacha},
                 {GachaType::Custom, std::nullopt, RewardSource::EpicGacha},
                 {GachaType::CostumeChest, std::nullopt, RewardSource::EpicGacha},
                 {GachaType::BlackBox, RewardType::BlackBox, RewardSource::BlackBox},
                 {GachaType::Empty, std::nullopt, RewardSource::EpicGacha}};
    for (const auto& c : cases) {
        // The source lookup has an answer for every row: types without a source of their own fall
        // back to EpicGacha, whereas the type lookup below throws for them.
        EXPECT_EQ(RewardUtility::RewardSourceByGachaType(c.gacha), c.source);
        if (c.type) {
            EXPECT_EQ(RewardUtility::GetRewardTypeFormGachaType(c.gacha), *c.type);
        } else {
            // Written out instead of using EXPECT_THROW because the message is compared as well.
            try {
                RewardUtility::GetRewardTypeFormGachaType(c.gacha);
                // Reached only if the call returned. It records a failure without leaving the
                // loop, so later rows still run.
                ADD_FAILURE();
            } catch (const Runtime::ArgumentException& error) {
                EXPECT_EQ(error.Message(), "Unknown gacha type!");
            }
        }
    }
}

// Holds one state that changes only through MoveTo; the event arguments are ignored.
class FixedStateMachine final : public Brask::Tezra::GameStates::IGameStateMachine {
public:
    explicit FixedStateMachine(Code::System::GameState state) : m_state(state) {}
    Code::System::GameState MoveTo(Code::System::GameState state, const ::GameStateChangeEventArgs*) override {
        return m_state = state;
    }
    bool HasCurrentState() const noexcept override { return true; }
    Code::System::GameState CurrentState() const override { return m_state; }

private:
    Code::System::GameState m_state;
};

TEST_F(RewardUtilityTest, ADailyRunLosesNothing) {
    // With no state machine in the slot yet, the answer is an empty list. That is a different
    // result from nullopt, which the daily run gives below.
    EXPECT_EQ(RewardUtility::GetRewardsToLose(nullptr), Brask::Tezra::Rewards::RewardList());
    auto machine = std::make_shared<FixedStateMachine>(Code::System::GameState::DailyRun);
    LocatorSlot<Brask::Tezra::GameStates::IGameStateMachine> slot(machine);
    EXPECT_EQ(RewardUtility::GetRewardsToLose(nullptr), std::nullopt);
    // The slot holds this same machine, so moving it changes the next answer without setting the
    // slot again.
    machine->MoveTo(Code::System::GameState::Run, nullptr);
    EXPECT_EQ(RewardUtility::GetRewardsToLose(nullptr), Brask::Tezra::Rewards::RewardList());
    // The daily challenge form gives nullopt even though the machine is now in Run.
    EXPECT_EQ(RewardUtility::GetRewardsToLoseDailyChallenge(nullptr), std::nullopt);
}

TEST_F(RewardUtilityTest, RejectedRewardsAreReplacedWithinTheChainBound) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Brask::Tezra::Rewards::RewardValidationService service(factory);
    Brask::Tezra::Rewards::RewardDataConfiguration configuration;
    // Spell 1 is refused and replaced by HardCurrency 50, BlackPearl 2 is refused with no
    // replacement and dropped with an error, and HardCurrency 3 passes. The result is 50 then 3,
    // in the order of the configuration.
    configuration.RewardData = {Data("Spell", 1), Data("BlackPearl", 2), Data("HardCurrency", 3)};
    configuration.RewardReplacementData["Spell"] = Data("HardCurrency", 50);
    const auto noSpells = [](RewardType type) { return type != RewardType::Spell && type != RewardType::BlackPearl; };
    LogCapture log;
    const auto rewards =
        Brask::Tezra::Rewards::ToList(service.CreateValidRewards(configuration, noSpells, RewardSource::Feats));
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->Amount(), 50);
    EXPECT_EQ(rewards[1]->Amount(), 3);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Can't find replacement reward data for the invalid reward BlackPearl. Please check the "
                             "configuration file."));

    configuration.RewardData = {Data("Spell", 1)};
    // The replacement is again a Spell, which the filter also refuses, so following replacements
    // would go on forever without a bound. The service stops after three factory calls, logs an
    // error and yields nothing.
    configuration.RewardReplacementData["Spell"] = Data("Spell", 2);
    // The stub already holds calls from the first half, so only the difference is checked.
    const size_t before = inner->calls.size();
    const auto sequence = service.CreateValidRewards(configuration, noSpells, RewardSource::Feats);
    EXPECT_TRUE(Brask::Tezra::Rewards::ToList(sequence).empty());
    // Counted after ToList has read the sequence to its end, so it holds whether rewards are
    // created up front or while reading.
    EXPECT_EQ(inner->calls.size() - before, 3u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "The RewardValidationService has been interrupted by the safe loop check. Please fix the "
                             "reward configuration including Spell."));
}

// Stores every scheduling request in order and returns a finished task, so nothing has to be
// awaited.
class RecordingScheduler final : public Brask::Tezra::Events::ILocalEventScheduler {
public:
    void Dispose() override {}
    Runtime::Task<void> ScheduleEventNow(Models::Events::EventType type,
                                         std::shared_ptr<Models::Events::IEventConfiguration> configuration,
                                         Runtime::TimeSpan duration, Runtime::TimeSpan grace,
                                         std::string source) override {
        calls.push_back({type, std::move(configuration), duration, grace, std::move(source)});
        return Runtime::CompletedTask();
    }
    bool IsLocalScheduledEvent(const Runtime::Guid&) const override { return false; }
    bool DeleteScheduledEvent(const Runtime::Guid&) override { return false; }
    struct Call {
        Models::Events::EventType type;
        std::shared_ptr<Models::Events::IEventConfiguration> configuration;
        Runtime::TimeSpan duration;
        Runtime::TimeSpan grace;
        std::string source;
    };
    std::vector<Call> calls;
};

TEST(LocalEventConsumeTest, TheRewardsAmountIsTheEventsMinutes) {
    auto scheduler = std::make_shared<RecordingScheduler>();
    LocatorSlot<Brask::Tezra::Events::ILocalEventScheduler> slot(scheduler);
    auto frenzy = std::make_shared<Models::Events::FeatherFrenzyEventConfiguration>();
    Brask::Tezra::Rewards::LocalEventConsumeBehaviour behaviour;
    behaviour.Consume(Models::Events::EventType::FeatherFrenzyEvent, frenzy, 30, RewardSource::GiftReward);
    // An amount of zero is still passed to the scheduler, with a zero duration, rather than being
    // skipped.
    behaviour.Consume(Models::Events::EventType::FeatherFrenzyEvent, frenzy, 0, RewardSource::GiftReward);
    ASSERT_EQ(scheduler->calls.size(), 2u);
    EXPECT_EQ(scheduler->calls[0].duration, Runtime::TimeSpan::FromMinutes(30));
    // The grace time is not derived from the amount; it stays zero for a 30 minute event.
    EXPECT_EQ(scheduler->calls[0].grace, Runtime::TimeSpan());
    EXPECT_EQ(scheduler->calls[0].source, "GiftReward");
    // Pointer comparison: the configuration handed to Consume is the very object that gets
    // scheduled.
    EXPECT_EQ(scheduler->calls[0].configuration, frenzy);
    EXPECT_EQ(scheduler->calls[1].duration, Runtime::TimeSpan());
}

}  // namespace
}  // namespace RewardTesting
