/*
 * Checks the configurations of board events and writes what it finds into one ValidationResult,
 * which the caller owns and which travels by reference through the whole chain and back as the
 * return value. A validator for one event kind calls either the replayable check, which runs the
 * board check before its skip prices, or the board check directly, and adds the rules of its own
 * kind around that call. Findings from a lower check stay in the result while the later rules run,
 * so one pass can report several problems. The early returns after a finding stand in front of an
 * absent value that the next lines would dereference. The event itself is not read here, only its
 * configuration.
 */
#include "events/core/validation/GameplayEventConfigValidators.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "game/orchestration/validation/RunSettingsValidators.h"
#include "rewards/IRewardsValidator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

namespace {

namespace GameplayValidatorsEv = Models::Events;

// The list is fetched once into a local, so begin and end belong to the same container. The match
// is exact, including case, and an empty repository knows no bird.
bool GameplayValidatorsKnowsBird(Models::Costumes::IBirdIdRepository& birds, const std::string& birdId) {
    const auto known = birds.Get();
    return std::any_of(known.begin(), known.end(), [&](const auto& bird) { return bird.Id == birdId; });
}

}  // namespace

// The context is kept as a reference, while the shared pointer is moved into the member.
GamePlayEventConfigValidator::GamePlayEventConfigValidator(
    IValidationContext& context, std::shared_ptr<RunValidation::Common::RunSettingsValidator> runSettingsValidator)
    : context(context), runSettingsValidator(std::move(runSettingsValidator)) {
    // The parameter has the member's name and was emptied by the move above, so `this->` is
    // required: the bare name would test the moved-from parameter and raise even for a good
    // argument.
    if (!this->runSettingsValidator) throw Runtime::ArgumentNullException("runSettingsValidator");
}

// Checks the cooldown, then the number of tiles, then each tile. A wrong tile count does not stop
// the tile checks, so a board of 5 tiles reports the count and also whatever is wrong within those
// 5.
ValidationResult& GamePlayEventConfigValidator::Validate(const GameplayValidatorsEv::GameplayEventConfiguration& c,
                                                         ValidationResult& result) {
    constexpr std::string_view property = "GamePlayEventConfigValidator";
    if (c.PlayCooldownInSeconds < 1) result.AddError(property, "PlayCooldownInSeconds can not be < 1.");
    // Must come before the dereference below. A cooldown error added above is kept in the returned
    // result.
    if (!c.Tiles) {
        result.AddError(property, "Tiles cannot be null.");
        return result;
    }
    const auto& tiles = *c.Tiles;
    // Both ends are allowed: 6 and 14 tiles pass, 5 and 15 are reported. Slots listed in
    // MissingTiles count towards the size.
    if (tiles.size() < 6) result.AddError(property, "Number of tiles Tiles can not be < 6.");
    if (tiles.size() > 14) result.AddError(property, "Number of tiles Tiles can not be > 14.");
    for (size_t i = 0; i < tiles.size(); ++i) {
        // MissingTiles holds positions in the tile list, and a missing tile still occupies its
        // slot, so the index of the later tiles does not shift. With 2 in MissingTiles, slot 2
        // gets a null reference error and is skipped, and slot 3 is still checked as 3.
        if (std::find(c.MissingTiles.begin(), c.MissingTiles.end(), i) != c.MissingTiles.end()) {
            result.AddNullReferenceError("GamePlayEventConfigValidator.ValidateGameplayTileSettings");
            continue;
        }
        ValidateGameplayTileSettings(tiles[i], Indexed("Tiles", i), result);
    }
    return result;
}

