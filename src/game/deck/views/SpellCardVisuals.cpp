/*
 * Makes spell cards and puts them on screen in separate steps: create the card, ask for its bonus
 * multiplier, then build a visual under a parent. The caller carries the card and the multiplier
 * between the steps, because the class keeps nothing but its two constructor dependencies.
 */
#include "game/deck/views/SpellCardVisuals.h"

#include <optional>
#include <utility>

#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Deck {

SpellCardVisuals::SpellCardVisuals(std::shared_ptr<Player::IGameDataProvider> gameData,
                                   std::shared_ptr<Player::PlayerController> player)
    : m_gameData(std::move(gameData)), m_player(std::move(player)) {
    // The checks read the members, since the parameters have already been moved from.
    if (!m_gameData) throw Runtime::ArgumentNullException("gameData");
    if (!m_player) throw Runtime::ArgumentNullException("player");
}

std::shared_ptr<Cards::Card> SpellCardVisuals::CreateSpellCard(const std::string& spellIdentifier) {
    std::shared_ptr<Cards::ICardProvider> cards = m_gameData->CardProvider();
    if (!cards) return nullptr;
    std::shared_ptr<Cards::Card> card = cards->CreateCard(spellIdentifier, m_player->GetMaxCardLevel(), 0);
    // The maximum level is an argument of the creation; the card's own level is set afterwards. A
    // null card from the provider is passed on to the caller.
    if (card) card->SetLevel(m_player->GetLevelOfLowestFinalScoreMultiplierBird());
    return card;
}

int32_t SpellCardVisuals::TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>& card) {
    return m_player->GetTotalBonusScoreMultiplier(card, nullptr, std::nullopt);
}

bool SpellCardVisuals::CreateCardVisual(Engine::Transform* parent, const std::shared_ptr<Cards::Card>& card,
                                        int32_t bonusScoreMultiplier, int32_t renderQueue) {
    if (parent == nullptr || !card) return false;
    Run::CardVisual* visual = Run::CreateCardVisualUnder(parent);
    if (visual == nullptr) return false;
    // Reset comes before Init, so it cannot wipe what Init sets from the context.
    visual->Reset();
    Run::CardVisual::Context context;
    context.Card = card;
    context.BonusScoreMultiplier = bonusScoreMultiplier;
    context.RenderQueue = renderQueue;
    visual->Init(context, true);
    visual->SetCardFront(nullptr);
    return true;
}

}  // namespace Brask::Tezra::Deck
