/*
 * Chooses which food shop opens and ties the food bar's button to that choice. A press creates an
 * operation and runs a routine on the shared runner; the routine passes the operation through the
 * launcher to the gem or store opening, which finishes it. The close callback travels the same
 * path and sets the button's state again. The Choice callbacks are asked anew for each opening,
 * and an unset yes-or-no callback counts as no.
 */
#include "pet/shop/FoodShopLauncher.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "pet/hatchling/HatchlingController.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {

FoodShopLauncher::FoodShopLauncher(FoodShopServicesPtr shop, Choice choice)
    : m_shop(std::move(shop)), m_choice(std::move(choice)) {
    if (!m_shop) throw Runtime::ArgumentNullException("shop");
}

bool FoodShopLauncher::PurchasesBlocked() const { return m_choice.PurchasesBlocked && m_choice.PurchasesBlocked(); }

// When purchases are blocked, it still finishes the operation and runs the close callback, so a
// caller waiting on either is released.
Engine::Routine FoodShopLauncher::Open(std::shared_ptr<UI::AsyncOperation> op, std::function<void()> onShopClose) {
    if (PurchasesBlocked()) {
        op->MarkAsFinished();
        if (onShopClose) onShopClose();
        co_return;
    }
    co_yield OpenShop(std::move(op), std::move(onShopClose));
}

Engine::Routine FoodShopLauncher::OpenShop(std::shared_ptr<UI::AsyncOperation> op, std::function<void()> onShopClose) {
    if (m_choice.AllowGemPurchase && m_choice.AllowGemPurchase()) {
        // Without a Conversions callback the list is empty, and OpenGemFoodShop then opens no
        // popup.
        std::vector<FoodConversion> conversions =
            m_choice.Conversions ? m_choice.Conversions() : std::vector<FoodConversion>{};
        co_yield OpenGemFoodShop(m_shop, op, std::move(conversions), std::move(onShopClose));
    } else {
        co_yield OpenFoodShop(m_shop, op, std::move(onShopClose));
    }
}

GUIFoodBar::GUIFoodBar() {
    SetServices({[] {
        // Looked up on each read, so the bar follows whichever controller is bound at that moment
        // and reads 0 without one.
        const auto hatchlings = ::ServiceLocator<HatchlingController>::Service();
        return hatchlings ? hatchlings->PlayerFood() : 0;
    }});
}

void GUIFoodBar::InitGetMoreButton() { SetInteractionLayer(BaseInteractionLayer()); }

void GUIFoodBar::SetInteractionLayer(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (UI::GUI::Button* more = GetMoreButton())
        more->SetClickDelegate(std::move(layer), [self = Engine::Ref<GUIFoodBar>(this)]() {
            // The delegate holds a Ref, not the bare pointer; with the bar gone, the click still
            // gets an operation, already finished.
            if (GUIFoodBar* bar = self.Get()) return bar->OnFoodInfoPressed();
            return std::shared_ptr<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
        });
}

void GUIFoodBar::ResetInteractionLayer() { SetInteractionLayer(BaseInteractionLayer()); }

std::shared_ptr<UI::UIOperation> GUIFoodBar::OnFoodInfoPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // On the shared runner: the bar slides out and switches off while a shop is open, which
    // must not end the opening with its operation unfinished.
    RoutineHelper::RunRoutine(BeginShopOpening(operation, true));
    return operation;
}

Engine::Routine GUIFoodBar::BeginShopOpening(std::shared_ptr<UI::AsyncOperation> op,
                                             bool moreButtonActiveWhenShopClosed) {
    auto launcher = ::ServiceLocator<FoodShopLauncher>::Service();
    if (!launcher) {
        Engine::Debug::LogError("[GUIFoodBar] No food shop launcher is bound: the shop cannot open.");
        op->MarkAsFinished();
        co_return;
    }
    // Asked before the button is touched, so a blocked press leaves its state alone. OpenShop is
    // used below because Open would ask, and tell the player, a second time.
    if (launcher->PurchasesBlocked()) {
        op->MarkAsFinished();
        co_return;
    }
    // The close callback can run long after this point, so it reaches the bar through a Ref and
    // looks the button up on each call.
    Engine::Ref<GUIFoodBar> self(this);
    auto setMoreEnabled = [self](bool enabled) {
        if (GUIFoodBar* bar = self.Get())
            if (UI::GUI::Button* more = bar->GetMoreButton()) more->SetEnabled(enabled);
    };
    setMoreEnabled(false);
    std::function<void()> onShopClose = [setMoreEnabled, moreButtonActiveWhenShopClosed] {
        setMoreEnabled(moreButtonActiveWhenShopClosed);
    };
    co_yield launcher->OpenShop(std::move(op), std::move(onShopClose));
}

}  // namespace Brask::Tezra::Hatchling
