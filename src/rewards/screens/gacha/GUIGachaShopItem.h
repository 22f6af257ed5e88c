#pragma once
// A card of the gacha shop: one purchasable chest (free, premium or epic) with its chest object,
// price, buy button, the free chest's countdown and the repeatable free chest. Buying confirms the
// spend, takes the gems, prepares the pet-food bonus and hands the chest (and the food) to the
// reward system; the buy's task stays pending until the hand-out has ended, so the buy button's
// layer is busy for the whole hand-out.
//
// Spend and grant: the chest reward is created before any gems are taken (a kind the shop does
// not sell takes nothing); the food bonus never fails a paid buy (a failed preparation is logged
// and means no food); the prepared food is cleared after the hand-out that shows it; a hand-out
// that faults ends the buy's wait.
//
// Main thread only. The popup that creates the cards owns them and outlives their flows' use of
// it; a card destroyed mid-buy ends its flow at the next step.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/screens/gacha/GachaShopServices.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Gacha::UI {

class GUIGachaShopItem;

// The chest object inside a card (and on the gacha card table): an animated button with the
// chest's animator.
class GachaButton : public Tezra::UI::GUI::AnimatedButton {
public:
    // Bonus level: the state "Open"; else a trigger ("OpenGachaLegendary" / "OpenGacha") when not
    // staying open, the state "GachaOpenLegendaryStay" / "GachaOpen 0" when staying open.
    void OpenGachaVisually(bool stayOpen, bool bonusLevel, bool epic);

    Engine::Animator* GachaAnimator() const { return m_gachaAnimator.Get(); }
    void SetGachaAnimator(Engine::Animator* animator) { m_gachaAnimator = animator; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUI::AnimatedButton::SceneFields(v, s);
        v("m_gachaAnimator", s.m_gachaAnimator);
    }

private:
    Engine::Ref<Engine::Animator> m_gachaAnimator;
};

// A counter label over a card.
class GUIGachaBundleOverCardPanel : public KXBehaviour {
public:
    void SetAmount(int32_t amount);
    void AddAmount(int32_t amount);
    int32_t Amount() const noexcept { return m_amount; }
    void SetLabel(Engine::Widgets::Label* label) { m_label = label; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_label;
    int32_t m_amount = 0;
};

// The free card's repeatable chests: the day's first chest is opened by tapping, each further one
// needs a watched video, until the day's count reaches 0; the reset time restores the count.
class GUIRepeatableGacha : public KXBehaviour {
public:
    static constexpr const char* CountTextKey = "Event-Shop-Purchases-left";

    void Initialize(GUIGachaShopItem* card, std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, GachaType gachaType,
                    std::shared_ptr<IGachaShopController> controller, Runtime::TimeSpan lastTimeLeft);
    // Every frame while repeatable gachas are enabled.
    void UpdateVisuals();
    // The rewarded video's result: 0 failed, anything else success.
    void OnWatchedVideoAd(int32_t result);

    struct Parts {
        Engine::Widgets::Label* RemainingLabel = nullptr;
        Engine::GameObject* BuyButtonGroup = nullptr;
        Tezra::UI::GUI::Button* ClaimButton = nullptr;
        Engine::GameObject* FreeContainer = nullptr;
        Engine::Widgets::Label* TimeLeftLabel = nullptr;
    };
    void Bind(const Parts& parts);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_remainingLabel", s.m_remainingLabel);
        v("m_buyButtonGroup", s.m_buyButtonGroup);
        v("m_claimButton", s.m_claimButton);
        v("m_freeContainer", s.m_freeContainer);
        v("m_timeLeftLabel", s.m_timeLeftLabel);
    }

private:
    void UpdaterTimer();
    void SetClaimButtonShown(bool shown);

    Engine::Ref<Engine::Widgets::Label> m_remainingLabel;
    Engine::Ref<Engine::GameObject> m_buyButtonGroup;
    Engine::Ref<Tezra::UI::GUI::Button> m_claimButton;
    Engine::Ref<Engine::GameObject> m_freeContainer;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;

    Engine::Ref<GUIGachaShopItem> m_card;
    GachaType m_gachaType = GachaType::Free;
    std::shared_ptr<IGachaShopController> m_controller;
    Runtime::TimeSpan m_lastTimeLeft;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> m_layer;
};

class GUIGachaShopItem : public KXBehaviour {
public:
    static constexpr const char* UnsupportedKindMessage = "This type of gacha not supported in gacha shop";

