/*
 * Turns game values into the form that events carry: a run type into its event name, and a list of
 * birds into a list of flock powers. Both are stateless; the name conversion reports an unknown
 * type through the service locator's logger.
 */
#include "analytics/core/AnalyticsHelpers.h"

#include <algorithm>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Analytics {

std::string EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(Run::EventRunType type) {
    switch (type) {
        case Run::EventRunType::Streak:
            return "ClanStreak";
        case Run::EventRunType::Battle:
            return "ClanBattle";
        case Run::EventRunType::ScoreEvent:
            return "Aquilor";
        case Run::EventRunType::BracketTournament:
            return "BT";
        case Run::EventRunType::NewArena:
            return "Arena";
        default:
            break;
    }
    // The error line is left out when no logger is registered; the caller gets the empty name
    // either way.
    if (auto logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service())
        logger->LogError("Unsupported EventRunType: " + Runtime::EnumToString(type));
    return "";
}

// The result is a vector, not a map, so that it follows the order of birdList. For the list a, b,
// a with only a unlocked and a power of 120, it is a with 120, then b with 0.
std::vector<std::pair<std::string, int32_t>> AnalyticsFlockPowerHelper::CreateBirdFlockPowerDictionary(
    const std::vector<std::string>& birdList, const std::vector<std::shared_ptr<Cards::Card>>& allUnlockedBirds,
    Flock::ITotalFlockPowerCalculator& calculator) {
    std::vector<std::pair<std::string, int32_t>> powers;
    for (const auto& birdId : birdList) {
        const bool listed = std::any_of(powers.begin(), powers.end(), [&](const auto& p) { return p.first == birdId; });
        if (listed) continue;
        const bool unlocked = std::any_of(allUnlockedBirds.begin(), allUnlockedBirds.end(), [&](const auto& card) {
            // Null cards in the list are passed over.
            return card && card->CardTemplateIdentifier() == birdId;
        });
        // The calculator is asked only about unlocked birds, and once for each id.
        powers.emplace_back(birdId, unlocked ? calculator.Calculate(birdId) : 0);
    }
    return powers;
}

}  // namespace Brask::Tezra::Analytics
