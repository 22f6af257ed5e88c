/*
 * Supplies the cards, bird ids, texts and visual updates for the flock power change animation,
 * holding no state of its own. The data calls ask the player, card provider and costume services,
 * while the two that take a CardButton first look up the CardVisual behind it and do nothing, or
 * answer null, when there is none. A missing service gives a fallback value instead of an
 * exception.
 */
#include "game/deck/screens/FlockPowerChangeCards.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/cards/CardProvider.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "game/deck/power/FlockPowerTexts.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/screens/CardButtonVisuals.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/deck/views/CardVisual.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::GameCard {

bool FlockPowerChangeCards::HasCard(const std::string& birdId) {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    return player && player->HasCard(birdId);
}

std::shared_ptr<Cards::Card> FlockPowerChangeCards::CreateDisplayCard(const std::string& birdId) {
    auto provider = ::ServiceLocator<Cards::ICardProvider>::Service();
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!provider) return nullptr;
    // The card is made at the player's maximum card level, not at the level the player has for
    // this bird; without a player it is made at level 1.
    return provider->CreateCard(birdId, player ? player->GetMaxCardLevel() : 1, 0);
}

std::vector<std::string> FlockPowerChangeCards::AchievableBirdIds() {
    // Both id lists are read from the concrete CardProvider, so a provider of another type counts
    // as missing and gives the logged error and an empty list.
    auto provider = std::dynamic_pointer_cast<Cards::CardProvider>(::ServiceLocator<Cards::ICardProvider>::Service());
    if (!provider) {
        Engine::Debug::LogError("The flock power change finds no card provider to list the birds");
        return {};
    }
    std::vector<std::string> ids = provider->GetAchievableBirdsIdentifiers();
    std::vector<std::string> guests = provider->GetAchievableGuestBirdsIdentifiers();
    // Guest ids follow the regular ones, so regular ids A, B and guest id C give A, B, C. Nothing
    // is sorted or filtered, and an id found in both lists would appear twice.
    ids.insert(ids.end(), guests.begin(), guests.end());
    return ids;
}

std::unique_ptr<Flock::CardVisualContext> FlockPowerChangeCards::CreateContext(
    const std::shared_ptr<Cards::Card>& card) {
    auto context = std::make_unique<Tezra::Run::CardVisual::Context>();
    auto costumes = ::ServiceLocator<Costumes::IEquippedCostumeProvider>::Service();
    // The equipped part is looked up by the card's template identifier, so a null card skips the
    // costume and leaves CostumeData at its default.
    if (costumes && card) {
        const Costumes::CostumePartId part = costumes->GetEquippedPartForBird(card->CardTemplateIdentifier());
        context->CostumeData =
            Tezra::Run::ShootableFactory::ToCustomizations(costumes->LoadPlayerOwnedCustomizationsFor(part));
    }
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // Set even when the costume was skipped, since the bonus depends on the player and not on the
    // costume provider; it is 0 without a player.
    context->BonusScoreMultiplier =
        player ? Cards::PlayerCardBonusMultipliers(player).TotalBonusScoreMultiplier(card) : 0;
    return context;
}

Engine::Widgets::Label* FlockPowerChangeCards::LevelNumberLabel(const Flock::CardButton& button) {
    Tezra::Run::CardVisual* visual = CardVisualOf(button);
    // The label belongs to the button's visual, so the caller gets a borrowed pointer, or null
    // when the button has no visual.
    return visual != nullptr ? visual->GetCardVisualBackgroundController().LevelNumberLabel() : nullptr;
}

void FlockPowerChangeCards::UpdatePowerIcon(const Flock::CardButton& button, const std::string& birdId) {
    Tezra::Run::CardVisual* visual = CardVisualOf(button);
    if (visual == nullptr) return;
    auto costumes = ::ServiceLocator<Costumes::IDeckCostumeController>::Service();
    visual->UpdateFlockPowerSprite(costumes ? costumes->GetBestOwnedHatSet(birdId, true) : std::string());
}

std::string FlockPowerChangeCards::ChangeDescription(int32_t change, bool fromPetBird) {
    return Cards::FlockpowerTextProvider().Get(change, fromPetBird);
}

}  // namespace Brask::Tezra::GameCard
