/*
 * Declares one validator per event kind, each derived from BaseEventConfigValidator over its own
 * configuration class. A caller works through IEventConfigValidator: the base reads the
 * configuration, casts it, checks the cloud assets and then calls the protected typed Validate
 * that each class here overrides. What a check needs from outside comes in through the constructor
 * and is not replaced afterwards, and no findings are kept in the objects.
 */
#pragma once
// Configuration validators of the arena coin rush, bird fever, black pearl
// party, bracket tournament, bring-the-anger and clan climb events.

#include <array>
#include <memory>

#include "competitive/arena/IArenaSeasonRepository.h"
#include "events/core/validation/EventValidation.h"
#include "flock/feathers/IReadOnlyFeatherRewardRepository.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"

namespace Brask::Tezra::Resources::Commons::Repository {
// A forward declaration is enough for the shared_ptr member below; the source file that calls the
// repository needs the full type.
class IReadOnlyCompositeRewardRepository;
}

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

namespace Ev = Models::Events;
using ValidationHelpers::IEventCloudAssetValidator;

// Ties the event to the current arena season. As in the other classes here, the protected Validate
// hides the base's public one by name, so callers must go through the interface.
class ArenaCoinRushConfigValidator final : public BaseEventConfigValidator<Ev::ArenaCoinRushConfiguration> {
public:
    // The repository must not be null, as each validation asks it for the season.
    ArenaCoinRushConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                 std::shared_ptr<Competitive::IArenaSeasonRepository> arenaSeasonRepository)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _arenaSeasonRepository(std::move(arenaSeasonRepository)) {}

protected:
    // Blocks until the season repository answers.
    ValidationResult& Validate(const Ev::Event& event, const Ev::ArenaCoinRushConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Validate copies this pointer into the task it starts, so the task holds its own share of the
    // repository.
    std::shared_ptr<Competitive::IArenaSeasonRepository> _arenaSeasonRepository;
};

// Accepts a non-empty list of distinct, known bird identifiers and a power multiplier from 2 to 4.
class BirdFeverEventConfigValidator final : public BaseEventConfigValidator<Ev::BirdFeverEventConfiguration> {
public:
    BirdFeverEventConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                  std::shared_ptr<Models::Costumes::IBirdIdRepository> birdRepository)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), _birdRepository(std::move(birdRepository)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::BirdFeverEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Read on each validation, so the check uses the identifiers the repository gives at that
    // time.
    std::shared_ptr<Models::Costumes::IBirdIdRepository> _birdRepository;
};

// Needs no service beyond the cloud asset validator, so it inherits the base's constructor.
class BlackPearlPartyEventConfigValidator final
    : public BaseEventConfigValidator<Ev::BlackPearlPartyEventConfiguration> {
public:
    using BaseEventConfigValidator::BaseEventConfigValidator;

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::BlackPearlPartyEventConfiguration& configuration,
                               ValidationResult& result) override;
};

// The strictest kind of this group: the event's length and grace period must match the configured
// minutes, and each of the five reward lists must hold exactly one reward of an allowed type, the
// same type in all five.
class BracketTournamentEventConfigValidator final
    : public BaseEventConfigValidator<Ev::BracketTournamentEventConfiguration> {
public:
    // The types a tournament reward may have, in the order the error message lists them. A new
    // type goes here alone, with the array size raised to match.
    static constexpr std::array<Models::Rewards::RewardType, 4> ValidRewardTypes{
        Models::Rewards::RewardType::HardCurrency, Models::Rewards::RewardType::BlackPearl,
        Models::Rewards::RewardType::Feathers, Models::Rewards::RewardType::RainbowFeathers};

    // The context is kept by reference, so it must outlive this validator.
    BracketTournamentEventConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                          IValidationContext& context)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), _context(context) {}

    // Replaces the base's zero, which would switch the check off. EventValidator compares it with
    // the event's own grace period: 23 hours are reported, 24 hours pass.
    Runtime::TimeSpan MinimumGracePeriod() const override { return Runtime::TimeSpan::FromDays(1); }

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::BracketTournamentEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Asked for the rewards validator during validation, once per reward, not at construction. A
    // service missing from the context therefore shows up only when there is a reward to check.
    IValidationContext& _context;
};

// Requires a target of at least 1, a goal date within the event and a well-formed info URL. The
// URL is checked by its form alone; nothing is fetched.
class BringTheAngerEventConfigValidator final : public BaseEventConfigValidator<Ev::BringTheAngerEventConfiguration> {
public:
    using BaseEventConfigValidator::BaseEventConfigValidator;

    // Whether the text is an absolute URI: a scheme, ":", and a non-empty
    // rest without blanks or control characters whose "%" escapes are
    // complete.
    static bool IsWellFormedAbsoluteUri(std::string_view text);

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::BringTheAngerEventConfiguration& configuration,
                               ValidationResult& result) override;
};

// Requires milestone and placement rewards that exist in the reward repository, and a replacement
// for each feather reward.
class ClanClimbEventConfigValidator final : public BaseEventConfigValidator<Ev::ClanClimbEventConfiguration> {
public:
    // The text of the feather finding, shared by the milestone and the placement check; the
    // property name tells the two apart.
    static constexpr std::string_view BirdFeathersWithoutReplacementErrorMessage =
        "Bird feathers as reward but is missing replacement reward.";

    // Both repositories must be non-null, since they are used for each reward entry without a
    // further test.
    ClanClimbEventConfigValidator(
        std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository> rewardRepository,
        std::shared_ptr<Flock::IReadOnlyFeatherRewardRepository> featherRewardRepository)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _rewardRepository(std::move(rewardRepository)),
          _featherRewardRepository(std::move(featherRewardRepository)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::ClanClimbEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // The existence pass, then the feather pass, over the milestones or the
    // placements.
    template <class Row>
    void CheckRewards(std::string_view name, const std::shared_ptr<std::vector<Row>>& rows, ValidationResult& result);

    // Used only to learn whether an id exists: the returned reward is ignored, and
    // KeyNotFoundException means it does not.
    std::shared_ptr<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository> _rewardRepository;
    // Supplies the ids that mark a reward as a feather and so make a replacement mandatory.
    std::shared_ptr<Flock::IReadOnlyFeatherRewardRepository> _featherRewardRepository;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
