/*
 * Turns a press into either a finished gem payment or a visit to the gem shop. Init keeps the
 * purchase and hooks the press to OnButtonPressed, which hands the interaction layer an operation
 * to wait for in both cases. On the shop path that operation is shared with the OpenGemShop
 * coroutine, which goes on after the press has returned and finishes it when the shop has closed.
 */
#include "store/shop/PurchaseForGemsButton.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/account/Wallets.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/FireAndForget.h"
#include "store/shop/GUIPriceLabel.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Shops::UI {

namespace {

// Opens the gem shop and, once it has closed however it closed, finishes the operation and
// enables the button again.
Runtime::Task<void> OpenGemShop(std::shared_ptr<Shop::IGemShopFactory> gemShop,
                                std::shared_ptr<Tezra::UI::AsyncOperation> operation,
                                Engine::Ref<PurchaseForGemsButton> button) {
    // Held back until the cleanup below has run, so that a failing shop cannot leave the layer
    // waiting or the button disabled.
    std::exception_ptr error;
    try {
        co_await gemShop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::OutOfBirdsPopup);
    } catch (...) {
        error = std::current_exception();
    }
    operation->MarkAsFinished();
    // The button may have gone while the shop was open, so it is looked up again only now.
    if (PurchaseForGemsButton* pressed = button.Get()) pressed->SetEnabled(true);
    if (error) std::rethrow_exception(error);
}

}  // namespace

void PurchaseForGemsButton::Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, Purchase purchase) {
    // Stored first, because the label and the click delegate below read the member; the parameter
    // is empty after the move.
    m_purchase = std::move(purchase);
    if (GUIPriceLabel* label = m_priceLabel.Get()) {
        label->Init(m_purchase.Price, m_purchase.Wallet, CurrencyType::Gems, m_purchase.AutoUpdate, true);
    }
    // The delegate captures this reference instead of the raw pointer, so a press that arrives
    // after the button is gone gets an already finished operation.
    Engine::Ref<PurchaseForGemsButton> self(this);
    SetClickDelegate(
        std::move(layer),
        [self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
            if (PurchaseForGemsButton* button = self.Get()) return button->OnButtonPressed();
            return std::make_shared<Tezra::UI::FinishedOperation>();
        },
        m_purchase.Coordinator);
}

std::shared_ptr<Tezra::UI::UIOperation> PurchaseForGemsButton::OnButtonPressed() {
    std::shared_ptr<Tezra::UI::UIOperation> operation;
    // Without a withdrawal callback the press counts as failed, and every status but Success leads
    // to the gem shop.
    const Player::PurchaseStatus status =
        m_purchase.Withdraw ? m_purchase.Withdraw(m_purchase.Price, m_purchase.InventoryChange, m_purchase.Details)
                            : Player::PurchaseStatus::Failed;
    if (status == Player::PurchaseStatus::Success) {
        if (m_purchase.OnSuccess) operation = m_purchase.OnSuccess();
        auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
        // The wallet is read after OnSuccess, so gems granted there are included. With 38 gems in
        // it at this point, both values sent are 38.
        if (events && m_purchase.Wallet) {
            events->Send(Core::Player::Wallets::UpdateGemsVisually{
                m_purchase.Wallet->Gems, m_purchase.Wallet->Gems, Core::Player::Wallets::UpdateVisuallyMode::Absolute});
        }
    } else {
        auto pending = std::make_shared<Tezra::UI::AsyncOperation>();
        operation = pending;
        auto gemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
        if (gemShop) {
            Runtime::Forget(OpenGemShop(std::move(gemShop), pending, Engine::Ref<PurchaseForGemsButton>(this)));
        } else {
            Engine::Debug::LogWarning(
                "[PurchaseForGemsButton] No gem shop to open for a purchase the player cannot pay");
            // No coroutine will finish the operation on this path, so it is done here; otherwise
            // the layer would keep waiting.
            pending->MarkAsFinished();
        }
    }
    if (GUIPriceLabel* label = m_priceLabel.Get()) label->Refresh();
    // A missing success callback, or one that returns null, still gives the layer something to
    // wait for.
    return operation ? operation : std::make_shared<Tezra::UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::Shops::UI
