/*
 * Connects the bad-card popup's scene objects to a presenter that decides what they show. Init
 * fills in the services it was not given, builds the presenter over a view adapter, wires the two
 * buttons and an optional gem bundle, and starts the presenter last. Afterwards frame time, video
 * results and clicks go to the presenter, and its decisions come back through the adapter to small
 * setters that touch labels, sprites and animators. When Init stops early there is no presenter,
 * and the methods that forward to it do nothing.
 */
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"

#include <exception>
#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/config/PlatformHelpers.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/ports/store/GemShop.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PurchaseFlow.h"
#include "store/shop/BundlePaymentProductProvider.h"
#include "store/shop/BundleProviderFactory.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/ShopBundleHandler.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/Button.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {

namespace {

// An empty reference is skipped, so a template that lacks one of the optional parts still works
// with the rest.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// The component as the presenter's view; once the component is gone it does nothing.
class BadCardViewAdapter final : public IBadCardPopupView {
public:
    explicit BadCardViewAdapter(GUICasinoBadCardPopup* view) : m_view(view) {}
    void SetForfeitEnabled(bool enabled) override {
        if (auto* view = m_view.Get()) view->SetForfeitEnabled(enabled);
    }
    void WhitenAndDisableForfeit() override {
        if (auto* view = m_view.Get()) view->WhitenAndDisableForfeit();
    }
    void SetContinueButtonState(ContinueButtonState state) override {
        if (auto* view = m_view.Get()) view->SetContinueButtonState(state);
    }
    void SetPrice(int32_t gems) override {
        if (auto* view = m_view.Get()) view->SetPrice(gems);
    }
    void SetOriginalPrice(int32_t gems) override {
        if (auto* view = m_view.Get()) view->SetOriginalPrice(gems);
    }
    void SetDiscountShown(bool shown) override {
        if (auto* view = m_view.Get()) view->SetDiscountShown(shown);
    }
    void SetDiscountTimer(float seconds) override {
        if (auto* view = m_view.Get()) view->SetDiscountTimer(seconds);
    }
    void SetDiscountTimerWarningColor() override {
        if (auto* view = m_view.Get()) view->SetDiscountTimerWarningColor();
    }
    void FireDiscountTrigger(const std::string& trigger) override {
        if (auto* view = m_view.Get()) view->FireDiscountTrigger(trigger);
    }
    void SetPigDetectorCharges(bool shown, const std::string& text) override {
        if (auto* view = m_view.Get()) view->SetPigDetectorCharges(shown, text);
    }

private:
    // A scene reference, not an owning pointer: the component owns the presenter and the presenter
    // is given this adapter, so ownership back to the component would close a circle.
    Engine::Ref<GUICasinoBadCardPopup> m_view;
};

}  // namespace

void GUICasinoBadCardPopup::Init(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context,
                                 Tezra::UI::FullScreenPopupStack& popupStack,
                                 std::shared_ptr<Tezra::UI::UICoordinator> coordinator) {
    // The context is passed as a copy because it is cast again below; the coordinator is given
    // away here, so later code asks GetUICoordinator() for it.
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    // Another context type leaves the popup without a run: it shows nothing to buy.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own) {
        Engine::Debug::LogError("[GUICasinoBadCardPopup] Init without the popup's own context; nothing is offered.");
        return;
    }
    // Works on a copy, so the defaults filled in below are not written back into the caller's
    // context.
    Services services = own->services;
    // The offer has no service locator fallback: without a given offer or a model it stays null
    // and the check below ends the setup.
    if (!services.Offer && own->model) services.Offer = std::make_shared<GameModelContinueOffer>(own->model);
    if (!services.Player) services.Player = ::ServiceLocator<Player::PlayerController>::Service();
    // The located manager is wrapped to fit the interface the presenter takes. It is wrapped only
    // when found, because an adapter around null would pass the check for required services.
    if (!services.Events) {
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
            services.Events = std::make_shared<Commons::Vantor::EventManagerAdapter>(std::move(events));
    }
    // The gem shop and the confirmations below are not among the required services, so the
    // presenter may be handed null for either.
    if (!services.GemShop) services.GemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    if (!services.Analytics) services.Analytics = Tezra::Analytics::PopupAnalyticsFactory::Create();
    if (!services.Confirmations)
        services.Confirmations =
            ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service();
    if (!services.Offer || !services.Player || !services.Events) {
        Engine::Debug::LogError(
            "[GUICasinoBadCardPopup] The popup needs the run, the player controller and the event manager.");
        return;
    }
    // Must be read before the next statement, which moves `services` into the presenter and leaves
    // its offer pointer empty.
    const bool showGemBundle = services.Offer->ShouldShowGemBundle();
    m_presenter =
        std::make_shared<BadCardPopupPresenter>(std::make_shared<BadCardViewAdapter>(this), std::move(services));
    // The buttons keep their delegates, so these hold the presenter weakly. A shared pointer in a
    // delegate could keep it, and its countdown, alive after OnDestroy lets go of it.
    std::weak_ptr<BadCardPopupPresenter> presenter = m_presenter;
    if (Tezra::UI::GUI::AnimatedButton* button = m_continueButton.Get()) {
        button->SetClickDelegate(
            GetInteractionLayer(),
            [presenter]() -> std::shared_ptr<Tezra::UI::UIOperation> {
                if (auto held = presenter.lock()) return held->ContinuePressed();
                // The delegate has to return an operation even when the presenter is gone; a
                // finished one leaves nothing to wait for.
                return std::make_shared<Tezra::UI::FinishedOperation>();
            },
            GetUICoordinator());
    }
    if (Tezra::UI::GUI::AnimatedButton* button = m_forfeitButton.Get()) {
        button->SetClickDelegate(
            GetInteractionLayer(),
            [presenter]() -> std::shared_ptr<Tezra::UI::UIOperation> {
                if (auto held = presenter.lock()) return held->ForfeitPressed();
                return std::make_shared<Tezra::UI::FinishedOperation>();
            },
            GetUICoordinator());
    }
    // Only reported: setup goes on, and whichever button is present still works.
    if (!m_continueButton || !m_forfeitButton)
        Engine::Debug::LogError("[GUICasinoBadCardPopup] The popup lacks its continue or forfeit button.");
    // A bundle supplied by the caller wins, and the popup's own strip is then neither set up nor
    // hidden here.
    std::shared_ptr<IBadCardGemBundle> bundle = own->gemBundle;
    if (!bundle) bundle = CreateGemBundle(showGemBundle);
    if (bundle) m_presenter->SetGemBundle(std::move(bundle));
    // Comes last, so the bundle and the click delegates are already in place when the presenter
    // starts to drive the view.
    m_presenter->Init(own->popup);
}

std::shared_ptr<IBadCardGemBundle> GUICasinoBadCardPopup::CreateGemBundle(bool show) {
    Shop::ShopBundleHandler* strip = m_bundleHandler.Get();
    // The strip is switched off explicitly, so the result does not depend on the state it was
    // saved with in the template.
    if (!show) {
        if (strip != nullptr) strip->GameObject()->SetActive(false);
        return nullptr;
    }
    if (strip == nullptr) {
        Engine::Debug::LogWarning("[GUICasinoBadCardPopup] The popup has no bundle strip; no gem bundle is offered.");
        return nullptr;
    }
    strip->GameObject()->SetActive(true);
    // A failure in the shop setup costs only the bundle. It is logged, the half-prepared strip is
    // hidden again, and the null result lets Init carry on with the continue and forfeit choices.
    try {
        InitBundleStrip(*strip);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[GUICasinoBadCardPopup] The gem bundle could not be set up: ") + e.what());
        strip->GameObject()->SetActive(false);
        return nullptr;
    }
    return std::make_shared<ShopBundleStripGemBundle>(strip);
}

