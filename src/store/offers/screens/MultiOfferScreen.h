/*
 * Sells the products of an offer set on a popup by splitting the work between a scene view and a
 * plain presenter that drives it through an abstract interface. Calls go down from the presenter
 * and the prize handler to the view; a close comes back up as an event, without argument from the
 * view and with a presenter pointer from the presenter. The set is held by shared pointer in the
 * context, view, presenter and factory. The view can die before its presenter, so the presenter
 * tests a reference to the view's object before using its raw pointer. Init has to supply the
 * view's services before anything asks for them.
 */
#pragma once
// The multi-offer screen: every product of one set side by side on one full-screen popup, sold one
// at a time, alone or as one page of the offer selection popup. MultiOfferScreenFactory makes the
// view hidden on the popup stack, the completion prize's handler and the presenter, which fills the
// view and shows it. A normal set hands out its completion prize once every product is claimed; a
// choice set sells one product and then disables the others.
//
// Grants: a bought product is granted by the store's delivery (the set panel hands it out against
// its record); only a free product, or one paid with ads (no video), is granted and claimed here.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "engine/ui/widgets/Widget.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "store/offers/screens/FeatureOfferContent.h"
#include "store/offers/screens/GUIOfferSetScreen.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "store/shop/GUIShopBase.h"
#include "ui/core/Button.h"
#include "engine/tween/PlayTween.h"

namespace Engine {
// Forward declarations are enough for these types because the header holds them through
// shared_ptr, which allows an incomplete type. A source file that calls their methods, or makes
// one, has to include the full definition.
class Texture2D;
}
namespace Brask::Tezra::Social {
class ISimpleInfoPopupLauncher;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Offers {

// What the multi-offer screen uses of the game, over the set screen's services.
struct MultiOfferScreenServices {
    GUIOfferSetScreen::OfferServices Set;
    // Opens the template's info popup by its kind's name; a name it does not know fails the launch.
    std::shared_ptr<Social::ISimpleInfoPopupLauncher> InfoPopups;
    // A downloaded texture of the set; null when there is none.
    std::function<std::shared_ptr<Engine::Texture2D>(const std::string& setId, const std::string& key)> Texture;
    // An amount in short form (10000 in the thousands form).
    std::function<std::string(int32_t amount)> ShortAmount;
    // A hat's display name.
    std::function<std::string(const Costumes::CostumePartId& part)> HatName;
    // Keeps the player's offer data on disk.
    std::function<void()> Save;
};

// The multi-offer screen's view as its presenter and the completion prize's handler drive it.
class IMultiOfferScreenView {
public:
    virtual ~IMultiOfferScreenView() = default;
    virtual Runtime::Task<void> ShowAsync(bool isMultiPopupMode) = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
    virtual void SetFocus(bool isFocused) = 0;
    // A borrowed pointer: the caller must not delete it or keep it past the view. It can be null,
    // since the view returns whatever its m_popupBounds reference holds.
    virtual Engine::Widgets::Widget* GetBounds() = 0;
    // Null when the product has no slot or no item could be made.
    virtual GUIOfferSetItem* CreateProductItem(const OfferProduct& offerProduct, int32_t index) = 0;
    virtual void SetHeroImage(std::shared_ptr<Engine::Texture2D> texture) = 0;
    virtual void SetInfoButtonActive(std::function<Runtime::Task<void>()> onClick) = 0;
    virtual void SetCompletionPrizeAmountText(const std::string& text) = 0;
    virtual Engine::GameObject* CreateCompletionPrizeRewardArt(const OfferFeature& feature,
                                                               const Rewards::RewardPtr& reward) = 0;
    virtual void ShowAdjustedChoiceOfferUIElements() = 0;
    virtual void DisableUnclaimedOffers() = 0;
    virtual void ShowAsCompletionRewardHero(Engine::GameObject* art) = 0;
    virtual void ShowInCompletionRewardSpeechBubble(Engine::GameObject* art) = 0;
    virtual void SetCompletionPrizeCostumeName(const std::string& name) = 0;
    virtual void SetCostumeParentActive(bool active) = 0;
    virtual void SetCompletionPrizeInfoButtonClicked(std::function<void()> clicked) = 0;
    // Shows the reward on every display setter under the completion prize area, inactive ones too.
    virtual void CallCompletionRewardContainerDisplaySetters(const Rewards::RewardPtr& reward) = 0;
    virtual void SetCustomBackground(std::shared_ptr<Engine::Texture2D> texture) = 0;
    virtual void SetDecoration(std::shared_ptr<Engine::Texture2D> left, std::shared_ptr<Engine::Texture2D> right,
                               bool showAnimatedItems) = 0;
    // Returns a reference into the view, so it must not outlive the view. Before Init has filled
    // it the std::function members are empty, and calling an empty one throws.
    virtual const MultiOfferScreenServices& Services() const = 0;
    virtual Runtime::EventSource<>& OnClose() = 0;
};

// One object with two separate bases: the shop popup that the stack handles and the interface that
// the presenter handles. The interface gives no access to the scene object, which is why the
// presenter is handed that object as well.
class MultiOfferScreenView final : public Shop::GUIShopBase, public IMultiOfferScreenView {
public:
    // These are text keys, not display text, so they need a lookup such as Localized before they
    // go on a label.
    static constexpr const char* DEFAULT_TITLE_KEY = "Template-Offer-Title";
    static constexpr const char* DEFAULT_PRIZE_KEY = "Template-Offer-Jackpot";
    static constexpr const char* DEFAULT_CHOICE_KEY = "ChoiceOffer-Subtitle";

