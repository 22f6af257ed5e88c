#pragma once
// The view of one shop product inside a page: the layouts of its availability, its price, the
// slot of its reward's art and its purchase button. A shop's product views derive from it.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "store/shop/ShopProductPresenter.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Shop {

class ShopProductView : public KXBehaviour, public IShopProductView {
public:
    ShopProductView();
    ~ShopProductView() override;

    // Without a parent the view's object is deactivated and left where it is.
    void SetParent(Engine::Transform* parent) override;
    // Available shows the available layout, OutOfStock the sold-out one, Unavailable both off
    // with the button disabled; Hidden deactivates the view's object.
    void SetAvailability(ShopProductAvailability availability) override;
    void SetPrice(int64_t price) override;
    void SetStockLabel(const std::string& text) override;
    void SetStockLabelActive(bool isActive) override;
    void SetDiscountLabel(const std::optional<std::string>& discount) override;
    void SetPriceLabelColorBasedOnAffordability(bool canAfford) override;
    void SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> container) override;
    void SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer> layer,
                                 std::shared_ptr<UI::UICoordinator> coordinator, ClickHandler handler) override;

    ShopProductAvailability ShownAvailability() const noexcept { return m_shown; }

    // The price colours: (254, 244, 232) and (217, 88, 81).
    static constexpr Engine::Color DefaultPriceLabelColor{254.0f / 255.0f, 244.0f / 255.0f, 232.0f / 255.0f, 1.0f};
    static constexpr Engine::Color UnaffordablePriceLabelColor{217.0f / 255.0f, 88.0f / 255.0f, 81.0f / 255.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_purchaseButton", s.m_purchaseButton);
        v("m_priceLabel", s.m_priceLabel);
        v("m_rewardSlot", s.m_rewardSlot);
        v("m_availableLayout", s.m_availableLayout);
        v("m_outOfStockLayout", s.m_outOfStockLayout);
        v("m_stockLabel", s.m_stockLabel);
        v("m_stockParent", s.m_stockParent);
        v("m_discountLabel", s.m_discountLabel);
        v("m_defaultPriceLabelColor", s.m_defaultPriceLabelColor);
        v("m_unaffordablePriceLabelColor", s.m_unaffordablePriceLabelColor);
    }

    Engine::Ref<UI::GUI::Button> m_purchaseButton;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;
    Engine::Ref<Engine::Transform> m_rewardSlot;
    Engine::Ref<Engine::GameObject> m_availableLayout;
    Engine::Ref<Engine::GameObject> m_outOfStockLayout;
    Engine::Ref<Engine::Widgets::Label> m_stockLabel;
    Engine::Ref<Engine::GameObject> m_stockParent;
    Engine::Ref<Engine::Widgets::Label> m_discountLabel;
    Engine::Color m_defaultPriceLabelColor = DefaultPriceLabelColor;
    Engine::Color m_unaffordablePriceLabelColor = UnaffordablePriceLabelColor;

private:
    std::shared_ptr<Rewards::UI::IRewardContainer> m_rewardContainer;
    ShopProductAvailability m_shown = ShopProductAvailability::Unavailable;
};

// A product view component as its presenter holds it: every call does nothing once the view's
// object was destroyed.
class ShopProductViewRef final : public IShopProductView {
public:
    explicit ShopProductViewRef(ShopProductView* view);

    void SetParent(Engine::Transform* parent) override;
    void SetAvailability(ShopProductAvailability availability) override;
    void SetPrice(int64_t price) override;
    void SetStockLabel(const std::string& text) override;
    void SetStockLabelActive(bool isActive) override;
    void SetDiscountLabel(const std::optional<std::string>& discount) override;
    void SetPriceLabelColorBasedOnAffordability(bool canAfford) override;
    void SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> container) override;
    void SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer> layer,
                                 std::shared_ptr<UI::UICoordinator> coordinator, ClickHandler handler) override;

    ShopProductView* Get() const noexcept { return m_view.Get(); }

private:
    Engine::Ref<ShopProductView> m_view;
};

}  // namespace Brask::Tezra::Shop
