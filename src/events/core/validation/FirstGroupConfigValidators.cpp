/*
 * Implements the typed checks of six event kinds, which the base class calls once the cloud assets
 * are checked. Most rules add a finding and go on, so one pass reports as much as it can; a
 * missing arena season or a missing Rewards list raises instead, and EventValidator turns that
 * into one error. Some checks need only the configuration and the event, others ask repositories
 * or a rewards validator taken from the context. Each method returns the result it was given, with
 * the new findings behind the earlier ones.
 */
#include "events/core/validation/FirstGroupConfigValidators.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "commons/tasks/TaskHelper.h"
#include "rewards/IRewardsValidator.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

using Models::Rewards::Reward;
using Models::Rewards::RewardType;

// Requires a multiplier of 2 or 3 and an event that lies within the current arena season. The
// multiplier is checked before the lookup, so its finding survives when the lookup raises.
ValidationResult& ArenaCoinRushConfigValidator::Validate(const Ev::Event& event,
                                                         const Ev::ArenaCoinRushConfiguration& configuration,
                                                         ValidationResult& result) {
    constexpr std::string_view property = "ArenaCoinRushConfigValidator";
    if (configuration.CoinMultiplier != 2 && configuration.CoinMultiplier != 3) {
        result.AddError(property, "CoinMultiplier must be 2 or 3");
    }
    // The lookup runs on the worker pool, never on a thread its continuation needs.
    auto repository = _arenaSeasonRepository;
    std::optional<Competitive::ArenaSeasonWindow> season = Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
        [repository] { return repository->GetCurrentAsync(); });
    // Without a season there is nothing to compare the dates with, so the check ends here instead
    // of adding a finding of its own.
    if (!season) throw Runtime::InvalidOperationException("There is no current arena season.");
    // Both bounds are inclusive: an event may start at the very moment the season starts and end
    // at the moment it ends.
    if (season->StartTime > event.StartDate) {
        result.AddError(property, "StartDate Invalid and is outside current Arena Season.");
    }
    if (season->EndTime < event.EndDate) {
        result.AddError(property, "EndDate Invalid and is outside current Arena Season.");
    }
    return result;
}

// Checks that the list is not empty, has no duplicates and names only birds the repository knows,
// then checks the multiplier. An empty list gives just the first of the list findings, since the
// others have nothing to report on.
ValidationResult& BirdFeverEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                          const Ev::BirdFeverEventConfiguration& configuration,
                                                          ValidationResult& result) {
    constexpr std::string_view property = "BirdIdentifiers";
    const std::vector<std::string>& birds = configuration.BirdIdentifiers;
    if (birds.empty()) result.AddError(property, "BirdIdentifiers cannot be empty");
    // A set drops repeats, so a smaller set means duplicates: A, A, B gives 2 < 3.
    if (std::set<std::string>(birds.begin(), birds.end()).size() < birds.size()) {
        result.AddError(property, "BirdIdentifiers cannot contain duplicates");
    }
    std::set<std::string> known;
    for (const auto& bird : _birdRepository->Get()) known.insert(bird.Id);
    std::string unknown;
    // Collects the unknown identifiers in configuration order, so that one finding names them
    // together. A repeated unknown identifier is listed as often as it occurs.
    for (const std::string& bird : birds) {
        if (known.contains(bird)) continue;
        if (!unknown.empty()) unknown += ", ";
        unknown += bird;
    }
    // An empty identifier is unknown too, so test the count, not the text.
    const bool anyUnknown =
        std::any_of(birds.begin(), birds.end(), [&](const std::string& bird) { return !known.contains(bird); });
    if (anyUnknown) result.AddError(property, "BirdIdentifiers contains invalid identifiers: " + unknown);
    // Both ends are allowed: 2, 3 and 4 pass, 1 and 5 are reported.
    if (configuration.BirdPowerMultiplier < 2 || configuration.BirdPowerMultiplier > 4) {
        result.AddRangeError("BirdPowerMultiplier", configuration.BirdPowerMultiplier, Common::Range<int32_t>(2, 4));
    }
    return result;
}

ValidationResult& BlackPearlPartyEventConfigValidator::Validate(
    const Ev::Event& /*event*/, const Ev::BlackPearlPartyEventConfiguration& configuration, ValidationResult& result) {
    // A multiplier of exactly 1 passes; 0.99 is reported.
    if (configuration.TemporaryMultiplier < 1.0f) {
        result.AddError("BlackPearlPartyEventConfigValidator", "TemporaryMultiplier can not be < 1");
    }
    return result;
}

