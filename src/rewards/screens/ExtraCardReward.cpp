/*
 * Grants an extra card to an inventory and announces the gain as an inventory change event.
 * PresentationRewardClasses looks up the sprite and passes its own services on to each reward it
 * builds, while the inventory comes from its caller. Display text is resolved when asked for,
 * whereas the sprite name stays as it was at creation.
 */
#include "rewards/screens/ExtraCardReward.h"

#include "player/controller/InventoryChange.h"
#include "rewards/classes/RewardClassSupport.h"
#include "rewards/core/RewardData.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Screens {

ExtraCardReward::ExtraCardReward(int32_t amount, std::string cardName, Competitive::ExtraCardSource source,
                                 std::string spriteName,
                                 std::shared_ptr<Competitive::IExtraCardRewardController> inventory,
                                 std::shared_ptr<Flock::IBirdLocalization> birdNames,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                 std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_amount(amount),
      m_cardName(std::move(cardName)),
      m_source(source),
      m_spriteName(std::move(spriteName)),
      m_inventory(std::move(inventory)),
      m_birdNames(std::move(birdNames)),
      m_localization(std::move(localization)),
      m_eventManager(std::move(eventManager)) {}

std::string ExtraCardReward::RewardName() const {
    if (!m_birdNames || !m_localization) return {};
    // Takes two lookups: the card name gives the bird's localisation key, and that key gives the
    // text.
    return m_localization->Get(m_birdNames->GetNameLocaKeyForBird(m_cardName));
}

std::string ExtraCardReward::ExtraCardSource() const { return Runtime::EnumToString(m_source); }

RewardData ExtraCardReward::ToDictionary() const {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(Runtime::EnumToString(RewardModels::RewardType::ExtraCard)));
    data.insert_or_assign(RewardDataKeys::Amount, Box(m_amount));
    data.insert_or_assign("Source", Box(Runtime::EnumToString(m_source)));
    return data;
}

void ExtraCardReward::Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)>) {
    // Checked first, so a reward without an inventory fails before a card is added or an event
    // sent.
    if (!m_inventory)
        throw Runtime::InvalidOperationException("No extra-card inventory keeps the card of " + m_cardName);
    m_inventory->AddExtraCard(m_cardName, m_source);
    Player::InventoryChangeEventArgs args;
    // The delta carries the amount and not the number of cards added: with an amount of 5, one
    // card is added and 5 is reported.
    args.HardCurrencyDelta = m_amount;
    // Missing source info is accepted and reported as Undefined.
    args.Type = rewardSourceInfo ? Classes::ChangeTypeFromSource(rewardSourceInfo->Source(), true)
                                 : Player::InventoryChangeType::Undefined;
    args.CurrencyType = Player::InventoryChangeCurrencyType::ExtraCards;
    args.CurrencyDetails = std::string();
    // Sent after the card is stored, so listeners find it in the inventory; without an event
    // manager the card is still added.
    if (m_eventManager) m_eventManager->Send(args);
}

RewardPtr PresentationRewardClasses::CreateExtraCardReward(
    Competitive::ExtraCardSource source, int32_t amount, std::string birdIdentifier,
    std::shared_ptr<Competitive::IExtraCardRewardController> inventory) {
    // The sprite must be looked up before the next statement, which moves birdIdentifier into the
    // reward.
    std::string sprite = m_sprites ? m_sprites->GetSpriteNameByIdentifier(birdIdentifier) : std::string();
    return std::make_shared<ExtraCardReward>(amount, std::move(birdIdentifier), source, std::move(sprite),
                                             std::move(inventory), m_birdNames, m_localization, m_eventManager);
}

}  // namespace Brask::Tezra::Rewards::Screens
