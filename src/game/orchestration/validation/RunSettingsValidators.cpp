/*
 * Checks run settings and leaderboard configurations and collects the faults as path and message
 * pairs. RunSettingsValidator walks the settings in a fixed order, tests simple fields itself and
 * hands ranges, modifiers, pickups and terrains to its collaborators, each with a longer path
 * prefix. Pickups go one level further, to RewardQuantityValidator. The card and leaderboard rules
 * draw their known identifiers from the same two helpers, one for spells and one for birds. The
 * validators share no state beyond the ValidationResult passed through the calls.
 */
#include "game/orchestration/validation/RunSettingsValidators.h"

#include <climits>
#include <unordered_set>
#include <utility>

#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"
#include "server/model/common/CommonsConfig.h"

namespace Brask::Tezra::RunValidation::Common {

namespace Models = GameServer::Common::Models;
using Models::Events::LeaderboardField;
using Models::Events::RunModifiers::CardListModifierConfiguration;
using Models::Events::RunModifiers::RunModifierType;

// The dot is added even after an empty prefix, so "" and "Themes" give ".Themes".
std::string MemberPath(std::string_view prefix, std::string_view member) {
    std::string path(prefix);
    path += '.';
    path += member;
    return path;
}

// The index is text and is inserted as it stands, without quoting or escaping.
std::string ElementPath(std::string_view prefix, std::string_view member, std::string_view index) {
    std::string path = MemberPath(prefix, member);
    path += '[';
    path += index;
    path += ']';
    return path;
}

namespace {

// Overload for numeric positions, so "run", "Themes" and 2 give "run.Themes[2]". The Common::
// qualifier is needed: inside this unnamed namespace the plain name would find this overload alone
// and hide the one that takes text.
std::string ElementPath(std::string_view prefix, std::string_view member, size_t index) {
    return Common::ElementPath(prefix, member, std::to_string(index));
}

// Builds a new set on each call, so callers that test many identifiers should keep the result, as
// RunModifierValidator does.
std::unordered_set<std::string> SpellIds() {
    std::unordered_set<std::string> ids;
    for (const std::string& id : GameServer::Common::CommonsConfig::Spelldentifiers::All()) ids.insert(id);
    return ids;
}

// Queries the repository on each call, so the set reflects what it returns at that moment.
std::unordered_set<std::string> RunSettingsValidatorsBirdIds(Models::Costumes::IBirdIdRepository& repository) {
    std::unordered_set<std::string> ids;
    for (const auto& bird : repository.Get()) ids.insert(bird.Id);
    return ids;
}

}  // namespace

// Both bounds are inclusive and the two tests are independent. Against 1 to 6, a range of 5 to 2
// fails the order test alone, while 0 to 9 breaks both bounds but adds a single range message.
void RangeValidator::Validate(ValidationResult& result, std::string_view prefix,
                              const GameServer::Common::Range<int32_t>& range, int32_t allowedMin,
                              int32_t allowedMax) const {
    if (range.MaxValue() < range.MinValue()) result.AddError(prefix, "MinValue can not be greater than MaxValue.");
    if (range.MinValue() < allowedMin || range.MaxValue() > allowedMax) {
        result.AddError(prefix,
                        "valid range is " + std::to_string(allowedMin) + " to " + std::to_string(allowedMax) + ".");
    }
}

RewardQuantityValidator::RewardQuantityValidator(
    std::shared_ptr<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository> rewardRepository)
    : m_rewardRepository(std::move(rewardRepository)) {}

void RewardQuantityValidator::Validate(ValidationResult& result, std::string_view prefix,
                                       const Models::Rewards::RewardQuantity& quantity) const {
    // A quantity equal to a default-constructed one counts as missing. It gets one null-reference
    // error instead of separate errors for its id and its amount.
    if (quantity == Models::Rewards::RewardQuantity()) {
        result.AddNullReferenceError(prefix);
        return;
    }
    const std::string idPath = MemberPath(prefix, "Id");
    // An empty id is reported as unset and not looked up, so it cannot also be reported as
    // nonexistent.
    if (quantity.Id.Value().IsEmpty()) {
        result.AddError(idPath, "Reward Id must be set");
    } else if (m_rewardRepository) {
        // Get is called for its exception alone and its result is dropped. A KeyNotFoundException
        // becomes a validation error; an exception of another type leaves Validate and ends the
        // whole pass.
        try {
            m_rewardRepository->Get(quantity.Id);
        } catch (const Runtime::KeyNotFoundException&) {
            result.AddError(idPath, "Reward with Id " + quantity.Id.ToString() + " does not exist.");
        }
    }
    // Tested whatever the id check found, so one reward can yield both an id error and a quantity
    // error.
    if (quantity.Quantity < 1) {
        result.AddError(MemberPath(prefix, "Quantity"), "Reward must have quantity set above 0.");
    }
}

// The repository may be null; card lists are then checked against the spell identifiers alone, and
// bird ids are reported as invalid.
RunModifierValidator::RunModifierValidator(std::shared_ptr<Models::Costumes::IBirdIdRepository> repository)
    : m_repository(std::move(repository)) {}

void RunModifierValidator::Validate(ValidationResult& result, std::string_view prefix,
                                    const std::vector<Models::Events::RunModifiers::RunModifier>& modifiers) const {
    // Spells and birds form one set because a card may be either. It is built once, before the
    // loop, and serves every modifier.
    std::unordered_set<std::string> valid = SpellIds();
    if (m_repository) valid.merge(RunSettingsValidatorsBirdIds(*m_repository));
    for (const auto& modifier : modifiers) {
        // Lets through the four modifier types whose configuration is read below as a card list.
        // The `continue` in the default case applies to the enclosing loop, so a modifier of
        // another type is skipped entirely and adds no error.
        switch (modifier.Type) {
            case RunModifierType::OverrideCards:
            case RunModifierType::OrderCards:
            case RunModifierType::AllowCards:
            case RunModifierType::DisallowCards:
                break;
            default:
                continue;
        }
        const auto configuration = modifier.ToRunModifier<CardListModifierConfiguration>().Configuration();
        // Errors go under the prefix of the whole modifier list, so the message names the card but
        // not the modifier it came from. An unknown card that occurs twice is reported twice.
        for (const std::string& id : configuration->Cards) {
            if (!valid.contains(id)) result.AddError(prefix, "Invalid card identifier '" + id + "'");
        }
    }
}

// The quantity validator is used without a null test as soon as a pickup has a reward quantity, so
// it must be supplied.
RunPickupValidator::RunPickupValidator(std::shared_ptr<RewardQuantityValidator> rewardQuantityValidator)
    : m_rewardQuantityValidator(std::move(rewardQuantityValidator)) {}

void RunPickupValidator::Validate(ValidationResult& result, std::string_view prefix,
                                  const Shared::RunPickup* pickup) const {
    if (pickup == nullptr) {
        result.AddNullReferenceError(prefix);
        return;
    }
    // A missing prefab does not end the check; the reward quantities are still examined and
    // reported in the same pass.
    if (pickup->VisualPrefab.empty()) {
        result.AddError(MemberPath(prefix, "VisualPrefab"), "VisualPrefab can not be null or empty.");
    }
    const std::string quantitiesPath = MemberPath(prefix, "RewardQuantities");
    if (pickup->RewardQuantities.empty()) {
        result.AddError(quantitiesPath, "At least one reward quantity must be specified.");
        return;
    }
    // Each quantity gets its own indexed prefix, so a bad amount in the second one is reported at
    // "prefix.RewardQuantities[1].Quantity".
    for (size_t i = 0; i < pickup->RewardQuantities.size(); ++i) {
        m_rewardQuantityValidator->Validate(result, ElementPath(prefix, "RewardQuantities", i),
                                            pickup->RewardQuantities[i]);
    }
}

// Reports each blank pig name with its slot, key and position. For the third name under key "a" in
// the first slot the path is "prefix.Slots[0].PigSlots[a][2]". A terrain without slots, or a key
// with an empty list, adds no error.
void ServerEventTerrainDefinitionValidator::Validate(ValidationResult& result, std::string_view prefix,
                                                     const Shared::ServerEventTerrainDefinition& terrain) const {
    for (size_t slot = 0; slot < terrain.Slots.size(); ++slot) {
        const std::string slotPath = ElementPath(prefix, "Slots", slot);
        for (const auto& [key, pigs] : terrain.Slots[slot].PigSlots) {
            for (size_t i = 0; i < pigs.size(); ++i) {
                // Skips the names that are filled in, so the strings for path and message are
                // built just for faults.
                if (!Runtime::IsNullOrWhiteSpace(pigs[i])) continue;
                const std::string index = std::to_string(i);
                result.AddError(slotPath + ".PigSlots[" + key + "][" + index + "]",
                                "PigSlots[" + key + "][" + index + "] should not be null or whitespace.");
            }
        }
    }
}

// Validate calls the collaborators without testing them for null, so all four have to be supplied.
RunSettingsValidator::RunSettingsValidator(
    std::shared_ptr<RangeValidator> rangeValidator, std::shared_ptr<RunModifierValidator> runModifierValidator,
    std::shared_ptr<RunPickupValidator> runPickupValidator,
    std::shared_ptr<ServerEventTerrainDefinitionValidator> serverEventTerrainDefinitionValidator)
    : m_rangeValidator(std::move(rangeValidator)),
      m_runModifierValidator(std::move(runModifierValidator)),
      m_runPickupValidator(std::move(runPickupValidator)),
      m_serverEventTerrainDefinitionValidator(std::move(serverEventTerrainDefinitionValidator)) {}

// The order of the checks sets the order of the errors in the result. Apart from null settings, no
// fault ends the pass early: an empty theme list, for example, still lets the seeds, ranges and
// pickups be checked.
void RunSettingsValidator::Validate(ValidationResult& result, std::string_view prefix,
                                    const Shared::RunSettings* settings) const {
    if (settings == nullptr) {
        result.AddNullReferenceError(prefix);
        return;
    }
    const Shared::RunSettings& s = *settings;

    // The lists cannot be null here: a list the server leaves out reads as empty.
    if (s.Themes.empty()) {
        result.AddError(MemberPath(prefix, "Themes"), "At least one theme must be specified.");
    } else {
        for (size_t i = 0; i < s.Themes.size(); ++i) {
            // Tests for an empty string only; a theme made of spaces passes here, unlike the pig
            // names of a terrain.
            if (s.Themes[i].empty())
                result.AddError(ElementPath(prefix, "Themes", i), "Theme can not be null or empty.");
        }
    }
    if (s.BaseSeed < 0) result.AddError(MemberPath(prefix, "BaseSeed"), "Only positive integers allowed as BaseSeed.");
    if (s.TerrainSeeds.empty()) {
        result.AddError(MemberPath(prefix, "TerrainSeeds"), "At least one terrain seed must be specified.");
    } else {
        for (size_t i = 0; i < s.TerrainSeeds.size(); ++i) {
            if (s.TerrainSeeds[i] < 0) {
                result.AddError(ElementPath(prefix, "TerrainSeeds", i),
                                "Only positive integers allowed as TerrainSeeds.");
            }
        }
    }
    // Unlike TerrainSeeds, this list may be empty; only the values it holds are checked.
    for (size_t i = 0; i < s.ContentSeeds.size(); ++i) {
        if (s.ContentSeeds[i] < 0) {
            result.AddError(ElementPath(prefix, "ContentSeeds", i), "Only positive integers allowed as ContentSeeds.");
        }
    }
    // Difficulty is the one range here with a real upper bound. The others pass INT32_MAX, which
    // no int32 can exceed, so just their lower bound and the order of their ends can fail. TNTs
    // and floating towers may start at 0, the rest at 1.
    m_rangeValidator->Validate(result, MemberPath(prefix, "Difficulty"), s.Difficulty, 1, 6);
    m_rangeValidator->Validate(result, MemberPath(prefix, "NumRooms"), s.NumRooms, 1, INT32_MAX);
    m_rangeValidator->Validate(result, MemberPath(prefix, "NumTNTsPerRoom"), s.NumTNTsPerRoom, 0, INT32_MAX);
    m_rangeValidator->Validate(result, MemberPath(prefix, "NumPigsPerRoom"), s.NumPigsPerRoom, 1, INT32_MAX);
    m_rangeValidator->Validate(result, MemberPath(prefix, "MaxNumFloatingTowers"), s.MaxNumFloatingTowers, 0,
                               INT32_MAX);
    // Each entry is checked as a range of its own under its index; an empty list adds no error.
    for (size_t i = 0; i < s.NumModulesPerRoom.size(); ++i) {
        m_rangeValidator->Validate(result, ElementPath(prefix, "NumModulesPerRoom", i), s.NumModulesPerRoom[i], 1,
                                   INT32_MAX);
    }
    // Requires at least one entry but does not look at the entries themselves.
    if (s.PigList.empty()) result.AddError(MemberPath(prefix, "PigList"), "PigList can not be null or empty.");
    m_runModifierValidator->Validate(result, MemberPath(prefix, "RunModifiers"), s.RunModifiers);
    // The map key takes the place of an index in the path, as in "prefix.Pickups[key]". An entry
    // with an empty key is reported against the map as a whole and its pickup is not examined. The
    // pointer passed on refers to a map element, so the null branch of the pickup validator is not
    // reached from here.
    for (const auto& [key, pickup] : s.Pickups) {
        if (key.empty()) {
            result.AddError(MemberPath(prefix, "Pickups"), "Key can not be null or empty.");
            continue;
        }
        m_runPickupValidator->Validate(result, std::string(prefix) + ".Pickups[" + key + "]", &pickup);
    }
    // Predefined terrains are optional: an empty list adds no error.
    for (size_t i = 0; i < s.PredefinedTerrains.size(); ++i) {
        m_serverEventTerrainDefinitionValidator->Validate(result, ElementPath(prefix, "PredefinedTerrains", i),
                                                          s.PredefinedTerrains[i]);
    }
}

// The tracked field decides which identifiers are allowed: spells for SpellsUsed, birds for
// BirdFlung and none for other fields. The two kinds are kept apart here, so a bird id is an error
// for SpellsUsed, whereas a card list accepts both. An empty id passes in every case. Errors go
// under the prefix itself, and the text names the field.
void LocalLeaderboardConfigurationValidator::ValidateEventConfiguration(
    ValidationResult& result, std::string_view prefix,
    const Models::Events::LocalLeaderboardConfiguration& configuration, Models::Costumes::IBirdIdRepository& birdIds) {
    const std::string field = Runtime::EnumToString(configuration.TrackedField);
    const std::string& id = configuration.TrackedFieldId;
    if (configuration.TrackedField == LeaderboardField::SpellsUsed) {
        if (!id.empty() && !SpellIds().contains(id)) {
            result.AddError(prefix, "Invalid identifier for " + field + " - '" + id + "'");
        }
    } else if (configuration.TrackedField == LeaderboardField::BirdFlung) {
        // The empty test comes first, so the repository is queried only when there is an id to
        // look up.
        if (!id.empty() && !RunSettingsValidatorsBirdIds(birdIds).contains(id)) {
            result.AddError(prefix, "Invalid identifier for " + field + " - '" + id + "'");
        }
    } else if (!id.empty()) {
        result.AddError(prefix, "'TrackedFieldId' for " + field + " should be empty.");
    }
    if (configuration.MaxNumPlayers <= 9) result.AddError(prefix, "MaxNumPlayers should be a positive number.");
}

}  // namespace Brask::Tezra::RunValidation::Common
