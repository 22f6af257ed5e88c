#pragma once
// The winning streak's device: a row of bulbs, one per streak step, with a booster picture above
// each, an info button and the streak's countdown. SagaWinningStreakDevicePresenter drives
// SagaWinningStreakDeviceView and announces a newly reached booster through the booster overlay.
// Nothing creates the presenter yet, and its bulb states, view enabling, full-streak effect and
// timer expiry do nothing.
//
// Main thread only. The view's timed steps are routines on the view, so they end with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/tasks/Task.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Cards::Advice {
class IHasSeenRepository;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class IPlayerSagaWinningStreak;
}
namespace Brask::Tezra::Saga {
class ISagaWinningStreakController;
struct BoosterConfiguration;
struct SagaWinningStreakConfiguration;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Saga::Streak {

class IBoosterActivatedOverlayFactory;

// One streak step: its booster picture, tweened in and out, and its check mark.
class SagaWinningStreakRewardElementView : public KXBehaviour {
public:
    // Activates the object and plays the tween-in from its start.
    void Show();
    // Plays the tween-out.
    void Hide();
    void SetChecked(bool isChecked);
    void SetSprite(const std::string& spriteName);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tweenInAnimation", s.m_tweenInAnimation);
        v("m_tweenOutAnimation", s.m_tweenOutAnimation);
        v("m_sprite", s.m_sprite);
        v("m_checkMark", s.m_checkMark);
    }

    Engine::Ref<Engine::Tweener> m_tweenInAnimation;
    Engine::Ref<Engine::Tweener> m_tweenOutAnimation;
    Engine::Ref<Engine::Widgets::Sprite> m_sprite;
    Engine::Ref<Engine::GameObject> m_checkMark;
};

// What the device presenter uses of its view.
class ISagaWinningStreakDeviceView {
public:
    virtual ~ISagaWinningStreakDeviceView() = default;
    // The countdown's label; null when the scene sets none.
    virtual UI::ITimeLabelView* TimerView() = 0;
    virtual void SetInfoButtonDelegate(std::function<Runtime::Task<void>()> clickDelegate) = 0;
    virtual void SetEntryAnimationCompleteDelegate(std::function<void()> action) = 0;
    virtual void SetRewardAnimationCompleteDelegate(std::function<void()> action) = 0;
};

class SagaWinningStreakDeviceView : public KXBehaviour, public ISagaWinningStreakDeviceView {
public:
    enum class RewardState : int32_t { Disabled = 0, Current = 1, Active = 2 };

    // The number of reward views.
    int32_t MaxStreak() const { return static_cast<int32_t>(m_rewardViews.size()); }
    UI::ITimeLabelView* TimerView() override { return m_timer.Get(); }
    // The info button's layer.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) { m_layer = std::move(layer); }
    // Activates the device with its pictures hidden; shows them after m_rewardViewTime and counts
    // the entry complete after m_entryAnimationLength.
    void Show();
    void Hide();
    void EnableFullStreakEffect(bool enabled) { m_fullStreakEffectEnabled = enabled; }
    // A state outside the enumeration changes no bulb or check mark; on the last reward the
    // full-streak effect shows only for Active with the effect enabled.
    void SetRewardState(int32_t index, RewardState state);
    // The bulb's cleared animation, then after m_checkMarkActivationTime the check mark (and the
    // full-streak effect on the last), then after m_checkMarkViewTime the reward-complete delegate.
    void ActivateReward(int32_t index);
    // Every bulb fails in turn, the device exits and, after m_newDeviceEntryTime, enters anew
    // with its rewards reset.
    void PlayStreakLossAnimation();
    // Reward 0 Current, the others Disabled.
    void ResetRewardStates();
    // Nothing for an index outside the reward views.
    void SetBoosterSprite(int32_t index, const std::string& spriteName);
    // The info button's asynchronous click on the view's layer.
    void SetInfoButtonDelegate(std::function<Runtime::Task<void>()> clickDelegate) override;
    void SetEntryAnimationCompleteDelegate(std::function<void()> action) override {
        m_entryAnimationCompleteDelegate = std::move(action);
    }
    void SetRewardAnimationCompleteDelegate(std::function<void()> action) override {
        m_rewardAnimationCompleteDelegate = std::move(action);
    }

    void PlayBulbDisabledAnimation(int32_t index) { PlayBulb(index, "BulbDisabledIdle"); }
    void PlayBulbCurrentIdleAnimation(int32_t index) { PlayBulb(index, "BulbCurrentIdle"); }
    void PlayBulbClearedIdleAnimation(int32_t index) { PlayBulb(index, "BulbclearedIdle"); }
    void PlayBulbClearedAnimation(int32_t index) { PlayBulb(index, "BulbCleared"); }
    void PlayBulbClearedCoolDownAnimation(int32_t index) { PlayBulb(index, "BulbClearedCoolDown"); }
    void PlayBulbClearedCoolDownIdleAnimation(int32_t index) { PlayBulb(index, "BulbClearedCoolDownIdle"); }
    void PlayBulbFailAnimation(int32_t index) { PlayBulb(index, "BulbFail"); }
    void PlayBulbActivatedAnimation(int32_t index) { PlayBulb(index, "BulbActivated"); }
    void PlayDeviceCompletedAnimation() { PlayDevice("Complete"); }
    void PlayDeviceIdleAnimation() { PlayDevice("Idle"); }
    void PlayDeviceExitAnimation() { PlayDevice("Exit"); }
    void PlayDeviceEntryAnimation() { PlayDevice("Entry"); }
    void PlayDeviceCoolDownAnimation() { PlayDevice("CoolDown"); }
    void PlayDeviceCoolDownIdleAnimation() { PlayDevice("CoolDownIdle"); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_deviceAnimator", s.m_deviceAnimator);
        v("m_rewardViews", s.m_rewardViews);
        v("m_bulbAnimators", s.m_bulbAnimators);
        v("m_fullStreakEffect", s.m_fullStreakEffect);
        v("m_infoButton", s.m_infoButton);
        v("m_timer", s.m_timer);
        v("m_rewardViewTime", s.m_rewardViewTime);
        v("m_entryAnimationLength", s.m_entryAnimationLength);
        v("m_checkMarkActivationTime", s.m_checkMarkActivationTime);
        v("m_checkMarkViewTime", s.m_checkMarkViewTime);
        v("m_bulbFailAnimationLength", s.m_bulbFailAnimationLength);
        v("m_newDeviceEntryTime", s.m_newDeviceEntryTime);
    }

