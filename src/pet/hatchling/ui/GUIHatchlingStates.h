#pragma once
// The pet popup's states after the offline one: naming the egg, the egg hatching with its gem
// price to dazoz at once, and the five states of a hatched bird that share one panel (the
// first-time tutorial, happy, hungry, starving and dead). The states reach the rest of the client
// through HatchlingStateServices, which the popup hands them.
//
// A state object is made for one showing and never reused; it is ticked once a second by the
// popup while shown. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/TextInput.h"
#include "pet/HatchlingEvents.h"
#include "pet/hatchling/ui/GUIHatchlingPopupState.h"
#include "profile/profile_setup/PlayerNameInputControl.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Hatchling {

class GUIHatchlingPopupAnimator;

enum class SpendingKind : int32_t { Dazoz = 0, LevelUp = 1 };

struct HatchlingStateServices {
    // The coordinator the states' buttons are bound through (the popup's).
    std::shared_ptr<UI::UICoordinator> Coordinator;
    std::function<Runtime::DateTime()> Now;
    std::function<std::string(const std::string& key)> Localize;
    // The shared countdown text.
    std::function<std::string(Runtime::TimeSpan left)> FormatCountdown;
    // Writes the pet's age into the label (empty for a pet without an age).
    std::function<void(Engine::Widgets::Label* label, const PetRecord& pet)> UpdateAge;
    // The advisor bird "DarEzid" on the right side.
    std::function<void(const std::string& key, float seconds)> ShowAdvisorMessage;
    std::function<void(const std::string& eventName)> PostSound;
    // The meter arrow's animated move, for the audio handlers.
    std::function<void(const Pet::HatchlingSliderAudioEventArgs& move)> SendSliderAudio;
    // A badge presenter of the kind on the view; empty (no badge) when none can be made.
    std::function<std::shared_ptr<UI::INotificationBadgePresenter>(UI::NotificationBadgeType type,
                                                                   UI::INotificationBadgeView* view)>
        CreateBadge;

    // Naming: the consent gate's right to type a name, and the generated names.
    std::function<bool()> HasCustomNameAccess;
    std::function<std::string()> GenerateName;

    // The wallet's gems, the pet food, and the shops opened with the click's operation.
    std::function<int32_t()> Gems;
    std::function<int32_t()> Food;
    std::function<void(std::shared_ptr<UI::AsyncOperation> operation)> OpenGemShop;
    std::function<void(std::shared_ptr<UI::AsyncOperation> operation)> OpenFoodShop;
    // The spending confirmation: runs `purchase` at once when no confirmation applies, finishes
    // the operation when the player declines.
    std::function<void(std::shared_ptr<UI::AsyncOperation> operation, SpendingKind kind, int32_t price,
                       std::function<void()> purchase, bool allowShowing)>
        ConfirmSpending;

    // The tutorial: the director flag, and the toolkit's messages. Begin locks all interaction;
    // Say shows the message, waits half a second and then for a tap; SayUntilPressed waits, with
    // interaction locked to the button, until its press has started; End hides the message and
    // gives interaction back.
    std::function<void()> MarkTutorialSeen;
    std::function<void()> BeginTutorial;
    std::function<Engine::Routine(std::string key)> Say;
    std::function<Engine::Routine(std::string key, UI::GUI::Button* button)> SayUntilPressed;
    std::function<void()> EndTutorial;
};

using HatchlingStateServicesPtr = std::shared_ptr<const HatchlingStateServices>;

// ---- naming

class GUIHatchlingNamingVisuals : public GUIHatchlingVisuals {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIHatchlingVisuals::SceneFields(v, s);
        v("m_selectNameButton", s.m_selectNameButton);
        v("m_nameInputField", s.m_nameInputField);
        v("m_nameInputLabel", s.m_nameInputLabel);
        v("m_randomNameButton", s.m_randomNameButton);
        v("m_playerNameInputControl", s.m_playerNameInputControl);
        v("m_notificationBadge", s.m_notificationBadge);
    }

    UI::GUI::AnimatedButton* SelectNameButton() const { return m_selectNameButton.Get(); }
    Engine::Widgets::TextInput* NameInputField() const { return m_nameInputField.Get(); }
    Engine::Widgets::Label* NameInputLabel() const { return m_nameInputLabel.Get(); }
    UI::GUI::AnimatedButton* RandomNameButton() const { return m_randomNameButton.Get(); }
    Profile::PlayerNameInputControl* PlayerNameInputControl() const { return m_playerNameInputControl.Get(); }
    // The input on or off for typing, with its collider and edit button (through the name input
    // control). Without a control the input's own typing is still switched, so a name cannot be
    // typed without the right.
    void UpdateInputState(bool enabled);
    // Takes the focus from the input field.
    void OnNameSubmit();

    Engine::Ref<UI::GUI::AnimatedButton> m_selectNameButton;
    Engine::Ref<Engine::Widgets::TextInput> m_nameInputField;
    Engine::Ref<Engine::Widgets::Label> m_nameInputLabel;
    Engine::Ref<UI::GUI::AnimatedButton> m_randomNameButton;
    Engine::Ref<Profile::PlayerNameInputControl> m_playerNameInputControl;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;
};

