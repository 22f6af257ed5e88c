#pragma once
// The drop-rate table of the chests over the gacha section of the master configuration (read
// anew at every call). Construction validates every kind's rows; a table that passed is what
// every draw walks.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "player/config/GachaDataConfiguration.h"
#include "rewards/screens/GachaType.h"
#include "rewards/screens/gacha/GachaTypeExtensions.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Gachas {

class GachaLootTable {
public:
    // Runs ValidateDropRateAndRewardSetData; its errors reach the caller.
    explicit GachaLootTable(std::shared_ptr<Player::IGameDataProvider> gameData);

    // For every kind of the drop rates, in order: the percents sum to exactly 100, else
    // InvalidProgramException "Invalid drop rate information for gachas!"; the identifiers are
    // distinct, else "Duplicate sets in drop rate information!"; every identifier names a set
    // (else GetRewardSetById's error) and the sets' tiers are distinct, else "No support for
    // multiple tiers!" (both InvalidProgramException).
    void ValidateDropRateAndRewardSetData() const;

    // The set whose row the weight (in [0, 1]) falls in: rows in order, running sum in double of
    // percent x 0.01, a weight equal to a sum going to the earlier row. A weight beyond the last
    // sum of a table whose percents make 100 (rounding may leave 0.9999999999999999) takes the
    // last row; any other walk without a winner raises "Invalid config probability for Gacha drop
    // rates!". KeyNotFoundException for a kind without rows.
    Configuration::GachaRewardSetWithTier GenerateRewardSet(GachaType gachaType, double weight) const;
    static size_t GenerateRewardSetInternal(const std::vector<Configuration::GachaDropRateData>& dropRates,
                                            double weight);
    // KeyNotFoundException for a kind without rows.
    std::vector<Configuration::GachaDropRateData> GetDropRates(GachaType gachaType) const;
    // The set of the section member of that name (Set1 to Set6, Set10, BlackBoxSet2 to
    // BlackBoxSet5); KeyNotFoundException "No set found with the given identifier in drop rate
    // data!" for any other name.
    Configuration::GachaRewardSetWithTier GetRewardSetById(const std::string& identifier) const;
    std::vector<Configuration::GachaRewardSetWithTier> GetRewardSets(
        const std::vector<Configuration::GachaDropRateData>& dropRates) const;
    // The set of every row of every kind, kinds and rows in order; a set named by several rows
    // occurs several times.
    std::vector<Configuration::GachaRewardSetWithTier> GetAllDropRatesData() const;
    std::vector<Configuration::FeatherBonusCardConfiguration> GetFeatherBonusCardConfiguration() const;

private:
    std::shared_ptr<const Configuration::GachaDataConfiguration> Section() const;

    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

}  // namespace Brask::Tezra::Gachas
