/*
 * Splits event configuration checks into small objects that the per-type validators combine. The
 * run-type, hat-drop and costume-id checks sit behind abstract interfaces in ValidationHelpers and
 * are implemented in ConfigValidators, while the others are used as concrete classes. Each
 * Validate takes the caller's ValidationResult by reference, so several validators can add to one
 * result in turn. Dependencies come in through constructors: shared pointers are co-owned, but the
 * validation context is held as a plain reference and has to outlive its validator.
 */
#pragma once
// The checks that several per-type configuration validators share: run types
// in which an event is active, hat drops, a costume id, event tickets, Tower
// of Fortune repick settings and reward replacement. Each adds its findings
// and goes on; a missing run-type list, a missing replacement entry or a
// context without a costume repository raise instead (the framework reports
// that as one error). Stateless; the caller's thread.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "events/core/validation/EventValidation.h"
#include "game/orchestration/validation/RunSettingsValidators.h"
#include "rewards/validation/BasicRewardValidator.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::GameServer::Events::Commons::ValidationHelpers {

class IEventConfigRequiredRunTypesValidator {
public:
    virtual ~IEventConfigRequiredRunTypesValidator() = default;
    // Null: the list is missing, which raises.
    virtual ValidationResult& Validate(const std::vector<std::string>* runTypes, ValidationResult& result) = 0;
};

class IEventConfigHatDropsValidator {
public:
    virtual ~IEventConfigHatDropsValidator() = default;
    // Null: the list is missing, one null-reference finding; a null entry is one finding of its own.
    virtual ValidationResult& Validate(const std::vector<std::optional<Models::Events::HatDropInfo>>* hatDropInfos,
                                       ValidationResult& result) = 0;
};

// Takes the id as a reference, so unlike the two list checks above it has no null case to report.
class IEventConfigCostumeIdValidator {
public:
    virtual ~IEventConfigCostumeIdValidator() = default;
    virtual ValidationResult& Validate(const std::string& costumeId, ValidationResult& result) = 0;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ValidationHelpers

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

// Identifier and text can differ: Aquilor stands for "scoreevent". Use the constant instead of
// deriving the text from its name.
struct EventRunTypeValidationConstants {
    static constexpr std::string_view ClanStreak = "streak";
    static constexpr std::string_view ClanBattle = "battle";
    static constexpr std::string_view Aquilor = "scoreevent";
    static constexpr std::string_view BracketTournament = "brackettournament";
    static constexpr std::string_view Arena = "newarena";
};

class EventConfigRequiredRunTypesValidator final : public ValidationHelpers::IEventConfigRequiredRunTypesValidator {
public:
    // The array size is written by hand. A sixth name fails to compile until the 5 is raised, and
    // removing a name without lowering it leaves an empty entry in the list.
    static constexpr std::array<std::string_view, 5> KnownRunTypes{
        EventRunTypeValidationConstants::ClanStreak, EventRunTypeValidationConstants::ClanBattle,
        EventRunTypeValidationConstants::Aquilor, EventRunTypeValidationConstants::BracketTournament,
        EventRunTypeValidationConstants::Arena};

    ValidationResult& Validate(const std::vector<std::string>* runTypes, ValidationResult& result) override;
};

// The bird repository is fixed at construction and co-owned, so this check needs no validation
// context when it runs.
class EventConfigHatDropsValidator final : public ValidationHelpers::IEventConfigHatDropsValidator {
public:
    explicit EventConfigHatDropsValidator(std::shared_ptr<Models::Costumes::IBirdIdRepository> birdRepository)
        : _birdRepository(std::move(birdRepository)) {}

    ValidationResult& Validate(const std::vector<std::optional<Models::Events::HatDropInfo>>* hatDropInfos,
                               ValidationResult& result) override;

private:
    std::shared_ptr<Models::Costumes::IBirdIdRepository> _birdRepository;
};

class EventConfigCostumeIdValidator final : public ValidationHelpers::IEventConfigCostumeIdValidator {
public:
    // Only stores the context. Nothing is resolved here, so a context without the costume
    // repository can still build this validator, and the error appears only when an id is
    // validated.
    explicit EventConfigCostumeIdValidator(IValidationContext& context) : _context(context) {}

    ValidationResult& Validate(const std::string& costumeId, ValidationResult& result) override;

private:
    IValidationContext& _context;
};

// Works on the ITicketableEventConfiguration interface, so one validator serves any configuration
// type that implements it.
class TicketableEventConfigValidator {
public:
    explicit TicketableEventConfigValidator(
        std::shared_ptr<RunValidation::Common::RewardQuantityValidator> rewardQuantityValidator)
        : rewardQuantityValidator(std::move(rewardQuantityValidator)) {}
    virtual ~TicketableEventConfigValidator() = default;

    virtual void Validate(const Models::Events::ITicketableEventConfiguration& configuration, ValidationResult& result);

private:
    std::shared_ptr<RunValidation::Common::RewardQuantityValidator> rewardQuantityValidator;
};

// Has no state and no virtual methods, which lets both Tower of Fortune event validators hold it
// as a plain member.
class TofEventRepickConfigValidator {
public:
    static constexpr int32_t MinFloor = 1;
    // The egg shards validator writes its floor range 1 to 60 as literals, and the jackpot floors
    // are a separate list that ends at 60. Changing this constant moves neither of them.
    static constexpr int32_t MaxFloor = 60;

    // An absent configuration passes.
    ValidationResult& Validate(const std::optional<Models::Events::TofEventRepickConfiguration>& configuration,
                               ValidationResult& result) const;
};

class RewardReplacementConfigurationValidator {
public:
    virtual ~RewardReplacementConfigurationValidator() = default;
    // The prefix has to come from the caller, because this method sees a single replacement
    // configuration and not its place in the list.
    virtual void Validate(const Models::Events::RewardReplacementConfiguration& configuration, ValidationResult& result,
                          const std::string& prefix);
};

class RewardReplacementConfigValidator {
public:
    // In the initializers the outer name is the member and the inner one the parameter. The
    // parameters are moved from, so code added to the body must use this-> to reach the members.
    RewardReplacementConfigValidator(
        std::shared_ptr<Rewards::IBasicRewardValidator> rewardValidator,
        std::shared_ptr<RewardReplacementConfigurationValidator> replacementConfigurationValidator)
        : rewardValidator(std::move(rewardValidator)),
          replacementConfigurationValidator(std::move(replacementConfigurationValidator)) {}
    virtual ~RewardReplacementConfigValidator() = default;

    virtual ValidationResult& Validate(const Models::Events::IRewardReplacementConfiguration& configuration,
                                       ValidationResult& result);

private:
    std::shared_ptr<Rewards::IBasicRewardValidator> rewardValidator;
    std::shared_ptr<RewardReplacementConfigurationValidator> replacementConfigurationValidator;
};

// Formats "{0}[{1}]", "{0}.[{1}].{2}" and the like with decimal positions.
std::string Indexed(std::string_view name, size_t index);

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
