#pragma once
// The tower-climb event screen's presenter: owns the screen's state and flows and decides what the
// view shows. It lays out one tower per chapter in a carousel (every chapter twice when there are
// three or fewer), shows the selected bird's state, changes bird, starts a floor's run, plays a
// run's result back when opened on the way back from it, collects the stash and leaves. It reads
// and changes the climb only through the progression controller.
//
// One class, its sources split by flow: PowerGrindEventPresenter.cpp (state and display),
// PowerGrindEventPresenterBirdChange.cpp, PowerGrindEventPresenterPlay.cpp,
// PowerGrindEventPresenterCollect.cpp and PowerGrindEventPresenterOpening.cpp.
//
// Use: Create, Initialize, then await ShowAsync and PlayInitializationSequence; opened from the
// start screen, the caller then awaits WaitUntilClosedAsync (true: left; false: a floor started).
// One presenter serves one opening and is not reused.
//
// Main thread only. The flows interleave only at their awaits; each keeps the presenter alive
// while it runs, and the view's buttons hold it for as long as the view lives (after a run nothing
// else does). The view must outlive the flows (a destroyed view ends them with
// NullReferenceException).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/TimerHandle.h"
#include "costumes/ports/events/PowerGrindLaunch.h"
#include "costumes/ports/events/PowerGrindViewContext.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "events/content/power_grind/PowerGrindRunGlue.h"
#include "events/tower_climb/states/BirdState.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Events {
struct PersistentRewardQuantity;
class PowerGrindEventData;
struct PowerGrindBirdProgression;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
}
namespace Brask::Tezra::BuildYourDeck {
class IDeckPopupLauncher;
class IReadOnlyDeckRepository;
}  // namespace Brask::Tezra::BuildYourDeck
namespace Brask::Tezra::UI {
class IUICore;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class TimeLabelPresenterFactory;
class ITimeLabelPresenter;
}  // namespace Brask::Tezra::UI::Components
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Commons::Tick {
class ITimerService;
}
namespace Brask::Tezra::PowerGrind {
class IPowerGrindProgressionController;
class IBirdStateProvider;
class IRewardsProvider;
class IPowerGrindLevelOpener;
class IPowerGrindRunExitHandler;
class PowerGrindRuleBreakingVisualModifier;
class PowerGrindRuleBreakingProvider;
class PowerGrindNotificationBadgeStateController;
}  // namespace Brask::Tezra::PowerGrind
namespace Brask::Tezra::PowerGrind::Analytics {
class IPowerGrindAnalyticsLogger;
}
namespace Brask::Tezra::PowerGrind::UI {
class CashOutConfirmationPopupFactory;
class IPowerGrindBossEncounterFactory;
class PowerGrindMoreInfoButtonHandler;
class IPowerGrindLevelPod;
}  // namespace Brask::Tezra::PowerGrind::UI
namespace Brask::Tezra::PowerGrind::UI::FTUE {
class PowerGrindFtueLauncher;
class PowerGrindBirdPowerFtue;
}  // namespace Brask::Tezra::PowerGrind::UI::FTUE
namespace Brask::Tezra::Events::PowerGrind::UI::Stash {
class PowerGrindStashWidgetPresenter;
}
namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {
class PowerGrindLevelListWidgetPresenter;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

class IPowerGrindView;
class IPowerGrindAudioAdapter;
class PowerGrindWidgetFactory;

// The popups a presenter opens besides its factories' defaults: each empty one is made by the
// factory the services name (the celebration and reward popups by their own factories over the
// UI core's popup stack).
struct PowerGrindScreenPopups {
    // The cash-out confirmation's answer: true when the player confirms.
    std::function<Runtime::Task<bool>()> ConfirmCashOut;
    // The boss encounter popup for the floor about to be played; completes when it has closed.
    std::function<Runtime::Task<void>(GameServer::Common::Models::Events::FloorRewards)> ShowBossEncounter;
    // The celebration popup; completes when it has closed.
    std::function<Runtime::Task<bool>(bool allChaptersCompleted, bool allLevelsInCurrentChapterCompleted)>
        ShowCelebration;
    // The reward popup over the stash's rewards; completes when it has closed.
    std::function<Runtime::Task<bool>(Rewards::RewardList rewards)> ShowRewards;
};

class PowerGrindEventPresenter final : public ::Brask::Tezra::PowerGrind::IPowerGrindPopupPresenter,
                                       public ::Brask::Tezra::PowerGrind::IPowerGrindRunResultScreen,
                                       public std::enable_shared_from_this<PowerGrindEventPresenter> {
public:
    using RewardQuantity = GameServer::Common::Models::Rewards::RewardQuantity;
    using PowerGrindEvent = GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>;
    using BirdState = ::Brask::Tezra::PowerGrind::BirdState;

    static constexpr const char* BIRD_STATE_LABEL_FINISHED_KEY = "PowerGrind-State-Label-Finished";
    static constexpr const char* BIRD_SPEECH_BUBBLE_FINISHED_KEY = "PowerGrind-Speech-Bubble-Finished";
    static constexpr const char* BIRD_STATE_LEVEL_PARTIAL_FINISH_KEY = "PowerGrind-State-Label-Partially-Finished";
    static constexpr const char* BIRD_SPEECH_BUBBLE_PARTIAL_FINISH_KEY = "PowerGrind-Speech-Bubble-Partially-Finished";
    static constexpr const char* BIRD_STATE_LABEL_LOCKED_KEY = "PowerGrind-State-Label-Locked";
    static constexpr const char* BIRD_SPEECH_BUBBLE_LOCKED_KEY = "PowerGrind-Speech-Bubble-Locked";
    static constexpr const char* BIRD_STATE_LABEL_COOLDOWN_KEY = "PowerGrind-State-Label-Cooldown";
    static constexpr const char* BIRD_SPEECH_BUBBLE_COOLDOWN_KEY = "PowerGrind-Speech-Bubble-Cooldown";
    static constexpr const char* ADVISORY_BIRD_FINISHED = "PowerGrind-Advisory-Finished";
    static constexpr const char* ADVISORY_BIRD_LOCKED = "PowerGrind-Advisory-Locked";
    static constexpr const char* ADVISORY_BIRD_COOLDOWN = "PowerGrind-Advisory-Cooldown";
    static constexpr const char* LEVEL_REACHED_KEY = "PowerGrind-Levels-Reached-Counter";
    static constexpr const char* ADVISOR_CHARACTER = "DarEzid";
    // Seconds.
    static constexpr float DELAY_BEFORE_CELEBRATION_SCREEN = 0.5f;
    // Milliseconds.
    static constexpr int32_t DELAY_BEFORE_START_GAME = 1000;
    // Milliseconds between the new avatar's arrival and its state animation.
    static constexpr int32_t DELAY_BEFORE_BIRD_ANIMATION = 300;
    // Seconds.
    static constexpr float ADVISOR_PERIOD = 3.0f;
    static constexpr float PLAY_SCROLL_DURATION = 0.3f;
    static constexpr float SWITCH_BIRD_SCROLL_DURATION = 0.4f;
    static constexpr float EVENT_END_CHECK_INTERVAL = 1.0f;

    // The collaborators, in the order the screen's factory passes them; all required except where
    // said.
    struct Services {
        Engine::Ref<IPowerGrindView> View;
        ::Brask::Tezra::PowerGrind::PowerGrindViewContext Context;
        std::shared_ptr<const PowerGrindEvent> Event;
        std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindLevelOpener> LevelOpener;
        std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindRunExitHandler> RunExitHandler;
        std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> ProgressionController;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        // Needed only when Popups.ConfirmCashOut is empty.
        std::shared_ptr<::Brask::Tezra::PowerGrind::UI::CashOutConfirmationPopupFactory>
            CashOutConfirmationPopupFactory;
        std::shared_ptr<::Brask::Tezra::PowerGrind::UI::PowerGrindMoreInfoButtonHandler> InfoButtonHandler;
        std::shared_ptr<Rewards::Mapping::RewardMapper> RewardMapper;
        // Needed only when Popups.ShowBossEncounter is empty.
        std::shared_ptr<::Brask::Tezra::PowerGrind::UI::IPowerGrindBossEncounterFactory> BossEncounterFactory;
        std::shared_ptr<::Brask::Tezra::PowerGrind::IBirdStateProvider> BirdStateProvider;
        std::shared_ptr<Flock::ITotalFlockPowerCalculator> FlockPowerCalculator;
        std::shared_ptr<Tezra::UI::Components::TimeLabelPresenterFactory> TimeLabelPresenterFactory;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> LocalizationAdapter;
        std::shared_ptr<::Brask::Tezra::PowerGrind::Analytics::IPowerGrindAnalyticsLogger> AnalyticsLogger;
        std::shared_ptr<Tezra::UI::IUICore> UICore;
        std::shared_ptr<IPowerGrindAudioAdapter> AudioAdapter;
        std::shared_ptr<Commons::Tick::ITimerService> TimerService;
        // Read at construction only.
        std::shared_ptr<PowerGrindWidgetFactory> WidgetFactory;
        std::shared_ptr<::Brask::Tezra::PowerGrind::IRewardsProvider> RewardsProvider;
        std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> DeckPopupLauncher;
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindRuleBreakingVisualModifier> RuleBreakingVisualModifier;
        std::shared_ptr<::Brask::Tezra::PowerGrind::UI::FTUE::PowerGrindFtueLauncher> FtueLauncher;
        std::shared_ptr<::Brask::Tezra::PowerGrind::UI::FTUE::PowerGrindBirdPowerFtue> BirdPowerFtue;
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindRuleBreakingProvider> RuleBreakingProvider;
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindNotificationBadgeStateController>
            NotificationBadgeStateController;
        // Optional: the player's selected deck; none: BuildYourDeckFactory's.
        std::function<std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository>()> SelectedDeckRepository;
        // Optional: see PowerGrindScreenPopups.
        PowerGrindScreenPopups Popups;
    };

    // ArgumentNullException naming the first missing service; the widget factory's errors.
    static std::shared_ptr<PowerGrindEventPresenter> Create(Services services);

    // Wires the view, lays out the towers and the selected bird and applies a run's result (or
    // settles an interrupted run). Once, right after Create.
    void Initialize();
    // The analytics entry (not after a run), the lobby audio, then the view's show.
    Runtime::Task<void> ShowAsync() override;
    // The opening sequence, tracked on the view's layer, then the opening tutorials.
    Runtime::Task<void> PlayInitializationSequence() override;
    Runtime::Task<bool> WaitUntilClosedAsync() const;
    // The stash as it is now, in stash order.
    std::vector<RewardQuantity> StashedRewards() const;

    // Animator parameter hashes, fixed at construction.
    int32_t CooldownBirdTriggerHash() const noexcept { return m_cooldownBirdTriggerHash; }
    int32_t FinishedBirdTriggerHash() const noexcept { return m_finishedBirdTriggerHash; }
    int32_t IdleBirdTriggerHash() const noexcept { return m_idleBirdTriggerHash; }
    const std::vector<std::string>& TowerBirdIds() const noexcept { return m_towerBirdIds; }
    int32_t SelectedChapterIndex() const noexcept { return m_selectedChapterIndex; }
    bool CanExit() const noexcept { return m_canExit; }

    // Bird change: arrows (scrollToCurrentLevel true) and swipes (false). The carousel's steps are
    // routines; the left step ends one frame after the towers start sliding, the right one when
    // its last tween has run.
    Runtime::Task<void> OnLeftChapterArrowClickedAsync(bool scrollToCurrentLevel);
    Runtime::Task<void> OnRightChapterArrowClickedAsync(bool scrollToCurrentLevel);
    Runtime::Task<void> SwitchBird(std::string birdId, bool animateToCurrentLevel, bool hidePreviousBird);
    // False when no tower holds an available bird; nothing moves then.
    Runtime::Task<bool> SwitchToNextAvailableBird(bool hidePreviousBird);
    bool TryGetNextAvailableChapterIndex(int32_t& nextChapterIndex);
    // Towers to turn right to reach `toChapterIndex`.
    int32_t GetDeltaToChapter(int32_t toChapterIndex) const;
    Engine::Routine AnimateTowerLeft(int32_t chapterIndex, int32_t delta);
    Engine::Routine AnimateTowerRight(int32_t chapterIndex, int32_t delta);

    // Play and run results.
    Runtime::Task<void> OnPlayClickedAsync();
    Runtime::Task<void> HandleBossEncounter();
    Runtime::Task<void> ShowBossEncounter();
    void OnRunWon();
    void OnRunLost();
    Runtime::Task<void> PlayRunWonSequenceAsync();
    Runtime::Task<void> PlayLevelFinishedRunWonSequence();
    Runtime::Task<void> PlayChapterFinishedRunWonSequence();
    Runtime::Task<void> PlayRewardsAnimation();
    Runtime::Task<void> PlayRunLostSequenceAsync();

    // Collection and exit.
    Runtime::Task<void> OnCollectClickedAsync();
    Runtime::Task<bool> ShowConfirmationPopup();
    // Celebration, reward popup, then the stash's rewards are registered with the reward system
    // and the climb finished in the same step before they are handed out; a registration that
    // fails leaves the stash and the climb as they were.
    Runtime::Task<void> TriggerRewardFlow();
    Runtime::Task<void> OnBackClickedAsync();
    // Once a second: leaves when the event is over and nothing forbids it.
    void TickEventEndedCheck();
    Runtime::Task<void> LeaveFeature();
    void CleanUp();

    // Display operations the flows share.
    Runtime::Task<void> OnInfoButtonClickedAsync();
    std::shared_ptr<Tezra::UI::UIOperation> OnDisabledPlayClicked();
    Runtime::Task<void> ShowBuildYourDeck();
    void UpdateBird(const std::string& birdId);
    void UpdatePodStatus(int32_t level);
    void UpdateCollectButton();
    void UpdateChangeBirdButton();
    int32_t GetBirdAnimationHash(const std::string& birdId);
    int32_t GetClampedCurrentLevel();
    bool IsBirdVisibleOnScreen();

private:
    explicit PowerGrindEventPresenter(Services services);

    // State and display.
    std::shared_ptr<Events::PowerGrindEventData> GetCurrentProgression() const;
    std::string GetSelectedBird() const;
    const Events::PowerGrindBirdProgression* GetSelectedProgression() const;
    int32_t GetSelectedLevel() const;
    std::optional<GameServer::Common::Models::Events::BirdChapter> GetSelectedChapter() const;
    int32_t GetSelectedFloorCount() const;
    int32_t GetPreviousChapterIndex(int32_t index) const;
    int32_t GetNextChapterIndex(int32_t index) const;
    Rewards::RewardPtr CreateReward(const RewardQuantity& reward) const;
    Rewards::RewardPtr CreateReward(const Events::PersistentRewardQuantity& reward) const;
    Rewards::RewardList CreateRewards(const std::vector<RewardQuantity>& rewards) const;
    bool IsRuleBreakingActiveForSelectedBird() const;
    void SpawnTowers(const std::string& selectedBird);
    void SetBirdPosition(int32_t level);
    void ZoomOut();
    void ZoomIn();
    void UpdateButtonGlows(const std::string& birdId, BirdState state);
    void StartCooldownCountdown(const std::string& birdId);
    void SetPodLevelNames();
    void UpdateLevelReachedLabelText();
    void UpdateRewards(const std::vector<RewardQuantity>& rewards);
    void UpdateRewards(const std::vector<RewardQuantity>& fromRewards, const std::vector<RewardQuantity>& toRewards);
    void UpdateLevelListAndTotalRewards();
    ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* GetPod(int32_t level) const;
    bool HasEventEnded() const;

    // Play and run results.
    void TrackPlayButtonPressed();
    void TrackRunWon();
    void TrackRunLost();

    // Collection and exit.
    void TrackCollectingRewards();
    void TrackLeavingFeature();

    // Opening.
    void SetUpButtons();
    void SetUpSwipeCallbacks();
    void InitTower();
    void InitTowerToCurrentPodLevel();
    void InitCollectButton();
    void TrackEnteringFeature();
    Runtime::Task<void> PlayInitSequence(::Brask::Tezra::PowerGrind::PowerGrindViewContext context);
    Runtime::Task<void> InitialScrollToCurrentPodLevel();
    Runtime::Task<void> ShowFtueAsync();

    // Awaits a carousel step through the shared routine host.
    static Runtime::Task<void> RunRoutine(Engine::Routine routine);

    // Avatar animator triggers.
    int32_t m_cooldownBirdTriggerHash;
    int32_t m_finishedBirdTriggerHash;
    int32_t m_idleBirdTriggerHash;
    // State label triggers.
    int32_t m_birdStateLabelIsAvailable;
    int32_t m_birdStateLabelIsLocked;
    int32_t m_birdStateLabelIsCooldown;
    int32_t m_birdStateLabelIsAdventureEnded;
    int32_t m_birdStateLabelIsAdventurePartiallyEnded;
    int32_t m_birdStateLabelIsAdventureStarted;

    Engine::Ref<IPowerGrindView> m_view;
    ::Brask::Tezra::PowerGrind::PowerGrindViewContext m_context;
    std::shared_ptr<const PowerGrindEvent> m_event;
    std::shared_ptr<GameServer::Common::Models::Events::PowerGrindEventConfiguration> m_eventConfiguration;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindLevelOpener> m_levelOpener;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindRunExitHandler> m_runExitHandler;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<::Brask::Tezra::PowerGrind::UI::CashOutConfirmationPopupFactory> m_cashOutConfirmationPopupFactory;
    std::shared_ptr<::Brask::Tezra::PowerGrind::UI::PowerGrindMoreInfoButtonHandler> m_infoButtonHandler;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<::Brask::Tezra::PowerGrind::UI::IPowerGrindBossEncounterFactory> m_bossEncounterFactory;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IBirdStateProvider> m_birdStateProvider;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> m_flockPowerCalculator;
    std::shared_ptr<Tezra::UI::Components::TimeLabelPresenterFactory> m_timeLabelPresenterFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<::Brask::Tezra::PowerGrind::Analytics::IPowerGrindAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Tezra::UI::IUICore> m_uiCore;
    std::shared_ptr<IPowerGrindAudioAdapter> m_audioAdapter;
    std::shared_ptr<Commons::Tick::ITimerService> m_timerService;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IRewardsProvider> m_rewardsProvider;
    std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> m_deckPopupLauncher;
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindRuleBreakingVisualModifier>
        m_powerGrindRuleBreakingVisualModifier;
    std::shared_ptr<::Brask::Tezra::PowerGrind::UI::FTUE::PowerGrindFtueLauncher> m_ftueLauncher;
    std::shared_ptr<::Brask::Tezra::PowerGrind::UI::FTUE::PowerGrindBirdPowerFtue> m_powerGrindBirdPowerFtue;
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindRuleBreakingProvider> m_powerGrindRuleBreakingProvider;
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindNotificationBadgeStateController>
        m_notificationBadgeStateController;
    std::function<std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository>()> m_selectedDeckRepository;
    PowerGrindScreenPopups m_popups;
    std::shared_ptr<Stash::PowerGrindStashWidgetPresenter> m_stashWidget;
    std::shared_ptr<LevelList::PowerGrindLevelListWidgetPresenter> m_levelListWidget;

    std::vector<std::string> m_towerBirdIds;
    int32_t m_selectedChapterIndex = 0;
    std::shared_ptr<Tezra::UI::Components::ITimeLabelPresenter> m_timeLabelPresenter;
    // What the last won run paid into the stash; none once animated.
    std::optional<std::vector<RewardQuantity>> m_rewardsAddedToStash;
    std::vector<RewardQuantity> m_previousStashRewards;
    int32_t m_previousLevel = 0;
    Commons::Tick::TimerHandle m_timerHandle;
    std::optional<Runtime::Task<void>> m_cachedFtueTask;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_closedCompletionSource;
    bool m_canExit = true;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