    // Called once by the popup for each card. `services` fills its empty members from the
    // service locator.
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, GachaType gachaType, int32_t price,
              int32_t colorTier, std::shared_ptr<IGachaShopController> controller, GachaShopServices services = {});

    void SetInTutorialMode(bool inTutorial);
    void UpdateState(bool activate);
    void SetBuyButtonVisibility(bool visible);
    void DisplayBuyButton();
    // Ends when the confirmation was declined, the player could not pay (after the gem shop), or
    // the hand-out has ended.
    Runtime::Task<void> BuyGachaAsync();
    bool IsRepeatableGachaNotUsedOnce() const;
    bool IsAvailable() const;

    int32_t Price() const noexcept { return m_price; }
    GachaType Type() const noexcept { return m_gachaType; }
    bool Focused() const noexcept { return m_focused; }
    bool Active() const noexcept { return m_active; }
    bool InTutorialMode() const noexcept { return m_inTutorialMode; }
    GachaButton* ChestButton() const { return m_gachaButton.Get(); }
    Tezra::UI::GUI::Button* PurchaseButton() const { return m_purchaseButton.Get(); }
    Tezra::UI::GUI::Button* BuyButton() const { return m_buyButton.Get(); }
    GUIRepeatableGacha* RepeatableGacha() const { return m_repeatableGacha.Get(); }
    const std::shared_ptr<IGachaShopController>& Controller() const noexcept { return m_controller; }
    const std::shared_ptr<Tezra::UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }
    const GachaShopServices& Services() const noexcept { return m_services; }
    // Whether the reward factory makes a free chest (the repeatable chest's video reward).
    bool CanCreateFreeChest() const;
    // The advisor says the localised key for `period` seconds on the right as "DarEzid"
    // (infinite: no time limit); nothing without an advisor.
    void ShowAdvisorText(const std::string& key, float period) const;

    Runtime::EventSource<GachaType>& OnGachaBought() { return m_onGachaBought; }
    Runtime::EventSource<GachaType>& OnGachaPoped() { return m_onGachaPoped; }
    Runtime::EventSource<GachaType>& OnGachaCardSelected() { return m_onGachaCardSelected; }
    Runtime::EventSource<>& OnInfoPressed() { return m_onInfoPressed; }

    // The parts the card's template sets.
    struct Parts {
        Engine::Widgets::Widget* CardBackground = nullptr;
        Tezra::UI::GUI::Button* PurchaseButton = nullptr;
        Engine::Widgets::Label* TimeLeftLabel = nullptr;
        Shop::GUIPriceLabel* PriceLabel = nullptr;
        Tezra::UI::GUI::Button* DropRateButton = nullptr;
        std::vector<Engine::GameObject*> GachaTemplates;
        Engine::Widgets::Label* HeaderLabel = nullptr;
        Engine::GameObject* FreeContainer = nullptr;
        Engine::Transform* GachaContainer = nullptr;
        Engine::Widgets::Label* CooldownLabel = nullptr;
        Engine::GameObject* BuyButtonGroup = nullptr;
        Engine::PlayTween* BuyButtonTween = nullptr;
        Engine::PlayTween* FocusTween = nullptr;
        Engine::PlayTween* UnfocusTween = nullptr;
        Tezra::UI::GUI::Button* BuyButton = nullptr;
        Engine::Widgets::Label* BuyButtonLabel = nullptr;
        GUIRepeatableGacha* RepeatableGacha = nullptr;
        Engine::GameObject* RewardObject = nullptr;
    };
    void Bind(const Parts& parts);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardBackground", s.m_cardBackground);
        v("m_purchaseButton", s.m_purchaseButton);
        v("m_timeLeftLabel", s.m_timeLeftLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("m_dropRateButton", s.m_dropRateButton);
        v("m_gachaTemplates", s.m_gachaTemplates);
        v("m_headerLabel", s.m_headerLabel);
        v("m_freeContainer", s.m_freeContainer);
        v("m_gachaContainer", s.m_gachaContainer);
        v("m_cooldownLabel", s.m_cooldownLabel);
        v("m_buyButtonGroup", s.m_buyButtonGroup);
        v("m_buyButtonTween", s.m_buyButtonTween);
        v("m_focusTween", s.m_focusTween);
        v("m_unfocusTween", s.m_unfocusTween);
        v("m_buyButton", s.m_buyButton);
        v("m_buyButtonLabel", s.m_buyButtonLabel);
        v("m_repeatableGacha", s.m_repeatableGacha);
        v("m_rewardObject", s.m_rewardObject);
    }

protected:
    void Update() override;

private:
    std::shared_ptr<Tezra::UI::UIOperation> OnGachaCardPressed();
    std::shared_ptr<Tezra::UI::UIOperation> DropRateButtonPressed();
    static Runtime::Task<void> HandOutRewards(Engine::Ref<GUIGachaShopItem> self);
    void UpdateFreeCountdown();
    void ShowTimeLeft(Runtime::TimeSpan timeLeft);

    Engine::Ref<Engine::Widgets::Widget> m_cardBackground;
    Engine::Ref<Tezra::UI::GUI::Button> m_purchaseButton;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;
    Engine::Ref<Shop::GUIPriceLabel> m_priceLabel;
    Engine::Ref<Tezra::UI::GUI::Button> m_dropRateButton;
    std::vector<Engine::Ref<Engine::GameObject>> m_gachaTemplates;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::GameObject> m_freeContainer;
    Engine::Ref<Engine::Transform> m_gachaContainer;
    Engine::Ref<Engine::Widgets::Label> m_cooldownLabel;
    Engine::Ref<Engine::GameObject> m_buyButtonGroup;
    Engine::Ref<Engine::PlayTween> m_buyButtonTween;
    Engine::Ref<Engine::PlayTween> m_focusTween;
    Engine::Ref<Engine::PlayTween> m_unfocusTween;
    Engine::Ref<Tezra::UI::GUI::Button> m_buyButton;
    Engine::Ref<Engine::Widgets::Label> m_buyButtonLabel;
    Engine::Ref<GUIRepeatableGacha> m_repeatableGacha;
    Engine::Ref<Engine::GameObject> m_rewardObject;

    GachaType m_gachaType = GachaType::Free;
    int32_t m_price = 0;
    std::shared_ptr<IGachaShopController> m_controller;
    GachaShopServices m_services;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> m_layer;
    Engine::Ref<GachaButton> m_gachaButton;
    bool m_focused = false;
    bool m_active = true;
    bool m_inTutorialMode = false;
    bool m_initialised = false;
    std::optional<Runtime::TimeSpan> m_timeLeft;
    Engine::Color m_backgroundColorOnStart = Engine::Color::White();

    Runtime::Event<GachaType> m_onGachaBought;
    Runtime::Event<GachaType> m_onGachaPoped;
    Runtime::Event<GachaType> m_onGachaCardSelected;
    Runtime::Event<> m_onInfoPressed;
};

}  // namespace Brask::Tezra::Gacha::UI