class GUIHatchlingNaming final : public GUIHatchlingPopupState {
public:
    using TryComplete = std::function<void(std::string name, std::shared_ptr<UI::AsyncOperation> operation)>;

    GUIHatchlingNaming(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingNamingVisuals* visuals,
                       TryComplete tryCompleteAction, HatchlingStateServicesPtr services);

    Engine::Routine Show(PopupState previousState) override;
    // Buttons out; the panel stays for the hatching state.
    Engine::Routine Hide(PopupState incomingState) override;
    void Setup(bool animated) override;

    std::shared_ptr<UI::UIOperation> OnPressSelectNameButton();
    std::shared_ptr<UI::UIOperation> OnRandomNameButton();
    // The typed name, or the generated one on the label when nothing was typed.
    std::string GetDefaultOrCustomName() const;
    // The cleaned-up name goes on when valid; otherwise the advisor says why and the operation ends.
    void TrySelectName(const std::string& name, std::shared_ptr<UI::AsyncOperation> operation);

private:
    Engine::Ref<GUIHatchlingNamingVisuals> m_visuals;
    TryComplete m_tryCompleteState;
    HatchlingStateServicesPtr m_services;
    Runtime::Connection m_submitted;
    Runtime::Connection m_selected;
    std::shared_ptr<UI::INotificationBadgePresenter> m_nameBadge;
};

// ---- hatching

class GUIHatchlingHatchingVisuals : public GUIHatchlingVisuals {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIHatchlingVisuals::SceneFields(v, s);
        v("TimerLabel", s.TimerLabel);
        v("HatchingCostLabel", s.HatchingCostLabel);
        v("DazozButton", s.DazozButton);
        v("WillDazozLabel", s.WillDazozLabel);
        v("ReadyToDazozLabel", s.ReadyToDazozLabel);
        v("DazozButtonGlow", s.DazozButtonGlow);
        v("DazozNotificationBadge", s.DazozNotificationBadge);
    }

    Engine::Ref<Engine::Widgets::Label> TimerLabel;
    // The gem price against the wallet; its object is shown only while the dazoz costs something.
    Engine::Ref<Shop::GUIPriceLabel> HatchingCostLabel;
    Engine::Ref<UI::GUI::AnimatedButton> DazozButton;
    Engine::Ref<Engine::Widgets::Label> WillDazozLabel;
    Engine::Ref<Engine::Widgets::Label> ReadyToDazozLabel;
    Engine::Ref<Engine::GameObject> DazozButtonGlow;
    Engine::Ref<UI::NotificationBadgeView> DazozNotificationBadge;
};

class GUIHatchlingHatching final : public GUIHatchlingPopupState {
public:
    using TryDazoz = std::function<void(int32_t cost, bool speedup, std::shared_ptr<UI::AsyncOperation> operation)>;
    static constexpr const char* PanelSlideOut = "Interface/HatchlingScreen/PanelSlideOut";

    GUIHatchlingHatching(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingHatchingVisuals* visuals,
                         int32_t costPerHour, Runtime::DateTime dazozEndTime, std::string hatchlingName,
                         TryDazoz tryDazoz, HatchlingStateServicesPtr services);

    // From naming only the buttons come in.
    Engine::Routine Show(PopupState previousState) override;
    Engine::Routine Hide(PopupState incomingState) override;
    void Setup(bool animated) override;
    void Tick() override { UpdateLabels(); }

    void UpdateLabels();
    int32_t Cost() const noexcept { return m_cost; }
    std::shared_ptr<UI::UIOperation> DazozButtonClicked();
    void Dazoz(std::shared_ptr<UI::AsyncOperation> operation);

private:
    void UpdateHatchingCost(Runtime::DateTime now);

    Engine::Ref<GUIHatchlingHatchingVisuals> m_visuals;
    int32_t m_costPerHour;
    Runtime::DateTime m_dazozEndTime;
    std::string m_hatchlingName;
    TryDazoz m_tryDazoz;
    HatchlingStateServicesPtr m_services;
    int32_t m_cost = -1;
    std::shared_ptr<UI::INotificationBadgePresenter> m_dazozBadge;
};

