/*
 * Declares one final validator class per event kind, each deriving from BaseEventConfigValidator
 * for its own configuration type. The base takes the cloud-asset validator that the constructors
 * pass on, and a class with checks of its own overrides the protected Validate, which gets the
 * event, the typed configuration and a result to add to. Helper validators and repositories are
 * handed in through the constructors and held by shared_ptr, so one helper can serve several
 * kinds. Two classes also take an IValidationContext: one keeps a reference to it, the other uses
 * it only while being built.
 */
#pragma once
// The configuration validators of the remaining event kinds that the device
// can check: feather frenzy, super streak, big day, Tower of Fortune costume,
// hatchling fever, feather swap, jetpack run, boss swap, pick your flock,
// extra bird, mini meta, Grunthar, AQB coin rush, evolution costume
// multiplier, rule breaking (two kinds), Grunthar panic multiplier and
// reward replacement.

#include <memory>
#include <string>
#include <string_view>

#include "events/core/validation/EventValidation.h"
#include "events/core/validation/SharedConfigValidators.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

namespace Ev = Models::Events;
using ValidationHelpers::IEventCloudAssetValidator;

// A validator whose only state is the cloud-asset validator.
#define TEZRA_PLAIN_CONFIG_VALIDATOR(Name, Configuration)                                          \
    class Name final : public BaseEventConfigValidator<Ev::Configuration> {                        \
    public:                                                                                        \
        using BaseEventConfigValidator::BaseEventConfigValidator;                                  \
                                                                                                   \
    protected:                                                                                     \
        ValidationResult& Validate(const Ev::Event& event, const Ev::Configuration& configuration, \
                                   ValidationResult& result) override;                             \
    }

// The macro adds the Ev:: prefix itself, so the second argument is the bare configuration name. A
// use inherits the base constructors and only declares Validate, so a new line here also needs a
// Validate definition in a source file, or the program fails to link once the class is used. The
// closing semicolon comes from the use, not from the macro.
TEZRA_PLAIN_CONFIG_VALIDATOR(FeatherFrenzyEventConfigValidator, FeatherFrenzyEventConfiguration);
TEZRA_PLAIN_CONFIG_VALIDATOR(GruntharEventConfigValidator, GruntharEventConfiguration);
TEZRA_PLAIN_CONFIG_VALIDATOR(GruntharPanicMultiplierEventConfigValidator, GruntharPanicMultiplierEventConfiguration);
// The two rule-breaking kinds have separate configuration types and so separate base
// instantiations. Their Validate overrides are unrelated functions, and a rule meant for both has
// to reach both.
TEZRA_PLAIN_CONFIG_VALIDATOR(RuleBreakingEventConfigValidator, RuleBreakingEventConfiguration);
TEZRA_PLAIN_CONFIG_VALIDATOR(RuleBreakingExtraCardEventConfigValidator, RuleBreakingExtraCardEventConfiguration);
#undef TEZRA_PLAIN_CONFIG_VALIDATOR

// Only the base stages.
class BigDayEventConfigValidator final : public BaseEventConfigValidator<Ev::BigDayEventConfiguration> {
public:
    using BaseEventConfigValidator::BaseEventConfigValidator;
};

// Has no Validate override, so an event of this kind gets just what the base checks. A rule
// specific to this kind needs an override here, in the protected form the other classes use.
class BossSwapEventConfigValidator final : public BaseEventConfigValidator<Ev::BossSwapEventConfiguration> {
public:
    using BaseEventConfigValidator::BaseEventConfigValidator;
};

// Differs from the base in the grace period alone and adds no configuration check of its own.
class MiniMetaEventConfigValidator final : public BaseEventConfigValidator<Ev::MiniMetaEventConfiguration> {
public:
    using BaseEventConfigValidator::BaseEventConfigValidator;
    // Replaces the base's minimum with one day; no other validator in this header changes it. The
    // override keyword makes the compiler reject a signature that drifts from the base's, where
    // the base value would otherwise apply unnoticed.
    Runtime::TimeSpan MinimumGracePeriod() const override { return Runtime::TimeSpan::FromDays(1); }
};

