#pragma once
// The run-complete screen of a won saga level. It plays, in order, the star meter beside the
// total score's count-up, the star bar (level-chain mode, or saga levels played from the start
// screen), and then brings in its buttons: continue (to the map outside level-chain mode, to the
// next level in it), retry (only where victory replay is on, and not after the first win of
// level 1, of a boss level or of the splash tutorial level) and, in level-chain mode, a separate
// back-to-map button. Until its setup is over its buttons take no click and the back key does
// nothing; gamepad input is taken once the buttons have tweened in. The first win of a level,
// and a three-star first win, count towards the rate-the-app prompt.
//
// The handle is what the run state holds; the screen keeps it alive and invokes its actions.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "game/level/LevelDefinitions.h"
#include "game/ports/saga/NextBoss.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "game/screens/RunCompleteBase.h"
#include "rewards/core/IReward.h"
#include "ui/widgets/RewardIcons.h"
#include "game/screens/RunScreenContracts.h"
#include "player/sections/game/run/RunType.h"
#include "ui/core/Button.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Audio {
class IMixerPresets;
}
namespace Brask::Tezra::Run {
class IBossStateController;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class IFullScreenPopupStack;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RunScreens {

// The score part of the screen starts; `Stars` of the run.
struct DisplayScoreScreenEventArgs {
    int32_t Stars = 0;
};
// A star of the meter unlocked (1..3), or 0 once for a run without a star.
struct WinScreenStarMeterAudioEventArgs {
    int32_t Stars = 0;
};
// The exit of a boss level's first completion.
struct BossWinEggsStolenEventArgs {};
// The result screen's leaderboard button pressed.
struct LeaderBoardButtonAudioEventArgs {};

// The star meter: a slider rising to the run's star share while the stars it passes light up.
class StarUnlockAnimation : public Engine::Behaviour {
public:
    static constexpr int32_t StarCount = 3;

    // Waits `delay` seconds of game time, then raises the slider to (starProgress + stars) / 3 over
    // `m_duration`, stepping by the engine's fixed physics step once per displayed frame; star i
    // lights on the first frame its slider share less the precognition is passed, one per frame.
    void Init(int32_t stars, float starProgress, float delay);

    float Duration() const noexcept { return m_duration; }
    float Precognition() const noexcept { return m_starPrecognition; }
    // 0..1 of the meter's run.
    float MeterTime() const noexcept { return m_t; }
    float SliderValue() const noexcept { return m_sliderValue; }
    void SetEvents(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }
    void SetSlider(Engine::Widgets::ProgressBar* slider) { m_scoreSlider = slider; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_starUnlockTween1", s.m_starUnlockTweens[0]);
        v("m_starUnlockTween2", s.m_starUnlockTweens[1]);
        v("m_starUnlockTween3", s.m_starUnlockTweens[2]);
        v("m_starUnlockEffect1", s.m_starUnlockEffects[0]);
        v("m_starUnlockEffect2", s.m_starUnlockEffects[1]);
        v("m_starUnlockEffect3", s.m_starUnlockEffects[2]);
        v("m_duration", s.m_duration);
        v("m_starPrecognition", s.m_starPrecognition);
        v("m_scoreSlider", s.m_scoreSlider);
        v("m_animator", s.m_animator);
    }

protected:
    void Awake() override;

private:
    Engine::Routine Slide(int32_t stars, float starProgress, float delay);
    void AnimateStar(int32_t star);
    void SetSliderValue(float value);

    std::array<Engine::Ref<Engine::PlayTween>, StarCount> m_starUnlockTweens;
    std::array<Engine::Ref<Engine::ParticleSystem>, StarCount> m_starUnlockEffects;
    float m_duration = 1.3f;
    float m_starPrecognition = 0.15f;
    Engine::Ref<Engine::Widgets::ProgressBar> m_scoreSlider;
    Engine::Ref<Engine::Animator> m_animator;
    std::shared_ptr<GameStates::IEventManager> m_events;
    float m_t = 0.0f;
    float m_sliderValue = 0.0f;
};

// The slider of the bonus-level completion screen: it rises to the run's stars plus the star
// progress (a share of one star per unit, not of the three) over `m_duration` seconds of unscaled
// time, once per displayed frame.
class BonusLevelCompletedAnimationController : public Engine::Behaviour {
public:
    void Init(int32_t stars, float starProgress);

    float SliderValue() const noexcept { return m_sliderValue; }
    void SetParts(Engine::Widgets::ProgressBar* slider, Engine::Animator* animator) {
        m_scoreSlider = slider;
        m_animator = animator;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_duration", s.m_duration);
        v("m_scoreSlider", s.m_scoreSlider);
        v("m_animator", s.m_animator);
    }

protected:
    void Awake() override;

private:
    Engine::Routine Slide(float target);
    void SetSliderValue(float value);

