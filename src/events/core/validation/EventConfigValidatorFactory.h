#pragma once
// Builds the configuration validator of an event kind over one validation
// context. Every Create builds a new validator and new sub-validators and
// resolves their services again (a service the context lacks raises there);
// only the reward-replacement validator, resolved when the factory is built,
// is shared. The kind table is fixed at construction.

#include <functional>
#include <memory>
#include <unordered_map>

#include "events/core/validation/EventValidation.h"
#include "events/core/validation/SharedConfigValidators.h"

namespace Brask::Tezra::GameServer::Events::Commons {

class EventConfigValidatorFactory final : public IEventConfigValidatorFactory {
public:
    // The context must outlive the factory and what it builds. Raises when
    // the context holds no RewardReplacementConfigValidator.
    explicit EventConfigValidatorFactory(IValidationContext& context);

    std::unique_ptr<IEventConfigValidator> Create(Models::Events::EventType type) override;

private:
    using Builder = std::function<std::unique_ptr<IEventConfigValidator>()>;

    IValidationContext& _context;
    std::shared_ptr<ConfigValidators::RewardReplacementConfigValidator> _rewardReplacementConfigValidator;
    std::unordered_map<Models::Events::EventType, Builder> _validators;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons
