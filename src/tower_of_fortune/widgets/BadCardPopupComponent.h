#pragma once
// The bad-card popup's component on its template ("UI/TowerOfFortune/GUICasinoBadCardPopup",
// mapped in UIConfigurations): the layout behind IBadCardPopupView, set up by the popup stack's
// Init with a GUICasinoBadCardPopup::InitContext, and the presenter run on real frame time.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/ShopBundleHandler.h"
#include "tower_of_fortune/widgets/BadCardPopup.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Animator;
class GameObject;
namespace Widgets {
class Label;
}
}  // namespace Engine
namespace Brask::Tezra::Shop {
class GUIPriceLabel;
}
namespace Brask::Tezra::UI::GUI {
class AnimatedButton;
}

namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {

class GUICasinoBadCardPopup final : public Tezra::UI::GUIPopup, public IBadCardPopupView {
public:
    static constexpr const char* DISCOUNT_MESSAGE_KEY = "TOF-DiscountGemCost-ExpireTime-Message";
    // Seconds after a bundle purchase until its loyalty points are given.
    static constexpr float LOYALTY_POINTS_DELAY = 1.5f;

    struct InitContext : Tezra::UI::GUIPopup::InitContextBase {
        std::shared_ptr<RezidEdUrereruGameModel> model;
        BadCardPopup::InitContext popup;
        // Each missing service is taken from the service locator at Init (the offer from the model).
        Services services;
        // The bundle strip to show; without one the popup sets up its own strip when the offer
        // shows a bundle.
        std::shared_ptr<IBadCardGemBundle> gemBundle;
    };

    using GUIPopup::Init;
    void Init(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context,
              Tezra::UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<Tezra::UI::UICoordinator> coordinator) override;
    // The base hide, then the countdown stops.
    void Hide() override;

    // Null before Init.
    BadCardPopupPresenter* Presenter() const { return m_presenter.get(); }
    // The presenter's callbacks, set by the caller after the popup is shown.
    void SetCallbacks(std::function<void()> onContinue, std::function<void()> onForfeit, std::function<void()> onVideo);
    void OnWatchedVideoAd(bool rewardResult);
    const std::string& DiscountTimerText() const noexcept { return m_discountTimerText; }

    // IBadCardPopupView
    void SetForfeitEnabled(bool enabled) override;
    void WhitenAndDisableForfeit() override;
    void SetContinueButtonState(ContinueButtonState state) override;
    void SetPrice(int32_t gems) override;
    void SetOriginalPrice(int32_t gems) override;
    void SetDiscountShown(bool shown) override;
    void SetDiscountTimer(float seconds) override;
    void SetDiscountTimerWarningColor() override;
    void FireDiscountTrigger(const std::string& trigger) override;
    void SetPigDetectorCharges(bool shown, const std::string& text) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_continueButton", s.m_continueButton);
        v("m_continueButtonGlow", s.m_continueButtonGlow);
        v("m_forfeitButton", s.m_forfeitButton);
        v("m_continueButtonDefaultLabel", s.m_continueButtonDefaultLabel);
        v("m_discountTimerContainer", s.m_discountTimerContainer);
        v("m_discountLabelContainer", s.m_discountLabelContainer);
        v("m_discountTimerAnimator", s.m_discountTimerAnimator);
        v("m_discountTimerLabel", s.m_discountTimerLabel);
        v("m_continuePriceContainer", s.m_continuePriceContainer);
        v("m_freeContinueContainer", s.m_freeContinueContainer);
        v("m_disabledContinueContainer", s.m_disabledContinueContainer);
        v("m_priceLabel", s.m_priceLabel);
        v("m_discountOriginalPriceLabel", s.m_discountOriginalPriceLabel);
        v("m_pigDetectorChargesContainer", s.m_pigDetectorChargesContainer);
        v("m_pigDetectorChargesLabel", s.m_pigDetectorChargesLabel);
        v("m_timeWarningColor", s.m_timeWarningColor);
        v("m_bundleHandler", s.m_bundleHandler);
        v("m_purchaseConfirmation", s.m_purchaseConfirmation);
    }

    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_continueButton;
    Engine::Ref<Engine::GameObject> m_continueButtonGlow;
    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_forfeitButton;
    Engine::Ref<Engine::GameObject> m_continueButtonDefaultLabel;
    Engine::Ref<Engine::GameObject> m_discountTimerContainer;
    Engine::Ref<Engine::GameObject> m_discountLabelContainer;
    Engine::Ref<Engine::Animator> m_discountTimerAnimator;
    Engine::Ref<Engine::Widgets::Label> m_discountTimerLabel;
    Engine::Ref<Engine::GameObject> m_continuePriceContainer;
    Engine::Ref<Engine::GameObject> m_freeContinueContainer;
    Engine::Ref<Engine::GameObject> m_disabledContinueContainer;
    Engine::Ref<Shop::GUIPriceLabel> m_priceLabel;
    Engine::Ref<Shop::GUIPriceLabel> m_discountOriginalPriceLabel;
    Engine::Ref<Engine::GameObject> m_pigDetectorChargesContainer;
    Engine::Ref<Engine::Widgets::Label> m_pigDetectorChargesLabel;
    Engine::Color m_timeWarningColor{1.0f, 0.2f, 0.2f, 1.0f};
    // The shop's bundle strip inside the popup and the confirmation its purchases use.
    Engine::Ref<Shop::ShopBundleHandler> m_bundleHandler;
    Engine::Ref<Shop::GUIPurchaseConfirmation> m_purchaseConfirmation;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The popup's own strip when `show`, initialised for one bundle; none (and the strip hidden)
    // otherwise or when it cannot be set up.
    std::shared_ptr<IBadCardGemBundle> CreateGemBundle(bool show);
    void InitBundleStrip(Shop::ShopBundleHandler& strip);

    std::shared_ptr<BadCardPopupPresenter> m_presenter;
    std::string m_discountTimerText;
};

// An initialised shop bundle strip as the popup's gem bundle; once the strip is gone it shows
// nothing.
class ShopBundleStripGemBundle final : public IBadCardGemBundle {
public:
    explicit ShopBundleStripGemBundle(Shop::ShopBundleHandler* strip);
    bool Show() override;
    std::map<std::string, std::optional<std::string>> Metadata() const override;
    void Reload() override;

private:
    Engine::Ref<Shop::ShopBundleHandler> m_strip;
};

void RegisterBadCardPopupSceneComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup
