#pragma once
// The device's side of live-event validation: the variants of the services
// that the game server's validators use, and the validator of the events
// the device schedules itself, over a context of exactly seven objects. The
// context lacks what only the server holds (the hatchling food check, the
// AQB dates, the arena season, the ticket validator, the Tower of Fortune
// and reward repositories), so the kinds that need one fail to build their
// validator with the context's "Could not resolve type" error.
//
// Built once by the event-sources installer; one thread at a time.

#include <memory>
#include <tuple>

#include "costumes/released/IReadOnlyReleasedCostumeController.h"
#include "events/core/validation/EventConfigValidatorFactory.h"
#include "events/core/validation/EventValidation.h"
#include "game/orchestration/validation/RunSettingsValidators.h"
#include "game/run/LocalValidationContext.h"
#include "rewards/IRewardsValidator.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/costumes/IReadOnlyCostumeRepository.h"

namespace Brask::Tezra::Events::Validation {

namespace GS = GameServer::Common;
using GS::Validation::ValidationResult;

// Accepts every cloud asset: the device has no asset drive to ask.
class EmptyEventCloudAssetValidator final
    : public GameServer::Events::Commons::ValidationHelpers::IEventCloudAssetValidator {
public:
    using Interfaces = std::tuple<GameServer::Events::Commons::ValidationHelpers::IEventCloudAssetValidator>;

    Runtime::Task<ValidationResult*> ValidateAsync(GS::Models::Events::CloudAssetMap cloudAssets,
                                                   std::vector<std::string> assetUrls,
                                                   std::vector<std::string> requiredAssetKeys,
                                                   ValidationResult* result) override;
    ValidationResult& Validate(const GS::Models::Events::CloudAssetMap& cloudAssets,
                               const std::vector<std::string>& assetUrls,
                               const std::vector<std::string>& requiredAssetKeys, ValidationResult& result) override;
};

// Accepts every reward.
class EmptyRewardsValidator final : public Rewards::IRewardsValidator {
public:
    using Interfaces = std::tuple<Rewards::IRewardsValidator>;

    ValidationResult Validate(const GS::Models::Rewards::Reward& reward, ValidationResult result,
                              const std::string& tag) override;
};

// A run-settings validator that adds nothing.
class NullRunSettingsValidator final : public RunValidation::Common::RunSettingsValidator {
public:
    using RunSettingsValidator::RunSettingsValidator;

    void Validate(ValidationResult& result, std::string_view prefix,
                  const GS::Models::Shared::RunSettings* settings) const override;
};

// The released costumes as the read side of the costume repository. Only
// the whole-list reads are served; every other read raises
// NotImplementedException.
class ReadOnlyCostumeRepository final : public GS::Models::Costumes::IReadOnlyCostumeRepository {
public:
    using Interfaces = std::tuple<GS::Models::Costumes::IReadOnlyCostumeRepository>;
    using CostumeList = std::vector<std::shared_ptr<GS::Models::Costumes::Costume>>;

    explicit ReadOnlyCostumeRepository(std::shared_ptr<Costumes::IReadOnlyReleasedCostumeController> releasedCostumes)
        : m_releasedCostumes(std::move(releasedCostumes)) {}

    CostumeList GetAll() override;
    Runtime::Task<CostumeList> GetAllAsync(Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<CostumeList> GetActiveAsync() override;

    CostumeList GetActive() override;
    std::shared_ptr<GS::Models::Costumes::Costume> Get(const std::string& id) override;
    CostumeList GetRange(const std::vector<std::string>& ids) override;
    CostumeList GetByCriteria(const Brask::Commons::Blueprints::BlueprintCriteria& criteria) override;
    Runtime::Task<std::shared_ptr<GS::Models::Costumes::Costume>> GetAsync(std::string id) override;
    Runtime::Task<CostumeList> GetRangeAsync(std::vector<std::string> ids) override;
    Runtime::Task<CostumeList> GetByCriteriaAsync(Brask::Commons::Blueprints::BlueprintCriteria criteria) override;
    Runtime::Task<Brask::Commons::Blueprints::Updates::BlueprintUpdates<GS::Models::Costumes::Costume, std::string>>
    GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter, Runtime::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<Costumes::IReadOnlyReleasedCostumeController> m_releasedCostumes;
};

// The validator of locally scheduled events and what it stands on. Not
// movable: the factory and validators keep a reference to the context.
class LocalEventValidation {
public:
    LocalEventValidation(std::shared_ptr<GS::Models::Costumes::IBirdIdRepository> birdIdRepository,
                         std::shared_ptr<Costumes::IReadOnlyReleasedCostumeController> releasedCostumes);
    LocalEventValidation(const LocalEventValidation&) = delete;
    LocalEventValidation& operator=(const LocalEventValidation&) = delete;

    ::Brask::Tezra::Code::System::LocalValidationContext& Context() { return *m_context; }
    const std::shared_ptr<GameServer::Events::Commons::EventValidator>& Validator() const { return m_validator; }

private:
    std::unique_ptr<::Brask::Tezra::Code::System::LocalValidationContext> m_context;
    std::shared_ptr<GameServer::Events::Commons::EventConfigValidatorFactory> m_factory;
    std::shared_ptr<GameServer::Events::Commons::EventValidator> m_validator;
};

}  // namespace Brask::Tezra::Events::Validation
