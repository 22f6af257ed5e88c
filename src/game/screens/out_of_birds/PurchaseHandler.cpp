/*
 * Charges a continue in the currency of its cost and answers whether the payment was taken. Both
 * currencies follow one order: ask for the withdrawal, answer false when it is refused, and only
 * after success tell the event bus to redraw the balance. Gems do more on the way: the withdrawal
 * carries a details string about the run, a refusal opens the gem shop, and a success is entered
 * in the run's progress.
 */
#include "game/screens/out_of_birds/PurchaseHandler.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::RunScreens {

PurchaseHandler::Services PurchaseHandler::Services::FromServiceLocator() {
    Services services;
    // One controller object fills both the gem and the token slot, so both currencies draw on the
    // same player.
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    services.Player = player;
    services.FreeBirdTokens = player;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.GemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    services.CurrentRun = ::ServiceLocator<Run::ICurrentRunProvider>::Service();
    return services;
}

PurchaseHandler::PurchaseHandler(Services services, Player::InventoryChangeType inventoryChangeType)
    : m_services(std::move(services)), m_type(inventoryChangeType) {}

Runtime::Task<bool> PurchaseHandler::Buy(ContinueCost cost, int32_t purchaseCount, bool selectBirds) {
    switch (cost.CurrencyType) {
        case CurrencyType::Gems:
            co_return co_await WithdrawGems(cost.CurrencyAmount, purchaseCount, selectBirds);
        case CurrencyType::FreeBirdToken:
            co_return WithdrawFreeBirdTokens(cost.CurrencyAmount);
    }
    throw Runtime::ArgumentException(
        Runtime::Format("Cannot handle purchase of {0}", Runtime::EnumToString(cost.CurrencyType)));
}

Runtime::Task<bool> PurchaseHandler::WithdrawGems(int32_t amount, int32_t purchaseCount, bool selectBirds) {
    Run::IRun* run = m_services.CurrentRun ? m_services.CurrentRun->GetCurrentRun() : nullptr;
    Run::IRoom* room = run ? run->CurrentRoom() : nullptr;
    // Rooms count from 1 here: room index 0 gives 1, and so does having no run or no room.
    const int32_t roomNumber = (room ? room->RoomIndex() : 0) + 1;
    // Room index 4, two earlier purchases and selected birds give "5;3;1".
    const std::string details =
        std::to_string(roomNumber) + ";" + std::to_string(purchaseCount + 1) + ";" + (selectBirds ? "1" : "0");
    if (!m_services.Player) throw Runtime::InvalidOperationException("No player to pay the continue.");
    if (m_services.Player->RequestGemWithdrawal(amount, m_type, details) != Player::PurchaseStatus::Success) {
        if (m_services.GemShop) {
            // The copy lives in the coroutine frame and keeps the factory alive while the task
            // waits for the shop.
            auto shop = m_services.GemShop;
            co_await shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::ConfirmationPopup);
        }
        // The withdrawal is not tried again after the shop, even if gems were bought there; the
        // caller has to call Buy once more.
        co_return false;
    }
    if (Run::RunProgress* progress = run ? run->RunProgress() : nullptr) {
        std::string category = Runtime::EnumToString(m_type);
        if (selectBirds) category += "_Selected";
        progress->AddGemsSpentEntry(Run::LevelGemsSpentEntry(std::move(category), amount, roomNumber));
    }
    auto wallet = m_services.Player->GetWallet();
    if (m_services.Events && wallet) {
        // The wallet is read after the withdrawal, so adding the amount gives back the old
        // balance: with 440 left after paying 60, the display goes from 500 to 440.
        m_services.Events->Send(Core::Player::Wallets::UpdateGemsVisually{
            wallet->Gems + amount, wallet->Gems, Core::Player::Wallets::UpdateVisuallyMode::Absolute});
    }
    co_return true;
}

bool PurchaseHandler::WithdrawFreeBirdTokens(int32_t amount) {
    // A missing token service counts as a refused payment, while a missing player makes the gem
    // path throw.
    if (!m_services.FreeBirdTokens) return false;
    if (m_services.FreeBirdTokens->RequestFreeBirdTokenWithdrawal(amount, m_type, "") !=
        Player::PurchaseStatus::Success)
        return false;
    // The player is needed only for the redraw; without one the tokens are still taken and the
    // answer is still true.
    auto wallet = m_services.Player ? m_services.Player->GetWallet() : nullptr;
    if (m_services.Events && wallet) {
        m_services.Events->Send(
            Profile::UpdateFreeBirdTokenVisually{wallet->FreeBirdTokens + amount, wallet->FreeBirdTokens});
    }
    return true;
}

}  // namespace Brask::Tezra::RunScreens