    struct InitContext final : Shop::GUIShopBase::InitContext {
        // A null set is accepted: the base then gets an empty id and Offer stays null, while a set
        // with id "a" passes "a". The base is built before the members, so the id is read before
        // offerSet is moved into Offer; reading it after the move would find a null pointer.
        InitContext(Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<OfferSet> offerSet,
                    std::string analyticsOfferOrigin, std::shared_ptr<UI::UIInteractionLayer> layer = nullptr)
            : Shop::GUIShopBase::InitContext(entryPoint, offerSet ? offerSet->Id() : std::string(), 1, false,
                                             std::move(layer)),
              Offer(std::move(offerSet)),
              AnalyticsOfferOrigin(std::move(analyticsOfferOrigin)) {}
        std::shared_ptr<OfferSet> Offer;
        std::string AnalyticsOfferOrigin;
        // Taken first by Init; without them Init takes them from the service locator.
        std::optional<MultiOfferScreenServices> ScreenServices;
        // The constructor leaves both service optionals empty, so a caller that wants its own
        // services must assign them after construction and before Init.
        std::optional<Shop::GUIShopBase::Services> ShopServices;
    };

    // The context arrives as the base type, so the offer set and the services can be reached only
    // through InitContext, the derived type. Another kind of context would carry neither.
    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    void Hide() override;
    void TearDown() override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void Step() override;
    // Does nothing because items are made one by one through CreateProductItem, on a call from
    // outside. Filling this in as well would give the screen a second source of items.
    void CreateShopItems() override {}
    // A changed product filter has no effect here: the items already made stay as they are.
    void OnPaymentControllerProductFilterChanged() override {}

    // IMultiOfferScreenView
    Runtime::Task<void> ShowAsync(bool isMultiPopupMode) override;
    using Shop::GUIShopBase::ShowAsync;
    Runtime::Task<void> BackAfterTweenAsync() override;
    Runtime::Task<void> WaitUntilClosedAsync() override;
    void SetFocus(bool isFocused) override;
    Engine::Widgets::Widget* GetBounds() override { return m_popupBounds.Get(); }
    GUIOfferSetItem* CreateProductItem(const OfferProduct& offerProduct, int32_t index) override;
    void SetHeroImage(std::shared_ptr<Engine::Texture2D> texture) override;
    void SetInfoButtonActive(std::function<Runtime::Task<void>()> onClick) override;
    void SetCompletionPrizeAmountText(const std::string& text) override;
    Engine::GameObject* CreateCompletionPrizeRewardArt(const OfferFeature& feature,
                                                       const Rewards::RewardPtr& reward) override;
    void ShowAdjustedChoiceOfferUIElements() override;
    void DisableUnclaimedOffers() override;
    void ShowAsCompletionRewardHero(Engine::GameObject* art) override;
    void ShowInCompletionRewardSpeechBubble(Engine::GameObject* art) override;
    void SetCompletionPrizeCostumeName(const std::string& name) override;
    void SetCostumeParentActive(bool active) override;
    // Only stores the callback, replacing the previous one. An empty function is accepted too, so
    // the stored value has to be tested before it is called. Whatever the callback captures by
    // value lives on until it is replaced or the view goes.
    void SetCompletionPrizeInfoButtonClicked(std::function<void()> clicked) override {
        m_completionPrizeInfoButtonClicked = std::move(clicked);
    }
    void CallCompletionRewardContainerDisplaySetters(const Rewards::RewardPtr& reward) override;
    void SetCustomBackground(std::shared_ptr<Engine::Texture2D> texture) override;
    void SetDecoration(std::shared_ptr<Engine::Texture2D> left, std::shared_ptr<Engine::Texture2D> right,
                       bool showAnimatedItems) override;
    const MultiOfferScreenServices& Services() const override { return m_screenServices; }
    Runtime::EventSource<>& OnClose() override { return m_onClose; }

