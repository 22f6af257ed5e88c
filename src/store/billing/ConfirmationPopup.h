/*
 * Declares a popup with two sides: the strategies drive it through IConfirmationView, and
 * Initialize hands it the view it is shown in. That hand-over must come before InitializeAsync and
 * BackAfterTweenAsync, which do nothing without a view. SetRewardListLayout must likewise come
 * before AddReward, since it picks the list that rewards go into. The scene references may be
 * empty, so the methods that use them test them first.
 */
#pragma once
// The act's purchase confirmation popup as a scene component: what the product strategies fill in
// (title, reward list, art, price, discount, the gem letter's panel), the purchase and close
// buttons, and the link to the act's notice. Also the gem letter's subscription panel and the
// link button.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/screens/GUIRewardList.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "store/shop/GUIShopItem.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::GemShop::UI::PaymentServicesAct {

// The gem letter's subscription panel: the whole subscription's amount and the description.
class GemLetterComponent : public KXBehaviour {
public:
    void Set(const Store::PaymentProduct& product, int32_t subscriptionLength, const std::string& info);

    // Passes each scene reference with its name to the visitor; a reference left out here is not
    // seen by it. Self is deduced, so one list serves const and mutable objects.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_shopItemAmount", s.m_shopItemAmount);
        v("m_totalAmount", s.m_totalAmount);
        v("m_description", s.m_description);
    }

    Engine::Ref<Shop::GUIShopItemAmount> m_shopItemAmount;
    Engine::Ref<Engine::Widgets::Label> m_totalAmount;
    Engine::Ref<Engine::Widgets::Label> m_description;
};

}  // namespace Brask::Tezra::GemShop::UI::PaymentServicesAct

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

// Shown only while the act applies; its link is the act's notice.
class PaymentServiceActLinkButton : public KXBehaviour {
public:
    void Start() override;
    // Binds the link's button to a layer.
    void Init(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_urlButton", s.m_urlButton);
    }

    Engine::Ref<::Brask::Tezra::UI::GUI::UrlButton> m_urlButton;
};

class ConfirmationPopup : public KXBehaviour,
                          public Purchasing::IConfirmationView,
                          public ::Brask::Tezra::UI::IPopupViewInitializable {
public:
    void Initialize(::Brask::Tezra::UI::IPopupView& popupView) override;
    // Can return null, as ContentAnchor can, when the scene reference is empty; callers have to
    // test the result.
    Engine::Widgets::Label* Title() override { return m_title.Get(); }
    Engine::Transform* ContentAnchor() override { return m_contentAnchor.Get(); }
    Runtime::Task<void> InitializeAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetRewardListLayout(int32_t index) override;
    void AddReward(Rewards::RewardPtr reward, Rewards::Size size, Rewards::RewardContainerType containerType) override;
    void AddRewardInGrid(Rewards::RewardPtr reward, Rewards::Size size,
                         Rewards::RewardContainerType containerType) override;
    // Without a template for the art (the catalogue logs it) nothing is placed.
    void SetIcon(Purchasing::ProductArtId artId, int32_t indexAnchor) override;
    // An empty price shows the localised "Button-Free-For-Now".
    void SetPriceText(const std::string& price) override;
    // Switches the badge on; only Initialize hides it again, so this is called just for products
    // that have a discount.
    void ActivateDiscount(int32_t valueMultiplier) override;
    void SetSubscription(const Purchasing::PaymentProduct& product, int32_t subscriptionLength,
                         const std::string& info) override;
    // Clan chest content has no place in this view: both calls are accepted and change nothing.
    void SetClanChestRewards(const std::unordered_map<Purchasing::RewardRarity, int32_t>&, const std::string&,
                             const std::string&) override {}
    void SetClanChest(Purchasing::RewardRarity) override {}
    // Returns the token that the matching remove method needs. An empty handler gets a token too
    // and is passed over at the click.
    int32_t AddPurchaseButtonClicked(std::function<Runtime::Task<void>()> handler) override;
    // Removing an unknown or already removed token has no effect.
    void RemovePurchaseButtonClicked(int32_t token) override { m_purchaseHandlers.erase(token); }
    int32_t AddCloseButtonClicked(std::function<Runtime::Task<void>()> handler) override;
    void RemoveCloseButtonClicked(int32_t token) override { m_closeHandlers.erase(token); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_title", s.m_title);
        v("m_contentAnchor", s.m_contentAnchor);
        v("m_price", s.m_price);
        v("m_purchaseButton", s.m_purchaseButton);
        v("m_discount", s.m_discount);
        v("m_discountBadge", s.m_discountBadge);
        v("m_paymentServiceActLinkButton", s.m_paymentServiceActLinkButton);
        v("m_rewardLists", s.m_rewardLists);
        v("m_artTransforms", s.m_artTransforms);
        v("m_shopItemArtAssetCatalog", s.m_shopItemArtAssetCatalog);
        v("m_gemLetterComponent", s.m_gemLetterComponent);
    }

    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Transform> m_contentAnchor;
    Engine::Ref<Engine::Widgets::Label> m_price;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> m_purchaseButton;
    Engine::Ref<Engine::Widgets::Label> m_discount;
    Engine::Ref<Engine::GameObject> m_discountBadge;
    Engine::Ref<PaymentServiceActLinkButton> m_paymentServiceActLinkButton;
    // Alternative layouts: the index given to SetRewardListLayout is a position in this list, so
    // the order matters. Empty entries are skipped but still count as positions.
    std::vector<Engine::Ref<Rewards::Screens::GUIRewardList>> m_rewardLists;
    // Places for the product art, addressed by SetIcon's indexAnchor.
    std::vector<Engine::Ref<Engine::Transform>> m_artTransforms;
    Engine::Ref<Payment::ShopItemArtAssetCatalog> m_shopItemArtAssetCatalog;
    Engine::Ref<GemShop::UI::PaymentServicesAct::GemLetterComponent> m_gemLetterComponent;

private:
    // Static, so it does not touch the popup, which may go away while a handler is awaited.
    static Runtime::Task<void> RaiseAll(std::map<int32_t, std::function<Runtime::Task<void>()>> handlers);

    ::Brask::Tezra::UI::IPopupView* m_popupView = nullptr;
    // The list chosen by the last SetRewardListLayout; empty before the first call and after an
    // index that matches none.
    Engine::Ref<Rewards::Screens::GUIRewardList> m_rewardList;
    // Sorted by token, and tokens only rise, so handlers run in the order they were added.
    std::map<int32_t, std::function<Runtime::Task<void>()>> m_purchaseHandlers;
    std::map<int32_t, std::function<Runtime::Task<void>()>> m_closeHandlers;
    // The last token given out. It rises before use, so the first token is 1 and 0 is never handed
    // out. Purchase and close handlers share it: a purchase handler with token 1 may be followed
    // by a close handler with token 2, and a token passed to the wrong remove method erases
    // nothing.
    int32_t m_nextToken = 0;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
