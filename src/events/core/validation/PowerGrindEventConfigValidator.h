#pragma once
// The tower-climb event's configuration: one chapter of numbered floors per bird, each floor a
// level with a reward multiplier and rewards. A failed bird, duplicate or cooldown check ends the
// checks of its own chapter only. The reward ids are read once, when the validator is built.

#include <memory>
#include <string>
#include <vector>

#include "events/core/validation/EventValidation.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::RunValidation::Common {
class RunSettingsValidator;
}
namespace Brask::Tezra::Resources::Commons::Repository {
class IReadOnlyCompositeRewardRepository;
}

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

class PowerGrindEventConfigValidator final
    : public BaseEventConfigValidator<Models::Events::PowerGrindEventConfiguration> {
public:
    // None may be null.
    PowerGrindEventConfigValidator(
        std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
        std::shared_ptr<Models::Costumes::IBirdIdRepository> birdIdRepository,
        std::shared_ptr<RunValidation::Common::RunSettingsValidator> runSettingsValidator,
        const std::shared_ptr<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>& rewardRepository);

protected:
    // A missing chapter list, floor map, floor rewards or reward list, and a chapter whose largest
    // floor number is below 1, raise (one framework error).
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::PowerGrindEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    void ValidateFloors(const Models::Events::BirdChapter& chapter, const std::string& birdId,
                        ValidationResult& result) const;
    void ValidateRewards(const Models::Events::FloorRewards& rewards, const std::string& birdId, int32_t floor,
                         ValidationResult& result) const;

    std::shared_ptr<Models::Costumes::IBirdIdRepository> _birdIdRepository;
    std::vector<Models::Rewards::RewardId> _allRewardIds;
    std::shared_ptr<RunValidation::Common::RunSettingsValidator> _runSettingsValidator;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