// Enforces that a tile offers either a reward or a level. The rules are independent of each other,
// so a tile that breaks the first one still has its reward and its run settings checked. `tag`
// names the tile and is the prefix of the messages added here.
void GamePlayEventConfigValidator::ValidateGameplayTileSettings(const GameplayValidatorsEv::GameplayTileSettings& tile,
                                                                const std::string& tag, ValidationResult& result) {
    constexpr std::string_view property = "GamePlayEventConfigValidator.ValidateGameplayTileSettings";
    // An override below 1 counts as not set. RunSettings together with an override counts as one
    // level, so that pair passes the two rules below.
    const bool hasLevel = tile.RunSettings.has_value() || tile.SagaLevelOverride >= 1;
    // A reward with SagaLevelOverride 3 is reported here; a reward with override 0 and no
    // RunSettings passes.
    if (tile.Reward && hasLevel) {
        result.AddError(property,
                        tag +
                            ".Once Reward is set, RunSettings or SagaLevelOverride can not be set, neither the other "
                            "way around.");
    }
    // The opposite case: override 0, no RunSettings and no reward leaves the tile with nothing to
    // give or play.
    if (!tile.Reward && !hasLevel) {
        result.AddError(property, tag + ".Either Reward or RunSettings or SagaLevelOverride have to be set.");
    }
    if (tile.Reward) {
        ValidateReward(*tile.Reward, tag + ".reward", result);
        // Only a costume reward demands a replacement; a reward of another type may carry one but
        // need not.
        if (tile.Reward->Type == Models::Rewards::RewardType::Costume && !tile.ReplacementReward) {
            result.AddError(property, tag + ".If Reward is of type Costume ReplacementReward has to be set.");
        }
    }
    // A replacement on its own is an error, yet its content is still checked. On a tile that also
    // has no level, this comes on top of the error for having neither reward nor level.
    if (tile.ReplacementReward) {
        if (!tile.Reward) result.AddError(property, tag + ".Reward has to be set if ReplacementReward is set.");
        // Checked under the reward's own tag.
        ValidateReward(*tile.ReplacementReward, tag + ".reward", result);
    }
    // Passes a pointer into the tile's own optional, so it is valid only as long as the tile.
    if (tile.RunSettings) runSettingsValidator->Validate(result, tag + ".RunSettings", &*tile.RunSettings);
}

// The rewards validator takes the result by move and gives one back. Assigning that to `result`
// puts the earlier and the new findings into the object the caller holds; dropping the assignment
// would lose them.
void GamePlayEventConfigValidator::ValidateReward(const Models::Rewards::Reward& reward, const std::string& tag,
                                                  ValidationResult& result) {
    result = context.Resolve<Rewards::IRewardsValidator>()->Validate(reward, std::move(result), tag);
}

// Runs the board check first and keeps its findings whatever the prices look like.
ValidationResult& ReplayableGamePlayEventConfigValidator::Validate(
    const GameplayValidatorsEv::ReplayableGameplayEventConfiguration& configuration, ValidationResult& result) {
    constexpr std::string_view property = "ReplayableGameplayEventConfiguration";
    _gamePlayEventConfigValidator->Validate(configuration, result);
    // Guards the dereference below; the board's findings are returned along with this one.
    if (!configuration.SkipCooldownGemPrice) {
        result.AddError(property, "SkipCooldownGemPrice can not be null.");
        return result;
    }
    const auto& prices = *configuration.SkipCooldownGemPrice;
    if (prices.empty()) result.AddError(property, "SkipCooldownGemPrice can not be empty.");
    // A price of 0 is allowed. The error is added once however many prices are negative: 0, 10,
    // -5, -1 gives a single finding. An empty list has no negative price, so it gets only the
    // error above.
    if (std::any_of(prices.begin(), prices.end(), [](int32_t price) { return price < 0; })) {
        result.AddError(property, "SkipCooldownGemPrice can not have any value < 0.");
    }
    return result;
}

// The board and skip prices come first, then the hat set id, whose validator supplies the returned
// result.
ValidationResult& GameplayCostumeEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::GameplayCostumeEventConfiguration& configuration, ValidationResult& result) {
    _replayableGamePlayEventConfigValidator->Validate(configuration, result);
    return _eventConfigCostumeIdValidator->Validate(configuration.HatSetId(), result);
}