    // Hands back an operation instead of a result, so the outcome of the purchase is not known
    // when this returns. The index goes along with the product because ShowRewards needs both.
    std::shared_ptr<UI::UIOperation> OnBuyOfferSetItem(Shop::GUIShopItem& item, const OfferProduct& product,
                                                       int32_t index);
    std::shared_ptr<UI::UIOperation> OnSelectOfferSetItem(GUIOfferSetItem& item);
    // There is no separate interaction flag: this is the inverse of the back button block. Code
    // that blocks the back button therefore also makes this false, and unblocking it makes this
    // true again.
    bool InteractionAllowed() const { return !BlockAndroidBackButton(); }
    // The value is inverted on the way in: SetInteractionAllowed(false) sets the back button block
    // to true, and InteractionAllowed inverts it again when reading.
    void SetInteractionAllowed(bool allowed) { SetBlockAndroidBackButton(!allowed); }
    // A reference to the live list, not a copy: adding an item can invalidate iterators held by
    // the caller. An entry may also be an empty reference, so test it before use.
    const std::vector<Engine::Ref<GUIOfferSetItem>>& Items() const { return m_items; }
    bool PrizeRoutineRunning() const { return m_prizeRunning; }

    // Lists the scene fields once for any visitor V. Self is deduced, so the same list serves
    // const and mutable views. The base's fields are visited first. Each string is the key the
    // visitor sees: renaming a member without its string keeps the key, while changing the string
    // changes it. A new scene field that is not added here is never visited.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Shop::GUIShopBase::SceneFields(v, s);
        v("m_titleLabel", s.m_titleLabel);
        v("m_offerTimeLeftLabel", s.m_offerTimeLeftLabel);
        v("m_contentParent", s.m_contentParent);
        v("m_rewardContentTemplate", s.m_rewardContentTemplate);
        v("m_backgroundSprite", s.m_backgroundSprite);
        v("m_offerSetItemContainer", s.m_offerSetItemContainer);
        v("m_infoButton", s.m_infoButton);
        v("m_bannerSprites", s.m_bannerSprites);
        v("m_offerParents", s.m_offerParents);
        v("m_popupBounds", s.m_popupBounds);
        v("m_completionRewardGroup", s.m_completionRewardGroup);
        v("m_completionLabel", s.m_completionLabel);
        v("m_completionPrizeIconParent", s.m_completionPrizeIconParent);
        v("m_costumeRewardParent", s.m_costumeRewardParent);
        v("m_completionPrizeAmountLabel", s.m_completionPrizeAmountLabel);
        v("m_completionPrizeCostumeNameLabel", s.m_completionPrizeCostumeNameLabel);
        v("m_completionScreenTemplate", s.m_completionScreenTemplate);
        v("m_completionCostumeInfoButton", s.m_completionCostumeInfoButton);
        v("m_heroImage", s.m_heroImage);
        v("m_customBackground", s.m_customBackground);
        v("m_decoTextureLeft", s.m_decoTextureLeft);
        v("m_decoTextureRight", s.m_decoTextureRight);
        v("m_decoLeftItemsContainer", s.m_decoLeftItemsContainer);
        v("m_decoRightContainer", s.m_decoRightContainer);
        v("m_defaultBackground", s.m_defaultBackground);
        v("m_defaultBackgroundPattern", s.m_defaultBackgroundPattern);
        v("m_backgroundVignette", s.m_backgroundVignette);
        v("m_backgroundCollider", s.m_backgroundCollider);
        v("m_dialogTween", s.m_dialogTween);
        v("m_choiceOfferTitleLabel", s.m_choiceOfferTitleLabel);
        v("m_paymentServiceActUrlButton", s.m_paymentServiceActUrlButton);
    }

