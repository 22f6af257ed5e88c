/*
 * Checks how running live events turn one reward description into another, and how a duplicate
 * costume's pearls are worked out. For the first part a test fills the fake event list, builds a
 * controller and calls Refresh; the provider picks the group of events that counts, the controller
 * keeps one as active, and the replacer applies its rules to the description. Descriptions are
 * compared as JSON, so an unwanted extra field fails a test as surely as a wrong amount. The pearl
 * test stands apart and uses a stub for the costume's score multiplier.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/helpers/BlackPearlReplacementHelper.h"
#include "rewards/replacement/RewardReplacement.h"
#include "rewards/tests/RewardTestSupport.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace RewardTesting {
namespace {

namespace RewardReplacementTestsEvents = Models::Events;
using Core::Rewards::RewardReplacementController;
using Core::Rewards::RewardReplacer;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Replaces every HardCurrency of `source` by `quantity` event currency, times `multiplier`.
template <class C>
std::shared_ptr<C> Rules(RewardSource source, float multiplier, int32_t quantity, std::string identifier = "") {
    // Serves several event configuration types, as long as they have both setters used here. The
    // replacement reward carries the new type and quantity, while the rule carries the source, the
    // type to look for and the multiplier. A caller that leaves out the identifier gets a rule
    // that also fits descriptions without an "Identifier" field; with one, such a description
    // cannot be matched.
    auto configuration = std::make_shared<C>();
    Models::Rewards::Reward replacement;
    replacement.Type = RewardType::EventCurrency;
    replacement.Quantity = quantity;
    configuration->SetReplacementReward(replacement);
    RewardReplacementTestsEvents::RewardReplacementInfo info;
    info.RewardType = RewardType::HardCurrency;
    info.Identifier = std::move(identifier);
    info.Multiplier = multiplier;
    RewardReplacementTestsEvents::RewardReplacementConfiguration rule;
    rule.RewardSource = source;
    rule.RewardsToReplace = std::vector<RewardReplacementTestsEvents::RewardReplacementInfo>{info};
    configuration->SetReplacementConfigurations(
        std::vector<RewardReplacementTestsEvents::RewardReplacementConfiguration>{rule});
    return configuration;
}

// Wires a real provider, replacer and controller to fake events, configuration and clock. The
// clock is fixed, so whether an event is still running depends on the test alone. Members build on
// those above them: the replacer needs the logger, the provider needs the events and the currency
// configuration, so the order of declaration matters.
class ReplacementTest : public ::testing::Test {
protected:
    ReplacementTest() { time->SetNow(Runtime::DateTime(2026, 6, 1, 12, 0, 0, Runtime::DateTimeKind::Utc)); }

    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    std::shared_ptr<FakeConfigurationDataProvider<Brask::Tezra::Events::EventCurrencyConfiguration>> currency =
        std::make_shared<FakeConfigurationDataProvider<Brask::Tezra::Events::EventCurrencyConfiguration>>();
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::MockServerTime> time =
        std::make_shared<Brask::Tezra::Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<TestEventManager> bus = std::make_shared<TestEventManager>();
    std::shared_ptr<RewardReplacer> replacer =
        std::make_shared<RewardReplacer>(std::make_shared<Brask::Tezra::Rewards::RewardConfigurationConverter>(
            std::make_shared<Brask::Tezra::Rewards::RewardDataConverterFactory>(nullptr, nullptr, nullptr, logger),
            logger));
    std::shared_ptr<Core::Rewards::ReplacementEventProvider> provider =
        std::make_shared<Core::Rewards::ReplacementEventProvider>(events, currency);

    // Counted from the mock clock at the time of the call, so it moves along once a test sets a
    // new time.
    Runtime::DateTime Later() const { return time->Now().AddHours(24); }
    // The controller picks its active event when the events refresh, so tests call Refresh after
    // making it. It is returned as a unique_ptr so that a test can end its life early and look at
    // the subscription.
    std::unique_ptr<RewardReplacementController> Controller() {
        return std::make_unique<RewardReplacementController>(events, bus, time, replacer, provider);
    }
    // Gives back the description unchanged when no rule applies, so one helper serves both
    // outcomes. The data is taken by value, which lets a test reuse its own copy.
    static std::string Replaced(RewardReplacementController& controller, RewardData data, RewardSource source) {
        return Brask::Tezra::Rewards::RewardDataJson::Serialize(
            controller.TryGetReplacementConfiguration(data, source));
    }
};

TEST_F(ReplacementTest, TheFirstNonEmptyGroupOfEventsIsUsed) {
    const auto currencyEvent = MakeEvent(
        RewardReplacementTestsEvents::EventType::CurrencyEvent,
        Rules<RewardReplacementTestsEvents::CurrencyEventConfiguration>(RewardSource::GiftReward, 2, 1), Later());
    const auto towerMania = MakeEvent(
        RewardReplacementTestsEvents::EventType::TowerMania,
        Rules<RewardReplacementTestsEvents::TowerManiaEventConfiguration>(RewardSource::LevelPickup, 2, 1), Later());
    const auto replacementEvent = MakeEvent(
        RewardReplacementTestsEvents::EventType::RewardReplacement,
        Rules<RewardReplacementTestsEvents::RewardReplacementEventConfiguration>(RewardSource::LevelPickup, 3, 1),
        Later());
    // Listed in the reverse of their precedence, so the position in the list cannot explain the
    // result.
    events->events = {replacementEvent, towerMania, currencyEvent};
    EXPECT_EQ(provider->Get(), (std::vector<Brask::Tezra::Events::LiveEventPtr>{currencyEvent}));
    // The same provider now skips the currency group, which shows that it reads the configuration
    // at each Get and not once when built.
    currency->value.AllowCurrencyEvent = false;
    EXPECT_EQ(provider->Get(), (std::vector<Brask::Tezra::Events::LiveEventPtr>{towerMania}));
    events->events = {replacementEvent};
    EXPECT_EQ(provider->Get(), (std::vector<Brask::Tezra::Events::LiveEventPtr>{replacementEvent}));
    events->events.clear();
    EXPECT_TRUE(provider->Get().empty());

    // A running currency event blocks the others even where its rules do not reach.
    currency->value.AllowCurrencyEvent = true;
    events->events = {towerMania, currencyEvent};
    const auto controller = Controller();
    events->Refresh();
    EXPECT_EQ(controller->ActiveEvent(), currencyEvent);
    // The currency event's rule covers GiftReward and the tower event's covers LevelPickup. The
    // pickup still stays as it was, because the tower event was not in the chosen group.
    EXPECT_EQ(Replaced(*controller, Data("HardCurrency", 3), RewardSource::LevelPickup),
              R"({"RewardType":"HardCurrency","Amount":3})");
}

TEST_F(ReplacementTest, AmountsComeFromTheRuleAndTheReplacementQuantity) {
    // With quantity 0 the reward's own amount is multiplied: 3 × 2.5 = 7.5, which is cut to 7.
    // With quantity 10 the reward's 3 plays no part: 10 × 2.5 = 25.
    const struct {
        int32_t quantity;
        std::string json;
    } cases[] = {{0, R"({"RewardType":"EventCurrency","Amount":7})"},
                 {10, R"({"RewardType":"EventCurrency","Amount":25})"}};
    for (const auto& c : cases) {
        events->events = {MakeEvent(RewardReplacementTestsEvents::EventType::CurrencyEvent,
                                    Rules<RewardReplacementTestsEvents::CurrencyEventConfiguration>(
                                        RewardSource::LevelPickup, 2.5f, c.quantity),
                                    Later())};
        const auto controller = Controller();
        events->Refresh();
        RewardData pickup = Data("HardCurrency", 3);
        // A replaced description is built anew, so this extra field must not turn up in the
        // expected JSON.
        pickup.insert_or_assign("ClaimIds", Box("kept out"));
        EXPECT_EQ(Replaced(*controller, pickup, RewardSource::LevelPickup), c.json);
        // The rule names LevelPickup, so the same reward from another source passes through
        // untouched.
        EXPECT_EQ(Replaced(*controller, Data("HardCurrency", 3), RewardSource::Feats),
                  R"({"RewardType":"HardCurrency","Amount":3})");
    }
}

TEST_F(ReplacementTest, IdentifiersMustMatchAndErrorsLeaveTheDescription) {
    events->events = {MakeEvent(
        RewardReplacementTestsEvents::EventType::CurrencyEvent,
        Rules<RewardReplacementTestsEvents::CurrencyEventConfiguration>(RewardSource::LevelPickup, 2, 1, "Bird"),
        Later())};
    const auto controller = Controller();
    events->Refresh();
    RewardData other = Data("HardCurrency", 3);
    other.insert_or_assign("Identifier", Box("Other"));
    // A different identifier is a plain mismatch, and the description keeps all its fields.
    EXPECT_EQ(Replaced(*controller, other, RewardSource::LevelPickup),
              R"({"RewardType":"HardCurrency","Amount":3,"Identifier":"Other"})");
    // Without an "Identifier" the rule cannot be read: the error is swallowed.
    EXPECT_EQ(Replaced(*controller, Data("HardCurrency", 3), RewardSource::LevelPickup),
              R"({"RewardType":"HardCurrency","Amount":3})");
    RewardData same = Data("HardCurrency", 3);
    same.insert_or_assign("Identifier", Box("Bird"));
    // Quantity 1 times multiplier 2 gives 2; the original 3 and the identifier are both dropped.
    EXPECT_EQ(Replaced(*controller, same, RewardSource::LevelPickup), R"({"RewardType":"EventCurrency","Amount":2})");
    // Called directly, a replacer built without a converter or any rules lets its error out, even
    // for the description replaced just above. Keeping errors from the caller is the controller's
    // part.
    EXPECT_THROW(RewardReplacer().GetReplacementRewardConfiguration(same, RewardSource::LevelPickup),
                 Runtime::InvalidOperationException);
}

TEST_F(ReplacementTest, TheLastUsableEventWinsUntilItsPlayEnds) {
    const auto first = MakeEvent(
        RewardReplacementTestsEvents::EventType::CurrencyEvent,
        Rules<RewardReplacementTestsEvents::CurrencyEventConfiguration>(RewardSource::LevelPickup, 2, 1), Later());
    const auto second = MakeEvent(
        RewardReplacementTestsEvents::EventType::CurrencyEvent,
        Rules<RewardReplacementTestsEvents::CurrencyEventConfiguration>(RewardSource::LevelPickup, 3, 1), Later());
    // Ended an hour ago and placed last in the list, so taking simply the last event would choose
    // it.
    const auto ended =
        MakeEvent(RewardReplacementTestsEvents::EventType::CurrencyEvent,
                  Rules<RewardReplacementTestsEvents::CurrencyEventConfiguration>(RewardSource::LevelPickup, 9, 1),
                  time->Now().AddHours(-1));
    events->events = {first, second, ended};
    auto controller = Controller();
    events->Refresh();
    EXPECT_EQ(controller->ActiveEvent(), second);
    // The multipliers 2, 3 and 9 over quantity 1 make the amount tell which event was used: 3
    // means the second.
    EXPECT_EQ(Replaced(*controller, Data("HardCurrency", 3), RewardSource::LevelPickup),
              R"({"RewardType":"EventCurrency","Amount":3})");
    // Moves to 25 hours after the start, one hour past the end of both running events. No Refresh
    // follows, so the controller has to check the end time when it is asked.
    time->SetNow(Later().AddHours(1));
    EXPECT_EQ(Replaced(*controller, Data("HardCurrency", 3), RewardSource::LevelPickup),
              R"({"RewardType":"HardCurrency","Amount":3})");

    // The refresh subscription ends with the controller.
    controller.reset();
    EXPECT_FALSE(events->refreshed.HasSubscribers());
    // With a handler left behind, this call would reach the destroyed controller.
    events->Refresh();
}

// Stands in for the costume controller with one adjustable value; the other answers are fixed and
// play no part in the payout.
class ScoreMultiplier final : public Brask::Tezra::Costumes::ICostumeController {
public:
    std::vector<Brask::Tezra::Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>&, Brask::Tezra::Player::IPlayerController&, float, float,
        bool) override {
        return {};
    }
    std::string GetLocalizedSetName(const std::string& setId, bool) override { return "SetName-" + setId; }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return false; }
    bool AreAllCostumesTiersOwned() override { return false; }
    // Also checks its caller: the payout has to ask for the multiplier without event bonuses, or
    // the test fails here.
    float GetScoreMultiplierForSet(const std::string&, bool includeEvents) override {
        EXPECT_FALSE(includeEvents);
        return multiplier;
    }
    float multiplier = 1.0f;
};

TEST(BlackPearlReplacementTest, ThePayoutFollowsTheScoreMultiplierStep) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto inner = std::make_shared<StubInnerFactory>(std::vector<RewardType>{RewardType::BlackPearl});
    Brask::Tezra::Rewards::RewardFactory factory(std::make_shared<RecordingReplacementController>(), {inner});
    Brask::Tezra::Flock::CostumeConfiguration configuration;
    Code::Helpers::BlackPearlReplacementHelper helper;
    ScoreMultiplier costumes;
    const Brask::Tezra::Costumes::CostumePartId part("Pirate", "Bird");
    // The multiplier picks a step of the table: 2.0 takes the second entry, 10. Below the first
    // step, 0.5 falls back to 5, and 9.0 runs past the end and takes the last, 20. A payout of 0
    // and an empty table both still give one pearl.
    const struct {
        float multiplier;
        std::vector<int32_t> payouts;
        int32_t pearls;
    } cases[] = {
        {2.0f, {5, 10, 20}, 10}, {0.5f, {5, 10, 20}, 5}, {9.0f, {5, 10, 20}, 20}, {1.0f, {0, 10}, 1}, {2.0f, {}, 1}};
    for (const auto& c : cases) {
        costumes.multiplier = c.multiplier;
        configuration.BlackPearlsDuplicateCostumePayoutPerTier = c.payouts;
        const RewardPtr pearls =
            helper.GetBlackPearlRewardFor(part, costumes, factory, configuration, RewardSource::HatShop);
        EXPECT_EQ(pearls->RewardType(), RewardType::BlackPearl);
        EXPECT_EQ(pearls->Amount(), c.pearls) << c.multiplier;
    }
    // Created after the loop, so that errors logged by the cases above do not count towards the
    // one expected here.
    LogCapture log;
    configuration.BlackPearlsDuplicateCostumePayoutPerTier.clear();
    // The default needs neither costume nor multiplier: it gives one pearl and logs one error.
    EXPECT_EQ(helper.GetBlackPearlRewardDefault(factory, configuration, RewardSource::HatShop)->Amount(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace RewardTesting
