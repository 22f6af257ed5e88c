/*
 * Turns costume sets and upgrade values into a slingshot level, adds that level to each of the
 * strongest birds to get flock power, rates clan battles and sizes season-end chests. The flock
 * power overload that takes costume data gets the level from the injected calculator and hands on
 * to the overload that takes a level. Level and power sums wrap at 32 bits, while rating and chest
 * amount throw OverflowException when out of range and turn negative results into 0.
 */
#include "server/model/calculators/Calculators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Common::Calculators {

using Models::Clans::ClanBattleOutcome;

// Only the number of sets matters; their names are not read, so a duplicate counts again. Three
// sets with upgrades {2, 5} give 3 + 7 = 10.
int32_t SlingshotLevelCalculator::Calculate(const std::vector<std::string>* completedCostumeSets,
                                            const std::vector<int32_t>* costumeEvolutionUpgradeValues) const {
    if (!completedCostumeSets) throw Runtime::ArgumentNullException("completedCostumeSets");
    if (!costumeEvolutionUpgradeValues) throw Runtime::ArgumentNullException("costumeEvolutionUpgradeValues");
    // 32-bit wrap-around, as both sides compute it.
    uint32_t level = static_cast<uint32_t>(completedCostumeSets->size());
    for (int32_t value : *costumeEvolutionUpgradeValues) level += static_cast<uint32_t>(value);
    return static_cast<int32_t>(level);
}

// The calculator must not be null for the costume overload, which dereferences it unchecked; the
// overload given a level never touches it.
FlockpowerCalculator::FlockpowerCalculator(std::shared_ptr<ISlingshotLevelCalculator> slingshotLevelCalculator)
    : m_slingshotLevelCalculator(std::move(slingshotLevelCalculator)) {}

int32_t FlockpowerCalculator::CalculateBaseFlockpower(const std::vector<int32_t>* normalBirdLevels,
                                                      const std::vector<int32_t>* guestBirdLevels,
                                                      const std::vector<std::string>* completedCostumeSets,
                                                      const std::vector<int32_t>* costumeEvolutionUpgradeValues) const {
    // Runs before the bird lists are checked, so a null costume argument is reported ahead of a
    // null bird list.
    const int32_t slingshotLevel =
        m_slingshotLevelCalculator->Calculate(completedCostumeSets, costumeEvolutionUpgradeValues);
    return CalculateBaseFlockpower(normalBirdLevels, guestBirdLevels, slingshotLevel);
}

int32_t FlockpowerCalculator::CalculateBaseFlockpower(const std::vector<int32_t>* normalBirdLevels,
                                                      const std::vector<int32_t>* guestBirdLevels,
                                                      int32_t slingshotLevel) const {
    if (!normalBirdLevels) throw Runtime::ArgumentNullException("normalBirdLevels");
    if (!guestBirdLevels) throw Runtime::ArgumentNullException("guestBirdLevels");
    // Works on a copy, so the caller's lists keep their order.
    std::vector<int32_t> levels(*normalBirdLevels);
    levels.insert(levels.end(), guestBirdLevels->begin(), guestBirdLevels->end());
    std::stable_sort(levels.begin(), levels.end(), [](int32_t a, int32_t b) { return a > b; });
    // The size test matters: resize on a shorter list would pad it with zero levels, each adding
    // slingshotLevel. Levels {5, 3} with slingshot level 10 give 15 + 13 = 28, not 88.
    if (levels.size() > static_cast<size_t>(MaxNumBirds)) levels.resize(MaxNumBirds);
    uint32_t total = 0;
    for (int32_t level : levels) total += static_cast<uint32_t>(CalculateBaseBirdPower(level, slingshotLevel));
    return static_cast<int32_t>(total);
}

int32_t FlockpowerCalculator::CalculateBaseBirdPower(int32_t level, int32_t slingshotLevel) const {
    return static_cast<int32_t>(static_cast<uint32_t>(level) + static_cast<uint32_t>(slingshotLevel));
}

double ClanBattleOutcomeExtensions::ToDouble(ClanBattleOutcome battleOutcome) {
    switch (battleOutcome) {
        case ClanBattleOutcome::Loss:
            return 0.0;
        case ClanBattleOutcome::Win:
            return 1.0;
        case ClanBattleOutcome::Draw:
            return 0.5;
    }
    // Reached only by a number cast to the enum that matches no member, such as 3.
    throw Runtime::ArgumentOutOfRangeException("battleOutcome");
}

double ClanRatingCalculator::CalculateExpectedOutcome(int32_t clanRating, int32_t opponentRating, double c) {
    // The ratings convert to double before dividing. Equal ratings give 0.5; with c = 400, a clan
    // 400 points ahead gets 10 / 11, about 0.91.
    const double own = std::pow(10.0, clanRating / c);
    const double opponent = std::pow(10.0, opponentRating / c);
    return own / (own + opponent);
}

int32_t ClanRatingCalculator::Calculate(int32_t clanRating, int32_t opponentRating, ClanBattleOutcome outcome,
                                        const Models::Clans::ClanLeague& clanLeague) {
    const double expected = CalculateExpectedOutcome(clanRating, opponentRating, clanLeague.Constant);
    const double actual = ClanBattleOutcomeExtensions::ToDouble(outcome);
    double change = (actual - expected) * clanLeague.KFactor;
    // A draw against a lower-rated clan has a negative change, and that loss is scaled too. At
    // equal ratings of 1000, KFactor 32 and WinMultiplier 1.5, a win gives 1024 and a loss 984.
    if (outcome != ClanBattleOutcome::Loss) change *= clanLeague.WinMultiplier;
    // std::round rounds halves away from zero.
    const double rating = std::round(clanRating + change);
    // Written as a negated range test so that NaN, which fails every comparison, also throws. It
    // must precede the cast, which is undefined for values outside int32_t.
    if (!(rating >= std::numeric_limits<int32_t>::min() && rating <= std::numeric_limits<int32_t>::max())) {
        throw Runtime::OverflowException();
    }
    return std::max(0, static_cast<int32_t>(rating));
}

int32_t SeasonEndChestRewardCalculator::CalculateRewardAmount(int32_t pointsDelta, int32_t constant,
                                                              double multiplier) {
    // Must come before the division, as integer division by zero is undefined.
    if (constant == 0) return 0;
    // Divided in 64 bits so that the one quotient beyond the 32-bit range
    // (minimum / -1) keeps its value instead of wrapping to a negative count.
    const int64_t steps = static_cast<int64_t>(pointsDelta) / constant;
    // Only whole steps earn anything: 399 points at constant 100 make 3 steps, and 3 × 1.5 = 4.5
    // becomes 4.
    const double amount = std::floor(static_cast<double>(steps) * multiplier);
    if (!(amount >= std::numeric_limits<int32_t>::min() && amount <= std::numeric_limits<int32_t>::max())) {
        throw Runtime::OverflowException();
    }
    return std::max(0, static_cast<int32_t>(amount));
}

}  // namespace Brask::Tezra::GameServer::Common::Calculators