    float m_duration = 1.3f;
    Engine::Ref<Engine::Widgets::ProgressBar> m_scoreSlider;
    Engine::Ref<Engine::Animator> m_animator;
    float m_sliderValue = 0.0f;
};

// The boss's part of a boss level's win screen: the boss falls when the screen opens, and after
// the level's first win it flies off to the next boss level as the player leaves. Each animation
// is a template made under this component for its duration of game time; the structure
// animations set a trigger on the win screen's base.
class RunCompletedBossAnimation : public Engine::Behaviour {
public:
    struct BossAnimation {
        Engine::Ref<Engine::GameObject> Template;
        float Duration = 0.0f;
        float Size = 1.0f;
    };
    struct StructureAnimation {
        float Duration = 0.0f;
        std::string Trigger;
    };
    // The boss's animator events of the fall and of the laugh after the fly-away.
    static constexpr int32_t BossFallEventType = 15;
    static constexpr int32_t BossLaughEventType = 13;

    void PlayBossFall();
    void PlayPostBossFall();
    void PlayPreBossFlyAway();
    void PlayBossFlyAway();
    // The birds cheer.
    void PlayReactionOnBirds();
    void RemoveAnimationTemplates();
    bool AnimationPlaying() const noexcept { return m_animationPlaying; }

    // The bus, the boss state and the saga's next boss; the service locator's where not set.
    void SetServices(std::shared_ptr<GameStates::IEventManager> events,
                     std::shared_ptr<Run::IBossStateController> bossState,
                     std::shared_ptr<Saga::INextBossTypeProvider> nextBoss, std::function<Level::BossType()> runBoss);
    void SetAnimations(BossAnimation fall, BossAnimation flyAway, StructureAnimation postFall,
                       StructureAnimation preFlyAway, Engine::Animator* winScreenBase, Engine::Transform* birdsParent);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bossFallTemplate", s.m_bossFallAnimation.Template);
        v("m_bossFallDuration", s.m_bossFallAnimation.Duration);
        v("m_bossFallSize", s.m_bossFallAnimation.Size);
        v("m_bossFlyAwayTemplate", s.m_bossFlyAwayAnimation.Template);
        v("m_bossFlyAwayDuration", s.m_bossFlyAwayAnimation.Duration);
        v("m_bossFlyAwaySize", s.m_bossFlyAwayAnimation.Size);
        v("m_postBossFallDuration", s.m_postBossFallAnimation.Duration);
        v("m_postBossFallTrigger", s.m_postBossFallAnimation.Trigger);
        v("m_preBossFlyAwayDuration", s.m_preBossFlyAwayAnimation.Duration);
        v("m_preBossFlyAwayTrigger", s.m_preBossFlyAwayAnimation.Trigger);
        v("m_winScreenBaseAnimation", s.m_winScreenBaseAnimation);
        v("m_birdsParent", s.m_birdsParent);
        v("m_bossLaughDelay", s.m_bossLaughDelay);
    }

private:
    void ResolveServices();
    Engine::Routine PlayBoss(BossAnimation animation, bool fall);
    Engine::Routine BossTriggers(bool fall);
    Engine::Routine PlayStructure(StructureAnimation animation);

    BossAnimation m_bossFallAnimation;
    BossAnimation m_bossFlyAwayAnimation;
    StructureAnimation m_postBossFallAnimation;
    StructureAnimation m_preBossFlyAwayAnimation;
    Engine::Ref<Engine::Animator> m_winScreenBaseAnimation;
    Engine::Ref<Engine::Transform> m_birdsParent;
    float m_bossLaughDelay = 0.0f;
    bool m_animationPlaying = false;
    bool m_servicesSet = false;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<Run::IBossStateController> m_bossState;
    std::shared_ptr<Saga::INextBossTypeProvider> m_nextBoss;
    std::function<Level::BossType()> m_runBoss;
};

// A gift starts opening.
struct RunCompletedGiftOpeningEventArgs {};

// The gifts picked up during the run: the first of them is opened on the win screen and handed
// out (food after 2 s, a premium gacha after 0.5 s); the others are not opened here.
class RunCompletedGiftHandler : public Engine::Behaviour {
public:
    static constexpr int32_t DefaultRenderQueue = -1;

    // The run's gift rewards; the handler's object shows only when there is one.
    void Init(Rewards::RewardList rewards);
    bool HasGifts() const noexcept { return !m_rewards.empty(); }
    bool GiftExists() const noexcept { return HasGifts(); }
    // Opens the first gift when there is one.
    void SpawnAndOpenGifts();
    bool OpeningGifts() const noexcept { return m_openingGifts; }

