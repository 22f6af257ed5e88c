/*
 * Holds one validator for each of a range of event kinds, mostly independent of one another. Each
 * Validate reads its configuration, adds errors to the caller's ValidationResult and returns that
 * same object; work that several kinds need, such as costume ids, run types or rewards, goes to
 * validators held as members or resolved from the context. The reward validators take the result
 * by move, so what they return is assigned back to keep earlier findings. Most rules run
 * regardless of earlier errors, and the few early returns mark cases where the remaining rules do
 * not apply. Event dates are read only for the hatchling and coin rush kinds.
 */
#include "events/core/validation/OtherConfigValidators.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "commons/tasks/TaskHelper.h"
#include "rewards/IRewardsValidator.h"
#include "rewards/validation/RewardReplacementValidators.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "runtime/text/NumberFormatting.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

using Brask::Commons::System::Threading::Tasks::TaskHelper;
using Models::Rewards::Reward;
using Models::Rewards::RewardType;

namespace {

// Empty text counts as blank, because all_of over an empty range is true. The cast to unsigned
// char is needed since isspace is undefined for negative values, which a plain char above 127 can
// have.
bool IsNullOrWhiteSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Keeps the order and the duplicates of the rewards, so entry i is the type of reward i.
std::vector<RewardType> TypesOf(const std::vector<Reward>& rewards) {
    std::vector<RewardType> types;
    for (const Reward& reward : rewards) types.push_back(reward.Type);
    return types;
}

}  // namespace

// Exactly 1 passes; the result is otherwise returned untouched.
ValidationResult& FeatherFrenzyEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                              const Ev::FeatherFrenzyEventConfiguration& configuration,
                                                              ValidationResult& result) {
    if (configuration.TemporaryMultiplier < 1.0f) {
        result.AddError("FeatherFrenzyEventConfigValidator", "TemporaryMultiplier can not be < 1");
    }
    return result;
}

// Checks the normal and the legendary rewards, each followed by its replacement. The replacement
// validator is given the types of the rewards it belongs to, so each call must receive its own
// list.
ValidationResult& SuperStreakEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                            const Ev::SuperStreakEventConfiguration& configuration,
                                                            ValidationResult& result) {
    const auto& rewards = configuration.SuperStreakRewards;
    // Rewards are checked one by one only when there are exactly 10. With 9 there is a single
    // error about the count and none about the individual rewards.
    if (rewards.size() == 10) {
        for (size_t i = 0; i < rewards.size(); ++i) {
            result = _context.Resolve<Rewards::IRewardValidator>()->Validate(rewards[i], std::move(result),
                                                                             Indexed("SuperStreakRewards", i));
        }
    } else {
        result.AddError("SuperStreakRewards", "SuperStreakRewards must contain 10 rewards");
    }
    // Runs even when the count was wrong, and then receives as many types as there are rewards: 9
    // rewards give 9 types, and an empty list gives none.
    result = _context.Resolve<Rewards::IRewardReplacementValidator>()->Validate(
        configuration.SuperStreakRewardReplacement, TypesOf(rewards), std::move(result),
        "SuperStreakRewardReplacement");

    const auto& legendary = configuration.LegendarySuperStreakRewards;
    // The same scheme as above, but these rewards go through IRewardsValidator where the normal
    // ones go through IRewardValidator.
    if (legendary.size() == 10) {
        for (size_t i = 0; i < legendary.size(); ++i) {
            result = _context.Resolve<Rewards::IRewardsValidator>()->Validate(
                legendary[i], std::move(result), Indexed("LegendarySuperStreakRewards", i));
        }
    } else {
        result.AddError("LegendarySuperStreakRewards", "LegendarySuperStreakRewards must contain 10 rewards");
    }
    result = _context.Resolve<Rewards::IRewardReplacementValidator>()->Validate(
        configuration.LegendarySuperStreakRewardReplacement, TypesOf(legendary), std::move(result),
        "LegendarySuperStreakRewardReplacement");
    return result;
}

// Checks hat drops, hat set and multiplier, without any board. The multiplier error is filed under
// TemporaryMultiplier itself rather than under a validator name.
ValidationResult& TofCostumeEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                           const Ev::TOFCostumeEventConfiguration& configuration,
                                                           ValidationResult& result) {
    // Absent hat drops are passed on as a null pointer, so the decision about them lies with the
    // hat drops validator. The pointer refers into the configuration and must not be kept beyond
    // it.
    _eventConfigHatDropsValidator->Validate(
        configuration.HatDropInfoEntries() ? &*configuration.HatDropInfoEntries() : nullptr, result);
    _eventConfigCostumeIdValidator->Validate(configuration.HatSetId(), result);
    if (configuration.TemporaryMultiplier() < 1.0f) {
        result.AddError("TemporaryMultiplier", "TemporaryMultiplier can not be < 1");
    }
    return result;
}

