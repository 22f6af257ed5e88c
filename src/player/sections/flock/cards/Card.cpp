#include "player/sections/flock/cards/Card.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

Card::Card() : m_template(std::make_shared<const Cards::CardTemplate>()) {}

Card::Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
           const Flock::CardsConfiguration* configuration)
    : m_template(std::move(cardTemplate)), m_tokens(tokens) {
    if (!m_template) throw Runtime::ArgumentNullException("cardTemplate");
    if (configuration == nullptr) throw Runtime::ArgumentNullException("configuration");
    m_level = 1;
    for (int32_t level = 2; level <= maximumLevel; ++level) {
        if (configuration->GetBirdLevelDesc(level).Tokens > tokens) break;
        m_level = level;
    }
}

}  // namespace Brask::Tezra::Cards
