#pragma once
// Opening the pet food shops from the game: the launcher picks the gem food shop when food may be
// bought for gems (over the tuning's conversions), else the store's food shop; the food bar's
// get-more button opens it through the launcher and is disabled while a shop is open.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "pet/shop/FoodShops.h"
#include "profile/info_bars/GUICounterBar.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Hatchling {

class FoodShopLauncher {
public:
    struct Choice {
        // True: purchases are blocked (and the player told); no shop opens.
        std::function<bool()> PurchasesBlocked;
        std::function<bool()> AllowGemPurchase;
        std::function<std::vector<FoodConversion>()> Conversions;
    };

    // ArgumentNullException without the shop services.
    FoodShopLauncher(FoodShopServicesPtr shop, Choice choice);

    // True when purchases are blocked; the player has then been told.
    bool PurchasesBlocked() const;
    // Finishes `op`; `onShopClose` runs once, when no shop opened or the open one has exited.
    Engine::Routine Open(std::shared_ptr<UI::AsyncOperation> op, std::function<void()> onShopClose);
    // As Open, without asking whether purchases are blocked (the caller has).
    Engine::Routine OpenShop(std::shared_ptr<UI::AsyncOperation> op, std::function<void()> onShopClose);
    const FoodShopServicesPtr& Shop() const noexcept { return m_shop; }

private:
    FoodShopServicesPtr m_shop;
    Choice m_choice;
};

// The food bar of the player info: a counter bar of the hatchling's food (the located hatchling
// controller's, unless services are set) whose get-more button opens the food shop.
class GUIFoodBar final : public Profile::InfoBars::GUICounterBar<Profile::InfoBars::FoodBarTraits> {
public:
    GUIFoodBar();

    // Rebinds the get-more button to the food shop on another layer (a popup that shows the bar
    // over its own layer), and back on the layer of Init.
    void SetInteractionLayer(std::shared_ptr<UI::UIInteractionLayer> layer);
    void ResetInteractionLayer();
    // Opens the food shop through the launcher in the service locator. With purchases blocked it
    // only finishes `op`; else the get-more button is disabled until the shop has closed, then
    // set to `moreButtonActiveWhenShopClosed`.
    Engine::Routine BeginShopOpening(std::shared_ptr<UI::AsyncOperation> op, bool moreButtonActiveWhenShopClosed);
    // The get-more button's handler: the operation finishes when the shop opening has ended.
    std::shared_ptr<UI::UIOperation> OnFoodInfoPressed();

protected:
    // Binds the get-more button on the layer of Init.
    void InitGetMoreButton() override;
};

}  // namespace Brask::Tezra::Hatchling
