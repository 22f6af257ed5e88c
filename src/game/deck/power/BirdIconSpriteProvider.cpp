/*
 * Names the power icon of a card: a spell gets the spell icon without a costume lookup, while a
 * bird's best owned hat set is found first and handed to the sprite provider with the card id.
 */
#include "game/deck/power/BirdIconSpriteProvider.h"

#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "runtime/Exception.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Cards {

BirdIconSpriteProvider::BirdIconSpriteProvider(
    std::shared_ptr<UI::IBirdPowerIconSpriteProvider> birdPowerIconSpriteProvider,
    std::shared_ptr<Costumes::IDeckCostumeController> costumeController)
    : m_birdPowerIconSpriteProvider(std::move(birdPowerIconSpriteProvider)),
      m_costumeController(std::move(costumeController)) {
    if (!m_birdPowerIconSpriteProvider) throw Runtime::ArgumentNullException("birdPowerIconSpriteProvider");
    if (!m_costumeController) throw Runtime::ArgumentNullException("costumeController");
}

std::string BirdIconSpriteProvider::GetIconSprite(const std::string& cardId) {
    if (Flock::CardNames::IsSpell(cardId)) return m_birdPowerIconSpriteProvider->GetSpriteNameForSpell();
    // False leaves event multipliers out of the choice of hat, as in the costume power. An empty
    // set name is passed on as it is.
    const std::string bestSet = m_costumeController->GetBestOwnedHatSet(cardId, false);
    return m_birdPowerIconSpriteProvider->GetSpriteNameForBirdAndCostume(cardId, bestSet);
}

}  // namespace Brask::Tezra::Cards
