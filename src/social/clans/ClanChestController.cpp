/*
 * Fetches the clan chest products of the configured group, consumes bought vouchers at the game
 * server and converts claimed items into rewards. The held product list decides which vouchers are
 * accepted, so it has to be filled by a fetch or by SetClanChests before vouchers are offered. A
 * consumed voucher leaves its transaction id in the controller, while both claim calls take theirs
 * from the caller. Claimed items are not stored: the caller passes each one to TransformReward.
 */
#include "social/clans/ClanChestController.h"

#include <algorithm>

#include "player/controller/SocialManager.h"
#include "rewards/conversion/RewardConfigurationConverter.h"
#include "rewards/core/IRewardFactory.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Social {

// Only these two services are demanded up front; the player controller and the two reward services
// are tested where they are used.
ClanChestController::ClanChestController(Services services) : m_services(std::move(services)) {
    if (!m_services.ClanChestService) throw Runtime::ArgumentNullException("clanChestService");
    if (!m_services.TweakDataProvider) throw Runtime::ArgumentNullException("tweakDataProvider");
}

int32_t ClanChestController::ClanChestGroup() {
    return m_services.TweakDataProvider->GetConfiguration().ClanChestGroup;
}

Online::RestTask<std::vector<ClanChestProduct>> ClanChestController::GetClanChestProducts() {
    auto task = m_services.ClanChestService->GetProducts(ClanChestGroup());
    // The controller is the owner of m_alive, so this weak pointer expires with it. An answer
    // arriving later then returns before touching `this`.
    std::weak_ptr<bool> alive = m_alive;
    task->ContinueWith([this, alive](const Online::RestTask<std::vector<ClanChestProduct>>& answered) {
        if (alive.expired() || !answered->Result().IsSuccessful()) return;
        m_clanChests = answered->Result().Response;
    });
    return task;
}

void ClanChestController::SetClanChests(const std::optional<std::vector<ClanChestProduct>>& products) {
    if (products) m_clanChests = *products;
}

Online::RestTask<ClanChestRewardItem> ClanChestController::Claim(int32_t transactionId, int32_t position) {
    return m_services.ClanChestService->Claim(transactionId, position);
}

Online::RestTask<ClanChestRewardItem> ClanChestController::ForceClaim(int32_t transactionId, int32_t position) {
    Runtime::Guid playerId;
    // The server call takes a Guid, so the textual player id is parsed first. Without a player
    // controller the request carries a default-constructed Guid.
    if (m_services.PlayerController) Runtime::Guid::TryParse(m_services.PlayerController->PlayerId(), playerId);
    return m_services.ClanChestService->ForceClaim(playerId, transactionId, position);
}

bool ClanChestController::IsClanChest(const std::string& productId) const {
    return std::any_of(m_clanChests.begin(), m_clanChests.end(),
                       [&productId](const ClanChestProduct& product) { return product.IapProductId == productId; });
}

bool ClanChestController::CanProcess(const Payment::Voucher& voucher) { return IsClanChest(voucher.ProductId); }

void ClanChestController::ProcessOutstandingVoucher(const Payment::Voucher& voucher, std::function<void()> onSuccess,
                                                    std::function<void()> onError) {
    std::weak_ptr<bool> alive = m_alive;
    m_services.ClanChestService->ConsumeVoucher(ClanChestGroup(), voucher.VoucherId)
        ->ContinueWith([this, alive, onSuccess = std::move(onSuccess),
                        onError = std::move(onError)](const Online::RestTask<int32_t>& answered) {
            // Either callback may be empty, and both still run after the controller is gone; only
            // the write to the member depends on it.
            if (!answered->Result().IsSuccessful()) {
                if (onError) onError();
                return;
            }
            // Stored before onSuccess runs, so that callback can already read the new id through
            // LastConsumedChestTransactionId.
            if (!alive.expired()) m_lastConsumedChestTransactionId = answered->Result().Response;
            if (onSuccess) onSuccess();
        });
}

Rewards::RewardPtr ClanChestController::TransformReward(const ClanChestRewardItem& item, bool swapFeathers) {
    auto converter = m_services.RewardConverter ? m_services.RewardConverter() : nullptr;
    auto factory = m_services.RewardFactory ? m_services.RewardFactory() : nullptr;
    if (!converter || !factory) {
        throw Runtime::InvalidOperationException("The clan chest controller has no reward converter or factory.");
    }
    Events::ExcludeEventConfiguration exclude;
    // The flag is inverted: swapFeathers false sets ExcludeFeatherSwap to true, which keeps the
    // swap out of the conversion.
    exclude.ExcludeFeatherSwap = !swapFeathers;
    std::optional<Rewards::RewardData> data = converter->Convert(item.Type, item.Quantity, item.Data, exclude);
    if (!data) return nullptr;
    return factory->CreateReward(*data, Rewards::RewardModels::RewardSource::ClanChest);
}

}  // namespace Brask::Tezra::Social
