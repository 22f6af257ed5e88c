#pragma once
// The clan chests on sale and the server side of a bought one: recognises a bought clan chest
// voucher, has the game server consume it, claims chest rewards and turns a claimed item into a
// reward. The product list starts empty and is filled by a product fetch or the session's
// launch answer; until then no voucher counts as a clan chest.
//
// Main thread only; the continuations run when the service answers complete.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/di/LateResolve.h"
#include "server/client/rest/ClanServices.h"
#include "store/billing/Voucher.h"

namespace Brask::Tezra::Player {
class ILocalPlayerIdentity;
}
namespace Brask::Tezra::Rewards {
class IRewardConfigurationConverter;
class IRewardFactory;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::Social {

using ClanChestProduct = GameServer::Common::Models::Clans::ClanChestProduct;
using ClanChestRewardItem = GameServer::Common::Models::Clans::ClanChestRewardItem;

class ClanChestController final : public Payment::IVoucherProcessor {
public:
    using TweakDataSection = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;

    struct Services {
        std::shared_ptr<Online::IClanChestService> ClanChestService;
        std::shared_ptr<Player::ILocalPlayerIdentity> PlayerController;
        std::shared_ptr<TweakDataSection> TweakDataProvider;
        // Made when a reward is first transformed: they read the live-event services.
        Runtime::DI::LateService<Rewards::IRewardConfigurationConverter> RewardConverter;
        Runtime::DI::LateService<Rewards::IRewardFactory> RewardFactory;
    };

    // ArgumentNullException for a missing chest service or tuning provider.
    explicit ClanChestController(Services services);

    // The held list follows a successful answer that holds one; the answer passes through.
    Online::RestTask<std::vector<ClanChestProduct>> GetClanChestProducts();
    // None keeps the held list.
    void SetClanChests(const std::optional<std::vector<ClanChestProduct>>& products);
    const std::vector<ClanChestProduct>& ClanChests() const { return m_clanChests; }

    Online::RestTask<ClanChestRewardItem> Claim(int32_t transactionId, int32_t position);
    // No flow of the game calls it: the server grants it only to its own tools.
    Online::RestTask<ClanChestRewardItem> ForceClaim(int32_t transactionId, int32_t position);
    // Exact, case-sensitive comparison with the held products' store ids.
    bool IsClanChest(const std::string& productId) const;

    bool CanProcess(const Payment::Voucher& voucher) override;
    void ProcessOutstandingVoucher(const Payment::Voucher& voucher, std::function<void()> onSuccess,
                                   std::function<void()> onError) override;

    // The reward of a claimed item, from the clan chest; the feather swap of live events applies
    // only with `swapFeathers`. Null when the item's data does not fit its type.
    Rewards::RewardPtr TransformReward(const ClanChestRewardItem& item, bool swapFeathers);

    // The transaction id the server gave for the last consumed chest voucher; 0 before.
    int32_t LastConsumedChestTransactionId() const { return m_lastConsumedChestTransactionId; }

private:
    int32_t ClanChestGroup();

    Services m_services;
    std::vector<ClanChestProduct> m_clanChests;
    int32_t m_lastConsumedChestTransactionId = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::Social
