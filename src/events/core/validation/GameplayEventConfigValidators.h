#pragma once
// The configuration validators of the events played on a board of tiles. Two shared checks sit
// under the per-kind validators: the board (cooldown, tile count, each tile's reward and level)
// and, for replayable events, the prices of skipping the play cooldown. Every finding is added and
// the checks go on. The model holds its lists by value, so an absent list reads as an empty one:
// the checks for a missing list never fire here and an empty one is judged as empty.
//
// Shared with the game server: property names and messages are a contract. Stateless; the
// caller's thread.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "events/core/validation/EventValidation.h"
#include "events/core/validation/SharedConfigValidators.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::RunValidation::Common {
class RunSettingsValidator;
}
namespace Brask::Tezra::Rewards {
class IRewardsValidator;
}

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

class IGamePlayEventConfigValidator {
public:
    virtual ~IGamePlayEventConfigValidator() = default;
    virtual ValidationResult& Validate(const Models::Events::GameplayEventConfiguration& configuration,
                                       ValidationResult& result) = 0;
};

class IReplayableGamePlayEventConfigValidator {
public:
    virtual ~IReplayableGamePlayEventConfigValidator() = default;
    virtual ValidationResult& Validate(const Models::Events::ReplayableGameplayEventConfiguration& configuration,
                                       ValidationResult& result) = 0;
};

// The board. The rewards validator is resolved from the context for every tile reward, so a
// context without one raises at the first reward (one framework error).
class GamePlayEventConfigValidator final : public IGamePlayEventConfigValidator {
public:
    // The context must outlive the validator; `runSettingsValidator` may not be null.
    GamePlayEventConfigValidator(IValidationContext& context,
                                 std::shared_ptr<RunValidation::Common::RunSettingsValidator> runSettingsValidator);

    ValidationResult& Validate(const Models::Events::GameplayEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    void ValidateGameplayTileSettings(const Models::Events::GameplayTileSettings& tile, const std::string& tag,
                                      ValidationResult& result);
    void ValidateReward(const Models::Rewards::Reward& reward, const std::string& tag, ValidationResult& result);

    IValidationContext& context;
    std::shared_ptr<RunValidation::Common::RunSettingsValidator> runSettingsValidator;
};

// The board, then the skip prices.
class ReplayableGamePlayEventConfigValidator final : public IReplayableGamePlayEventConfigValidator {
public:
    explicit ReplayableGamePlayEventConfigValidator(
        std::shared_ptr<IGamePlayEventConfigValidator> gamePlayEventConfigValidator)
        : _gamePlayEventConfigValidator(std::move(gamePlayEventConfigValidator)) {}

