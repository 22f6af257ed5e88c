#pragma once
// The piggy bank on the scene: its button (progress bar, label, full animation, badge), its
// full-screen popup, and the factory that keeps the one controller in a static slot.
//
// The controller is made at start-up (PiggyBankInitializer, late group), so that a purchase
// delivered at the start screen finds it listening and empties the bank inside the delivery's
// save; the factory reuses it and drops it when it finds the feature unavailable.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/InitializationGroup.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/IAsyncInitializable.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/TypeRegistry.h"
#include "store/billing/PiggyBank.h"
#include "store/billing/PiggyBankScreens.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
class IUICore;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::PiggyBank::UI {

class PiggyBankButton final : public KXBehaviour, public IButtonView {
public:
    // Keeps the presenter (disposed when the button is destroyed), initialises it over this view
    // and binds the button on `layer` to its OnIconPressed.
    void Initialize(std::shared_ptr<PiggyBankButtonPresenter> presenter,
                    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer);

    void UpdateGemsLabel(const std::string& text) override;
    void UpdateProgressBar(float fill) override;
    void ToggleFullAnimation(bool on) override;
    void ToggleNotificationBadge(bool on) override;
    void SetHidden() override;

    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Tezra::UI::GUI::Button> m_button;
    Engine::Ref<Engine::Widgets::ProgressBar> m_progressSprite;
    Engine::Ref<Engine::Widgets::Label> m_progressLabel;
    Engine::Ref<Engine::GameObject> m_notificationBadge;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
        v("m_button", s.m_button);
        v("m_progressSprite", s.m_progressSprite);
        v("m_progressLabel", s.m_progressLabel);
        v("m_notificationBadge", s.m_notificationBadge);
    }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<PiggyBankButtonPresenter> m_presenter;
};

struct PiggyBankPopupContext : Tezra::UI::GUIFullscreenPopup::InitContextBase {
    PiggyBankPopupContext(std::shared_ptr<PopupPresenter> presenter, std::shared_ptr<Tezra::UI::IUICore> uiCore)
        : Presenter(std::move(presenter)), UICore(std::move(uiCore)) {}
    std::shared_ptr<PopupPresenter> Presenter;
    // None: the service locator's.
    std::shared_ptr<Tezra::UI::IUICore> UICore;
    // The wallet's gems, for the gem bar's count-up; none: no count-up.
    std::function<int32_t()> WalletGems;
};

class PiggyBankPopup final : public Tezra::UI::GUIFullscreenPopup, public IPiggyBankPopupView {
public:
    static constexpr const char* WelcomeSound = "Interface/RezidEdUrereru/WelcomePopup";
    static constexpr const char* GreyButtonSprite = "button_base_grey";
    static constexpr float CloseDelaySeconds = 1.25f;

