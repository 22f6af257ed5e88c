#pragma once
// The currency shops' confirmation popup on the scene: the reward under its item parent, the
// header, description and cost with the currency sprite, the buy button's sprite and the cost
// colour by affordability. The close button and the back key raise CloseButtonClicked, the buy
// button PurchaseButtonClicked. A popup destroyed before closing (its stack cleared) raises
// CloseButtonClicked once, so whoever waits for the answer hears "not bought".
//
// The presenter reaches the popup through ShopConfirmationPopupViewAdapter, which holds it by
// Engine::Ref and does nothing once it is gone. Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Event.h"
#include "store/shop/ShopConfirmationPopupPresenter.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Shop {

class ShopConfirmationPopupView final : public KXBehaviour,
                                        public UI::IPopupViewInitializable,
                                        public IShopConfirmationPopupView {
public:
    // Binds the back key and the buy button on the popup's layer.
    void Initialize(UI::IPopupView& popupView) override;

    Runtime::EventSource<>& CloseButtonClicked() override { return m_closeClicked; }
    Runtime::EventSource<>& PurchaseButtonClicked() override { return m_purchaseClicked; }
    // Completes once the popup has opened; at once without a popup side.
    Runtime::Task<void> Show() override;
    void SetHeaderLabel(const std::string& headerText) override;
    void SetDescriptionLabel(const std::string& descriptionText) override;
    void SetPrice(const std::string& price, const std::string& currencySpriteName, bool canBuy) override;
    // Under itemParent, keeping no world position.
    void ParentRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer) override;
    // Once; later calls (and a call once the popup is being destroyed) complete at once.
    Runtime::Task<void> BackAfterTween() override;

    Engine::Ref<Engine::Widgets::Label> headerLabel;
    Engine::Ref<Engine::Widgets::Label> descriptionLabel;
    Engine::Ref<Engine::Widgets::Label> costLabel;
    Engine::Ref<Engine::Widgets::Sprite> currencyImage;
    Engine::Ref<Engine::Widgets::Sprite> buyButtonImage;
    Engine::Ref<UI::GUI::Button> purchaseButton;
    Engine::Ref<Engine::Transform> itemParent;
    Engine::Color costLabelCanBuyColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color costLabelCantBuyColor{1.0f, 0.19f, 0.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("headerLabel", s.headerLabel);
        v("descriptionLabel", s.descriptionLabel);
        v("costLabel", s.costLabel);
        v("currencyImage", s.currencyImage);
        v("buyButtonImage", s.buyButtonImage);
        v("purchaseButton", s.purchaseButton);
        v("itemParent", s.itemParent);
        v("costLabelCanBuyColor", s.costLabelCanBuyColor);
        v("costLabelCantBuyColor", s.costLabelCantBuyColor);
    }

protected:
    void OnDestroy() override;

private:
    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<Rewards::UI::IRewardContainer> m_rewardContainer;
    Runtime::Event<> m_closeClicked;
    Runtime::Event<> m_purchaseClicked;
    bool m_closing = false;
    bool m_destroying = false;
};

class ShopConfirmationPopupViewAdapter final : public IShopConfirmationPopupView {
public:
    explicit ShopConfirmationPopupViewAdapter(Engine::Ref<ShopConfirmationPopupView> view);

    Runtime::EventSource<>& CloseButtonClicked() override { return m_closeClicked; }
    Runtime::EventSource<>& PurchaseButtonClicked() override { return m_purchaseClicked; }
    Runtime::Task<void> Show() override;
    void SetHeaderLabel(const std::string& headerText) override;
    void SetDescriptionLabel(const std::string& descriptionText) override;
    void SetPrice(const std::string& price, const std::string& currencySpriteName, bool canBuy) override;
    void ParentRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer) override;
    Runtime::Task<void> BackAfterTween() override;

private:
    Engine::Ref<ShopConfirmationPopupView> m_view;
    // The popup's events passed on, so that subscribers need not outlive the popup.
    Runtime::Event<> m_closeClicked;
    Runtime::Event<> m_purchaseClicked;
    Runtime::Connection m_closeConnection;
    Runtime::Connection m_purchaseConnection;
};

void RegisterShopConfirmationPopupComponents();

}  // namespace Brask::Tezra::Shop
