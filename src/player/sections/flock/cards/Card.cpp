#include "player/sections/flock/cards/Card.h"

#include <algorithm>
#include <limits>

#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

Card::Card() : m_template(std::make_shared<const Cards::CardTemplate>()) {}

std::shared_ptr<Card> Card::CloneWithTemplate(std::shared_ptr<const Cards::CardTemplate> cardTemplate) const {
    if (!cardTemplate) throw Runtime::ArgumentNullException("cardTemplate");
    auto card = std::make_shared<Card>(*this);
    card->m_level = Level();
    card->m_tokens = Tokens();
    card->m_template = std::move(cardTemplate);
    card->IsBorrowed = false;
    card->HasBeenDiscarded = false;
    return card;
}

Card::Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
           const Flock::CardsConfiguration* configuration)
    : m_template(std::move(cardTemplate)), m_tokens(tokens) {
    if (!m_template) throw Runtime::ArgumentNullException("cardTemplate");
    if (configuration == nullptr) throw Runtime::ArgumentNullException("configuration");
    const Cards::BirdLevelDescription first = configuration->GetBirdLevelDesc(1);
    m_destructometerMultiplierForLevel.push_back(first.DestructometerMultiplier);
    m_scoreMultiplierForLevel.push_back(first.ScoreMultiplier);
    for (int32_t level = 2; level <= maximumLevel; ++level) {
        const Cards::BirdLevelDescription description = configuration->GetBirdLevelDesc(level);
        m_tokensForLevel.push_back(description.Tokens);
        m_destructometerMultiplierForLevel.push_back(description.DestructometerMultiplier);
        m_scoreMultiplierForLevel.push_back(description.ScoreMultiplier);
    }
    AddTokensAndRecalculateLevel(0);
}

float Card::DestructometerMultiplier() const {
    if (m_destructometerMultiplierForLevel.empty()) return 1.0f;
    const auto last = static_cast<int32_t>(m_destructometerMultiplierForLevel.size()) - 1;
    return m_destructometerMultiplierForLevel[static_cast<size_t>(std::clamp(Level() - 1, 0, last))];
}

int32_t Card::ScoreMultiplier() const {
    if (m_scoreMultiplierForLevel.empty()) return 0;
    const auto last = static_cast<int32_t>(m_scoreMultiplierForLevel.size()) - 1;
    return m_scoreMultiplierForLevel[static_cast<size_t>(std::clamp(Level() - 1, 0, last))];
}

void Card::AddTokensAndRecalculateLevel(int32_t amount) {
    const int64_t sum = static_cast<int64_t>(m_tokens) + amount;
    m_tokens = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    m_level = 1;
    for (size_t i = 0; i < m_tokensForLevel.size(); ++i) {
        if (m_tokensForLevel[i] > m_tokens) break;
        m_level = static_cast<int32_t>(i) + 2;
    }
}

void Card::AddTokensAndRecalculateLevelAnalytics(GameServer::Common::Models::Rewards::RewardSource, int32_t amount,
                                                 GameServer::Common::Models::Rewards::RewardType,
                                                 const std::optional<Player::RepickDetails>&,
                                                 const std::optional<std::map<std::string, std::string>>&) {
    AddTokensAndRecalculateLevel(amount);
}

}  // namespace Brask::Tezra::Cards