    // The bus and the reward system; the service locator's where not set.
    void SetServices(std::shared_ptr<GameStates::IEventManager> events,
                     std::shared_ptr<Rewards::IRewardSystem> rewardSystem) {
        m_events = std::move(events);
        m_rewardSystem = std::move(rewardSystem);
        m_servicesSet = true;
    }
    void SetGiftBox(UI::GUIGiftBox* giftBox) { m_giftBox = giftBox; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_giftBox", s.m_giftBox);
        v("m_gachaContentSpawnPosition", s.m_gachaContentSpawnPosition);
    }

private:
    Engine::Routine Open();
    Engine::Routine HandOutFood(Rewards::RewardPtr reward);
    Engine::Routine HandOutGacha(Rewards::RewardPtr reward);

    Engine::Ref<UI::GUIGiftBox> m_giftBox;
    Engine::Ref<Engine::Transform> m_gachaContentSpawnPosition;
    Rewards::RewardList m_rewards;
    bool m_openingGifts = false;
    bool m_servicesSet = false;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
};

// What the screen reads of the run that has just been won.
struct RunCompletedFacts {
    int64_t TotalScore = 0;
    int32_t Stars = 0;
    // The fraction towards the next star.
    float StarProgress = 0.0f;
    std::string LevelId;
    int32_t TotalLevelNumber = 0;
    Run::RunType RunType = Run::RunType::Normal;
};

// The level's saved score record, which already counts this run.
struct SavedLevelScore {
    int32_t TimesCompleted = 0;
    int32_t Stars = 0;
};

// A member left empty is a service that is not there: no bus, keys as texts, no audio presets,
// no sound, no star bar, saga energy off, no feature tracking.
struct RunCompletedServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::function<std::string(const std::string&)> Localize;
    std::function<std::string(int32_t)> FormatNumber;
    std::function<RunCompletedFacts()> Run;
    // The rewards of the gift packs picked up during the run, one per pack.
    std::function<Rewards::RewardList()> GiftRewards;
    std::function<SavedLevelScore(const std::string& levelId)> LevelScore;
    bool AllowLevelChains = false;
    bool CanShowVictoryReplay = false;
    bool ShouldPlaySagaLevelsFromStartScreen = false;
    std::shared_ptr<Audio::IMixerPresets> Presets;
    // Posts a sound event by name.
    std::function<void(const std::string&)> PostSound;
    // Shows (true) or hides the player info's star level bar, animated.
    std::function<void(bool)> ShowStarLevelBar;
    // The energy badge, the next-level button's disabler and the saga energy bar.
    std::shared_ptr<Saga::IRunEndSagaParts> Saga;
    // Reports an access of the "Home" feature.
    std::function<void()> HomeAccessed;

    static RunCompletedServices FromServiceLocator();
    std::string Text(const std::string& key) const { return Localize ? Localize(key) : key; }
};

class RunCompletedScreen;

class RunCompletedScreenHandle final : public Run::IRunCompletedScreen {
public:
    explicit RunCompletedScreenHandle(RunCompletedScreen* screen);
    void HideBackToMapButton() override;
    void BackAfterTween() override;
    RunCompletedScreen* Screen() const;

private:
    Engine::Ref<RunCompletedScreen> m_screen;
};

class RunCompletedScreen : public Run::RunCompleteBase, public StartScreen::IOutInput {
public:
    static constexpr const char* TemplatePath = "UI/RunCompletedScreen";
    static constexpr const char* MainCameraTag = "MainCamera";
    // The star meter starts, and the score counts up, after this many seconds of game time.
    static constexpr float ScoreDelay = 1.0f;

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        explicit InitContext(Run::IRunCompletedScreen::InitContext context)
            : InitContextBase(nullptr, false, true), Run(context) {}
        Run::IRunCompletedScreen::InitContext Run;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;

    void HideBackToMapButton();

    bool SetupComplete() const noexcept { return m_setupComplete; }
    bool IsAnimFinish() const noexcept { return m_isAnimFinish; }
    const std::shared_ptr<RunCompletedScreenHandle>& Handle() const noexcept { return m_handle; }
    UI::GUI::Button* NextLevelButton() const { return m_nextLevelButton.Get(); }
    UI::GUI::Button* RetryButton() const { return m_retryButton.Get(); }
    Engine::GameObject* NewHighScoreMarker() const { return m_newHighScore.Get(); }
    Engine::GameObject* BackButtonNotification() const { return m_backButtonNotification.Get(); }
    StarUnlockAnimation* StarMeter() const { return m_starUnlockAnimation.Get(); }

