/*
 * Declares two event configuration checks that share a typed base but reach their services
 * differently. One keeps the validation context and looks services up on demand, while the other
 * is handed a costume repository at construction. Both pass the cloud asset validator to the base
 * and override its typed Validate hook.
 */
#pragma once
// The configuration validators of the costume chest and costume shop events.

#include <memory>

#include "events/core/validation/EventValidation.h"
#include "server/model/costumes/IReadOnlyCostumeRepository.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

// Resolves the costume and resource repositories while it validates. The
// sum of a pool's weights is checked in 64 bits; an overflow raises.
class CostumeChestEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::CostumeChestEventConfiguration> {
public:
    CostumeChestEventConfigValidator(std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
                                     IValidationContext& context)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), _context(context) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::CostumeChestEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // A non-owning reference: the context must outlive this validator, because it is used during
    // validation and not just in the constructor.
    IValidationContext& _context;
};

class CostumeShopEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::CostumeShopEventConfiguration> {
public:
    CostumeShopEventConfigValidator(std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
                                    std::shared_ptr<Models::Costumes::IReadOnlyCostumeRepository> costumeRepository)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)), _costumeRepository(std::move(costumeRepository)) {}

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::CostumeShopEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    // Shared ownership keeps the repository alive as long as this validator, even if whoever
    // supplied it lets go first.
    std::shared_ptr<Models::Costumes::IReadOnlyCostumeRepository> _costumeRepository;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