    // From here to the private section are the references that SceneFields exposes. They start
    // empty, and an optional one may stay so. The private state further down is left out of that
    // list on purpose of being runtime-only.
    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_offerTimeLeftLabel;
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<GUIFeatureOfferSetContentReward> m_rewardContentTemplate;
    Engine::Ref<Engine::Widgets::Widget> m_backgroundSprite;
    Engine::Ref<GUIOfferSetItem> m_offerSetItemContainer;
    Engine::Ref<UI::GUI::Button> m_infoButton;
    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_bannerSprites;
    // The number of entries comes from the scene, not from the offer set, so an index has to be
    // checked against the size. With three entries, 0 to 2 are valid and a fourth product, index
    // 3, has no place.
    std::vector<Engine::Ref<Engine::Transform>> m_offerParents;
    Engine::Ref<Engine::Widgets::Widget> m_popupBounds;
    Engine::Ref<Engine::GameObject> m_completionRewardGroup;
    Engine::Ref<Engine::Widgets::Label> m_completionLabel;
    Engine::Ref<Engine::Transform> m_completionPrizeIconParent;
    Engine::Ref<Engine::Transform> m_costumeRewardParent;
    Engine::Ref<Engine::Widgets::Label> m_completionPrizeAmountLabel;
    Engine::Ref<Engine::Widgets::Label> m_completionPrizeCostumeNameLabel;
    Engine::Ref<GUIOfferSetPrizeCompletionScreen> m_completionScreenTemplate;
    Engine::Ref<UI::GUI::Button> m_completionCostumeInfoButton;
    Engine::Ref<Engine::Widgets::Texture> m_heroImage;
    Engine::Ref<Engine::Widgets::Texture> m_customBackground;
    Engine::Ref<Engine::Widgets::Texture> m_decoTextureLeft;
    Engine::Ref<Engine::Widgets::Texture> m_decoTextureRight;
    Engine::Ref<Engine::GameObject> m_decoLeftItemsContainer;
    Engine::Ref<Engine::GameObject> m_decoRightContainer;
    Engine::Ref<Engine::GameObject> m_defaultBackground;
    Engine::Ref<Engine::GameObject> m_defaultBackgroundPattern;
    Engine::Ref<Engine::GameObject> m_backgroundVignette;
    Engine::Ref<Engine::GameObject> m_backgroundCollider;
    Engine::Ref<Engine::PlayTween> m_dialogTween;
    Engine::Ref<Engine::Widgets::Label> m_choiceOfferTitleLabel;
    // Optional: the Payment-Services-Act link, bound to the screen's layer at set-up.
    Engine::Ref<UI::GUI::UrlButton> m_paymentServiceActUrlButton;

private:
    // The operation is taken by value, so the task holds its own share of it. The item is only a
    // reference and must stay alive for as long as the task uses it.
    Runtime::Task<void> Purchase(Shop::GUIShopItem& item, std::shared_ptr<UI::AsyncOperation> operation);
    // Takes no operation and returns no task, unlike Purchase, so a caller has nothing to wait on.
    void ClaimFree(Shop::GUIShopItem& item, const OfferProduct& product, int32_t index);
    void OnPurchasePending(const std::string& itemId);
    // Brings only an id and a result flag. The full product and its index, which ShowRewards
    // takes, are what m_productTransaction and m_transactionProductIndex hold.
    void OnPurchaseCompleted(const std::string& productId, bool successful);
    void ShowRewards(const OfferProduct& product, int32_t index);
    void UpdateTimeLeft();
    void SetupClaimed();
    void VerifyPrizeState();
    Runtime::Task<void> RunPrize();
    // Both keys are taken by value, so the task does not depend on the caller's strings surviving
    // until it ends.
    Runtime::Task<void> Celebrate(std::string titleKey, std::string messageKey);
    void ReportClosed();
    void TintBackground();
    std::string Localized(const std::string& key) const;

