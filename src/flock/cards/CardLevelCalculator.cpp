/*
 * Works in two stages: a scan of the level rows, then a division by a fixed token step for totals
 * that no row exceeds. Only the provider is kept between calls, so a changed configuration takes
 * effect at the next one.
 */
#include "flock/cards/CardLevelCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

CardLevelCalculator::CardLevelCalculator(std::shared_ptr<CardsConfigurationProvider> cardsConfigurationProvider)
    : m_cardsConfigurationProvider(std::move(cardsConfigurationProvider)) {
    if (!m_cardsConfigurationProvider) throw Runtime::ArgumentNullException("cardsConfigurationProvider");
}

int32_t CardLevelCalculator::Calculate(int32_t totalTokens) {
    const Flock::CardsConfiguration configuration = m_cardsConfigurationProvider->GetConfiguration();
    const auto& rows = configuration.CardLevelDescriptions;
    if (rows.empty()) return 1;
    // The scan stops at the first row above the total, so it relies on rows in ascending Tokens
    // order. With rows at 0, 10 and 30 tokens for levels 1, 2 and 3, a total of 12 stops at the
    // third row and gives 3 - 1 = 2.
    for (const BirdLevelDescription& row : rows)
        if (row.Tokens > totalTokens) return row.Level - 1;
    int32_t step = configuration.TokensAfterLastLevelDescription;
    if (step <= 0) {
        Engine::Debug::LogError("CardsConfiguration.TokensAfterLastLevelDescription is " + std::to_string(step) +
                                "; using " + std::to_string(kFallbackTokensAfterLastLevel));
        step = kFallbackTokensAfterLastLevel;
    }
    // No row exceeded the total, so the difference below is not negative. With a last row of level
    // 10 at 1000 tokens and a step of 500, 2200 tokens give floor(2.4) = 2 and so level 12.
    const BirdLevelDescription& last = rows.back();
    // Single precision, as the level past the table has always been computed; the sum saturates at
    // the 32-bit range, which a table with very low thresholds could pass.
    const float extra =
        std::floor(static_cast<float>(static_cast<int64_t>(totalTokens) - last.Tokens) / static_cast<float>(step));
    const double level = static_cast<double>(last.Level) + static_cast<double>(extra);
    return static_cast<int32_t>(std::clamp(level, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

}  // namespace Brask::Tezra::Cards