// ---- hatched

class GUIHatchlingHatchedVisuals : public GUIHatchlingVisuals {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIHatchlingVisuals::SceneFields(v, s);
        v("NameHeader", s.NameHeader);
        v("LevelLabel", s.LevelLabel);
        v("FoodProgressLabel", s.FoodProgressLabel);
        v("FoodProgressBar", s.FoodProgressBar);
        v("FoodButton", s.FoodButton);
        v("FoodButtonLabel", s.FoodButtonLabel);
        v("FoodPriceLabel", s.FoodPriceLabel);
        v("FoodButtonGlow", s.FoodButtonGlow);
        v("FoodTimerLabel", s.FoodTimerLabel);
        v("LevelUpPriceLabel", s.LevelUpPriceLabel);
        v("LevelUpButton", s.LevelUpButton);
        v("LevelUpButtonGlow", s.LevelUpButtonGlow);
        v("HatchlingStatusLabel", s.HatchlingStatusLabel);
        v("HatchlingMeterIndicator", s.HatchlingMeterIndicator);
        v("HatchlingAgeLabel", s.HatchlingAgeLabel);
        v("m_checkpointRanges", s.m_checkpointRanges);
        v("m_vignette", s.m_vignette);
        v("m_feedButtonPanel", s.m_feedButtonPanel);
        v("m_levelLabelPanel", s.m_levelLabelPanel);
        v("m_foodBarPanel", s.m_foodBarPanel);
        v("m_hatchlingBoostPanel", s.m_hatchlingBoostPanel);
        v("m_hatchlingNestPanel", s.m_hatchlingNestPanel);
        v("m_meterPanel", s.m_meterPanel);
        v("m_levelGlow", s.m_levelGlow);
        v("m_foodBarGlow", s.m_foodBarGlow);
        v("m_hatchlingBoostGlow", s.m_hatchlingBoostGlow);
        v("m_bellAnimator", s.m_bellAnimator);
        v("FeedNotificationBadge", s.FeedNotificationBadge);
    }

    // The arrow inside range `index` (0 happy, 1 hungry, 2 starving), a full share at its start.
    void SetMeterArrowPosition(int32_t index, float normalizedValue, bool animated, float duration);
    void ShowVignetteAtDepth(int32_t depth);
    void HideVignette();

    Engine::Ref<Engine::Widgets::Label> NameHeader;
    Engine::Ref<Engine::Widgets::Label> LevelLabel;
    Engine::Ref<Engine::Widgets::Label> FoodProgressLabel;
    Engine::Ref<Engine::Widgets::ProgressBar> FoodProgressBar;
    Engine::Ref<UI::GUI::AnimatedButton> FoodButton;
    Engine::Ref<Engine::Widgets::Label> FoodButtonLabel;
    Engine::Ref<Shop::GUIPriceLabel> FoodPriceLabel;
    Engine::Ref<Engine::GameObject> FoodButtonGlow;
    Engine::Ref<Engine::Widgets::Label> FoodTimerLabel;
    Engine::Ref<Shop::GUIPriceLabel> LevelUpPriceLabel;
    Engine::Ref<UI::GUI::AnimatedButton> LevelUpButton;
    Engine::Ref<Engine::GameObject> LevelUpButtonGlow;
    Engine::Ref<Engine::Widgets::Label> HatchlingStatusLabel;
    Engine::Ref<Engine::Transform> HatchlingMeterIndicator;
    Engine::Ref<Engine::Widgets::Label> HatchlingAgeLabel;
    std::vector<float> m_checkpointRanges;
    Engine::Ref<Engine::Widgets::Panel> m_vignette;
    Engine::Ref<Engine::Widgets::Panel> m_feedButtonPanel;
    Engine::Ref<Engine::Widgets::Panel> m_levelLabelPanel;
    Engine::Ref<Engine::Widgets::Panel> m_foodBarPanel;
    Engine::Ref<Engine::Widgets::Panel> m_hatchlingBoostPanel;
    Engine::Ref<Engine::Widgets::Panel> m_hatchlingNestPanel;
    Engine::Ref<Engine::Widgets::Panel> m_meterPanel;
    Engine::Ref<Engine::GameObject> m_levelGlow;
    Engine::Ref<Engine::GameObject> m_foodBarGlow;
    Engine::Ref<Engine::GameObject> m_hatchlingBoostGlow;
    Engine::Ref<Engine::Animator> m_bellAnimator;
    Engine::Ref<UI::NotificationBadgeView> FeedNotificationBadge;
    // Told of each animated move of the arrow, before its tween starts.
    std::function<void(const Pet::HatchlingSliderAudioEventArgs& move)> ArrowMoved;
};