    MultiOfferScreenServices m_screenServices;
    std::shared_ptr<OfferSet> m_offerSet;
    std::string m_analyticsOfferOrigin;
    Shop::IAPScreenEntryPointType m_entryPoint{};
    std::vector<Engine::Ref<GUIOfferSetItem>> m_items;
    // A copy of the product rather than a pointer into the set, so it stays valid whatever happens
    // to the set's list. An empty optional means no product is held. Set and clear it together
    // with m_transactionProductIndex.
    std::optional<OfferProduct> m_productTransaction;
    // Minus one stands for no product, as real indices start at 0; the third product has index 2.
    // Check for it before using this as a subscript, where it would turn into a huge unsigned
    // number.
    int32_t m_transactionProductIndex = -1;
    // Starts at the largest span so that a view not yet updated does not look expired, as it would
    // with zero.
    Runtime::TimeSpan m_timeLeft = Runtime::TimeSpan::MaxValue();
    Engine::Ref<GUIFeatureOfferSetContentReward> m_content;
    // The optional tells "no key held" apart from every real key value, so no key has to be
    // reserved to mean none.
    std::optional<GameStates::EventHandlerKey> m_completedKey;
    // Kept in an optional so that it can be absent between celebrations and a fresh source can be
    // put in for the next one.
    std::optional<Runtime::TaskCompletionSource<void>> m_celebrationExit;
    std::function<void()> m_completionPrizeInfoButtonClicked;
    Runtime::Event<> m_onClose;
    // Two flags, because raising the close event and reporting the close are tracked apart. Both
    // start false and belong to this one view object.
    bool m_closeRaised = false;
    bool m_closeReported = false;
    bool m_pinned = false;
    bool m_gemsBar = false;
    bool m_foodBar = false;
    // Readable from outside through PrizeRoutineRunning, so it must be reset on each way out of
    // the prize routine, failures included, or callers would see it as running for good.
    bool m_prizeRunning = false;
};

// Fills the completion prize area of a multi-offer screen.
class CompletionRewardViewHandler {
public:
    // Virtual because handlers are held and destroyed through this base type.
    virtual ~CompletionRewardViewHandler() = default;
    // Not pure, so this class is usable as it stands and a subclass may replace the behaviour. The
    // set and the view both come in as arguments and the class has no fields, so one handler
    // carries nothing over from one screen to the next.
    virtual void SetupCompletionPrize(const std::shared_ptr<OfferSet>& offerSet, IMultiOfferScreenView& view);
};

// Fits the view to the general presenter interface. ShowAsync and WaitUntilClosedAsync are not
// overrides, so a caller needs this concrete type to reach them, and that is the type the factory
// returns.
class MultiOfferScreenPresenter final : public IOfferScreenPresenter {
public:
    // Both view arguments must belong to the same scene object, because the life of the view is
    // judged by viewObject alone. With a null viewObject, View returns null from the start.
    MultiOfferScreenPresenter(IMultiOfferScreenView& view, Engine::GameObject* viewObject,
                              std::shared_ptr<OfferSet> offerSet, std::shared_ptr<CompletionRewardViewHandler> handler);
    ~MultiOfferScreenPresenter() override;

    Runtime::Task<void> ShowAsync(bool isMultiPopupMode);
    Runtime::Task<void> BackAfterTweenAsync() override;
    Runtime::Task<void> WaitUntilClosedAsync();
    void SetFocus(bool isFocused) override;
    Engine::Widgets::Widget* GetBounds() override;
    Runtime::EventSource<IOfferScreenPresenter*>& OnClose() override { return m_onClose; }
    // Null once the view has gone.
    IMultiOfferScreenView* View() const { return m_viewObject ? m_view : nullptr; }

private:
    // Not owned, and not cleared when the view is destroyed, so it may dangle. Go through View,
    // which tests m_viewObject first.
    IMultiOfferScreenView* m_view;
    Engine::Ref<Engine::GameObject> m_viewObject;
    std::shared_ptr<OfferSet> m_offerSet;
    std::shared_ptr<CompletionRewardViewHandler> m_handler;
    Runtime::Event<IOfferScreenPresenter*> m_onClose;
    // Members are destroyed in reverse order, so as the last one this connection goes before
    // m_onClose and the other members. Keep it last, so that they still exist while it is being
    // destroyed.
    Runtime::Connection m_viewClosed;
};

// Collects everything a screen needs up front, so that Create takes no arguments and can be called
// later than the construction.
class MultiOfferScreenFactory {
public:
    MultiOfferScreenFactory(std::shared_ptr<OfferSet> offerSet, Shop::IAPScreenEntryPointType entryPoint,
                            std::string analyticsOfferOrigin, std::shared_ptr<UI::UIInteractionLayer> layer,
                            Engine::Transform* parent, std::shared_ptr<UI::IUICore> uiCore = nullptr);
    // Null, logged, when there is no popup stack or the view could not be made.
    std::shared_ptr<MultiOfferScreenPresenter> Create();

private:
    std::shared_ptr<OfferSet> m_offerSet;
    Shop::IAPScreenEntryPointType m_entryPoint;
    std::string m_analyticsOfferOrigin;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    // A raw pointer that keeps nothing alive: the parent must still exist when Create is called,
    // not just when the factory is built.
    Engine::Transform* m_parent;
    std::shared_ptr<UI::IUICore> m_uiCore;
};

// Including this header registers nothing by itself; registration happens only when this function
// is called.
void RegisterMultiOfferScreenSceneComponents();

}  // namespace Brask::Tezra::Offers