// Requires both dates to fall on midnight and the food configuration name to be accepted by the
// hatchling validator.
ValidationResult& HatchlingFeverEventConfigValidator::Validate(
    const Ev::Event& event, const Ev::HatchlingFeverEventConfiguration& configuration, ValidationResult& result) {
    // Looks at hour, minute and second only: 0:00:01 is reported, while a fraction of a second
    // after 0:00:00 is not noticed.
    auto atMidnight = [](const Runtime::DateTime& date) {
        return date.Hour() == 0 && date.Minute() == 0 && date.Second() == 0;
    };
    if (!atMidnight(event.StartDate)) result.AddError("StartDate", "StartDate must be at 0:00:00.");
    if (!atMidnight(event.EndDate)) result.AddError("EndDate", "EndDate must be at 0:00:00.");
    const std::string& name = configuration.DailyFoodConfigName;
    // A blank name does not end the method; it is still handed to the check below, so it can
    // collect a second error.
    if (IsNullOrWhiteSpace(name)) {
        result.AddError("DailyFoodConfigName", "DailyFoodConfigName cannot be null or empty.");
    }
    // The check runs on the worker pool, never on a thread its continuation needs.
    auto hatchlings = _eventHatchlingConfigValidator;
    // The lambda captures copies of the shared pointer and of the name, so the work does not
    // depend on this object or the configuration staying alive. Sync hands back the answer of the
    // asynchronous check as a plain value, which the next line needs.
    const bool valid = TaskHelper::Sync([hatchlings, name] { return hatchlings->IsValidFoodConfigAsync(name); });
    if (!valid) result.AddError("DailyFoodConfigName", "DailyFoodConfigName is invalid.");
    return result;
}

ValidationResult& FeatherSwapEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                            const Ev::FeatherSwapEventConfiguration& configuration,
                                                            ValidationResult& result) {
    // A rainbow feather needs no bird, so its BirdIdentifier is ignored and the repository is not
    // asked.
    if (configuration.IsRainbowFeather) return result;
    const auto birds = _birdRepository->Get();
    const bool known = std::any_of(birds.begin(), birds.end(),
                                   [&](const auto& bird) { return bird.Id == configuration.BirdIdentifier; });
    if (!known) result.AddError("FeatherSwapEventConfigValidator", "BirdIdentifier must be a valid bird identifier");
    return result;
}

namespace {

// Notes whether the first value is an object and stops at the first error,
// without raising.
class TopLevelSax final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Value(false); }
    bool boolean(bool /*value*/) override { return Value(false); }
    bool number_integer(number_integer_t /*value*/) override { return Value(false); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return Value(false); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return Value(false); }
    bool string(string_t& /*value*/) override { return Value(false); }
    bool binary(binary_t& /*value*/) override { return Value(false); }
    bool start_object(std::size_t /*elements*/) override { return Value(true); }
    bool key(string_t& /*value*/) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t /*elements*/) override { return Value(false); }
    bool end_array() override { return true; }
    // Returning false ends the parse, and the parser's message is kept for the caller. Because the
    // error is recorded here instead of thrown, malformed text is an ordinary result.
    bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                     const nlohmann::detail::exception& error) override {
        Error = error.what();
        return false;
    }

    std::string Error;
    // Separates "no value yet" from "first value was not an object"; IsObject means something only
    // once this is true.
    bool Seen = false;
    bool IsObject = false;

private:
    // Only the first call has an effect, and the first value reported is the outermost one. For
    // {"a": [1]} the object arrives first and sets IsObject, and the later array and number change
    // nothing; for [{}] the array arrives first, so IsObject stays false. It returns true in
    // either case, so the rest of the text is still checked for syntax.
    bool Value(bool isObject) {
        if (!Seen) {
            Seen = true;
            IsObject = isObject;
        }
        return true;
    }
};

}  // namespace

