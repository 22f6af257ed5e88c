/*
 * Declares a shop screen for a single offer, the item it sells and the table that pairs content
 * layouts with panel templates. Services are set first or looked up during Init, whose context
 * carries the offer, its origin and the entry point. A buy then runs through OnBuyShopItem and the
 * Purchase task, while OfferClaimed and OnClose tell listeners about the outcome and the closing.
 * Scene references are filled through the SceneFields visitors; the private members hold what
 * belongs to one showing.
 */
#pragma once
// The older single-offer screen: a shop screen that shows one normal offer with its content panel
// and offer item (price, discount, countdown) and sells its store product through the shop's
// purchase flow. It hands nothing out: the delivery grants the purchase and the opener shows the
// reward screen after this screen has closed.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "runtime/Event.h"
#include "store/offers/screens/FeatureOfferContent.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/GUIShopItem.h"

namespace Brask::Tezra::Offers {

class OfferTimeLeftView;

// The buy item of the older screen: the shop item made from its template, storing the purchase
// intent before each buy, and the offer's countdown.
class GUIOfferItemSetup final : public KXBehaviour {
public:
    void Init(std::shared_ptr<Store::PaymentProduct> product, std::shared_ptr<Offer> offer,
              std::shared_ptr<UI::UIInteractionLayer> layer, Shop::GUIShopItem::BuyDelegate buy,
              bool isPendingPurchase);

    // Null while no item has been set, so callers must test the pointer.
    Shop::GUIShopItem* OfferItem() const { return m_offerItem.Get(); }
    void SetOfferItem(Shop::GUIShopItem* item) { m_offerItem = item; }

    // The visitor receives a name and a reference for each scene-authored field. m_offerItem and
    // m_timeLeft are left out because they exist only at run time.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeLeftLabel", s.m_timeLeftLabel);
        v("m_itemTemplate", s.m_itemTemplate);
    }

    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;
    Engine::Ref<Engine::GameObject> m_itemTemplate;

private:
    Engine::Ref<Shop::GUIShopItem> m_offerItem;
    Engine::Ref<OfferTimeLeftView> m_timeLeft;
};

// Pairs one layout type with the panel template to use for it. A fresh entry means the Default
// layout with an empty template.
struct OfferContentTemplate {
    OfferContentLayoutType LayoutType = OfferContentLayoutType::Default;
    Engine::Ref<GUIFeatureOfferContent> Template;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("LayoutType", s.LayoutType);
        v("Template", s.Template);
    }
};

class GUIOfferScreen final : public Shop::GUIShopBase, public IOfferScreenPresenter {
public:
    using OfferClaimCompleteDelegate = OfferScreenPresenter::OfferClaimCompleteDelegate;

    // The shared pointers keep the controller, payments and surroundings alive for as long as the
    // screen holds its copy.
    struct OfferServices {
        std::shared_ptr<OfferController> Controller;
        std::shared_ptr<Store::IPaymentController> Payments;
        std::shared_ptr<IOfferScreenSurroundings> Surroundings;
        FeatureOfferContentServices Content;
    };

    struct InitContext final : Shop::GUIShopBase::InitContext {
        // The base is built before the members, so offer->Id() is read while the parameter still
        // owns the offer. A null offer gives an empty id here instead of a crash.
        InitContext(Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<Offer> offer,
                    std::string analyticsOfferOrigin, std::shared_ptr<UI::UIInteractionLayer> layer)
            : Shop::GUIShopBase::InitContext(entryPoint, offer ? offer->Id() : std::string(), 1, false,
                                             std::move(layer)),
              Offer(std::move(offer)),
              AnalyticsOfferOrigin(std::move(analyticsOfferOrigin)) {}
        std::shared_ptr<Offers::Offer> Offer;
        std::string AnalyticsOfferOrigin;
    };

    // Before Init, with the base's SetServices; without them Init takes both from the service
    // locator's OlderOfferScreenServices.
    void SetOfferServices(OfferServices services) { m_offerServices = std::move(services); }

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    // Declaring this overload hides the base's functions of the same name; the using line below
    // makes them callable again.
    Runtime::Task<void> ShowAsync(bool isMultiPopupMode);
    using Shop::GUIShopBase::ShowAsync;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    Runtime::Task<void> BackAfterTweenAsync() override { return Shop::GUIShopBase::BackAfterTweenAsync(); }
    void SetFocus(bool) override {}
    Runtime::EventSource<IOfferScreenPresenter*>& OnClose() override { return m_onClose; }
    void Hide() override;
    void TearDown() override;
    // This override and the next are empty: the one item belongs to m_offerItemSetup, so there is
    // no list to build and no product filter to follow.
    void CreateShopItems() override {}
    void OnPaymentControllerProductFilterChanged() override {}

    std::shared_ptr<UI::UIOperation> OnBuyShopItem(Shop::GUIShopItem& item);
    // Interaction has no flag of its own; it is the inverse of the back button block.
    // SetInteractionAllowed(false) sets the block to true, and this then returns false, so the two
    // cannot drift apart.
    bool InteractionAllowed() const { return !BlockAndroidBackButton(); }
    void SetInteractionAllowed(bool allowed) { SetBlockAndroidBackButton(!allowed); }
    GUIFeatureOfferContent* Content() const { return m_content.Get(); }
    const std::shared_ptr<Store::PaymentProduct>& Product() const { return m_product; }

    Runtime::Event<std::shared_ptr<Offer>, std::shared_ptr<Store::PaymentProduct>> OfferClaimed;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The base's fields are visited too; without this call they would be missing from what the
        // visitor sees.
        Shop::GUIShopBase::SceneFields(v, s);
        v("m_contentParent", s.m_contentParent);
        v("m_backgroundSprite", s.m_backgroundSprite);
        v("m_backgroundVignette", s.m_backgroundVignette);
        v("m_backgroundCollider", s.m_backgroundCollider);
        v("m_offerItemSetup", s.m_offerItemSetup);
        v("m_contentTemplates", s.m_contentTemplates);
    }

    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<Engine::Widgets::Widget> m_backgroundSprite;
    Engine::Ref<Engine::GameObject> m_backgroundVignette;
    Engine::Ref<Engine::GameObject> m_backgroundCollider;
    Engine::Ref<GUIOfferItemSetup> m_offerItemSetup;
    // A list rather than a map, so the scene can hold several layouts; each entry describes its
    // own fields to the visitor.
    std::vector<OfferContentTemplate> m_contentTemplates;

private:
    Runtime::Task<void> Purchase(Shop::GUIShopItem& item, std::shared_ptr<UI::AsyncOperation> operation);
    void OnPurchasePending(const std::string& itemId);
    void ReportClosed();

    OfferServices m_offerServices;
    std::shared_ptr<Offer> m_offer;
    std::string m_analyticsOfferOrigin;
    Shop::IAPScreenEntryPointType m_entryPoint{};
    std::shared_ptr<Store::PaymentProduct> m_product;
    Engine::Ref<GUIFeatureOfferContent> m_content;
    Runtime::Event<IOfferScreenPresenter*> m_onClose;
    Runtime::Connection m_successListener;
    bool m_closeReported = false;
    bool m_pinned = false;
    bool m_gemsBar = false;
    bool m_foodBar = false;
};

}  // namespace Brask::Tezra::Offers