// Adds to the replayable check that the cards to repeat and the tiles match in number. Both lists
// may be absent here, because the board check returns normally after reporting missing tiles.
ValidationResult& GameplayGuestBirdsEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::GameplayGuestBirdsEventConfiguration& configuration, ValidationResult& result) {
    _replayableGamePlayEventConfigValidator->Validate(configuration, result);
    const auto& cards = configuration.BirdCardsToRepeat;
    const auto& tiles = configuration.Tiles;
    if (!cards) result.AddNullReferenceError("GameplayGuestBirdsEventConfigValidatorBirdCardsToRepeat");
    if (!tiles) result.AddNullReferenceError("GameplayGuestBirdsEventConfigValidatorTiles");
    // A missing list has no count: two missing lists agree, one missing list agrees with no count.
    const std::optional<size_t> cardCount = cards ? std::optional<size_t>(cards->size()) : std::nullopt;
    const std::optional<size_t> tileCount = tiles ? std::optional<size_t>(tiles->size()) : std::nullopt;
    // Comparing the optionals avoids dereferencing an absent list. 6 cards against 7 tiles is an
    // error, and so is an empty card list against missing tiles, since a count of 0 differs from
    // no count.
    if (cardCount != tileCount) {
        result.AddError("GameplayGuestBirdsEventConfigValidator",
                        "BirdCardsToRepeat and Tiles must have the same amount of items.");
    }
    return result;
}

ValidationResult& GameplaySingleBirdEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::GameplaySingleBirdEventConfiguration& configuration, ValidationResult& result) {
    return _replayableGamePlayEventConfigValidator->Validate(configuration, result);
}

// After the shared hat and board checks, a multiplier of exactly 1 passes and 0.9 is reported.
ValidationResult& GameplayTofCostumeEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::GameplayTOFCostumeEventConfiguration& configuration, ValidationResult& result) {
    ValidateHatsAndBoard(configuration, result);
    if (configuration.TemporaryMultiplier() < 1.0f) {
        result.AddError("GameplayTofCostumeEventConfigValidator", "TemporaryMultiplier can not be < 1");
    }
    return result;
}

// The four multiplier rules are independent, so one configuration can collect all four errors. The
// tiers are not compared with each other: 3, 2 and 1 pass as well as 1, 2 and 3.
ValidationResult& GameplayTofEvolutionEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::GameplayTOFEvolutionEventConfiguration& configuration, ValidationResult& result) {
    ValidateHatsAndBoard(configuration, result);
    // An exact comparison without tolerance, so even 0.01 is reported.
    if (configuration.TemporaryMultiplier() != 0.0f) {
        result.AddError("TemporaryMultiplier",
                        "TemporaryMultiplier should be 0 for CostumeEvolutionEventConfiguration");
    }
    if (configuration.BasicTemporaryMultiplier < 1.0f) {
        result.AddError("BasicTemporaryMultiplier", "BasicTemporaryMultiplier can not be < 1");
    }
    if (configuration.UpgradedTemporaryMultiplier < 1.0f) {
        result.AddError("UpgradedTemporaryMultiplier", "UpgradedTemporaryMultiplier can not be < 1");
    }
    if (configuration.FinalTemporaryMultiplier < 1.0f) {
        result.AddError("FinalTemporaryMultiplier", "FinalTemporaryMultiplier can not be < 1");
    }
    return result;
}

// Checks the replayable board, the bird, the two thresholds and then the bonus rewards. None of
// these steps depends on the outcome of an earlier one.
ValidationResult& GamePlayFeatherMeterEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::GamePlayFeatherMeterEventConfiguration& configuration, ValidationResult& result) {
    constexpr std::string_view property = "GamePlayFeatherMeterEventConfiguration";
    _replayableGamePlayEventConfigValidator->Validate(configuration, result);
    if (!GameplayValidatorsKnowsBird(*_birdRepository, configuration.BirdIdentifier)) {
        result.AddError(property, "BirdIdentifier must be a valid bird identifier");
    }
    if (configuration.MinimumSagaLevel < 1) result.AddError(property, "MinimumSagaLevel must be a positive integer");
    if (configuration.MeterRequirement < 1) result.AddError(property, "MeterRequirement must be a positive integer");
    // An empty list of bonus rewards adds nothing. The rewards share the property name as their
    // tag, without an index.
    for (const auto& reward : configuration.BonusRewards) {
        result = _validationContext.Resolve<Rewards::IRewardsValidator>()->Validate(reward, std::move(result),
                                                                                    std::string(property));
    }
    return result;
}

