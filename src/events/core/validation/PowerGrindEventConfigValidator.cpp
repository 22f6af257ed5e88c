/*
 * Checks bird chapters and their numbered floors from the outside in: Validate goes over the
 * chapters and hands each accepted one to ValidateFloors, which hands each floor's rewards to
 * ValidateRewards. Ordinary mistakes are added to the shared result, so one pass can report
 * several, while null lists and null rewards raise and end the whole validation. Known birds are
 * read anew in Validate, but reward ids come from the list filled by the constructor.
 */
#include "events/core/validation/PowerGrindEventConfigValidator.h"

#include <algorithm>
#include <unordered_set>

#include "game/orchestration/validation/RunSettingsValidators.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

namespace {

constexpr const char* PowerGrindFloorsProperty = "BirdChapters.Floors";

std::string PowerGrindChapterFloor(const std::string& birdId, int32_t floor) {
    return "Chapter for bird " + birdId + " on floor " + std::to_string(floor);
}

}  // namespace

PowerGrindEventConfigValidator::PowerGrindEventConfigValidator(
    std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
    std::shared_ptr<Models::Costumes::IBirdIdRepository> birdIdRepository,
    std::shared_ptr<RunValidation::Common::RunSettingsValidator> runSettingsValidator,
    const std::shared_ptr<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>& rewardRepository)
    : BaseEventConfigValidator(std::move(cloudAssetValidator)),
      _birdIdRepository(std::move(birdIdRepository)),
      _runSettingsValidator(std::move(runSettingsValidator)) {
    // Tests the members, not the parameters: the parameters were moved from in the initialiser
    // list and are empty by now. rewardRepository is not stored, so it is tested directly.
    if (!_birdIdRepository) throw Runtime::ArgumentNullException("birdIdRepository");
    if (!_runSettingsValidator) throw Runtime::ArgumentNullException("runSettingsValidator");
    if (!rewardRepository) throw Runtime::ArgumentNullException("rewardRepository");
    for (const auto& reward : rewardRepository->GetAll()) {
        // Null entries are skipped so that Id() is not called on them. Only the ids are kept, so a
        // reward added to the repository later is unknown to this validator until a new one is
        // built.
        if (reward) _allRewardIds.push_back(reward->Id());
    }
}

ValidationResult& PowerGrindEventConfigValidator::Validate(
    const Models::Events::Event& /*event*/, const Models::Events::PowerGrindEventConfiguration& configuration,
    ValidationResult& result) {
    if (!configuration.BirdChapters) throw Runtime::NullReferenceException("BirdChapters can not be null.");
    const auto& chapters = *configuration.BirdChapters;
    if (chapters.empty()) {
        result.AddError("BirdChapters", "Needs to have at least one bird");
        return result;
    }
    std::unordered_set<std::string> knownBirds;
    for (const auto& bird : _birdIdRepository->Get()) knownBirds.insert(bird.Id);

    for (size_t i = 0; i < chapters.size(); ++i) {
        const std::string& birdId = chapters[i].Id.Value;
        if (!knownBirds.contains(birdId)) {
            result.AddError("BirdChapters.Id", "Bird with id " + birdId + " does not exist");
            continue;
        }
        // Looks only at later chapters, so the last copy of an id is the one whose cooldown and
        // floors get checked. With ids A, B, A, index 0 is reported as the duplicate and index 2
        // goes on to the floor checks; three copies give two errors.
        const bool repeatedLater = std::any_of(chapters.begin() + static_cast<std::ptrdiff_t>(i) + 1, chapters.end(),
                                               [&](const auto& later) { return later.Id.Value == birdId; });
        if (repeatedLater) {
            result.AddError("BirdChapters.Id", "Duplicate bird id " + birdId);
            continue;
        }
        // Zero passes. A negative cooldown skips the floors of this chapter, so their errors
        // appear only once the cooldown is corrected.
        if (chapters[i].CooldownInSeconds < 0) {
            result.AddError("BirdChapters.CooldownInSeconds",
                            "CooldownInSeconds for bird with id '" + birdId + "' must not be negative");
            continue;
        }
        ValidateFloors(chapters[i], birdId, result);
    }
    return result;
}

