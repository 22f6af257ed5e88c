/*
 * Declares two parallel popup and row pairs, one for store products and one for food sold for
 * gems. A caller fills the popup's InitContext; Init copies it into private members, and SpawnRows
 * passes each row its product, the shared services and the popup's interaction layer. The public
 * Ref members are scene wiring, which SceneFields exposes by name to a visitor, while the private
 * members are runtime state set by Init. The store row picks its own art from the product's art
 * id, but the gem popup picks art for its rows by position.
 */
#pragma once
// The food shop and gem food shop popups and their rows. A popup spawns one row per product from
// its row template when it is initialised; a row shows its product and starts its buying routine
// (FoodShops.h) on a click, handing the click's operation to it.
//
// Main thread only. Rows are children of their popup and go with it.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "pet/shop/FoodShops.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Hatchling {

// What a shop's rows need to show and buy.
struct FoodShopRowServices {
    // Needed to buy, as is Purchase: with either one null a row still shows its product, but a
    // click only logs an error and finishes.
    FoodShopServicesPtr Shop;
    std::shared_ptr<const FoodPurchaseServices> Purchase;
    // The locale's number text.
    std::function<std::string(int32_t)> FormatNumber;
};

// A row selling one store product. It shows nothing of its own until Init, which also binds the
// buy button.
class GUIFoodShopItem final : public KXBehaviour {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, FoodShopProduct product,
              Engine::Widgets::ScrollView* scrollView, FoodShopRowServices services);
    std::shared_ptr<UI::UIOperation> OnBuyPressed();
    // Returns the very product it is given; nothing is copied or changed.
    static std::shared_ptr<Store::PaymentProduct> CreateShopContent(std::shared_ptr<Store::PaymentProduct> product) {
        return product;
    }
    // Null until Init has spawned art, and also when no prefab matched the product.
    Engine::GameObject* ArtObject() const { return m_artTransform.Get() ? m_artTransform->GameObject() : nullptr; }

    // Calls the visitor once per wired field with its name and a reference. Self is deduced, so
    // the same list serves const and mutable rows; a field left out here is not seen by the
    // visitor.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_productIdLabel", s.m_productIdLabel);
        v("m_productFoodLabel", s.m_productFoodLabel);
        v("m_productPriceLabel", s.m_productPriceLabel);
        v("m_buyButton", s.m_buyButton);
        v("m_foodShopItemArtPrefabs", s.m_foodShopItemArtPrefabs);
        v("m_artParent", s.m_artParent);
    }

    Engine::Ref<Engine::Widgets::Label> m_productIdLabel;
    Engine::Ref<Engine::Widgets::Label> m_productFoodLabel;
    Engine::Ref<Engine::Widgets::Label> m_productPriceLabel;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    // Ordered to match FoodShopArtIndex: slots 1 to 4 are M, L, XL and XXL, and slot 0 takes every
    // other art id.
    std::vector<Engine::Ref<Engine::GameObject>> m_foodShopItemArtPrefabs;
    Engine::Ref<Engine::Transform> m_artParent;

private:
    // Kept from Init, because the click passes it to the buying routine.
    FoodShopProduct m_product;
    FoodShopRowServices m_services;
    // Refers to the spawned copy, not to a prefab.
    Engine::Ref<Engine::Transform> m_artTransform;
};

// A row selling one food amount for gems. Unlike the store row it holds no art list; the popup
// hands it a prefab, which may be null.
class GUIFoodShopGemItem final : public KXBehaviour {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, FoodConversion product, Engine::GameObject* artPrefab,
              Engine::Widgets::ScrollView* scrollView, FoodShopRowServices services);
    std::shared_ptr<UI::UIOperation> OnBuyPressed();
    Engine::GameObject* ArtObject() const { return m_artTransform.Get() ? m_artTransform->GameObject() : nullptr; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_productFoodLabel", s.m_productFoodLabel);
        v("m_productGemsLabel", s.m_productGemsLabel);
        v("m_buyButton", s.m_buyButton);
        v("m_artParent", s.m_artParent);
    }

    Engine::Ref<Engine::Widgets::Label> m_productFoodLabel;
    // A price label and not a plain one, since the cost is shown as a gem price.
    Engine::Ref<Shop::GUIPriceLabel> m_productGemsLabel;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<Engine::Transform> m_artParent;

private:
    FoodConversion m_product;
    FoodShopRowServices m_services;
    Engine::Ref<Engine::Transform> m_artTransform;
};

class GUIFoodShopPopup final : public UI::GUIPopup {
public:
    // Init recognises the context by this exact type or one derived from it; the gem popup has its
    // own type of the same name.
    struct InitContext : UI::GUIPopup::InitContextBase {
        std::vector<FoodShopProduct> Products;
        FoodShopRowServices Services;
    };

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // The products as given at Init, in the order of the rows.
    const std::vector<FoodShopProduct>& Products() const { return m_products; }

    // Visits the base popup's fields first, then those of this class.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_grid", s.m_grid);
        v("m_scrollView", s.m_scrollView);
        v("m_shopItemPrefab", s.m_shopItemPrefab);
        v("m_buttonS", s.m_buttonS);
        v("m_buttonM", s.m_buttonM);
        v("m_buttonL", s.m_buttonL);
        v("m_buttonXL", s.m_buttonXL);
        v("m_buttonXXL", s.m_buttonXXL);
    }

    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    // Typed as the row component; SpawnRows clones the whole game object that carries it.
    Engine::Ref<GUIFoodShopItem> m_shopItemPrefab;
    // Left to the layout: the code gives them no behaviour.
    Engine::Ref<UI::GUI::Button> m_buttonS, m_buttonM, m_buttonL, m_buttonXL, m_buttonXXL;

private:
    // A coroutine: it spawns the rows, yields once and then repositions the grid.
    Engine::Routine SpawnRows();

    std::vector<FoodShopProduct> m_products;
    FoodShopRowServices m_services;
};

class GUIHatchlingFoodGemShopPopup final : public UI::GUIPopup {
public:
    struct InitContext : UI::GUIPopup::InitContextBase {
        // The order matters here, as a row's index also selects its art.
        std::vector<FoodConversion> Products;
        FoodShopRowServices Services;
    };

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_grid", s.m_grid);
        v("m_scrollView", s.m_scrollView);
        v("m_shopItemPrefab", s.m_shopItemPrefab);
        v("m_shopArtPrefabs", s.m_shopArtPrefabs);
    }

    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<GUIFoodShopGemItem> m_shopItemPrefab;
    // May be shorter than the product list, since further rows reuse the last prefab, or empty,
    // which gives rows without art.
    std::vector<Engine::Ref<Engine::GameObject>> m_shopArtPrefabs;

private:
    Engine::Routine SpawnRows();

    // Copied from the context, so the popup does not depend on the caller's list.
    std::vector<FoodConversion> m_products;
    FoodShopRowServices m_services;
};

}  // namespace Brask::Tezra::Hatchling
