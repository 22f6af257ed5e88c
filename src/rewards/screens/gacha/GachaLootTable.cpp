/*
 * Turns a chest kind and a weight into a reward set in two lookups: the kind's name selects its
 * drop-rate rows, and the winning row's identifier selects a set of the same section. The
 * constructor checks the table once, but later calls fetch the section from the provider again, so
 * a draw works on the configuration current at that time. Results are handed out as copies, while
 * the internal helpers return pointers and references into the section.
 */
#include "rewards/screens/gacha/GachaLootTable.h"

#include <unordered_set>

#include "player/controller/IGameDataProvider.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gachas {

namespace {

using Configuration::FeatherBonusCardConfiguration;
using Configuration::GachaDataConfiguration;
using Configuration::GachaDropRateData;
using Configuration::GachaRewardSetWithTier;

// The section's reward sets by member name.
const GachaRewardSetWithTier* FindSet(const GachaDataConfiguration& section, const std::string& identifier) {
    // The table holds pointers to members, not sets, so one static copy serves whichever section
    // is passed in. A set missing from this list cannot be named by a drop-rate row, even if the
    // section has the member.
    static const std::pair<const char*, GachaRewardSetWithTier GachaDataConfiguration::*> sets[] = {
        {"Set1", &GachaDataConfiguration::Set1},
        {"Set2", &GachaDataConfiguration::Set2},
        {"Set3", &GachaDataConfiguration::Set3},
        {"Set4", &GachaDataConfiguration::Set4},
        {"Set5", &GachaDataConfiguration::Set5},
        {"Set6", &GachaDataConfiguration::Set6},
        {"Set10", &GachaDataConfiguration::Set10},
        {"BlackBoxSet2", &GachaDataConfiguration::BlackBoxSet2},
        {"BlackBoxSet3", &GachaDataConfiguration::BlackBoxSet3},
        {"BlackBoxSet4", &GachaDataConfiguration::BlackBoxSet4},
        {"BlackBoxSet5", &GachaDataConfiguration::BlackBoxSet5},
    };
    for (const auto& [name, member] : sets) {
        // The result points into the section, so the caller must keep the section alive while
        // using it.
        if (identifier == name) return &(section.*member);
    }
    return nullptr;
}

// DropRates is keyed by the enumerator's name as text. The returned reference lives only as long
// as the section.
const std::vector<GachaDropRateData>& RowsOf(const GachaDataConfiguration& section, GachaType gachaType) {
    const std::string name = Runtime::EnumToString(gachaType);
    auto found = section.DropRates.find(name);
    if (found == section.DropRates.end()) {
        throw Runtime::KeyNotFoundException("The given key '" + name + "' was not present in the dictionary.");
    }
    return found->second;
}

// Summing in an integer makes the comparison with 100 exact, unlike the double sums of the draw.
// An empty list gives 0, so a kind with no rows fails validation.
int64_t PercentSum(const std::vector<GachaDropRateData>& rows) {
    int64_t sum = 0;
    for (const auto& row : rows) sum += row.PercentChance;
    return sum;
}

}  // namespace

GachaLootTable::GachaLootTable(std::shared_ptr<Player::IGameDataProvider> gameData) : m_gameData(std::move(gameData)) {
    // The provider must already have its gacha section here; if a check throws, no table object
    // comes into being.
    ValidateDropRateAndRewardSetData();
}

// Returns shared ownership, so a caller that stores the pointer can go on using references into
// the section even if the provider switches to another one.
std::shared_ptr<const Configuration::GachaDataConfiguration> GachaLootTable::Section() const {
    auto section = m_gameData->GachaData();
    if (!section) throw Runtime::InvalidOperationException("The master configuration has no gacha section.");
    return section;
}

void GachaLootTable::ValidateDropRateAndRewardSetData() const {
    const auto section = Section();
    for (const auto& [kind, rows] : section->DropRates) {
        if (PercentSum(rows) != 100)
            throw Rewards::Mapping::InvalidProgramException("Invalid drop rate information for gachas!");

        std::unordered_set<std::string> identifiers;
        for (const auto& row : rows) {
            if (!identifiers.insert(row.Identifier).second) {
                throw Rewards::Mapping::InvalidProgramException("Duplicate sets in drop rate information!");
            }
        }

        // Runs after the identifier check, so a repeated set is reported as a duplicate and not as
        // a tier clash. The collection is new for each kind: two kinds may share a tier, two rows
        // of one kind may not.
        std::unordered_set<int32_t> tiers;
        for (const auto& row : rows) {
            if (!tiers.insert(GetRewardSetById(row.Identifier).Tier).second) {
                throw Rewards::Mapping::InvalidProgramException("No support for multiple tiers!");
            }
        }
    }
}

size_t GachaLootTable::GenerateRewardSetInternal(const std::vector<GachaDropRateData>& dropRates, double weight) {
    double runningSum = 0.0;
    for (size_t i = 0; i < dropRates.size(); ++i) {
        runningSum += dropRates[i].PercentChance * 0.01;
        if (weight <= runningSum) return i;
        // Never true for a weight within [0, 1], since a sum above 1 has already satisfied the
        // test before it.
        if (runningSum > 1.0) break;
    }
    // A table whose percents make 100 may end a hair below 1 in double; the top of the weight's
    // range then belongs to its last row.
    if (!dropRates.empty() && PercentSum(dropRates) == 100) return dropRates.size() - 1;
    // Reached by an empty list, or by percents that miss 100: rows of 40 and 30 end near 0.7 and
    // leave a weight of 0.9 without a winner.
    throw Runtime::Exception("Invalid config probability for Gacha drop rates!");
}

Configuration::GachaRewardSetWithTier GachaLootTable::GenerateRewardSet(GachaType gachaType, double weight) const {
    const auto section = Section();
    // The rows refer into the section held by the local above, which must outlive them.
    const auto& rows = RowsOf(*section, gachaType);
    return GetRewardSetById(rows[GenerateRewardSetInternal(rows, weight)].Identifier);
}

std::vector<GachaDropRateData> GachaLootTable::GetDropRates(GachaType gachaType) const {
    return RowsOf(*Section(), gachaType);
}

GachaRewardSetWithTier GachaLootTable::GetRewardSetById(const std::string& identifier) const {
    const auto section = Section();
    const GachaRewardSetWithTier* set = FindSet(*section, identifier);
    if (set == nullptr) {
        throw Runtime::KeyNotFoundException("No set found with the given identifier in drop rate data!");
    }
    return *set;
}

std::vector<GachaRewardSetWithTier> GachaLootTable::GetRewardSets(
    const std::vector<GachaDropRateData>& dropRates) const {
    std::vector<GachaRewardSetWithTier> sets;
    sets.reserve(dropRates.size());
    // Keeps the order and any repeats, so result i belongs to row i. One unknown identifier makes
    // the whole call throw.
    for (const auto& row : dropRates) sets.push_back(GetRewardSetById(row.Identifier));
    return sets;
}

std::vector<GachaRewardSetWithTier> GachaLootTable::GetAllDropRatesData() const {
    std::vector<GachaRewardSetWithTier> sets;
    for (const auto& [kind, rows] : Section()->DropRates) {
        // These sets are copies made by GetRewardSets, so moving them out leaves the configuration
        // unchanged.
        for (auto& set : GetRewardSets(rows)) sets.push_back(std::move(set));
    }
    return sets;
}

std::vector<FeatherBonusCardConfiguration> GachaLootTable::GetFeatherBonusCardConfiguration() const {
    return Section()->GetFeatherBonusCardConfigurations;
}

}  // namespace Brask::Tezra::Gachas
