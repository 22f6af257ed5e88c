/*
 * Answers the flock picker's questions about birds and cards by fetching the services it needs
 * inside each call, so no state is kept between calls and they can come in any order. The listing
 * does not apply the rule-breaking override; a caller gets it by passing a card to
 * OverrideRuleBreaking.
 */
#include "game/deck/screens/FlockPickerCards.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/deck/cards/CardProvider.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::GameCard {

std::vector<std::shared_ptr<Cards::Card>> FlockPickerCards::GetAllAchievableBirdCards() {
    // The listing is called on the concrete CardProvider, so another ICardProvider in the locator
    // casts to null and ends in the same error and empty list as a missing one.
    auto provider = std::dynamic_pointer_cast<Cards::CardProvider>(::ServiceLocator<Cards::ICardProvider>::Service());
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!provider || !player) {
        Engine::Debug::LogError("The flock picker finds no card provider or player to list the birds");
        return {};
    }
    return provider->GetAllAchievableBirdCards(player->GetMaxCardLevel(), true);
}

std::shared_ptr<Cards::Card> FlockPickerCards::OverrideRuleBreaking(std::shared_ptr<Cards::Card> card) {
    auto overrider = ::ServiceLocator<Cards::RuleBreaking::RuleBreakingBirdCardOverrider>::Service();
    // Without an overrider the same card pointer comes back, and a null card stays null.
    return overrider && card ? overrider->Override(card) : card;
}

void FlockPickerCards::ShowRuleBreakingDescription(std::shared_ptr<Cards::Card> card) {
    auto popups = ::ServiceLocator<Tezra::Run::IRuleBreakingDescriptionPopupFactory>::Service();
    if (!popups || !card) return;
    // The method returns without waiting for the popup's task.
    Runtime::Task<void> shown = popups->CreateAndShowAsync(card->ShootableTemplatePath());
    (void)shown;
}

void FlockPickerCards::ShowUnlockInformation(const std::string& birdId) {
    Cards::Advice::LockedBirdAdvisorHelper::ShowUnlockInformation(birdId, Cards::Advice::AdvisorSide::Right);
}

int32_t FlockPickerCards::TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>& card) {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // No player means a bonus of 0, not an error.
    return player ? Cards::PlayerCardBonusMultipliers(player).TotalBonusScoreMultiplier(card) : 0;
}

// Never returns null. Without the costume provider or a card, CostumeData keeps its default, and
// the bonus multiplier is not filled in here; TotalBonusScoreMultiplier answers it separately.
std::unique_ptr<Flock::CardVisualContext> FlockPickerCards::CreateContext(const std::shared_ptr<Cards::Card>& card) {
    auto context = std::make_unique<Tezra::Run::CardVisual::Context>();
    auto costumes = ::ServiceLocator<Costumes::IEquippedCostumeProvider>::Service();
    if (costumes && card) {
        const Costumes::CostumePartId part = costumes->GetEquippedPartForBird(card->CardTemplateIdentifier());
        context->CostumeData =
            Tezra::Run::ShootableFactory::ToCustomizations(costumes->LoadPlayerOwnedCustomizationsFor(part));
    }
    return context;
}

}  // namespace Brask::Tezra::GameCard