// Checks the schedule first, then the retry and seed settings, then the five reward lists one by
// one and finally against each other. Schedule values must agree between the event record and its
// configuration, so changing one side means changing the other.
ValidationResult& BracketTournamentEventConfigValidator::Validate(
    const Ev::Event& event, const Ev::BracketTournamentEventConfiguration& configuration, ValidationResult& result) {
    constexpr std::string_view property = "BracketTournamentEventConfigValidator";
    using Runtime::TimeSpan;
    // Each date is cut to whole seconds before the subtraction, so fractions of a second do not
    // count: a start at 10.9 s and an end at 20.1 s give 20 - 10 = 10.
    const int64_t lengthSeconds =
        event.EndDate.Ticks() / TimeSpan::TicksPerSecond - event.StartDate.Ticks() / TimeSpan::TicksPerSecond;
    // The configured minutes add up in 32 bits, wrapping as the server's sum does.
    int32_t minutes = 0;
    // The grace period is part of the event's length here. Sign-up of 60 minutes, four rounds of
    // 30 and a grace period of 1440 make 1620 minutes, so the event must last 97200 seconds.
    for (int32_t part :
         {configuration.SignUpPeriodMinutes, configuration.Round1PeriodMinutes, configuration.Round2PeriodMinutes,
          configuration.Round3PeriodMinutes, configuration.Round4PeriodMinutes, configuration.GracePeriodMinutes}) {
        minutes = Runtime::WrappingAdd(minutes, part);
    }
    // Widened before the multiplication, so that turning minutes into seconds can not overflow 32
    // bits.
    if (lengthSeconds != int64_t{minutes} * 60) {
        result.AddError(property, "Event length does not match total length defined in the event configuration.");
    }
    // Compared in ticks, so the event's grace period must match the configured minutes exactly;
    // even one extra second is a finding.
    if (event.GracePeriod.Ticks() != int64_t{configuration.GracePeriodMinutes} * TimeSpan::TicksPerMinute) {
        result.AddError(property, "GracePeriodMinutesdoes not match grace period defined in event.");
    }
    if (configuration.MinRequiredFlockPower < 0)
        result.AddError(property, "MinRequiredFlockPower can not be negative.");
    if (configuration.RetryCooldownInSeconds < 0) {
        result.AddError(property, "RetryCooldownInSeconds can not be negative.");
    }
    if (configuration.RetryRunCost < 0) result.AddError(property, "RetryRunCost can not be negative.");
    if (!configuration.RunSeeds) result.AddNullReferenceError("BracketTournamentEventConfigValidatorRunSeeds");
    // A missing list gives this finding on top of the null reference one. The null test comes
    // first because size() may only be called on a list that is there.
    if (!configuration.RunSeeds || configuration.RunSeeds->size() != 4) {
        result.AddError(property, "RunSeeds should contain 4 entries.");
    }

    const std::string rewardProperty = "BracketTournamentEventConfigValidator.RewardValidator";
    // The message text is built from the same array that the type check searches, so the two can
    // not drift apart.
    std::string validTypes;
    for (RewardType type : ValidRewardTypes) {
        if (!validTypes.empty()) validTypes += ", ";
        validTypes += ToString(type);
    }
    // Points at the configuration's own lists instead of copying them. The order of the rows sets
    // the order of the findings.
    const std::pair<std::string_view, const std::optional<std::vector<Reward>>*> lists[] = {
        {"Reward1stPlace", &configuration.Reward1stPlace},
        {"Reward2ndPlace", &configuration.Reward2ndPlace},
        {"RewardRound3", &configuration.RewardRound3},
        {"RewardRound2", &configuration.RewardRound2},
        {"RewardRound1", &configuration.RewardRound1}};
    // Holds the reward type of each list that has exactly one reward, for the comparison after the
    // loop.
    std::vector<RewardType> chosen;
    for (const auto& [nameView, list] : lists) {
        const std::string name(nameView);
        // A null list has nothing more to check. An empty list goes on: the type test and the loop
        // over its rewards then find nothing.
        if (!*list) {
            result.AddError(rewardProperty, name + " Reward is null.");
            continue;
        }
        const std::vector<Reward>& rewards = **list;
        if (rewards.empty()) result.AddError(rewardProperty, name + " can not be empty.");
        if (rewards.size() > 1) result.AddError(rewardProperty, "Only one reward can be defined for " + name + ".");
        const bool invalidType = std::any_of(rewards.begin(), rewards.end(), [](const Reward& reward) {
            return std::find(ValidRewardTypes.begin(), ValidRewardTypes.end(), reward.Type) == ValidRewardTypes.end();
        });
        if (invalidType) {
            result.AddError(rewardProperty,
                            "Invalid reward type defined for " + name + ". Valid types are " + validTypes);
        }
        for (const Reward& reward : rewards) {
            // The findings are moved into the rewards validator and come back in its return value.
            // The assignment puts them back into the caller's object, which would otherwise be
            // left moved-from.
            result = _context.Resolve<Rewards::IRewardsValidator>()->Validate(reward, std::move(result), name);
        }
        if (rewards.size() == 1) chosen.push_back(rewards.front().Type);
    }
    // Types are compared only when all five lists hold exactly one reward; otherwise the lists
    // have their own findings and this one is left out. Four lists of Feathers and one of
    // BlackPearl are reported once. The size test also makes begin() + 1 valid.
    if (chosen.size() == std::size(lists) &&
        std::any_of(chosen.begin() + 1, chosen.end(), [&](RewardType type) { return type != chosen.front(); })) {
        result.AddError(rewardProperty, "All rewards must be of the same type.");
    }
    return result;
}