    // What the template sets, for a screen built in code.
    struct Widgets {
        StarUnlockAnimation* StarMeter = nullptr;
        RunCompletedBossAnimation* BossAnimation = nullptr;
        RunCompletedGiftHandler* GiftHandler = nullptr;
        Engine::GameObject* NewHighScore = nullptr;
        UI::GUI::Button* NextLevel = nullptr;
        Engine::Widgets::Label* NextLevelLabel = nullptr;
        Engine::Widgets::Label* DisabledNextLevelLabel = nullptr;
        UI::GUI::Button* Retry = nullptr;
        Engine::PlayTween* ButtonAndScoreBoardTween = nullptr;
        Engine::GameObject* BackButtonNotification = nullptr;
        Engine::GameObject* EnergyBadge = nullptr;
    };
    void SetWidgets(const Widgets& widgets);
    // Replaces the services before Init (tests).
    void SetServices(RunCompletedServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        RunCompleteBase::SceneFields(v, s);
        v("m_starUnlockAnimation", s.m_starUnlockAnimation);
        v("m_bossAnimation", s.m_bossAnimation);
        v("m_giftHandler", s.m_giftHandler);
        v("m_newHighScore", s.m_newHighScore);
        v("m_nextLevelButton", s.m_nextLevelButton);
        v("m_nextLevelLabel", s.m_nextLevelLabel);
        v("m_disabledNextLevelLabel", s.m_disabledNextLevelLabel);
        v("m_retryButton", s.m_retryButton);
        v("m_buttonAndScoreBoardTween", s.m_buttonAndScoreBoardTween);
        v("m_backButtonNotification", s.m_backButtonNotification);
        v("m_energyBadge", s.m_energyBadge);
    }

protected:
    // A subclass may refuse the next level.
    virtual bool CheckIfUserCanPlayLevel() { return true; }
    void OnDestroy() override;

private:
    void SetupButtonDelegates();
    Engine::Routine Setup(Run::IRunCompletedScreen::InitContext context);
    Engine::Routine AddStars(int32_t stars, int32_t oldStarCount);
    void SetupNextButton();
    void DropEnergyBar();
    std::shared_ptr<UI::UIOperation> OnMapClicked();
    std::shared_ptr<UI::UIOperation> OnRetryLevelClicked();
    std::shared_ptr<UI::UIOperation> OnNextLevelClicked();
    Engine::Routine Exit(std::shared_ptr<UI::AsyncOperation> operation, bool retry);
    static bool Shown(const Engine::Component* component);

    Engine::Ref<StarUnlockAnimation> m_starUnlockAnimation;
    Engine::Ref<RunCompletedBossAnimation> m_bossAnimation;
    Engine::Ref<RunCompletedGiftHandler> m_giftHandler;
    Engine::Ref<Engine::GameObject> m_newHighScore;
    Engine::Ref<UI::GUI::Button> m_nextLevelButton;
    Engine::Ref<Engine::Widgets::Label> m_nextLevelLabel;
    Engine::Ref<Engine::Widgets::Label> m_disabledNextLevelLabel;
    Engine::Ref<UI::GUI::Button> m_retryButton;
    Engine::Ref<Engine::PlayTween> m_buttonAndScoreBoardTween;
    Engine::Ref<Engine::GameObject> m_backButtonNotification;
    Engine::Ref<Engine::GameObject> m_energyBadge;

    Engine::Ref<Engine::Camera> m_mainCamera;
    std::string m_mainCameraTag;
    Engine::Ref<Engine::Camera> m_uiCamera;
    std::string m_uiCameraTag;

    RunCompletedServices m_services;
    bool m_servicesSet = false;
    std::shared_ptr<RunCompletedScreenHandle> m_handle;
    RunCompletedFacts m_run;
    bool m_setupComplete = false;
    bool m_isAnimFinish = false;
    bool m_isLevelChainTest = false;
    bool m_canGoNext = false;
    // The screen has been left (the exit routine began, or the next level was asked for): the
    // gamepad and the back key reach the shown, disabled buttons.
    bool m_exitTaken = false;
    // The saga energy bar shows while the screen lives (level-chain mode with saga energy on).
    bool m_energyBarHeld = false;
    std::unique_ptr<Saga::IEnergyButtonDisabler> m_energyButtonDisabler;
    uint64_t m_inputHandler = 0;
    bool m_inputRegistered = false;
    bool m_inputPushed = false;
};

// Shows the screen from its template on the stack; none (logged) when it cannot be made.
std::shared_ptr<Run::IRunCompletedScreen> ShowRunCompleted(UI::IFullScreenPopupStack& stack,
                                                           Run::IRunCompletedScreen::InitContext context);
// The run-complete screen's components, for their templates.
void RegisterRunCompletedSceneComponents();

}  // namespace Brask::Tezra::RunScreens