// The rewards validator is resolved once and kept for later calls, unlike in the feather meter
// check, which resolves it per reward. The class stores no reference to the context.
GameplayGoldenPigEventConfigValidator::GameplayGoldenPigEventConfigValidator(
    std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
    std::shared_ptr<IGamePlayEventConfigValidator> gamePlayEventConfigValidator,
    std::shared_ptr<Models::Costumes::IBirdIdRepository> birdRepository, IValidationContext& context)
    : BaseEventConfigValidator(std::move(cloudAssetValidator)),
      _gamePlayEventConfigValidator(std::move(gamePlayEventConfigValidator)),
      _birdRepository(std::move(birdRepository)),
      _rewardsValidator(context.Resolve<Rewards::IRewardsValidator>()) {}

// Goes straight to the board check, so no skip prices are asked for, then applies the entry,
// redraw and panel rules one after another.
ValidationResult& GameplayGoldenPigEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::GameplayGoldenPigEventConfiguration& configuration, ValidationResult& result) {
    constexpr std::string_view property = "GameplayGoldenPigEventConfiguration";
    _gamePlayEventConfigValidator->Validate(configuration, result);
    if (configuration.BirdCount != 1) result.AddError(property, "BirdCount must be 1");
    if (!GameplayValidatorsKnowsBird(*_birdRepository, configuration.BirdIdentifier)) {
        result.AddError(property, "BirdIdentifier must be a valid bird identifier");
    }
    // The switch prices matter only while the switch is enabled; when it is off, an empty list
    // passes.
    if (configuration.IsBirdSwitchEnabled && configuration.BirdSwitchPriceTier.empty()) {
        result.AddError(property, "BirdSwitchPriceTier can not be null or empty");
    }
    if (configuration.TotallyFreeEntry) {
        if (configuration.FreeEntryCount < 1) result.AddError(property, "FreeEntryCount must be positive");
        if (configuration.FreeEntryPriceTier.empty()) {
            result.AddError(property, "FreeEntryPriceTier can not be null or empty");
        }
        // The size is widened to a signed 64-bit value so that a negative count compares as a
        // negative number instead of turning into a huge unsigned one. A count of 2 with no prices
        // gets both the empty error and this one; a count of 0 with no prices matches here but
        // fails the two checks above.
        if (static_cast<int64_t>(configuration.FreeEntryPriceTier.size()) != configuration.FreeEntryCount) {
            result.AddError(property, "FreeEntryPriceTier must have exactly " +
                                          std::to_string(configuration.FreeEntryCount) + " items");
        }
    }
    if (configuration.RedrawCardCostSequence.empty()) {
        result.AddError(property, "RedrawCardCostSequence can not be null or empty");
    }
    // A wrong panel size does not stop the loop below: a panel of 4 gets this error and its 4
    // rewards are still checked.
    if (configuration.RewardPanel.size() != static_cast<size_t>(RewardCount)) {
        result.AddError(property, "RewardPanel must have exactly " + std::to_string(RewardCount) + " rewards");
    }
    // The panel as one list: each reward under the empty tag.
    for (const auto& reward : configuration.RewardPanel)
        result = _rewardsValidator->Validate(reward, std::move(result), "");
    return result;
}

ValidationResult& TenthAnniversaryEventConfigValidator::Validate(
    const GameplayValidatorsEv::Event& /*event*/,
    const GameplayValidatorsEv::TenthAnniversaryEventConfiguration& configuration, ValidationResult& result) {
    return _gamePlayEventConfigValidator->Validate(configuration, result);
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
