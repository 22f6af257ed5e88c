/*
 * Gathers what a card visual needs to show a card during a run and hands it over. Initialize calls
 * CreateContext, which picks the score multiplier and the costume by the kind of card and by
 * whether a hat set is forced, then copies the result into the visual's own context. The
 * multipliers come through ICardBonusMultipliers, which PlayerCardBonusMultipliers answers from
 * the player controller.
 */
#include "game/deck/repositories/GameplayCardInitializer.h"

#include <utility>

#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

PlayerCardBonusMultipliers::PlayerCardBonusMultipliers(std::shared_ptr<Player::PlayerController> playerController)
    : m_playerController(std::move(playerController)) {
    if (!m_playerController) throw Runtime::ArgumentNullException("playerController");
}

int32_t PlayerCardBonusMultipliers::LowestBirdPowerMultiplier() {
    return m_playerController->GetCardMultiplierInfoForBirdWithLowestBirdpower(nullptr, std::nullopt).BonusMultiplier;
}

int32_t PlayerCardBonusMultipliers::TotalBonusScoreMultiplier(const std::shared_ptr<Card>& card) {
    return m_playerController->GetTotalBonusScoreMultiplier(card, nullptr, std::nullopt);
}

int32_t PlayerCardBonusMultipliers::TotalBonusScoreMultiplierWithCostume(const std::shared_ptr<Card>& card) {
    return m_playerController->GetTotalBonusScoreMultiplierWithCostume(card, nullptr, std::nullopt);
}

GameplayCardInitializer::GameplayCardInitializer(std::shared_ptr<ICardBonusMultipliers> multipliers,
                                                 std::shared_ptr<Costumes::IDeckCostumeController> costumeController)
    : m_multipliers(std::move(multipliers)), m_costumeController(std::move(costumeController)) {
    // Only the multipliers are required; a null costume controller is accepted and tested before
    // each use.
    if (!m_multipliers) throw Runtime::ArgumentNullException("multipliers");
}

GameplayCardContext GameplayCardInitializer::CreateContext(const std::shared_ptr<Card>& card,
                                                           const std::optional<std::string>& overrideHatSet,
                                                           bool locked, int32_t renderQueue) {
    if (!card) throw Runtime::ArgumentNullException("card");
    GameplayCardContext context;
    context.CardData = card;
    context.RenderQueue = renderQueue;
    context.Locked = locked;
    // The reference stays usable because the context holds the card as well.
    const std::string& birdId = card->CardTemplateIdentifier();
    if (card->IsSpell()) {
        // A spell takes the multiplier of the bird with the lowest power and a fixed costume
        // without parts, so any forced hat set is ignored.
        context.BonusMultiplier = m_multipliers->LowestBirdPowerMultiplier();
        context.Costume = Gameplay::Birds::CustomizationInfo({}, "", "Idle", 0.0f);
    } else if (!overrideHatSet || overrideHatSet->empty()) {
        // No hat set is forced: the player's own customization goes with the ordinary multiplier.
        // Without a costume controller the costume stays at its default, but the multiplier is
        // still set.
        if (m_costumeController) context.Costume = m_costumeController->LoadPlayerCustomizationAssets(birdId);
        context.BonusMultiplier = m_multipliers->TotalBonusScoreMultiplier(card);
    } else {
        if (m_costumeController)
            context.Costume =
                m_costumeController->LoadPlayerOwnedCustomizationsFor(Costumes::CostumePartId{*overrideHatSet, birdId});
        // A forced hat set needs the costume-aware multiplier, so that the score goes with the
        // costume loaded above.
        context.BonusMultiplier = m_multipliers->TotalBonusScoreMultiplierWithCostume(card);
    }
    // Runs after all three branches, so spells ask for a sprite set too.
    if (m_costumeController) context.FlockPowerSpriteSetId = m_costumeController->GetBestOwnedHatSet(birdId, false);
    return context;
}

void GameplayCardInitializer::Initialize(Run::CardVisual& cardVisual, const std::shared_ptr<Card>& card,
                                         const std::string& overrideHatSet, bool locked, int32_t renderQueue) {
    // An empty string stands for no override and becomes nullopt. CreateContext treats both alike,
    // so direct callers may pass either.
    GameplayCardContext prepared = CreateContext(
        card, overrideHatSet.empty() ? std::nullopt : std::optional<std::string>(overrideHatSet), locked, renderQueue);
    cardVisual.UpdateFlockPowerSprite(prepared.FlockPowerSpriteSetId);
    Run::CardVisual::Context context;
    context.Card = prepared.CardData;
    context.BonusScoreMultiplier = prepared.BonusMultiplier;
    // Only the customizations go on to the visual. They can be moved because prepared is local and
    // this part of it is not read again.
    context.CostumeData = std::move(prepared.Costume.customizations);
    context.RenderQueue = prepared.RenderQueue;
    context.Locked = prepared.Locked;
    cardVisual.Init(context, false);
}

}  // namespace Brask::Tezra::Cards
