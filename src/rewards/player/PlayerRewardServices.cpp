/*
 * Adapts the player controllers to the narrow interfaces the reward code works with. Both classes
 * share ownership of their controllers and refuse null ones at construction, so the methods call
 * them unchecked. They hold no player state of their own: calls are forwarded, and the shop class
 * fetches its section anew each time instead of keeping a pointer to it.
 */
#include "rewards/player/PlayerRewardServices.h"

#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "player/controller/RepickDetails.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards {

RewardPlayerController::RewardPlayerController(std::shared_ptr<Player::PlayerController> player,
                                               std::shared_ptr<Player::PlayerDataController> playerData)
    : m_player(std::move(player)), m_playerData(std::move(playerData)) {
    // Tests the member, because the parameter was already moved from and is empty here.
    if (!m_player) throw Runtime::ArgumentNullException("player");
    if (!m_playerData) throw Runtime::ArgumentNullException("playerData");
}

std::shared_ptr<Player::IWallet> RewardPlayerController::GetWallet() { return m_player->GetWallet(); }

int32_t RewardPlayerController::GetMaxCardLevel() { return m_player->GetMaxCardLevel(); }

void RewardPlayerController::ConsumeFeathers(int32_t amount, const std::string& birdId,
                                             GameServer::Common::Models::Rewards::RewardSource source,
                                             GameServer::Common::Models::Rewards::RewardType type,
                                             const std::optional<RepickInfo>& repickInfo,
                                             const std::optional<std::map<std::string, std::string>>& metadata) {
    std::optional<Player::RepickDetails> details;
    if (repickInfo) {
        // An absent record stays absent, while one holding only an amount text "a" becomes {"a",
        // ""}, so a repick remains distinguishable from an ordinary grant.
        details = Player::RepickDetails{repickInfo->RepickSourceAndAmount.value_or(std::string()),
                                        repickInfo->OriginalSource.value_or(std::string())};
    }
    m_playerData->ConsumeFeathers(amount, birdId, source, type, details, metadata);
}

PlayerEagleShopData::PlayerEagleShopData(std::shared_ptr<Player::PlayerDataController> playerData)
    : m_playerData(std::move(playerData)) {
    if (!m_playerData) throw Runtime::ArgumentNullException("playerData");
}

bool PlayerEagleShopData::HasPurchasedItem(const std::string& itemId) {
    auto section = m_playerData->GetDirurEzorData();
    // A missing section answers false just like an item never bought, so false does not promise
    // that AddPurchasedItem will succeed.
    return section && section->HasPurchasedAvatar(itemId);
}

void PlayerEagleShopData::AddPurchasedItem(const std::string& itemId) {
    auto section = m_playerData->GetDirurEzorData();
    // Throws before anything changes, so a purchase is not lost silently.
    if (!section) throw Runtime::InvalidOperationException("The player document has no eagle shop section");
    section->SavePurchasedAvatar(itemId);
}

}  // namespace Brask::Tezra::Rewards