// Keeps the context instead of a resolved service, so a service the context lacks does not stop
// this validator from being built.
class SuperStreakEventConfigValidator final : public BaseEventConfigValidator<Ev::SuperStreakEventConfiguration> {
public:
    // The context is stored by reference, not copied: the caller must keep it alive for as long as
    // this validator.
    SuperStreakEventConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                    IValidationContext& context)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), _context(context) {}

protected:
    // Returns a reference, so an implementation must hand back the result it was given, or another
    // object that outlives the call; a local result would dangle. The same holds for the other
    // Validate overrides in this header.
    ValidationResult& Validate(const Ev::Event& event, const Ev::SuperStreakEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Not owned. A reference member also leaves the class without a usable assignment operator, so
    // a validator cannot be switched to another context.
    IValidationContext& _context;
};

class TofCostumeEventConfigValidator final : public BaseEventConfigValidator<Ev::TOFCostumeEventConfiguration> {
public:
    // The pointers come by value and are moved into place, so a caller that moves its own adds no
    // reference count. The base is built first, then the members in the order they are declared,
    // which the initialiser list follows.
    TofCostumeEventConfigValidator(
        std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<ValidationHelpers::IEventConfigHatDropsValidator> hatDropsValidator,
        std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> costumeIdValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _eventConfigHatDropsValidator(std::move(hatDropsValidator)),
          _eventConfigCostumeIdValidator(std::move(costumeIdValidator)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::TOFCostumeEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // With EventConfigHatDropsValidator behind this interface, a null drop list ends as an error
    // in the result, not as an exception.
    std::shared_ptr<ValidationHelpers::IEventConfigHatDropsValidator> _eventConfigHatDropsValidator;
    // EvolutionCostumeMultiplierEventConfigValidator holds the same interface, so a change to the
    // costume id check can affect both event kinds.
    std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> _eventConfigCostumeIdValidator;
};

class HatchlingFeverEventConfigValidator final : public BaseEventConfigValidator<Ev::HatchlingFeverEventConfiguration> {
public:
    HatchlingFeverEventConfigValidator(
        std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<ValidationHelpers::IEventHatchlingConfigValidator> hatchlingConfigValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _eventHatchlingConfigValidator(std::move(hatchlingConfigValidator)) {}

protected:
    // Blocks until the food-configuration check answers.
    ValidationResult& Validate(const Ev::Event& event, const Ev::HatchlingFeverEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // This share keeps the checker alive while Validate waits for its answer, provided the
    // validator itself is not destroyed during the wait.
    std::shared_ptr<ValidationHelpers::IEventHatchlingConfigValidator> _eventHatchlingConfigValidator;
};

class FeatherSwapEventConfigValidator final : public BaseEventConfigValidator<Ev::FeatherSwapEventConfiguration> {
public:
    FeatherSwapEventConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                    std::shared_ptr<Models::Costumes::IBirdIdRepository> birdRepository)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), _birdRepository(std::move(birdRepository)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::FeatherSwapEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Holds the repository, not a list of birds read at construction, so the birds can be looked
    // up at the time of each validation.
    std::shared_ptr<Models::Costumes::IBirdIdRepository> _birdRepository;
};

// Joins the ticket checks with a JSON test that needs no instance. By the contract of
// ObjectJsonError, {"a":1} gives an empty string, while [1] gives a reason although it is valid
// JSON. The text is only viewed and the reason is an owned string, so the text need only live for
// the call.
class JetpackRunEventConfigValidator final : public BaseEventConfigValidator<Ev::JetpackRunEventConfiguration> {
public:
    JetpackRunEventConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                   std::shared_ptr<TicketableEventConfigValidator> ticketableValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          ticketableEventConfigValidator(std::move(ticketableValidator)) {}

    // Empty when the text is JSON whose top level is an object, else the
    // reason. Parses without raising, to any depth.
    static std::string ObjectJsonError(std::string_view text);

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::JetpackRunEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // A concrete class, not an interface. Its Validate returns nothing and adds to the result it
    // is given: a negative InitialTicketQuantity is an error, zero is not, and a replacement
    // reward is checked only when one is set.
    std::shared_ptr<TicketableEventConfigValidator> ticketableEventConfigValidator;
};

class PickYourFlockEventConfigValidator final : public BaseEventConfigValidator<Ev::PickYourFlockEventConfiguration> {
public:
    // Public and constexpr, so the count can be read without an instance and used in constant
    // expressions.
    static constexpr int32_t RequidarEzidCountForArena = 5;

    PickYourFlockEventConfigValidator(
        std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<ValidationHelpers::IEventConfigRequiredRunTypesValidator> requiredRunTypesValidator,
        std::shared_ptr<Models::Costumes::IBirdIdRepository> birdRepository)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _eventConfigRequiredRunTypesValidator(std::move(requiredRunTypesValidator)),
          _birdRepository(std::move(birdRepository)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::PickYourFlockEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // With EventConfigRequiredRunTypesValidator behind this interface, a null list raises, whereas
    // an empty list or an unknown run type is reported in the result.
    std::shared_ptr<ValidationHelpers::IEventConfigRequiredRunTypesValidator> _eventConfigRequiredRunTypesValidator;
    std::shared_ptr<Models::Costumes::IBirdIdRepository> _birdRepository;
};

class ExtraBirdChallengeEventConfigValidator final
    : public BaseEventConfigValidator<Ev::ExtraBirdChallengeEventConfiguration> {
public:
    ExtraBirdChallengeEventConfigValidator(
        std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<ValidationHelpers::IEventConfigRequiredRunTypesValidator> requiredRunTypesValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _requiredRunTypesValidator(std::move(requiredRunTypesValidator)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::ExtraBirdChallengeEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // The same interface that PickYourFlockEventConfigValidator holds, so both kinds can share one
    // instance and one set of known run types.
    std::shared_ptr<ValidationHelpers::IEventConfigRequiredRunTypesValidator> _requiredRunTypesValidator;
};

class AqbCoinRushEventConfigValidator final : public BaseEventConfigValidator<Ev::AqbCoinRushEventConfiguration> {
public:
    // Resolves the date validator here, so a context without one fails to
    // build the validator.
    AqbCoinRushEventConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                    IValidationContext& context)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _eventDateValidator(context.Resolve<ValidationHelpers::IAqbCoinRushEventDateValidator>()) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::AqbCoinRushEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Resolved once, so later validations use this same instance whatever the context would return
    // by then. The context itself is not kept by this class, unlike in
    // SuperStreakEventConfigValidator.
    std::shared_ptr<ValidationHelpers::IAqbCoinRushEventDateValidator> _eventDateValidator;
};

class EvolutionCostumeMultiplierEventConfigValidator final
    : public BaseEventConfigValidator<Ev::EvolutionCostumeMultiplierEventConfiguration> {
public:
    EvolutionCostumeMultiplierEventConfigValidator(
        std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> costumeIdValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _eventConfigCostumeIdValidator(std::move(costumeIdValidator)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event,
                               const Ev::EvolutionCostumeMultiplierEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // The costume id check takes one id per call and adds to the given result, so errors from
    // earlier checks stay in place.
    std::shared_ptr<ValidationHelpers::IEventConfigCostumeIdValidator> _eventConfigCostumeIdValidator;
};

class RewardReplacementEventConfigValidator final
    : public BaseEventConfigValidator<Ev::RewardReplacementEventConfiguration> {
public:
    RewardReplacementEventConfigValidator(std::shared_ptr<IEventCloudAssetValidator> cloudAssetValidator,
                                          std::shared_ptr<RewardReplacementConfigValidator> replacementValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), validator(std::move(replacementValidator)) {}

protected:
    ValidationResult& Validate(const Ev::Event& event, const Ev::RewardReplacementEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Covers the replacement reward and the list of replacement configurations. It writes its
    // findings into the result passed by reference and returns that same object, so the caller may
    // go on using either.
    std::shared_ptr<RewardReplacementConfigValidator> validator;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
