/*
 * Exercises the frame around the per-kind validators: the checks on the event record, the
 * configuration stage, the minimum grace period, and the lookup of a validator by event type. Bad
 * event data ends up as messages in a ValidationResult, whereas a missing result, an unknown type
 * or a service that cannot be resolved throws. The last tests cover the validator set built for a
 * device, which is given only birds and released costumes, and the check of cloud asset files
 * against a fake gateway.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "events/core/validation/tests/ValidationTestSupport.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra::Events::Validation;
using namespace Brask::Tezra::Events::Validation::Testing;
using Brask::Tezra::GameServer::Events::Commons::ValidationHelpers::EventCloudAssetValidator;
using Brask::Tezra::GameServer::Events::Commons::ValidationHelpers::IEventCloudAssetGateway;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The text begins with a dot because the name passed for the event is empty; the property name
// follows it.
const std::string kEventValidationFrameworkTestsGraceTooLong =
    ".GracePeriod : GracePeriod can not be longer than the event duration.";

TEST(EventValidatorTest, RecordChecksNameTheTaggedPropertyAndReportEveryFinding) {
    Harness harness;
    Ev::Event event = MakeEvent(Ev::EventType::BigDayEvent, Ev::BigDayEventConfiguration{});
    // Changes only the kind of the date, not its clock time, so the date order still holds and the
    // kind is the one thing wrong.
    event.StartDate = DateTime::SpecifyKind(event.StartDate, Runtime::DateTimeKind::Utc);
    EXPECT_THAT(harness.Validate(event),
                ElementsAre(".StartDate : StartDate must be in Unspecified DateTime format (not Local or UTC)."));

    event = MakeEvent(Ev::EventType::BigDayEvent, Ev::BigDayEventConfiguration{});
    // Equal dates make the duration zero, and a grace period of zero is not shorter than that. One
    // change therefore leads to both findings.
    event.EndDate = event.StartDate;
    event.GracePeriod = TimeSpan();
    EXPECT_THAT(harness.Validate(event), ElementsAre(".EndDate : EndDate must be later than StartDate",
                                                     kEventValidationFrameworkTestsGraceTooLong));

    ValidationResult result;
    // The third argument is put in front of the property name: \"ev\" turns \".EndDate\" into
    // \"ev.EndDate\".
    harness.Validator().Validate(&event, &result, "ev");
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(Messages(result).front(), "ev.EndDate : EndDate must be later than StartDate");
}

TEST(EventValidatorTest, GracePeriodAsLongAsTheEventFailsAndOneTickShorterPasses) {
    Harness harness;
    Ev::Event event = MakeEvent(Ev::EventType::BigDayEvent, Ev::BigDayEventConfiguration{});
    // A grace period equal to the duration already counts as too long; taking one tick off is
    // enough to pass.
    event.GracePeriod = event.EndDate - event.StartDate;
    EXPECT_THAT(harness.Validate(event), ElementsAre(kEventValidationFrameworkTestsGraceTooLong));
    event.GracePeriod = TimeSpan::FromTicks(event.GracePeriod.Ticks() - 1);
    EXPECT_THAT(harness.Validate(event), IsEmpty());
    // Grace periods beyond the calendar in either direction are compared, not overflowed.
    event.GracePeriod = TimeSpan::FromTicks(std::numeric_limits<int64_t>::min());
    // A negative grace period is shorter than the event, and this kind has no minimum that would
    // refuse it.
    EXPECT_THAT(harness.Validate(event), IsEmpty());
    event.GracePeriod = TimeSpan::FromTicks(std::numeric_limits<int64_t>::max());
    EXPECT_THAT(harness.Validate(event), ElementsAre(kEventValidationFrameworkTestsGraceTooLong));
}

TEST(EventValidatorTest, KindsWithADayOfMinimumGraceFailOneSecondShort) {
    Ev::BracketTournamentEventConfiguration bracket;
    Ev::CurrencyEventConfiguration currency;
    // One day, written as days, hours, minutes and seconds. No property is named, so with an empty
    // event name the text starts at the separator.
    const std::string minimum = " : GracePeriod is shorter than minimum: 1.00:00:00.";
    const std::vector<Ev::Event> events = {MakeEvent(Ev::EventType::BracketTournament, bracket),
                                           MakeEvent(Ev::EventType::CurrencyEvent, currency),
                                           MakeEvent(Ev::EventType::MiniMetaEvent, Ev::MiniMetaEventConfiguration{})};
    // The event is copied because the loop changes its grace period, while the list itself is
    // const.
    for (Ev::Event event : events) {
        SCOPED_TRACE(ToString(event.Type));
        Harness harness;
        event.GracePeriod = TimeSpan::FromDays(1);
        // Looks only for this one message, since default configurations such as the currency one
        // have findings of their own. Exactly one day passes, and 86399 seconds, one less than a
        // day, does not.
        EXPECT_THAT(harness.Validate(event), Not(Contains(minimum)));
        event.GracePeriod = TimeSpan::FromSeconds(86399);
        EXPECT_THAT(harness.Validate(event), Contains(minimum));
    }
}

TEST(EventValidatorTest, AFailureInTheConfigurationStageIsOneErrorAndTheGraceStageStillRuns) {
    Harness harness;
    Ev::Event event = MakeEvent(Ev::EventType::MiniMetaEvent, Ev::MiniMetaEventConfiguration{});
    // The data is replaced after the event is built, so the type still leads to its validator,
    // which then fails on text it cannot parse.
    event.Data = "{not json";
    event.GracePeriod = TimeSpan::FromHours(1);
    const auto messages = harness.Validate(event);
    ASSERT_EQ(messages.size(), 2u);
    // The failure is reported under the full name of the validator class. The text after the
    // separator is not compared.
    EXPECT_THAT(messages[0],
                HasSubstr(".Brask.Tezra.GameServer.Events.Commons.ConfigValidators.MiniMetaEventConfigValidator : "));
    EXPECT_EQ(messages[1], " : GracePeriod is shorter than minimum: 1.00:00:00.");
}

TEST(EventValidatorTest, MissingArgumentsAndKindsWithoutAValidator) {
    Harness harness;
    ValidationResult result;
    // A null event is reported as a finding, but a null result throws, because there is nowhere to
    // put a finding.
    harness.Validator().Validate(nullptr, &result, "");
    EXPECT_THAT(Messages(result), ElementsAre("Event can not be null."));
    Ev::Event event = MakeEvent(Ev::EventType::BigDayEvent, Ev::BigDayEventConfiguration{});
    EXPECT_THROW(harness.Validator().Validate(&event, nullptr, ""), Runtime::ArgumentException);

    // A number for which no validator is registered. This is thrown and not added to the result,
    // and the message shows the type as its number.
    event.Type = static_cast<Ev::EventType>(12);
    try {
        harness.Validate(event);
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "type 12 has a validator";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Validator for event type 12 not found!");
    }
}

// Has no released costumes and knows no tier for any id. It only fills the constructor argument
// for the device's context.
class EventValidationFrameworkTestsReleasedNone final
    : public Brask::Tezra::Costumes::IReadOnlyReleasedCostumeController {
public:
    std::vector<std::shared_ptr<Costumes::Costume>> GetAllReleasedCostumes() override { return {}; }
    std::vector<std::string> GetCostumeIds() override { return {}; }
    std::optional<Costumes::CostumeTierId> GetReleasedTier(const std::string&) override { return std::nullopt; }
};

TEST(LocalEventValidationTest, TheDevicesContextCannotBuildTheValidatorsOfServerOnlyServices) {
    LocalEventValidation local(std::make_shared<FakeBirds>(std::vector<std::string>{"DarEzid"}),
                               std::make_shared<EventValidationFrameworkTestsReleasedNone>());
    // The validators of these kinds need services that the two constructor arguments do not
    // supply.
    for (Ev::EventType type :
         {Ev::EventType::HatchlingFever, Ev::EventType::JetpackRun, Ev::EventType::AQBCoinRushEvent,
          Ev::EventType::ArenaCoinRush, Ev::EventType::JackpotEggShards, Ev::EventType::ClanClimbEvent}) {
        SCOPED_TRACE(ToString(type));
        // The same payload can serve each type, because the exception comes while the validator is
        // being built.
        Ev::Event event = MakeEvent(type, Ev::BigDayEventConfiguration{});
        ValidationResult result;
        try {
            local.Validator()->Validate(&event, &result, "");
            ADD_FAILURE() << "built";
        } catch (const Runtime::InvalidOperationException& error) {
            // The name of the unresolved type stands between the two parts and differs by kind, so
            // only the fixed parts are compared.
            EXPECT_THAT(error.Message(), HasSubstr("Could not resolve type "));
            EXPECT_THAT(error.Message(), HasSubstr(". Pass it to LocalValidationContext constructor."));
        }
    }
    // A kind the device can check runs through.
    Ev::FeatherFrenzyEventConfiguration frenzy;
    frenzy.TemporaryMultiplier = 2.0f;
    Ev::Event event = MakeEvent(Ev::EventType::FeatherFrenzyEvent, frenzy);
    ValidationResult result;
    local.Validator()->Validate(&event, &result, "");
    EXPECT_TRUE(result.Success) << ::testing::PrintToString(Messages(result));
}

// Answers each request with Details, whatever urls are asked for, and records the urls so a test
// can see the calls. The returned task is already complete, so nothing has to wait.
class EventValidationFrameworkTestsGateway final : public IEventCloudAssetGateway {
public:
    Runtime::Task<Runtime::OrderedDictionary<std::string, int32_t>> GetAssetDetailsAsync(
        std::vector<std::string> assetUrls) override {
        AskedWith.push_back(assetUrls);
        return Runtime::FromResult(Details);
    }
    // Maps a file name to a number, where 0 marks an empty file. A file not in the map is absent.
    Runtime::OrderedDictionary<std::string, int32_t> Details;
    std::vector<std::vector<std::string>> AskedWith;
};

TEST(EventCloudAssetValidatorTest, ReportsMissingKeysAndEmptyOrAbsentFilesNamingTheUrls) {
    auto gateway = std::make_shared<EventValidationFrameworkTestsGateway>();
    EventCloudAssetValidator validator(gateway);
    const std::vector<std::string> urls = {"orvelle/1/apps/{0}/tags/events_assets"};
    ValidationResult result;
    // No assets are given, so both required keys are missing, reported in the order in which they
    // are required.
    validator.Validate({}, urls, {"PopupBackground", "CurrencyIcon"}, result);
    EXPECT_THAT(Messages(result),
                ElementsAre("CloudAssets : PopupBackground is missing.", "CloudAssets : CurrencyIcon is missing."));
    // The gateway is asked once even though there is no file to look up.
    EXPECT_THAT(gateway->AskedWith, ElementsAre(urls));

    gateway->Details = {{"full", 3}, {"empty", 0}};
    ValidationResult files;
    // The file behind a has the number 0 and is empty, full has 3 and passes, and absent is not in
    // Details. The messages name the file and not its key, and they show the url with its {0} left
    // as it is. A fresh result keeps the earlier findings out.
    validator.Validate({{"a", "empty"}, {"b", "full"}, {"c", "absent"}}, urls, {}, files);
    EXPECT_THAT(
        Messages(files),
        ElementsAre("CloudAssets : empty is empty in AssetBundle(s) : [\"orvelle/1/apps/{0}/tags/events_assets\"].",
                    "CloudAssets : absent is missing in AssetBundle(s) : "
                    "[\"orvelle/1/apps/{0}/tags/events_assets\"]."));
}

}  // namespace
