/*
 * Fills the two food shop popups with rows and turns a click on a row into a purchase routine.
 * Each popup copies the products and services out of its init context, then a coroutine clones the
 * row template under the grid, initialises each row and lays the grid out after a yield. A row
 * keeps its own copy of its product and services, so its click needs nothing from the popup's
 * lists. Scene references are checked before use, so a layout may omit a label, button or art
 * parent's prefab without stopping the rest.
 */
#include "pet/shop/FoodShopScreens.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/Exception.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {

namespace {

// Without a formatter the plain decimal digits are shown, for example 1500 as "1500".
std::string Number(const FoodShopRowServices& services, int32_t value) {
    return services.FormatNumber ? services.FormatNumber(value) : std::to_string(value);
}

void SetText(Engine::Widgets::Label* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

// An art copy under `parent` at its origin, unrotated and at unit scale.
Engine::Transform* SpawnArt(Engine::GameObject* prefab, Engine::Transform* parent) {
    // A missing prefab gives a null transform, which leaves the row without art and makes
    // ArtObject return null.
    if (prefab == nullptr) return nullptr;
    auto* art = Engine::Object::Instantiate(prefab, parent);
    auto* transform = art->Transform();
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3::One());
    return transform;
}

// Shared by both row types. The click delegate can outlive its row, so a row that is gone answers
// with a finished operation and the click does not stay pending.
template <class Row>
std::shared_ptr<UI::UIOperation> Clicked(Engine::Ref<Row> self) {
    if (Row* row = self.Get()) return row->OnBuyPressed();
    return std::make_shared<UI::FinishedOperation>();
}

// Resets scale and rotation after cloning under the grid; the position is left to the grid's
// Reposition.
template <class Row>
void Place(Row* row) {
    auto* transform = row->Transform();
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

}  // namespace

void GUIFoodShopItem::Init(std::shared_ptr<UI::UIInteractionLayer> layer, FoodShopProduct product,
                           Engine::Widgets::ScrollView* scrollView, FoodShopRowServices services) {
    // Checked before any member is set, because the price and the art id below are read straight
    // from the catalog product.
    if (!product.CatalogProduct) throw Runtime::ArgumentNullException("product");
    m_product = std::move(product);
    m_services = std::move(services);
    SetText(m_productIdLabel.Get(), m_product.Server.StoreProductId.value_or(""));
    // The food shown is summed from the server product's rewards, while the price comes from the
    // catalog product.
    SetText(m_productFoodLabel.Get(), Number(m_services, FoodOfServerProduct(m_product.Server)));
    SetText(m_productPriceLabel.Get(), m_product.CatalogProduct->Price());
    if (auto* buy = m_buyButton.Get()) {
        // The button is told of its scroll view only when the popup has one.
        if (scrollView != nullptr) buy->SetScrollViewParent(scrollView);
        buy->SetClickDelegate(std::move(layer), [self = Engine::Ref<GUIFoodShopItem>(this)] { return Clicked(self); });
    }
    // An index past the prefab list leaves the row without art: an XL product has index 3, so a
    // list of three prefabs shows none. The gem popup repeats its last prefab instead.
    const size_t index = FoodShopArtIndex(m_product.CatalogProduct->ArtId);
    if (index < m_foodShopItemArtPrefabs.size())
        m_artTransform = SpawnArt(m_foodShopItemArtPrefabs[index].Get(), m_artParent.Get());
}

std::shared_ptr<UI::UIOperation> GUIFoodShopItem::OnBuyPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Both service pointers are dereferenced by the buying routine, so they are checked before it
    // starts; the operation is finished here because no routine will do it.
    if (!m_services.Shop || !m_services.Purchase) {
        Engine::Debug::LogError("[FoodShop] The row has no purchase services.");
        operation->MarkAsFinished();
        return operation;
    }
    // The operation is shared: the caller gets it back straight away, and BuyFoodProduct marks it
    // finished at the end of the purchase.
    StartCoroutine(BuyFoodProduct(m_services.Shop, m_services.Purchase, m_product, operation));
    return operation;
}