// Returns an empty string when the text is a JSON object and a description of the problem
// otherwise. No document is built; the text is only walked through.
std::string JetpackRunEventConfigValidator::ObjectJsonError(std::string_view text) {
    TopLevelSax sax;
    // The two flags make the parse strict, so anything but whitespace or comments after the first
    // value is an error, and let it skip comments: {} followed by x fails, while {} followed by a
    // block comment passes.
    const bool parsed =
        nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true, true);
    // The fallback text matters because an empty string means success to the caller: a failed
    // parse without a message would otherwise pass as valid.
    if (!parsed) return sax.Error.empty() ? std::string("The text is not JSON") : sax.Error;
    if (!sax.IsObject) return "The top level of the JSON text is not an object";
    return {};
}

// The ticket rules run whatever the state of the run configuration, so errors of both sorts can
// appear together.
ValidationResult& JetpackRunEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                           const Ev::JetpackRunEventConfiguration& configuration,
                                                           ValidationResult& result) {
    // The record reads an absent run configuration as the empty text.
    if (configuration.RunConfiguration.empty()) {
        // Empty text gets a null reference error and never reaches the parser, which would report
        // it as a syntax error instead.
        result.AddNullReferenceError("RunConfiguration");
    } else if (std::string error = ObjectJsonError(configuration.RunConfiguration); !error.empty()) {
        result.AddError("RunConfiguration", "Exception : " + error + ".RunConfiguration is not valid JSON.");
    }
    ticketableEventConfigValidator->Validate(configuration, result);
    return result;
}

// The list of boss levels matters only when the third level is overridden. Its ids are not
// checked, only that there is at least one.
ValidationResult& GruntharEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                         const Ev::GruntharEventConfiguration& configuration,
                                                         ValidationResult& result) {
    if (configuration.IsThirdLevelOverriden && configuration.OverridingBossLevelIdList.empty()) {
        result.AddError("IsThirdLevelOverriden", "OverridingBossLevelIdList cannot be empty");
    }
    return result;
}

// Checks the gem cost, the number of hearts and then the multiplier that goes with each heart.
ValidationResult& GruntharPanicMultiplierEventConfigValidator::Validate(
    const Ev::Event& /*event*/, const Ev::GruntharPanicMultiplierEventConfiguration& configuration,
    ValidationResult& result) {
    if (configuration.HeartGemCost < 1) result.AddError("HeartGemCost", "Needs to be larger than 0");
    const int32_t hearts = configuration.HeartsCount;
    // The rules below measure against the number of hearts, so they are skipped without a positive
    // one. The return also keeps a negative count out of the cast to size_t, where it would become
    // a huge number.
    if (hearts < 1) {
        result.AddError("HeartsCount", "Needs to be larger than 0");
        return result;
    }
    const auto& multipliers = configuration.RewardMultipliers();
    // The number of entries and the range of their keys are separate rules. With 3 hearts and the
    // keys 1, 2 and 4, the number is right and only key 4 is reported.
    if (multipliers.size() != static_cast<size_t>(hearts)) {
        result.AddError("RewardMultipliers", "Must have " + std::to_string(hearts) + " multipliers");
    }
    for (const auto& [key, value] : multipliers) {
        if (key < 1 || key > hearts) {
            result.AddError("RewardMultipliers",
                            std::to_string(key) + " key must be between 1 and " + std::to_string(hearts));
        }
        // Written as a negated comparison so that NaN is caught too; `value <= 0.0f` would be
        // false for it. A key out of range has its value checked as well, so key 4 with value 0
        // gives two errors for 3 hearts.
        if (!(value > 0.0f)) {
            result.AddError("RewardMultipliers[" + std::to_string(key) + "]",
                            Runtime::ToString(value) + " is not larger than 0");
        }
    }
    return result;
}

// The start and the end are tested separately, each against the tournament times. Nothing here
// compares them with each other.
ValidationResult& AqbCoinRushEventConfigValidator::Validate(const Ev::Event& event,
                                                            const Ev::AqbCoinRushEventConfiguration& configuration,
                                                            ValidationResult& result) {
    constexpr std::string_view property = "AqbCoinRushEventConfigValidator";
    if (configuration.CoinMultiplier != 2 && configuration.CoinMultiplier != 3) {
        result.AddError(property, "CoinMultiplier must be 2 or 3");
    }
    // The answer carries the closest valid time along with the verdict; it is used only for the
    // message when the date is refused.
    const auto start = _eventDateValidator->IsValidStartTime(event.StartDate);
    if (!start.IsValid) {
        result.AddError(property, "StartDate must be when a AQB Score Tournament begins. Closest start time is : " +
                                      start.Closest.ToString() + ".");
    }
    const auto end = _eventDateValidator->IsValidEndTime(event.EndDate);
    if (!end.IsValid) {
        result.AddError(property, "EndDate must be when a AQB Score Tournament ends. Closest end time is : " +
                                      end.Closest.ToString() + ".");
    }
    return result;
}