bool BringTheAngerEventConfigValidator::IsWellFormedAbsoluteUri(std::string_view text) {
    const size_t colon = text.find(':');
    // A colon at the front means an empty scheme. Ruling it out here also makes text[0] below a
    // scheme character.
    if (colon == std::string_view::npos || colon == 0) return false;
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char can hold.
    if (std::isalpha(static_cast<unsigned char>(text[0])) == 0) return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') return false;
    }
    const std::string_view rest = text.substr(colon + 1);
    if (rest.empty()) return false;
    constexpr std::string_view forbidden = "<>\"{}|\\^`";
    for (size_t i = 0; i < rest.size(); ++i) {
        const auto c = static_cast<unsigned char>(rest[i]);
        // The comparison needs the unsigned value: bytes from 0x80 up pass, whereas as signed
        // chars they would be negative and count as control characters.
        if (c <= 0x20 || c == 0x7f || forbidden.find(static_cast<char>(c)) != std::string_view::npos) return false;
        if (c == '%') {
            // Two hex digits must follow the percent sign. With %4 the index 0 + 2 reaches the
            // size 2 and fails before anything is read past the end; %41 has size 3 and passes.
            if (i + 2 >= rest.size() || std::isxdigit(static_cast<unsigned char>(rest[i + 1])) == 0 ||
                std::isxdigit(static_cast<unsigned char>(rest[i + 2])) == 0) {
                return false;
            }
        }
    }
    return true;
}

ValidationResult& BringTheAngerEventConfigValidator::Validate(const Ev::Event& event,
                                                              const Ev::BringTheAngerEventConfiguration& configuration,
                                                              ValidationResult& result) {
    constexpr std::string_view property = "BringTheAngerEventConfigValidator";
    if (configuration.GlobalPigPopTarget < 1) result.AddError(property, "GlobalPigPopTarget must be positive.");
    // A goal date equal to the start or the end of the event is accepted.
    if (configuration.GoalDate < event.StartDate || configuration.GoalDate > event.EndDate) {
        // The dates in the general date-and-time form of the process culture,
        // which is the invariant one.
        result.AddError(property, "GoalDate must be between " + event.StartDate.ToString() + " and " +
                                      event.EndDate.ToString() + ".");
    }
    if (!IsWellFormedAbsoluteUri(configuration.InfoUrl)) {
        result.AddError(property, "InfoUrl must be a correctly formatted url.");
    }
    return result;
}

namespace {

// The Rewards list of one milestone or placement; a missing one raises when
// the walk reaches it, so the findings of the entries before it stay.
template <class Row>
const std::vector<Models::Rewards::RewardQuantityWithReplacement>& EntriesOf(const Row& row) {
    if (!row.Rewards) throw Runtime::NullReferenceException("Rewards can not be null.");
    // The reference points into the row, so it is valid only as long as the row is.
    return *row.Rewards;
}

}  // namespace

// Walks the rows twice, so the unknown rewards of a list are reported before its feather findings.
// A row without Rewards raises in the first walk, and the feather walk is then not reached. The
// template is defined here because its only callers are below; a call from another source file
// would find no definition to link with.
template <class Row>
void ClanClimbEventConfigValidator::CheckRewards(std::string_view name, const std::shared_ptr<std::vector<Row>>& rows,
                                                 ValidationResult& result) {
    const std::string property(name);
    if (!rows || rows->empty()) {
        result.AddError(property, property + " cannot be empty.");
        return;
    }
    for (const Row& row : *rows) {
        for (const auto& entry : EntriesOf(row)) {
            // An unknown id shows itself as KeyNotFoundException, caught per entry so that the
            // walk goes on. An entry gives at most one finding here: when its reward is unknown,
            // its replacement is not looked up. Other exceptions leave the method.
            try {
                _rewardRepository->Get(entry.Reward.Id);
                if (entry.ReplacementReward) _rewardRepository->Get(entry.ReplacementReward->Id);
            } catch (const Runtime::KeyNotFoundException&) {
                result.AddError(property, "Contains invalid reward.");
            }
        }
    }
    for (const Row& row : *rows) {
        for (const auto& entry : EntriesOf(row)) {
            const auto featherIds = _featherRewardRepository->GetAllIds();
            // A reward counts as a feather when its id is among the feather repository's ids; its
            // declared type is not consulted.
            const bool isFeather = std::find(featherIds.begin(), featherIds.end(), entry.Reward.Id) != featherIds.end();
            if (isFeather && !entry.ReplacementReward) {
                result.AddError(property, BirdFeathersWithoutReplacementErrorMessage);
            }
        }
    }
}

ValidationResult& ClanClimbEventConfigValidator::Validate(const Ev::Event& /*event*/,
                                                          const Ev::ClanClimbEventConfiguration& configuration,
                                                          ValidationResult& result) {
    // Milestones come first. If one of them has no Rewards list, the exception also skips the
    // placements.
    CheckRewards("MilestoneRewards", configuration.MilestoneRewards, result);
    CheckRewards("PlacementRewards", configuration.PlacementRewards, result);
    return result;
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
