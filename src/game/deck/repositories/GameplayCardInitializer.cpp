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
    const std::string& birdId = card->CardTemplateIdentifier();
    if (card->IsSpell()) {
        context.BonusMultiplier = m_multipliers->LowestBirdPowerMultiplier();
        context.Costume = Gameplay::Birds::CustomizationInfo({}, "", "Idle", 0.0f);
    } else if (!overrideHatSet || overrideHatSet->empty()) {
        if (m_costumeController) context.Costume = m_costumeController->LoadPlayerCustomizationAssets(birdId);
        context.BonusMultiplier = m_multipliers->TotalBonusScoreMultiplier(card);
    } else {
        if (m_costumeController)
            context.Costume =
                m_costumeController->LoadPlayerOwnedCustomizationsFor(Costumes::CostumePartId{*overrideHatSet, birdId});
        context.BonusMultiplier = m_multipliers->TotalBonusScoreMultiplierWithCostume(card);
    }
    if (m_costumeController) context.FlockPowerSpriteSetId = m_costumeController->GetBestOwnedHatSet(birdId, false);
    return context;
}

}  // namespace Brask::Tezra::Cards