    // Takes the presenter from the PiggyBankPopupContext (InvalidOperationException without one),
    // keeps the gem bar open while the popup is, and initialises the presenter over this view.
    void Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) override;
    void Hide() override;

    void SetSpeechBubbleFeed(const std::string& message, const std::string& starConversion,
                             const std::string& gemConversion) override;
    void SetSpeechBubbleFull(const std::string& message) override;
    void SetProgressMeter(const std::string& collectedGems, float progress, float amountContainerPosY,
                          float thresholdLinePosY) override;
    void SetMiscTexts(const std::string& header, const std::string& description, const std::string& maxGems) override;
    void SetGemPilesEmpty() override;
    void SetGemPilesFillingUp() override;
    void SetGemPilesFull() override;
    void TriggerBankEmptyAnimation() override;
    void TriggerBankFillingUpAnimation() override;
    void TriggerBankFullAnimation() override;
    void TriggerPurchaseAnimationAndClose(int32_t gems) override;
    void SetPurchaseButtonEnabled(bool enabled) override;
    void SetAdvisorText(const std::string& text, float duration) override;
    void SetPriceLabel(const std::string& price) override;
    void SetAnalyticsParameters(const std::string& identifier, const std::string& location) override;

    const std::string& AnalyticsPopupId() const noexcept { return m_analyticsPopupId; }
    const std::string& AnalyticsPopupState() const noexcept { return m_analyticsPopupState; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_animator", s.m_animator);
        v("m_mediumPiles", s.m_mediumPiles);
        v("m_fullPiles", s.m_fullPiles);
        v("m_speechBubbleLabel", s.m_speechBubbleLabel);
        v("m_starConversionLabel", s.m_starConversionLabel);
        v("m_gemConversionLabel", s.m_gemConversionLabel);
        v("m_starSprite", s.m_starSprite);
        v("m_gemSprite", s.m_gemSprite);
        v("m_equalsSign", s.m_equalsSign);
        v("m_amountContainer", s.m_amountContainer);
        v("m_collectedAmountLabel", s.m_collectedAmountLabel);
        v("m_progressMeter", s.m_progressMeter);
        v("m_thresholdLine", s.m_thresholdLine);
        v("m_headerLabel", s.m_headerLabel);
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_maxGemsLabel", s.m_maxGemsLabel);
        v("m_purchaseButton", s.m_purchaseButton);
        v("m_purchaseButtonSprite", s.m_purchaseButtonSprite);
        v("m_priceLabel", s.m_priceLabel);
    }

    Engine::Ref<Engine::Animator> m_animator;
    std::vector<Engine::Ref<Engine::GameObject>> m_mediumPiles;
    std::vector<Engine::Ref<Engine::GameObject>> m_fullPiles;
    Engine::Ref<Engine::Widgets::Label> m_speechBubbleLabel;
    Engine::Ref<Engine::Widgets::Label> m_starConversionLabel;
    Engine::Ref<Engine::Widgets::Label> m_gemConversionLabel;
    Engine::Ref<Engine::GameObject> m_starSprite;
    Engine::Ref<Engine::GameObject> m_gemSprite;
    Engine::Ref<Engine::GameObject> m_equalsSign;
    Engine::Ref<Engine::Transform> m_amountContainer;
    Engine::Ref<Engine::Widgets::Label> m_collectedAmountLabel;
    Engine::Ref<Engine::Widgets::ProgressBar> m_progressMeter;
    Engine::Ref<Engine::Transform> m_thresholdLine;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_descriptionLabel;
    Engine::Ref<Engine::Widgets::Label> m_maxGemsLabel;
    Engine::Ref<Tezra::UI::GUI::Button> m_purchaseButton;
    Engine::Ref<Engine::Widgets::Sprite> m_purchaseButtonSprite;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;

protected:
    void OnDestroy() override;

private:
    Engine::Routine PurchaseAnimationAndClose(int32_t gems);
    void SetTrigger(const char* trigger);
    void ReleasePresenter();

    std::shared_ptr<PopupPresenter> m_presenter;
    std::shared_ptr<Tezra::UI::IUICore> m_uiCore;
    std::function<int32_t()> m_walletGems;
    std::string m_analyticsPopupId;
    std::string m_analyticsPopupState;
    bool m_gemBarHeld = false;
};

}  // namespace Brask::Tezra::PiggyBank::UI

namespace Brask::Tezra::PiggyBank {

// What the factory builds from. Empty members are looked up in the service locator.
struct PiggyBankFactoryServices {
    // Makes the controller when the slot is empty; none: the slot stays empty.
    std::function<std::shared_ptr<PiggyBankController>()> CreateController;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    // Hands out the purchase ledger's unshown delivery of a product and answers its gems.
    std::function<int32_t(const std::string& productId)> ClaimDelivery;
    // The full-screen popup stack the popup opens on; none: the UI core's of the moment.
    std::function<Tezra::UI::IFullScreenPopupStack*()> PopupStack;
    std::function<int32_t()> WalletGems;
};

class PiggyBankFactory {
public:
    // Installed at start-up; replaces what was set (the cached controller stays).
    static void SetServices(PiggyBankFactoryServices services);
    // The cached controller, made now when the slot is empty; null when it cannot be made.
    // Errors of the controller's constructor (an invalid configuration) pass to the caller.
    static std::shared_ptr<PiggyBankController> EnsureController();
    // A button presenter over the cached controller, or null while the feature is unavailable
    // (the controller is then disposed and the slot cleared).
    static std::shared_ptr<UI::PiggyBankButtonPresenter> TryCreatePiggyBankButtonPresenter();
    static std::shared_ptr<PiggyBankController> CachedController();
    // Drops the controller and the services.
    static void Reset();
};

// Late group: makes the piggy bank's controller before the start screen delivers purchases.
// An invalid configuration is logged and leaves the feature without a controller.
class PiggyBankInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    static void DescribeType(Runtime::TypeDescription<PiggyBankInitializer>& type);

    explicit PiggyBankInitializer(PiggyBankFactoryServices services);
    Runtime::Task<void> InitializeAsync() override;

private:
    PiggyBankFactoryServices m_services;
};

void RegisterPiggyBankComponents();

}  // namespace Brask::Tezra::PiggyBank