    Engine::Ref<Engine::Animator> m_deviceAnimator;
    std::vector<Engine::Ref<SagaWinningStreakRewardElementView>> m_rewardViews;
    std::vector<Engine::Ref<Engine::Animator>> m_bulbAnimators;
    Engine::Ref<Engine::GameObject> m_fullStreakEffect;
    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<UI::Components::TimeLabelView> m_timer;
    // Seconds.
    float m_rewardViewTime = 0.7f;
    float m_entryAnimationLength = 1.2f;
    float m_checkMarkActivationTime = 0.9f;
    float m_checkMarkViewTime = 0.3f;
    float m_bulbFailAnimationLength = 0.3f;
    float m_newDeviceEntryTime = 1.5f;

private:
    void PlayBulb(int32_t index, const char* state);
    void PlayDevice(const char* state);
    SagaWinningStreakRewardElementView* RewardView(int32_t index) const;
    void SetFullStreakEffectActive(bool active);
    void SetCheckMark(int32_t index, bool shown);
    Engine::Routine ShowRewardViewsAfterDelay();
    Engine::Routine CompleteEntryAfterDelay();
    Engine::Routine ShowCheckMark(int32_t index);
    Engine::Routine StreakLoss();

    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    bool m_fullStreakEffectEnabled = false;
    std::function<void()> m_entryAnimationCompleteDelegate;
    std::function<void()> m_rewardAnimationCompleteDelegate;
};

class SagaWinningStreakDevicePresenter {
public:
    static constexpr const char* TIMER_LOCALIZATION_KEY = "Bring-The-Anger-TimeLeft";
    using StreakConfiguration = Commons::Configuration::IConfigurationDataProvider<SagaWinningStreakConfiguration>;
    using BoosterConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<BoosterConfiguration>;

    // The view must outlive the presenter. The view's entry-complete and info-button delegates
    // call the presenter while it lives. The countdown runs on the view's timer label (the service
    // locator's server time) unless one is given. Reports the unlock once per player and looks up
    // the configured boosters.
    SagaWinningStreakDevicePresenter(std::shared_ptr<ISagaWinningStreakDeviceView> view,
                                     std::shared_ptr<ISagaWinningStreakController> streakController,
                                     std::shared_ptr<StreakConfiguration> streakConfigurationProvider,
                                     std::shared_ptr<BoosterConfigurationProvider> boosterConfigurationProvider,
                                     std::shared_ptr<Social::IInfoPopupLauncher> infoPopupLauncher,
                                     std::shared_ptr<Cards::Advice::IHasSeenRepository> hasSeenInfo,
                                     std::shared_ptr<IBoosterActivatedOverlayFactory> overlayFactory,
                                     std::shared_ptr<Player::IPlayerSagaWinningStreak> playerStreak,
                                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                     std::shared_ptr<UI::Components::ITimeLabelPresenter> countdown = nullptr);

    // Looks up each configured booster's data and keeps none of it.
    void InitializeBoosters();
    void InitializeTimer();
    void EnableView(bool enable);
    void UpdateFullStreakEffectState() {}
    // The info popup in first-time mode, not awaited, until the player has seen it.
    void OnEntryAnimationComplete();
    // The streak's booster (the list's entry at CurrentStreak - 1, clamped into the list),
    // announced once per booster name through the overlay; nothing for an empty list.
    void ShowBoosterAnnouncement();
    Runtime::Task<void> InfoButtonClicked();
    void SetBulbStates() {}
    // Counts down to the reset while the timer is on, not expired, and the stored streak is not 0.
    void StartTimerIfApplicable();
    void OnTimerExpired() {}

    bool ActivateCurrentBulbAfterAnnouncement() const noexcept { return m_activateCurrentBulbAfterAnnouncement; }

private:
    std::shared_ptr<ISagaWinningStreakDeviceView> m_view;
    std::shared_ptr<ISagaWinningStreakController> m_streakController;
    std::shared_ptr<StreakConfiguration> m_streakConfigurationProvider;
    std::shared_ptr<BoosterConfigurationProvider> m_boosterConfigurationProvider;
    std::shared_ptr<Social::IInfoPopupLauncher> m_infoPopupLauncher;
    std::shared_ptr<Cards::Advice::IHasSeenRepository> m_hasSeenInfo;
    std::shared_ptr<IBoosterActivatedOverlayFactory> m_overlayFactory;
    std::shared_ptr<Player::IPlayerSagaWinningStreak> m_playerStreak;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_countdown;
    bool m_activateCurrentBulbAfterAnnouncement = false;
    // Lets the view's delegates know the presenter is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Brask::Tezra::Saga::Streak