// Checks the run types first, then the number of birds against the repository and, for Arena,
// against a fixed number.
ValidationResult& PickYourFlockEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                              const Ev::PickYourFlockEventConfiguration& configuration,
                                                              ValidationResult& result) {
    _eventConfigRequiredRunTypesValidator->Validate(&configuration.EventRunTypesWhereActive, result);
    const int32_t count = configuration.BirdCount;
    if (count < 1) result.AddError("BirdCount", "BirdCount must be positive.");
    const size_t known = _birdRepository->Get().size();
    const auto& runTypes = configuration.EventRunTypesWhereActive;
    // The test for a positive count protects the cast: -1 as size_t would exceed every repository
    // size and add a second, misleading error.
    if (count > 0 && known < static_cast<size_t>(count)) {
        // The Arena rule is reached only when this error was not added. A count of 0 skips this
        // branch, so on Arena it can be reported as not positive and also as different from the
        // Arena number.
        result.AddError("BirdCount", "BirdCount must be less than " + std::to_string(known) + ".");
    } else if (std::find(runTypes.begin(), runTypes.end(), EventRunTypeValidationConstants::Arena) != runTypes.end() &&
               count != RequidarEzidCountForArena) {
        result.AddError("BirdCount", "BirdCount must be " + std::to_string(RequidarEzidCountForArena) + " on Arena.");
    }
    return result;
}

// The run types are the only thing checked; the pointer passed is the address of a member and
// therefore not null.
ValidationResult& ExtraBirdChallengeEventConfigValidator::Validate(
    const Ev::Event& /*event*/, const Ev::ExtraBirdChallengeEventConfiguration& configuration,
    ValidationResult& result) {
    return _requiredRunTypesValidator->Validate(&configuration.EventRunTypesWhereActive, result);
}

// Checks each hat set id, the three tier multipliers and the evolution source. An empty list of
// ids adds no error.
ValidationResult& EvolutionCostumeMultiplierEventConfigValidator::Validate(
    const Ev::Event& /*event*/, const Ev::EvolutionCostumeMultiplierEventConfiguration& configuration,
    ValidationResult& result) {
    for (const std::string& hatSetId : configuration.HatSetIds)
        _eventConfigCostumeIdValidator->Validate(hatSetId, result);
    // Pairing each name with its value lets the name serve both as the property and as the start
    // of the message, so the two cannot drift apart.
    const std::pair<std::string_view, float> multipliers[] = {
        {"BasicTemporaryMultiplier", configuration.BasicTemporaryMultiplier},
        {"UpgradedTemporaryMultiplier", configuration.UpgradedTemporaryMultiplier},
        {"FinalTemporaryMultiplier", configuration.FinalTemporaryMultiplier}};
    for (const auto& [name, value] : multipliers) {
        if (value < 1.0f) result.AddError(name, std::string(name) + " can not be < 1");
    }
    const auto& sources = Ev::CostumeEvolutionSources::ValidSources;
    // The source must equal one of the entries in ValidSources.
    if (std::find(sources.begin(), sources.end(), configuration.CostumeEvolutionSource) == sources.end()) {
        result.AddError("CostumeEvolutionSource", "CostumeEvolutionSource is not a valid costume evolution source");
    }
    return result;
}

// Requires the rule breaking data to be present; its content is not examined.
ValidationResult& RuleBreakingEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                             const Ev::RuleBreakingEventConfiguration& configuration,
                                                             ValidationResult& result) {
    if (configuration.RuleBreakingData.empty()) result.AddError("RuleBreakingData", "RuleBreakingData is required.");
    return result;
}

ValidationResult& RuleBreakingExtraCardEventConfigValidator::Validate(
    const Ev::Event& /*event*/, const Ev::RuleBreakingExtraCardEventConfiguration& configuration,
    ValidationResult& result) {
    // 0 is allowed here, unlike in the feather meter check, where the minimum saga level starts at
    // 1.
    if (configuration.MinimumSagaLevel < 0) {
        result.AddError("MinimumSagaLevel", "MinimumSagaLevel should be greater than or equal to zero.");
    }
    return result;
}

// Leaves every rule to the held validator and returns the result that it hands back.
ValidationResult& RewardReplacementEventConfigValidator::Validate(
    const Ev::Event& /*event*/, const Ev::RewardReplacementEventConfiguration& configuration,
    ValidationResult& result) {
    return validator->Validate(configuration, result);
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