class GUIHatchlingHatched : public GUIHatchlingPopupState {
public:
    enum class HatchlingUiAction : int32_t { Feed = 0, LevelUp = 1 };
    using SwitchState = std::function<void(PetState state)>;
    using UiAction = std::function<void(HatchlingUiAction action, std::shared_ptr<UI::AsyncOperation> operation)>;
    static constexpr const char* Pillar = "Interface/HatchlingScreen/Pillar";
    static constexpr const char* BellRing = "Interface/Hatchling/BellRing";

    GUIHatchlingHatched(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingHatchedVisuals* visuals,
                        PetRecord response, SwitchState onSwitchState, UiAction onUiAction,
                        HatchlingStateServicesPtr services);

    // Between two hatched states the panel stays on screen.
    Engine::Routine Show(PopupState previousState) override;
    Engine::Routine Hide(PopupState incomingState) override;
    void Setup(bool animated) override;
    void Pause() override { m_tickerPaused = true; }
    void Unpause() override { m_tickerPaused = false; }
    void ToggleInteraction(bool enabled) override;
    void Tick() override;
    bool TickerPaused() const noexcept { return m_tickerPaused; }

    virtual void UpdateTimer(bool animated);
    void UpdateFoodBar(bool animated);
    void UpdateFeedButtonStatus();
    void UpdateLevelButtonStatus();

    std::shared_ptr<UI::UIOperation> OnFeedButtonPressed();
    std::shared_ptr<UI::UIOperation> OnLevelUpButtonPressed();
    std::shared_ptr<UI::UIOperation> OnFeedDisabledPressed();
    std::shared_ptr<UI::UIOperation> OnLevelUpDisabledPressed();

protected:
    PetState StateNow() const;
    void SetupButtons();
    void LevelUpHatchling(std::shared_ptr<UI::AsyncOperation> operation, int32_t cost);

    Engine::Ref<GUIHatchlingHatchedVisuals> m_visuals;
    PetRecord m_response;
    PetState m_initialState = PetState::Unknown;
    SwitchState m_onSwitchState;
    UiAction m_onUiActionPerformed;
    HatchlingStateServicesPtr m_services;
    bool m_tickerPaused = false;
    bool m_canFeed = false;
    std::shared_ptr<UI::INotificationBadgePresenter> m_feedBadge;
};

class GUIHatchlingHappy final : public GUIHatchlingHatched {
public:
    using GUIHatchlingHatched::GUIHatchlingHatched;
};
class GUIHatchlingHungry final : public GUIHatchlingHatched {
public:
    using GUIHatchlingHatched::GUIHatchlingHatched;
};
class GUIHatchlingStarving final : public GUIHatchlingHatched {
public:
    using GUIHatchlingHatched::GUIHatchlingHatched;
};

// A dead pet whose death the player has not seen: the popup plays the death meanwhile.
class GUIHatchlingDead final : public GUIHatchlingHatched {
public:
    GUIHatchlingDead(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingHatchedVisuals* visuals,
                     PetRecord response, HatchlingStateServicesPtr services)
        : GUIHatchlingHatched(std::move(layer), visuals, std::move(response), {}, {}, std::move(services)) {}
    Engine::Routine Show(PopupState previousState) override;
    void Tick() override {}
};

// The first pet right after its first dazoz: walks the player through the panel once.
class GUIHatchlingFTUE final : public GUIHatchlingHatched {
public:
    static constexpr int32_t DepthAbove = 4850;
    static constexpr int32_t DepthBelow = 4010;

    GUIHatchlingFTUE(std::shared_ptr<UI::UIInteractionLayer> layer, GUIHatchlingHatchedVisuals* visuals,
                     PetRecord response, GUIHatchlingPopupAnimator* animator, SwitchState onSwitchState,
                     UiAction onUiAction, HatchlingStateServicesPtr services,
                     std::function<void(Engine::Routine)> runFreely);

    void Setup(bool animated) override;
    void UpdateTimer(bool) override {}

private:
    // Runs freely on the application's runner; it holds what it needs, so the state may go first.
    Engine::Routine FTUEFlow();

    Engine::Ref<GUIHatchlingPopupAnimator> m_animator;
    std::function<void(Engine::Routine)> m_runFreely;
    std::vector<std::pair<Engine::Ref<Engine::Widgets::Panel>, std::pair<int32_t, int32_t>>> m_originalDepths;
    float m_hatchlingCharacterOriginalDepth = 0.0f;
};

}  // namespace Brask::Tezra::Hatchling
