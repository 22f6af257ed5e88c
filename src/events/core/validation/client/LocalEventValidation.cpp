#include "events/core/validation/client/LocalEventValidation.h"

#include "events/core/validation/SharedConfigValidators.h"
#include "rewards/validation/BasicRewardValidator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::Validation {

using GS::Models::Costumes::Costume;
using CostumeList = ReadOnlyCostumeRepository::CostumeList;

// The task is already complete and carries the caller's own pointer, so the result must stay alive
// until the caller has read it.
Runtime::Task<ValidationResult*> EmptyEventCloudAssetValidator::ValidateAsync(
    GS::Models::Events::CloudAssetMap /*cloudAssets*/, std::vector<std::string> /*assetUrls*/,
    std::vector<std::string> /*requiredAssetKeys*/, ValidationResult* result) {
    return Runtime::FromResult(result);
}

ValidationResult& EmptyEventCloudAssetValidator::Validate(const GS::Models::Events::CloudAssetMap& /*cloudAssets*/,
                                                          const std::vector<std::string>& /*assetUrls*/,
                                                          const std::vector<std::string>& /*requiredAssetKeys*/,
                                                          ValidationResult& result) {
    return result;
}

// Must hand back the result it received. Callers move their findings in and assign the return
// value, as the jackpot checks do, so returning a fresh result would erase earlier findings.
ValidationResult EmptyRewardsValidator::Validate(const GS::Models::Rewards::Reward& /*reward*/, ValidationResult result,
                                                 const std::string& /*tag*/) {
    return result;
}

// Reads none of its arguments, so null settings are accepted as well.
void NullRunSettingsValidator::Validate(ValidationResult& /*result*/, std::string_view /*prefix*/,
                                        const GS::Models::Shared::RunSettings* /*settings*/) const {}

CostumeList ReadOnlyCostumeRepository::GetAll() { return m_releasedCostumes->GetAllReleasedCostumes(); }

Runtime::Task<CostumeList> ReadOnlyCostumeRepository::GetAllAsync(Runtime::CancellationToken /*cancellationToken*/) {
    return Runtime::FromResult(GetAll());
}

// Treats all released costumes as active. Only this asynchronous form does so; the synchronous
// GetActive throws.
Runtime::Task<CostumeList> ReadOnlyCostumeRepository::GetActiveAsync() { return Runtime::FromResult(GetAll()); }

CostumeList ReadOnlyCostumeRepository::GetActive() { throw Runtime::NotImplementedException(); }

std::shared_ptr<Costume> ReadOnlyCostumeRepository::Get(const std::string& /*id*/) {
    throw Runtime::NotImplementedException();
}

CostumeList ReadOnlyCostumeRepository::GetRange(const std::vector<std::string>& /*ids*/) {
    throw Runtime::NotImplementedException();
}

CostumeList ReadOnlyCostumeRepository::GetByCriteria(
    const Brask::Commons::Blueprints::BlueprintCriteria& /*criteria*/) {
    throw Runtime::NotImplementedException();
}

// Not a coroutine, so this and the other asynchronous reads that throw do so at the call itself,
// before a task exists to carry the error.
Runtime::Task<std::shared_ptr<Costume>> ReadOnlyCostumeRepository::GetAsync(std::string /*id*/) {
    throw Runtime::NotImplementedException();
}

Runtime::Task<CostumeList> ReadOnlyCostumeRepository::GetRangeAsync(std::vector<std::string> /*ids*/) {
    throw Runtime::NotImplementedException();
}

Runtime::Task<CostumeList> ReadOnlyCostumeRepository::GetByCriteriaAsync(
    Brask::Commons::Blueprints::BlueprintCriteria /*criteria*/) {
    throw Runtime::NotImplementedException();
}

Runtime::Task<Brask::Commons::Blueprints::Updates::BlueprintUpdates<Costume, std::string>>
ReadOnlyCostumeRepository::GetUpdatesAsync(Runtime::DateTime /*createdOrModifiedAfter*/,
                                           Runtime::CancellationToken /*cancellationToken*/) {
    throw Runtime::NotImplementedException();
}

LocalEventValidation::LocalEventValidation(
    std::shared_ptr<GS::Models::Costumes::IBirdIdRepository> birdIdRepository,
    std::shared_ptr<Costumes::IReadOnlyReleasedCostumeController> releasedCostumes) {
    namespace RV = RunValidation::Common;
    namespace CV = GameServer::Events::Commons::ConfigValidators;
    auto rewardQuantity = std::make_shared<RV::RewardQuantityValidator>(nullptr);
    // The null validator inherits its base's constructor, so it needs these parts to be built
    // although its own Validate uses none of them.
    auto runSettings = std::make_shared<NullRunSettingsValidator>(
        std::make_shared<RV::RangeValidator>(), std::make_shared<RV::RunModifierValidator>(birdIdRepository),
        std::make_shared<RV::RunPickupValidator>(rewardQuantity),
        std::make_shared<RV::ServerEventTerrainDefinitionValidator>());
    auto replacement = std::make_shared<CV::RewardReplacementConfigValidator>(
        std::make_shared<Rewards::BasicRewardValidator>(GS::Models::Rewards::RewardResolver::None),
        std::make_shared<CV::RewardReplacementConfigurationValidator>());
    // Converted to the base pointer so that the context receives it as a RunSettingsValidator. The
    // null class declares no Interfaces list of its own, unlike the other replacements here.
    std::shared_ptr<RV::RunSettingsValidator> runSettingsAsBase = runSettings;
    // Must be filled before the factory is made, since the factory is given a reference to it. As
    // the first member declared, the context is also destroyed last, after the validator and
    // factory members that depend on it.
    m_context = std::make_unique<Code::System::LocalValidationContext>(
        std::vector<Code::System::LocalValidationContext::Object>{
            std::make_shared<Costumes::CostumeIdProvider>(releasedCostumes),
            std::make_shared<EmptyEventCloudAssetValidator>(),
            birdIdRepository,
            runSettingsAsBase,
            std::make_shared<EmptyRewardsValidator>(),
            std::make_shared<ReadOnlyCostumeRepository>(releasedCostumes),
            replacement,
        });
    m_factory = std::make_shared<GameServer::Events::Commons::EventConfigValidatorFactory>(*m_context);
    m_validator = std::make_shared<GameServer::Events::Commons::EventValidator>(
        m_factory, std::make_shared<GameServer::Events::Commons::BasicEventValidator>());
}

}  // namespace Brask::Tezra::Events::Validation
