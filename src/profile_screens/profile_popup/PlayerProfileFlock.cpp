/*
 * Supplies the differences of a read-only deck row: its cards come from the DeckBirdIds service,
 * none when it is unset, and each created card has its token amount hidden.
 */
#include "profile_screens/profile_popup/PlayerProfileFlock.h"

namespace Brask::Tezra::Profile {

std::vector<std::string> PlayerProfileFlock::GetCardIds() {
    return Services().DeckBirdIds ? Services().DeckBirdIds(User()) : std::vector<std::string>{};
}

// Reads m_cardButtons, so the cards must exist already. With 5 cards and 8 backgrounds, indices 0
// to 4 are hidden and 5 to 7 shown.
void PlayerProfileFlock::InitContent() {
    for (size_t i = 0; i < m_emptyCardSlotBackground.size(); ++i)
        if (Engine::GameObject* background = m_emptyCardSlotBackground[i].Get())
            background->SetActive(i >= m_cardButtons.size());
    UpdateHatchling();
}

Flock::CardButton* PlayerProfileFlock::CreateCard(int32_t index, const std::string& birdId,
                                                  std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue) {
    Flock::CardButton* button = GUIFlock::CreateCard(index, birdId, std::move(layer), renderQueue);
    if (button != nullptr)
        if (Flock::ICardButtonVisual* visual = button->CardVisual()) visual->SetTokenAmountVisible(false);
    return button;
}

}  // namespace Brask::Tezra::Profile