// Assembles what the strip needs to sell one bundle: a purchase flow with its confirmation,
// loyalty points, and products built from located services. An exception thrown here is handled by
// CreateGemBundle, the only caller.
void GUICasinoBadCardPopup::InitBundleStrip(Shop::ShopBundleHandler& strip) {
    namespace Products = Shops::Gems::Products;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer = GetInteractionLayer();
    std::shared_ptr<Payment::PurchaseFlow> purchaseFlow = Payment::PurchaseFlowFactory::Create();
    // The confirmation is a part of this popup and lives as long as the strip that buys through it.
    std::shared_ptr<Payment::IGUIPurchaseConfirmation> confirmation;
    // The shared pointer is built on an empty owner, so it points at the confirmation without
    // counting or deleting it; the scene object stays the owner. Without a confirmation in the
    // template, null is passed on.
    if (Shop::GUIPurchaseConfirmation* own = m_purchaseConfirmation.Get())
        confirmation = std::shared_ptr<Payment::IGUIPurchaseConfirmation>(std::shared_ptr<void>(), own);
    // The layer is copied here and into the loyalty handler, since it is needed again; only the
    // final strip.Init call moves it.
    purchaseFlow->Init(layer, std::move(confirmation));
    auto loyaltyPoints = std::make_shared<Shop::LoyaltyPointsHandler>(layer, LOYALTY_POINTS_DELAY);
    // The same provider goes to the bundle factory and to the strip, so both work with an amount
    // of one. It is therefore copied into the factory and moved only at its last use.
    auto oneBundle = std::make_shared<Products::FixedBundleAmountProvider>(1);
    auto bundles = std::make_shared<Products::BundleProviderFactory>(
        oneBundle, ::ServiceLocator<Products::GemShopConfigurationProvider>::Service(),
        ::ServiceLocator<Payment::IPaymentService>::Service(),
        ::ServiceLocator<Shop::IPurchaseHistoryService>::Service(),
        ::ServiceLocator<Commons::ServerTime::IServerTime>::Service(),
        ::ServiceLocator<Player::PlayerController>::Service());
    auto products = std::make_shared<ShopBundles::BundlePaymentProductProvider>(
        std::move(bundles), ::ServiceLocator<Payment::PaymentController>::Service());
    strip.Init(std::move(layer), std::move(loyaltyPoints), false, Shop::IAPScreenEntryPointType::CasinoBadCardPopup,
               std::move(purchaseFlow), std::move(oneBundle), std::move(products), Transform(), nullptr, {}, true);
}

// The presenter is kept after hiding and is released only in OnDestroy, so Update can still
// forward frames to it in between.
void GUICasinoBadCardPopup::Hide() {
    GUIPopup::Hide();
    if (m_presenter) m_presenter->Hide();
}

// Needs a successful Init first: without a presenter the functions are dropped, not stored for
// later. Each call replaces all three, so an empty argument clears the callback set before.
void GUICasinoBadCardPopup::SetCallbacks(std::function<void()> onContinue, std::function<void()> onForfeit,
                                         std::function<void()> onVideo) {
    if (!m_presenter) return;
    m_presenter->ContinueCallback = std::move(onContinue);
    m_presenter->ForfeitCallback = std::move(onForfeit);
    m_presenter->VideoCallback = std::move(onVideo);
}

void GUICasinoBadCardPopup::OnWatchedVideoAd(bool rewardResult) {
    if (m_presenter) m_presenter->OnWatchedVideoAd(rewardResult);
}

// Unscaled time keeps the discount countdown at real speed when the game's time scale is slowed or
// set to zero.
void GUICasinoBadCardPopup::Update() {
    if (m_presenter) m_presenter->Update(Engine::Time::UnscaledDeltaTime());
}

void GUICasinoBadCardPopup::OnDestroy() {
    // Clicks are disconnected before the presenter goes, and both before the base class tears
    // down, so a late click has nothing to run.
    if (Tezra::UI::GUI::AnimatedButton* button = m_continueButton.Get()) button->ClearClickDelegates();
    if (Tezra::UI::GUI::AnimatedButton* button = m_forfeitButton.Get()) button->ClearClickDelegates();
    // The presenter's destruction cancels its countdown.
    m_presenter.reset();
    GUIPopup::OnDestroy();
}

void GUICasinoBadCardPopup::SetForfeitEnabled(bool enabled) {
    if (Tezra::UI::GUI::AnimatedButton* button = m_forfeitButton.Get()) button->SetEnabled(enabled, true);
}

void GUICasinoBadCardPopup::WhitenAndDisableForfeit() {
    Tezra::UI::GUI::AnimatedButton* button = m_forfeitButton.Get();
    if (button == nullptr) return;
    // The colour goes to the sprites found under the button's object, not just to one on the
    // button, so a button built from several sprites changes as a whole.
    for (Engine::Widgets::Sprite* sprite : button->GameObject()->GetComponentsInChildren<Engine::Widgets::Sprite>(true))
        sprite->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    button->SetEnabled(false, true);
}

// Exactly one of the three containers is on for each of the named states. Free, for example, shows
// the free container, hides the price and disabled ones, and leaves the button and its glow on;
// Disabled shows its own container and switches off both button and glow.
void GUICasinoBadCardPopup::SetContinueButtonState(ContinueButtonState state) {
    SetActive(m_continuePriceContainer, state == ContinueButtonState::GemCost);
    SetActive(m_freeContinueContainer, state == ContinueButtonState::Free);
    SetActive(m_disabledContinueContainer, state == ContinueButtonState::Disabled);
    const bool usable = state != ContinueButtonState::Disabled;
    if (Tezra::UI::GUI::AnimatedButton* button = m_continueButton.Get()) {
        button->GameObject()->SetActive(usable);
        button->SetEnabled(usable, true);
    }
    SetActive(m_continueButtonGlow, usable);
}

