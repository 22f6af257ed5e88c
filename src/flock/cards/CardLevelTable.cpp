/*
 * Forwards each question to one of two providers and stores no answer, so a changed configuration
 * or player shows at the next call.
 */
#include "flock/cards/CardLevelTable.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Flock {

CardLevelTable::CardLevelTable(std::shared_ptr<CardsConfigurationProvider> cards,
                               std::shared_ptr<Player::IMaxCardLevelProvider> maxCardLevel)
    : m_cards(std::move(cards)), m_maxCardLevel(std::move(maxCardLevel)) {
    // Both pointers are checked once here because the methods below use them without a test.
    if (!m_cards) throw Runtime::ArgumentNullException("cards");
    if (!m_maxCardLevel) throw Runtime::ArgumentNullException("maxCardLevel");
}

int32_t CardLevelTable::LevelStartTokens(int32_t cardLevel) {
    return m_cards->GetConfiguration().GetBirdLevelDesc(cardLevel).Tokens;
}

int32_t CardLevelTable::GetMaxCardLevel() { return m_maxCardLevel->GetMaxCardLevel(); }

}  // namespace Brask::Tezra::Flock
