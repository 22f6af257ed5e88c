#pragma once
// The bird purchase popup on the full-screen popup stack, and the factory that assembles it with
// the caged bird card, the gem wallet, the instant unlock, the unlock flow and the gem shop. No
// screen opens it yet.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/unlock/BirdPurchase.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerDataProvider;
class PlayerController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Costumes {
class ICostumeCustomizationLoader;
}

namespace Brask::Tezra::Cards::Unlock {

// The price shows as a number in the locale's format, in the can't-buy colour while the wallet
// holds less; the label is refreshed every frame. The purchase and back buttons go to the presenter
// on the popup's layer; a view destroyed without a close answers the presenter's Show with false.
class PurchaseBirdPopupView final : public UI::GUIFullscreenPopup, public IPurchaseBirdPopupView {
public:
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void SetPresenter(std::weak_ptr<IPurchaseBirdPopupPresenter> presenter) override;
    void SetTitle(const std::string& title) override;
    void SetPrice(int32_t price) override;
    void ShowView() override { UI::GUIFullscreenPopup::Show(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return UI::GUIFullscreenPopup::BackAfterTweenAsync(); }
    // Whether the wallet holds the price; none: always.
    void SetCanAfford(std::function<bool(int32_t)> canAfford) { m_canAfford = std::move(canAfford); }

    int32_t RenderQueue() const noexcept { return m_renderQueue; }
    Engine::GameObject* BirdContainer() const { return m_birdContainer.Get(); }
    std::shared_ptr<UI::UIInteractionLayer> InteractionLayer() const { return GetInteractionLayer(); }
    UI::GUI::Button* PurchaseButton() const { return m_purchaseButton.Get(); }
    Engine::Widgets::Label* PriceLabel() const { return m_priceLabel.Get(); }

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;
    Engine::Ref<UI::GUI::Button> m_purchaseButton;
    Engine::Ref<Engine::GameObject> m_birdContainer;
    int32_t m_renderQueue = 3000;
    Engine::Color m_priceColor = Engine::Color::White();
    Engine::Color m_cantBuyPriceColor = Engine::Color::Red();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_titleLabel", s.m_titleLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("m_purchaseButton", s.m_purchaseButton);
        v("m_birdContainer", s.m_birdContainer);
        v("m_renderQueue", s.m_renderQueue);
        v("m_priceColor", s.m_priceColor);
        v("m_cantBuyPriceColor", s.m_cantBuyPriceColor);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshPrice();

    std::weak_ptr<IPurchaseBirdPopupPresenter> m_presenter;
    std::function<bool(int32_t)> m_canAfford;
    std::optional<int32_t> m_price;
};

struct PurchaseBirdPopupServices {
    std::shared_ptr<UI::IUICore> UICore;
    std::shared_ptr<Player::PlayerController> PlayerController;
    std::shared_ptr<Player::IPlayerDataProvider> PlayerData;
    std::shared_ptr<Player::IPlayerDataStorageController> StorageController;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Shop::IGemShopFactory> GemShopFactory;
    std::shared_ptr<Player::IGameDataProvider> GameData;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Birds::IBirdLocalizationAdapter> BirdNames;
    std::shared_ptr<Costumes::ICostumeCustomizationLoader> CostumeCustomizationLoader;
    std::shared_ptr<Cards::ICardProvider> CardProvider;
    std::shared_ptr<IInstantBirdUnlockControllerFactory> InstantUnlockControllerFactory;
    std::shared_ptr<Birds::IBirdTutorialLauncherFactory> BirdTutorialLauncherFactory;
    // The gem bar's presenter; none while the info bar has no gem bar to drive.
    std::shared_ptr<UI::Components::IInventoryBarPresenter> GemBarPresenter;
};

class PurchaseBirdPopupFactory final {
public:
    explicit PurchaseBirdPopupFactory(PurchaseBirdPopupServices services);
    // The view is created hidden; InvalidOperationException when it cannot be made. The bird card sits
    // in the view's bird container at the view's render queue + 5, caged, locked and not pressable.
    std::shared_ptr<IPurchaseBirdPopupPresenter> Create(const std::string& birdId,
                                                        ::Code::System::GameState destinationAfterTutorial,
                                                        Shop::IAPScreenEntryPointType iapScreenEntryPointType,
                                                        Player::InventoryChangeType inventoryChangeSource);

private:
    PurchaseBirdPopupServices m_services;
};

}  // namespace Brask::Tezra::Cards::Unlock