void GUIFoodShopGemItem::Init(std::shared_ptr<UI::UIInteractionLayer> layer, FoodConversion product,
                              Engine::GameObject* artPrefab, Engine::Widgets::ScrollView* scrollView,
                              FoodShopRowServices services) {
    m_product = product;
    m_services = std::move(services);
    SetText(m_productFoodLabel.Get(), Number(m_services, m_product.Food));
    // The label takes the cost as a number and formats it itself, so FormatNumber is used only for
    // the food amount.
    if (auto* price = m_productGemsLabel.Get()) price->SetGemPrice(m_product.Cost, true, true);
    m_artTransform = SpawnArt(artPrefab, m_artParent.Get());
    if (auto* buy = m_buyButton.Get()) {
        if (scrollView != nullptr) buy->SetScrollViewParent(scrollView);
        buy->SetClickDelegate(std::move(layer),
                              [self = Engine::Ref<GUIFoodShopGemItem>(this)] { return Clicked(self); });
    }
}

std::shared_ptr<UI::UIOperation> GUIFoodShopGemItem::OnBuyPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (!m_services.Shop || !m_services.Purchase) {
        Engine::Debug::LogError("[FoodShop] The row has no purchase services.");
        operation->MarkAsFinished();
        return operation;
    }
    // The conversion is handed over by value, with the food and cost that the row showed at the
    // click.
    StartCoroutine(BuyGemFood(m_services.Shop, m_services.Purchase, m_product, operation));
    return operation;
}

void GUIFoodShopPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                            std::shared_ptr<UI::UICoordinator> coordinator) {
    // The context is passed on as a copy, not moved, because the cast below still needs it.
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
    // A context of another type leaves the product list as it was, empty on a new popup, and then
    // no rows are spawned.
    if (auto shop = std::dynamic_pointer_cast<InitContext>(context)) {
        m_products = shop->Products;
        m_services = shop->Services;
    }
    StartCoroutine(SpawnRows());
}

Engine::Routine GUIFoodShopPopup::SpawnRows() {
    auto* prefab = m_shopItemPrefab.Get();
    auto* grid = m_grid.Get();
    if (prefab != nullptr && grid != nullptr) {
        // There is no yield inside the loop, so the list and the raw pointers above are not held
        // across a pause.
        for (const FoodShopProduct& product : m_products) {
            auto* copy = Engine::Object::Instantiate(prefab->GameObject(), grid->Transform());
            // The copy is activated explicitly, so the row template itself may be kept inactive in
            // the scene.
            copy->SetActive(true);
            auto* row = copy->GetComponent<GUIFoodShopItem>();
            if (row == nullptr) continue;
            row->Init(GetInteractionLayer(), product, m_scrollView.Get(), m_services);
            Place(row);
        }
    }
    // Yields once after spawning, before the layout. The grid is fetched again afterwards, since
    // the pointer from before the pause may no longer hold.
    co_yield nullptr;
    if (auto* placed = m_grid.Get()) placed->Reposition();
}

void GUIHatchlingFoodGemShopPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                        std::shared_ptr<UI::UICoordinator> coordinator) {
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
    if (auto shop = std::dynamic_pointer_cast<InitContext>(context)) {
        m_products = shop->Products;
        m_services = shop->Services;
    }
    // Must follow the copying above, because SpawnRows reads both members.
    StartCoroutine(SpawnRows());
}

Engine::Routine GUIHatchlingFoodGemShopPopup::SpawnRows() {
    auto* prefab = m_shopItemPrefab.Get();
    auto* grid = m_grid.Get();
    if (prefab != nullptr && grid != nullptr) {
        // Goes by index, since the art depends on a row's place in the list and not on the
        // conversion.
        for (size_t i = 0; i < m_products.size(); ++i) {
            auto* copy = Engine::Object::Instantiate(prefab->GameObject(), grid->Transform());
            copy->SetActive(true);
            auto* row = copy->GetComponent<GUIFoodShopGemItem>();
            if (row == nullptr) continue;
            // An empty list must be caught here: GemFoodShopArtIndex returns 0 for it, which would
            // index past the end. With four prefabs, rows 4 and 5 both use prefab 3.
            Engine::GameObject* art = m_shopArtPrefabs.empty()
                                          ? nullptr
                                          : m_shopArtPrefabs[GemFoodShopArtIndex(i, m_shopArtPrefabs.size())].Get();
            row->Init(GetInteractionLayer(), m_products[i], art, m_scrollView.Get(), m_services);
            Place(row);
        }
    }
    co_yield nullptr;
    if (auto* placed = m_grid.Get()) placed->Reposition();
}

}  // namespace Brask::Tezra::Hatchling