    ValidationResult& Validate(const Models::Events::ReplayableGameplayEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    std::shared_ptr<IGamePlayEventConfigValidator> _gamePlayEventConfigValidator;
};

class GameplayCostumeEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::GameplayCostumeEventConfiguration> {
public:
    GameplayCostumeEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<IReplayableGamePlayEventConfigValidator> replayableValidator,
        std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> costumeIdValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _replayableGamePlayEventConfigValidator(std::move(replayableValidator)),
          _eventConfigCostumeIdValidator(std::move(costumeIdValidator)) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::GameplayCostumeEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    std::shared_ptr<IReplayableGamePlayEventConfigValidator> _replayableGamePlayEventConfigValidator;
    std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> _eventConfigCostumeIdValidator;
};

// Also: one list of cards to repeat per tile.
class GameplayGuestBirdsEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::GameplayGuestBirdsEventConfiguration> {
public:
    GameplayGuestBirdsEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<IReplayableGamePlayEventConfigValidator> replayableValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _replayableGamePlayEventConfigValidator(std::move(replayableValidator)) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::GameplayGuestBirdsEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    std::shared_ptr<IReplayableGamePlayEventConfigValidator> _replayableGamePlayEventConfigValidator;
};

// The bird and its count are not checked.
class GameplaySingleBirdEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::GameplaySingleBirdEventConfiguration> {
public:
    GameplaySingleBirdEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<IReplayableGamePlayEventConfigValidator> replayableValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _replayableGamePlayEventConfigValidator(std::move(replayableValidator)) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::GameplaySingleBirdEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    std::shared_ptr<IReplayableGamePlayEventConfigValidator> _replayableGamePlayEventConfigValidator;
};

// The Tower of Fortune events: their hat drops, their hat set and the replayable board, checked
// the same way for both kinds; each kind adds its multiplier rules.
template <typename TConfiguration>
class TofEventConfigValidatorBase : public BaseEventConfigValidator<TConfiguration> {
public:
    TofEventConfigValidatorBase(std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
                                std::shared_ptr<ValidationHelpers::IEventConfigHatDropsValidator> hatDropsValidator,
                                std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> costumeIdValidator,
                                std::shared_ptr<IReplayableGamePlayEventConfigValidator> replayableValidator)
        : BaseEventConfigValidator<TConfiguration>(std::move(cloudAssetValidator)),
          _eventConfigHatDropsValidator(std::move(hatDropsValidator)),
          _eventConfigCostumeIdValidator(std::move(costumeIdValidator)),
          _replayableGamePlayEventConfigValidator(std::move(replayableValidator)) {}

protected:
    void ValidateHatsAndBoard(const TConfiguration& configuration, ValidationResult& result) {
        _eventConfigHatDropsValidator->Validate(
            configuration.HatDropInfoEntries() ? &*configuration.HatDropInfoEntries() : nullptr, result);
        _eventConfigCostumeIdValidator->Validate(configuration.HatSetId(), result);
        _replayableGamePlayEventConfigValidator->Validate(configuration, result);
    }

private:
    std::shared_ptr<ValidationHelpers::IEventConfigHatDropsValidator> _eventConfigHatDropsValidator;
    std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> _eventConfigCostumeIdValidator;
    std::shared_ptr<IReplayableGamePlayEventConfigValidator> _replayableGamePlayEventConfigValidator;
};

class GameplayTofCostumeEventConfigValidator final
    : public TofEventConfigValidatorBase<Models::Events::GameplayTOFCostumeEventConfiguration> {
public:
    using TofEventConfigValidatorBase::TofEventConfigValidatorBase;

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::GameplayTOFCostumeEventConfiguration& configuration,
                               ValidationResult& result) override;
};

// The evolution tiers carry the multipliers; the event's own multiplier must stay 0.
class GameplayTofEvolutionEventConfigValidator final
    : public TofEventConfigValidatorBase<Models::Events::GameplayTOFEvolutionEventConfiguration> {
public:
    using TofEventConfigValidatorBase::TofEventConfigValidatorBase;

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::GameplayTOFEvolutionEventConfiguration& configuration,
                               ValidationResult& result) override;
};

// The bonus rewards are checked by the rewards validator resolved for each of them.
class GamePlayFeatherMeterEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::GamePlayFeatherMeterEventConfiguration> {
public:
    GamePlayFeatherMeterEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<IReplayableGamePlayEventConfigValidator> replayableValidator,
        std::shared_ptr<Models::Costumes::IBirdIdRepository> birdRepository, IValidationContext& validationContext)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _replayableGamePlayEventConfigValidator(std::move(replayableValidator)),
          _birdRepository(std::move(birdRepository)),
          _validationContext(validationContext) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::GamePlayFeatherMeterEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    std::shared_ptr<IReplayableGamePlayEventConfigValidator> _replayableGamePlayEventConfigValidator;
    std::shared_ptr<Models::Costumes::IBirdIdRepository> _birdRepository;
    IValidationContext& _validationContext;
};

// The board without skip prices, then the entry rules and the reward panel. The price tiers are
// counted only for a totally free entry, as the game server does.
class GameplayGoldenPigEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::GameplayGoldenPigEventConfiguration> {
public:
    static constexpr int32_t RewardCount = 5;

    // Resolves the rewards validator from the context here (raises when it has none).
    GameplayGoldenPigEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<IGamePlayEventConfigValidator> gamePlayEventConfigValidator,
        std::shared_ptr<Models::Costumes::IBirdIdRepository> birdRepository, IValidationContext& context);

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::GameplayGoldenPigEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    std::shared_ptr<IGamePlayEventConfigValidator> _gamePlayEventConfigValidator;
    std::shared_ptr<Models::Costumes::IBirdIdRepository> _birdRepository;
    std::shared_ptr<Rewards::IRewardsValidator> _rewardsValidator;
};

// The board only; the run modifiers are not checked.
class TenthAnniversaryEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::TenthAnniversaryEventConfiguration> {
public:
    TenthAnniversaryEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<IGamePlayEventConfigValidator> gamePlayEventConfigValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _gamePlayEventConfigValidator(std::move(gamePlayEventConfigValidator)) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::TenthAnniversaryEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    std::shared_ptr<IGamePlayEventConfigValidator> _gamePlayEventConfigValidator;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
