#pragma once
// The validators of a live event's run settings. Every rule adds its message
// to the shared ValidationResult and validation goes on, so that one pass
// lists every fault; nothing is thrown for faulty data. Property paths grow
// from the caller's prefix: "prefix.Member" for a member, "prefix.Member[i]"
// for a list element.
//
// Stateless apart from their collaborators; one thread at a time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/model/common/Range.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::Resources::Commons::Repository {
class IReadOnlyCompositeRewardRepository;
}

namespace Brask::Tezra::RunValidation::Common {

using GameServer::Common::Validation::ValidationResult;
namespace Shared = GameServer::Common::Models::Shared;

class RangeValidator {
public:
    virtual ~RangeValidator() = default;
    // Both messages go under the prefix itself.
    void Validate(ValidationResult& result, std::string_view prefix, const GameServer::Common::Range<int32_t>& range,
                  int32_t allowedMin, int32_t allowedMax) const;
};

class RewardQuantityValidator {
public:
    // Without a repository the existence lookup is skipped.
    explicit RewardQuantityValidator(
        std::shared_ptr<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository> rewardRepository);
    void Validate(ValidationResult& result, std::string_view prefix,
                  const GameServer::Common::Models::Rewards::RewardQuantity& quantity) const;

private:
    std::shared_ptr<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository> m_rewardRepository;
};

class RunModifierValidator {
public:
    explicit RunModifierValidator(std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> repository);
    virtual ~RunModifierValidator() = default;
    void Validate(ValidationResult& result, std::string_view prefix,
                  const std::vector<GameServer::Common::Models::Events::RunModifiers::RunModifier>& modifiers) const;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_repository;
};

class RunPickupValidator {
public:
    explicit RunPickupValidator(std::shared_ptr<RewardQuantityValidator> rewardQuantityValidator);
    virtual ~RunPickupValidator() = default;
    // A null pickup is a null-reference error.
    void Validate(ValidationResult& result, std::string_view prefix, const Shared::RunPickup* pickup) const;

private:
    std::shared_ptr<RewardQuantityValidator> m_rewardQuantityValidator;
};

class ServerEventTerrainDefinitionValidator {
public:
    virtual ~ServerEventTerrainDefinitionValidator() = default;
    void Validate(ValidationResult& result, std::string_view prefix,
                  const Shared::ServerEventTerrainDefinition& terrain) const;
};

class RunSettingsValidator {
public:
    RunSettingsValidator(std::shared_ptr<RangeValidator> rangeValidator,
                         std::shared_ptr<RunModifierValidator> runModifierValidator,
                         std::shared_ptr<RunPickupValidator> runPickupValidator,
                         std::shared_ptr<ServerEventTerrainDefinitionValidator> serverEventTerrainDefinitionValidator);
    virtual ~RunSettingsValidator() = default;
    // Null settings are one null-reference error for the prefix. Virtual for
    // the device's variant, which checks nothing.
    virtual void Validate(ValidationResult& result, std::string_view prefix, const Shared::RunSettings* settings) const;

private:
    std::shared_ptr<RangeValidator> m_rangeValidator;
    std::shared_ptr<RunModifierValidator> m_runModifierValidator;
    std::shared_ptr<RunPickupValidator> m_runPickupValidator;
    std::shared_ptr<ServerEventTerrainDefinitionValidator> m_serverEventTerrainDefinitionValidator;
};

class LocalLeaderboardConfigurationValidator {
public:
    static void ValidateEventConfiguration(
        ValidationResult& result, std::string_view prefix,
        const GameServer::Common::Models::Events::LocalLeaderboardConfiguration& configuration,
        GameServer::Common::Models::Costumes::IBirdIdRepository& birdIds);
};

// "prefix.member"
std::string MemberPath(std::string_view prefix, std::string_view member);
// "prefix.member[index]"
std::string ElementPath(std::string_view prefix, std::string_view member, std::string_view index);

}  // namespace Brask::Tezra::RunValidation::Common