void PowerGrindEventConfigValidator::ValidateFloors(const Models::Events::BirdChapter& chapter,
                                                    const std::string& birdId, ValidationResult& result) const {
    if (!chapter.Floors) throw Runtime::NullReferenceException("BirdChapters.Floors can not be null.");
    if (chapter.Floors->empty()) {
        result.AddError(PowerGrindFloorsProperty, "Chapter for " + birdId + " needs to have at least one floor");
        return;
    }
    // The map keeps no order of its own: floors are examined by number.
    std::vector<int32_t> numbers;
    for (const auto& [number, floor] : *chapter.Floors) numbers.push_back(number);
    std::sort(numbers.begin(), numbers.end());

    // After the sort the last number is the highest; back() is valid because an empty map has
    // already returned.
    const int32_t largest = numbers.back();
    if (largest < 1) {
        throw Runtime::ArgumentOutOfRangeException(
            "count",
            "Chapter for " + birdId + " has no floor numbered 1 or above (largest " + std::to_string(largest) + ").");
    }
    // The largest number is known to be present, so the loop stops before it. Floors 1, 2 and 5
    // give two errors, for 3 and 4.
    for (int32_t n = 1; n < largest; ++n) {
        if (!chapter.Floors->contains(n)) {
            result.AddError(PowerGrindFloorsProperty,
                            "Chapter for " + birdId + " is missing floor " + std::to_string(n));
        }
    }

    // Runs even when gaps were reported, in ascending order so that messages come out the same
    // each time. at() finds every number, since they were taken from this same map.
    for (int32_t number : numbers) {
        const Models::Events::Floor& floor = chapter.Floors->at(number);
        // A floor needs run settings or a positive SagaLevelOverride. When run settings are
        // present they are validated and the override is not looked at.
        if (!floor.RunSettings) {
            if (floor.SagaLevelOverride <= 0) {
                result.AddError("BirdChapters.Floors[" + std::to_string(number) + "]",
                                "At least one of RunSettings or SagaLevelOverride need to be set");
            }
        } else {
            _runSettingsValidator->Validate(result, "BirdChapters.Floors (" + birdId + ")", floor.RunSettings.get());
        }
        // Must come before the multiplier is read and the rewards are dereferenced below.
        if (!floor.Rewards) throw Runtime::NullReferenceException("BirdChapters.Floors.Rewards can not be null.");
        if (floor.Rewards->Multiplier <= 0.0f) {
            result.AddError("BirdChapters.Floors.Multiplier",
                            PowerGrindChapterFloor(birdId, number) + ": Multiplier must be greater than 0");
        }
        ValidateRewards(*floor.Rewards, birdId, number, result);
    }
}

void PowerGrindEventConfigValidator::ValidateRewards(const Models::Events::FloorRewards& rewards,
                                                     const std::string& birdId, int32_t floor,
                                                     ValidationResult& result) const {
    if (!rewards.RewardQuantities) {
        throw Runtime::NullReferenceException("BirdChapters.Floors.RewardQuantities can not be null.");
    }
    const auto& quantities = *rewards.RewardQuantities;
    // True for an empty list too, so that case is reported here. Quantities 0 and 2 pass, because
    // one entry of at least 1 is enough; 0 and 0 do not.
    if (std::all_of(quantities.begin(), quantities.end(), [](const auto& entry) { return entry.Quantity < 1; })) {
        result.AddError("BirdChapters.Floors.RewardQuantities",
                        PowerGrindChapterFloor(birdId, floor) + ": Floor must contain rewards");
    }
    for (size_t j = 0; j < quantities.size(); ++j) {
        const auto& id = quantities[j].Id;
        // Ids are checked whatever their quantity, so an entry with quantity 0 still needs a known
        // id. Each unknown id gets its own error, with its zero-based position in the property.
        if (std::find(_allRewardIds.begin(), _allRewardIds.end(), id) != _allRewardIds.end()) continue;
        result.AddError("BirdChapters.Floors.RewardQuantities[" + std::to_string(j) + "]",
                        PowerGrindChapterFloor(birdId, floor) +
                            " Contains invalid rewards. Could not find RewardId: " + id.ToString() + ".");
    }
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
