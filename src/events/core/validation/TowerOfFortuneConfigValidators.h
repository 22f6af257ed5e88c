/*
 * Declares the validators for the two Tower of Fortune events, each a final class over the base
 * template for its configuration type. The base receives the cloud asset validator, and the
 * overridden Validate adds the checks of that event. The two get their data differently:
 * TowerMania resolves repositories from a context while it validates, whereas the egg shards
 * validator is handed its repository when it is built.
 */
#pragma once
// The configuration validators of the two events that change the Tower of
// Fortune: the jackpot takeover (TowerMania) and the jackpot egg shards.

#include <array>
#include <memory>

#include "events/core/validation/EventValidation.h"
#include "events/core/validation/SharedConfigValidators.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "tower_of_fortune/repository/IReadOnlyRezidEdUrereruRepository.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

class TowerManiaEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::TowerManiaEventConfiguration> {
public:
    // The floors a jackpot drop may use, every fifth from 5 to 60. Both the membership test and
    // the list printed in its finding read this array.
    static constexpr std::array<int32_t, 12> JackpotFloors{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};

    TowerManiaEventConfigValidator(std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
                                   IValidationContext& context,
                                   std::shared_ptr<RewardReplacementConfigValidator> rewardReplacementConfigValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          context(context),
          rewardReplacementConfigValidator(std::move(rewardReplacementConfigValidator)) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::TowerManiaEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Not const, and not cached: it resolves the bird repository from the context on each call.
    bool IsKnownBird(const std::string& birdId);
    void ValidateJackpotDrops(const Models::Events::TowerManiaEventConfiguration& configuration,
                              ValidationResult& result);
    void ValidateJackpotReplacement(const Models::Events::TowerManiaEventConfiguration& configuration,
                                    ValidationResult& result);
    void ValidateReplacementReward(const Models::Events::TowerManiaEventConfiguration& configuration,
                                   ValidationResult& result);

    // Not owned, so the context must outlive this validator. It is read only during validation: a
    // missing bird repository or rewards validator goes unnoticed until an entry needs it.
    IValidationContext& context;
    std::shared_ptr<RewardReplacementConfigValidator> rewardReplacementConfigValidator;
    // Held by value because it has no dependencies. The shared replacement validator above is
    // injected because it has some.
    TofEventRepickConfigValidator _tofEventRepickConfigValidator;
};

// Takes no context, so its Tower of Fortune repository has to be available before the validator
// can be built.
class JackpotEggShardsEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::JackpotEggShardsEventConfiguration> {
public:
    JackpotEggShardsEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<TowerOfFortune::IReadOnlyRezidEdUrereruRepository> tofRepository)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), tofRepository(std::move(tofRepository)) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::JackpotEggShardsEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Used only to list the existing config ids when the configuration names one.
    std::shared_ptr<TowerOfFortune::IReadOnlyRezidEdUrereruRepository> tofRepository;
    TofEventRepickConfigValidator _tofEventRepickConfigValidator;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