void GUICasinoBadCardPopup::SetPrice(int32_t gems) {
    if (Shop::GUIPriceLabel* label = m_priceLabel.Get()) label->SetGemPrice(gems, true, true);
}

// The price before the discount has its own label, so writing it leaves the price set by SetPrice
// untouched.
void GUICasinoBadCardPopup::SetOriginalPrice(int32_t gems) {
    if (Shop::GUIPriceLabel* label = m_discountOriginalPriceLabel.Get()) label->SetGemPrice(gems, false, true);
}

// The default label and the discount parts swap places: one is shown exactly when the others are
// hidden. The animator enabled here is the one FireDiscountTrigger uses, so a trigger belongs to
// the time the discount is shown.
void GUICasinoBadCardPopup::SetDiscountShown(bool shown) {
    if (Engine::Animator* animator = m_discountTimerAnimator.Get()) animator->SetEnabled(shown);
    SetActive(m_continueButtonDefaultLabel, !shown);
    SetActive(m_discountTimerContainer, shown);
    SetActive(m_discountLabelContainer, shown);
}

// Time below zero is shown as zero, so a last frame that overshoots to -0.02 does not print a
// negative time. The text is stored even when there is no label, which keeps DiscountTimerText()
// current.
void GUICasinoBadCardPopup::SetDiscountTimer(float seconds) {
    Frameworks::Localization::LocalizationAdapter localization;
    m_discountTimerText = localization.Get(DISCOUNT_MESSAGE_KEY) + " " +
                          Tezra::UI::GUIHelper::GetPrettyPrintedCountdownTime(
                              Runtime::TimeSpan::FromSeconds(seconds > 0.0f ? seconds : 0.0f), localization);
    if (Engine::Widgets::Label* label = m_discountTimerLabel.Get()) label->SetText(m_discountTimerText);
}

// One-way: no method of this class sets the label back to its earlier colour.
void GUICasinoBadCardPopup::SetDiscountTimerWarningColor() {
    if (Engine::Widgets::Label* label = m_discountTimerLabel.Get()) label->SetColor(m_timeWarningColor);
}

void GUICasinoBadCardPopup::FireDiscountTrigger(const std::string& trigger) {
    if (Engine::Animator* animator = m_discountTimerAnimator.Get()) animator->SetTrigger(trigger);
}

// The text is written whether or not the container is shown, so hiding the charges also replaces
// the old text.
void GUICasinoBadCardPopup::SetPigDetectorCharges(bool shown, const std::string& text) {
    SetActive(m_pigDetectorChargesContainer, shown);
    if (Engine::Widgets::Label* label = m_pigDetectorChargesLabel.Get()) label->SetText(text);
}

// Expects a strip that has already been through InitBundleStrip, and refers to it without owning
// it.
ShopBundleStripGemBundle::ShopBundleStripGemBundle(Shop::ShopBundleHandler* strip) : m_strip(strip) {}

// Visibility follows the strip's current bundles: an empty list hides it and returns false, which
// tells the caller that no bundle is on offer.
bool ShopBundleStripGemBundle::Show() {
    Shop::ShopBundleHandler* strip = m_strip.Get();
    if (strip == nullptr) return false;
    const bool hasBundle = !strip->GetBundles().empty();
    strip->GameObject()->SetActive(hasBundle);
    return hasBundle;
}

// A strip that is gone gives an empty map, so callers need no separate check.
std::map<std::string, std::optional<std::string>> ShopBundleStripGemBundle::Metadata() const {
    Shop::ShopBundleHandler* strip = m_strip.Get();
    return strip != nullptr ? strip->GetMetadata() : std::map<std::string, std::optional<std::string>>{};
}

// Does not change visibility; Show decides that from the bundles it finds when it is called.
void ShopBundleStripGemBundle::Reload() {
    if (Shop::ShopBundleHandler* strip = m_strip.Get()) strip->ReloadBundles(nullptr);
}

void RegisterBadCardPopupSceneComponents() {
    // The registered name is a fixed string that differs from the C++ namespace path, so renaming
    // the class or namespace does not change it.
    Engine::ComponentRegistry::Register<GUICasinoBadCardPopup>("RezidEdUrereru.UI.BadCardPopup.GUICasinoBadCardPopup");
    (void)Tezra::UI::TypeRef::Of<GUICasinoBadCardPopup>();
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup
