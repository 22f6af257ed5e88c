/*
 * Drives the win screen, from the star meter, boss scenes and gift box to the buttons that leave
 * it. Init retags the cameras, wires the buttons and starts the Setup coroutine, which reads the
 * run's facts once and then plays its steps in turn: boss fall, score, stars, gifts, buttons. The
 * boss and gift components run their own coroutines and expose a busy flag that Setup and Exit
 * poll each frame. An exit flag shared by the click handlers lets one choice through, and the
 * outcome goes to callbacks on a handle that can outlive the screen. What Init borrows, namely
 * camera tags, input entry and energy bar, is given back in TearDown and OnDestroy.
 */
#include "game/screens/run_end/RunCompleted.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/run/RunServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/effects/SmallEffectComponents.h"
#include "game/ports/audio/AudioServices.h"
#include "platform/events/RateAppEvents.h"
#include "game/screens/BossEvents.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "game/ports/social/FeatureAccess.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunCompletedGiftRewardsProvider.h"
#include "game/run/RunProgress.h"
#include "player/controller/InventoryChange.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::RunScreens {

using StartScreen::OutInput;
using StartScreen::OutInputType;

namespace {

constexpr const char* kLevelResultPreset = "LevelResult";
constexpr const char* kGamePreset = "Game";
// The share of the meter each star stands at.
constexpr float kStarShare = 0.33333334f;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Switches the whole object the component sits on. An unset or dead reference changes nothing, so
// optional widgets need no test at the call.
template <class T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (T* found = component.Get()) SetShown(found->GameObject(), shown);
}

// The camera that draws the UI: the first in use, other than the scene's main camera, that draws
// the UI layer.
Engine::Camera* FindUiCamera(const Engine::Camera* main) {
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
        // When there is no main camera the first test passes for each camera, and the first one
        // that draws the UI layer is taken.
        if (camera != main && (camera->CullingMask() & (1 << Engine::LayerMask::kGuiLayer)) != 0) return camera;
    }
    return nullptr;
}

// A layer belongs to a single object, so the whole hierarchy is walked. A child left on its old
// layer would not be drawn by a camera that shows just the UI layer.
void MoveToLayer(Engine::GameObject* object, int32_t layer) {
    object->SetLayer(layer);
    Engine::Transform* transform = object->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) MoveToLayer(transform->GetChild(i)->GameObject(), layer);
}

}  // namespace

// ---- Star meter ----

void StarUnlockAnimation::Awake() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("WinScreenOut");
}

void StarUnlockAnimation::Init(int32_t stars, float starProgress, float delay) {
    // Looked up only while still unset, so a bus provided earlier is kept.
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("WinScreen");
    StartCoroutine(Slide(stars, starProgress, delay));
}

void StarUnlockAnimation::SetSliderValue(float value) {
    m_sliderValue = value;
    if (Engine::Widgets::ProgressBar* slider = m_scoreSlider.Get()) slider->SetValue(value);
}

// Fills the bar from zero to the result while m_t runs from 0 to 1, and lights each earned star as
// m_t passes that star's share. The stars follow m_t and not the bar's value, so the first star of
// a one-star win lights at the same moment as in a three-star win.
Engine::Routine StarUnlockAnimation::Slide(int32_t stars, float starProgress, float delay) {
    m_t = 0.0f;
    SetSliderValue(0.0f);
    co_yield Engine::WaitForSeconds(delay);
    // A win without stars still gets its audio event, numbered 0. Otherwise the events carry the
    // star just lit.
    if (stars == 0 && m_events) m_events->Send(WinScreenStarMeterAudioEventArgs{0});
    // With a StarCount of 3, two stars and a progress of 0.5 give 2.5 / 3, so the bar ends at
    // about 0.83.
    const float target = (starProgress + static_cast<float>(stars)) / static_cast<float>(StarCount);
    int32_t next = 1;
    // A zero duration runs the meter out in one frame.
    const float step = m_duration > 0.0f ? Engine::Time::FixedDeltaTime() / m_duration : 1.0f;
    do {
        m_t = std::min(m_t + step, 1.0f);
        // The precognition lights a star slightly early: at 0.05 the stars come just after 0.28,
        // 0.62 and 0.95. It has to stay above zero for the third star, whose share comes to 1
        // while m_t stops at 1. One star at most lights in a frame.
        if (stars >= next && next <= StarCount && m_t > static_cast<float>(next) * kStarShare - m_starPrecognition) {
            AnimateStar(next);
            if (m_events) m_events->Send(WinScreenStarMeterAudioEventArgs{next});
            ++next;
        }
        SetSliderValue(target * m_t);
        co_yield nullptr;
    } while (m_t < 1.0f);
}

void StarUnlockAnimation::AnimateStar(int32_t star) {
    // Stars count from 1 and the arrays from 0. The caller's check against StarCount keeps the
    // index in range.
    const auto index = static_cast<size_t>(star - 1);
    if (Engine::PlayTween* tween = m_starUnlockTweens[index].Get()) tween->Play(true);
    if (Engine::ParticleSystem* effect = m_starUnlockEffects[index].Get()) effect->Play();
    if (Engine::Animator* animator = m_animator.Get()) {
        animator->SetTrigger(Runtime::Format("UnlockStar{0}", star));
    }
}

// ---- Bonus-level slider ----

void BonusLevelCompletedAnimationController::Awake() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("Exit");
}

void BonusLevelCompletedAnimationController::Init(int32_t stars, float starProgress) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("Enter");
    SetSliderValue(0.0f);
    // The target is counted in stars and is not divided by their number: two stars and a progress
    // of 0.5 slide the bar to 2.5.
    StartCoroutine(Slide(starProgress + static_cast<float>(stars)));
}

void BonusLevelCompletedAnimationController::SetSliderValue(float value) {
    m_sliderValue = value;
    if (Engine::Widgets::ProgressBar* slider = m_scoreSlider.Get()) slider->SetValue(value);
}

Engine::Routine BonusLevelCompletedAnimationController::Slide(float target) {
    float t = 0.0f;
    do {
        // A zero duration runs the slider out in one frame.
        t = m_duration > 0.0f ? std::min(t + Engine::Time::UnscaledDeltaTime() / m_duration, 1.0f) : 1.0f;
        SetSliderValue(t * target);
        co_yield nullptr;
    } while (t < 1.0f);
}

// ---- Boss animation ----

void RunCompletedBossAnimation::SetServices(std::shared_ptr<GameStates::IEventManager> events,
                                            std::shared_ptr<Run::IBossStateController> bossState,
                                            std::shared_ptr<Saga::INextBossTypeProvider> nextBoss,
                                            std::function<Level::BossType()> runBoss) {
    m_events = std::move(events);
    m_bossState = std::move(bossState);
    m_nextBoss = std::move(nextBoss);
    m_runBoss = std::move(runBoss);
    // Marks even null services as given, so ResolveServices does not replace them from the
    // locator.
    m_servicesSet = true;
}

void RunCompletedBossAnimation::SetAnimations(BossAnimation fall, BossAnimation flyAway, StructureAnimation postFall,
                                              StructureAnimation preFlyAway, Engine::Animator* winScreenBase,
                                              Engine::Transform* birdsParent) {
    m_bossFallAnimation = std::move(fall);
    m_bossFlyAwayAnimation = std::move(flyAway);
    m_postBossFallAnimation = std::move(postFall);
    m_preBossFlyAwayAnimation = std::move(preFlyAway);
    m_winScreenBaseAnimation = winScreenBase;
    m_birdsParent = birdsParent;
}

// Runs its lookups once, at the first boss scene. A service that is missing at that moment stays
// missing for this component.
void RunCompletedBossAnimation::ResolveServices() {
    if (m_servicesSet) return;
    m_servicesSet = true;
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    m_bossState = ::ServiceLocator<Run::IBossStateController>::Service();
    m_nextBoss = ::ServiceLocator<Saga::INextBossTypeProvider>::Service();
    // The run is looked up when the function is called, so the boss is that of the run current at
    // that time. A missing run, run info or level definition gives None.
    m_runBoss = [] {
        auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
        Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
        const auto* info = run != nullptr ? run->StartRunInfo().get() : nullptr;
        return info && info->LevelDefinition ? info->LevelDefinition->m_bossType : Level::BossType::None;
    };
}

void RunCompletedBossAnimation::PlayBossFall() {
    ResolveServices();
    if (m_events) {
        // Read and sent before the coroutine starts, because BossTriggers changes the active boss.
        const auto active = m_bossState ? m_bossState->ActiveBossType() : Level::BossType::None;
        m_events->Send(Run::BossFallEventArgs{active});
    }
    if (Engine::Animator* base = m_winScreenBaseAnimation.Get()) base->SetTrigger("SetScreenOut");
    StartCoroutine(PlayBoss(m_bossFallAnimation, true));
}

void RunCompletedBossAnimation::PlayBossFlyAway() {
    ResolveServices();
    StartCoroutine(PlayBoss(m_bossFlyAwayAnimation, false));
}

void RunCompletedBossAnimation::PlayPostBossFall() { StartCoroutine(PlayStructure(m_postBossFallAnimation)); }

void RunCompletedBossAnimation::PlayPreBossFlyAway() { StartCoroutine(PlayStructure(m_preBossFlyAwayAnimation)); }

// Takes the animation by value, since the coroutine goes on after the caller has returned. The
// flag covers the whole wait, so a caller can poll AnimationPlaying to learn when the scene is
// over.
Engine::Routine RunCompletedBossAnimation::PlayBoss(BossAnimation animation, bool fall) {
    // Setup and Exit test this flag right after starting the scene, so it has to go up before the
    // first wait.
    m_animationPlaying = true;
    Engine::GameObject* made = nullptr;
    if (Engine::GameObject* original = animation.Template.Get()) {
        // Made as a child of this component, which is where BossTriggers searches for it and
        // RemoveAnimationTemplates clears it.
        made = Engine::Object::Instantiate(original, Transform(), false);
    }
    if (made != nullptr) {
        made->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        made->Transform()->SetLocalScale({animation.Size, animation.Size, animation.Size});
        made->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        MoveToLayer(made, Engine::LayerMask::kGuiLayer);
        StartCoroutine(BossTriggers(fall));
    }
    // The wait is the same when no template is set, so the steps that follow keep their timing.
    co_yield Engine::WaitForSeconds(animation.Duration);
    m_animationPlaying = false;
}

Engine::Routine RunCompletedBossAnimation::BossTriggers(bool fall) {
    // The boss that falls is the one of the run just won, while the one that flies away belongs to
    // the next level.
    const Level::BossType boss = fall ? (m_runBoss ? m_runBoss() : Level::BossType::None)
                                      : (m_nextBoss ? m_nextBoss->GetNextLevelBossType() : Level::BossType::None);
    // Has to come before the switcher is asked to show the active boss, or it would show the
    // previous one.
    if (m_bossState) m_bossState->SetActiveBoss(boss);
    // The animation's template is the component's child: its switcher is found from here.
    Engine::Ref<Run::BossSwitcher> switcher(Run::BossSwitcher::ShowActiveBossBelow(GameObject()));
    co_yield nullptr;
    if (!fall) {
        if (auto* animator = GameObject()->GetComponentInChildren<Engine::Animator>()) animator->SetTrigger("FlyAway");
        co_yield Engine::WaitForSeconds(m_bossLaughDelay);
    }
    // Read again after the waits: the reference answers null if the boss was destroyed in the
    // meantime, and the coroutine then ends quietly.
    Run::BossSwitcher* shown = switcher.Get();
    Engine::Animator* bossAnimator = shown != nullptr ? shown->BossAnimator() : nullptr;
    if (bossAnimator == nullptr) co_return;
    // The type is set before the trigger fires, so the animator finds the right value when it
    // reacts to the change.
    bossAnimator->SetInteger("FunctionalEvent_Type", fall ? BossFallEventType : BossLaughEventType);
    bossAnimator->SetTrigger("FunctionalEvent_HasChanged");
}

Engine::Routine RunCompletedBossAnimation::PlayStructure(StructureAnimation animation) {
    m_animationPlaying = true;
    if (Engine::Animator* base = m_winScreenBaseAnimation.Get()) base->SetTrigger(animation.Trigger);
    // The scene lasts for the configured duration and does not ask the animator, so the duration
    // has to match the length of the clip.
    co_yield Engine::WaitForSeconds(animation.Duration);
    m_animationPlaying = false;
}

void RunCompletedBossAnimation::PlayReactionOnBirds() {
    Engine::Transform* birds = m_birdsParent.Get();
    // The birds are optional decoration, so without a parent for them the reaction is skipped.
    if (birds == nullptr) return;
    for (Engine::Animator* animator : birds->GameObject()->GetComponentsInChildren<Engine::Animator>()) {
        animator->SetTrigger("Reaction");
    }
}

void RunCompletedBossAnimation::RemoveAnimationTemplates() {
    Engine::Transform* own = Transform();
    // Goes backwards because an immediate destroy takes the child out at once, and a forward loop
    // would skip the one that moves into its place. It removes each child of this component, so
    // nothing permanent may be kept under it.
    for (int32_t i = own->ChildCount() - 1; i >= 0; --i) {
        Engine::Object::DestroyImmediate(own->GetChild(i)->GameObject());
    }
}

// ---- Gifts ----

void RunCompletedGiftHandler::Init(Rewards::RewardList rewards) {
    if (!m_servicesSet) {
        m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
        m_rewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
        m_servicesSet = true;
    }
    m_rewards = std::move(rewards);
    // Without rewards the whole object is switched off, so HasGifts has to be asked before the box
    // is opened.
    GameObject()->SetActive(!m_rewards.empty());
}

void RunCompletedGiftHandler::SpawnAndOpenGifts() {
    if (m_rewards.empty()) return;
    // The first reward decides the look of the box and is the one handed out. It is used without a
    // null test, so the list must hold no null entries; the default GiftRewards service leaves
    // them out.
    if (UI::GUIGiftBox* box = m_giftBox.Get()) box->Init(m_rewards.front()->RewardType());
    StartCoroutine(Open());
}

Engine::Routine RunCompletedGiftHandler::Open() {
    if (m_events) m_events->Send(RunCompletedGiftOpeningEventArgs{});
    // Raised before the first wait, because Setup polls it right after SpawnAndOpenGifts returns.
    m_openingGifts = true;
    Rewards::RewardPtr first = m_rewards.front();
    const auto type = first ? first->RewardType() : Rewards::RewardModels::RewardType{};
    if (type == Rewards::RewardModels::RewardType::Food) {
        // Yielding the inner routine makes this one wait until the handout is over, which keeps
        // the opening flag up for the whole of it.
        Engine::Routine food = HandOutFood(first);
        co_yield std::move(food);
    } else if (type == Rewards::RewardModels::RewardType::PremiumGacha) {
        Engine::Routine gacha = HandOutGacha(first);
        co_yield std::move(gacha);
    }
    if (UI::GUIGiftBox* box = m_giftBox.Get()) box->TriggerEndAnimation();
    m_openingGifts = false;
}

// Gives the box two seconds to open, waits for the reward system to finish, and then reports the
// amount on the bus as found apples. A reward of 5 is reported as a change of 5.
Engine::Routine RunCompletedGiftHandler::HandOutFood(Rewards::RewardPtr reward) {
    co_yield Engine::WaitForSeconds(2.0f);
    if (m_rewardSystem) {
        Engine::Routine handout =
            m_rewardSystem->GiveRewards({reward}, Rewards::RewardModels::RewardSource::LevelPickup,
                                        Rewards::RewardCallbackData{}, DefaultRenderQueue, nullptr, true);
        co_yield std::move(handout);
    }
    if (m_events) {
        Player::InventoryChangeEventArgs change;
        change.HardCurrencyDelta = reward->Amount();
        change.Type = Player::InventoryChangeType::FoundApples;
        change.CurrencyType = Player::InventoryChangeCurrencyType::Apples;
        change.Details = "Run";
        m_events->Send(change);
    }
    // The food box is removed here, after the handout, so the end animation in Open finds a box
    // only if the reference still answers.
    if (UI::GUIGiftBox* box = m_giftBox.Get()) Engine::Object::Destroy(box->GameObject());
}

Engine::Routine RunCompletedGiftHandler::HandOutGacha(Rewards::RewardPtr reward) {
    co_yield Engine::WaitForSeconds(0.5f);
    // Unlike the food case, the box starts its end animation before the reward is shown.
    if (UI::GUIGiftBox* box = m_giftBox.Get()) box->TriggerEndAnimation();
    if (m_rewardSystem) {
        Engine::Routine handout =
            m_rewardSystem->GiveRewards({reward}, Rewards::RewardModels::RewardSource::GiftReward,
                                        Rewards::RewardCallbackData{}, DefaultRenderQueue, nullptr, true);
        co_yield std::move(handout);
    }
}

// ---- Services ----

RunCompletedServices RunCompletedServices::FromServiceLocator() {
    RunCompletedServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    }
    // Gathers the run's facts into a plain copy. Setup stores that copy, so later steps and the
    // exit do not depend on the run still being there.
    services.Run = [] {
        RunCompletedFacts facts;
        auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
        Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
        // Without a current run the default facts are returned, and the screen still opens with
        // them.
        if (run == nullptr) return facts;
        if (Run::RunProgress* progress = run->RunProgress()) {
            facts.TotalScore = progress->GetTotalScore();
            facts.Stars = progress->Stars;
            facts.StarProgress = progress->GetStarProgress();
        }
        if (const auto& info = run->StartRunInfo()) {
            facts.TotalLevelNumber = info->TotalLevelNumber;
            if (info->LevelDefinition) {
                facts.LevelId = info->LevelDefinition->ID;
                facts.RunType = info->LevelDefinition->m_runType;
            }
        }
        return facts;
    };
    services.GiftRewards = [] {
        Rewards::RewardList rewards;
        auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
        Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
        auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
        if (run == nullptr || !factory) return rewards;
        for (const Rewards::RewardPtr& reward : Run::RunCompletedGiftRewardsProvider(run, factory).Get()) {
            // Null rewards are dropped here because the gift handler uses the first entry without
            // testing it.
            if (reward) rewards.push_back(reward);
        }
        return rewards;
    };
    if (auto documents = ::ServiceLocator<Player::IPlayerDocumentProvider>::Service()) {
        services.LevelScore = [documents](const std::string& levelId) {
            SavedLevelScore saved;
            auto progress = documents->GetProgress();
            auto score = progress ? progress->NewLevelScores.Get(levelId) : nullptr;
            // A level with no saved score leaves the defaults in place, which callers take as they
            // would any other result.
            if (score) saved = SavedLevelScore{score->TimesCompleted, score->Stars};
            return saved;
        };
    }
    using RunSection = Commons::Configuration::IConfigurationDataProvider<Run::RunConfiguration>;
    if (auto runConfiguration = ::ServiceLocator<RunSection>::Service()) {
        services.AllowLevelChains = runConfiguration->GetConfiguration().AllowLevelChains;
    }
    using TweakSection = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    if (auto tweaks = ::ServiceLocator<TweakSection>::Service()) {
        const auto tweakData = tweaks->GetConfiguration();
        services.CanShowVictoryReplay = tweakData.CanShowVictoryReplay;
        services.ShouldPlaySagaLevelsFromStartScreen = tweakData.ShouldPlaySagaLevelsFromStartScreen;
    }
    services.Presets = ::ServiceLocator<Audio::IMixerPresets>::Service();
    services.PostSound = [](const std::string& name) { Audio::AudioManagerPort::PostEvent(name); };
    services.Saga = ::ServiceLocator<Saga::IRunEndSagaParts>::Service();
    if (auto tracker = ::ServiceLocator<Social::IFeatureAccessTracker>::Service()) {
        // Stays empty when there is no tracker, and OnNextLevelClicked tests for that before
        // calling it.
        services.HomeAccessed = [tracker] { tracker->TrackFeature(Analytics::FeatureType::Home); };
    }
    return services;
}

// ---- Handle ----

RunCompletedScreenHandle::RunCompletedScreenHandle(RunCompletedScreen* screen) : m_screen(screen) {}

RunCompletedScreen* RunCompletedScreenHandle::Screen() const { return m_screen.Get(); }

void RunCompletedScreenHandle::HideBackToMapButton() {
    if (RunCompletedScreen* screen = m_screen.Get()) screen->HideBackToMapButton();
}

void RunCompletedScreenHandle::BackAfterTween() {
    // Names the base popup's version outright, so the call does not go through an override.
    if (RunCompletedScreen* screen = m_screen.Get()) screen->GUIFullscreenPopup::BackAfterTween();
}

// ---- Screen ----

void RunCompletedScreen::SetWidgets(const Widgets& widgets) {
    m_starUnlockAnimation = widgets.StarMeter;
    m_bossAnimation = widgets.BossAnimation;
    m_giftHandler = widgets.GiftHandler;
    m_newHighScore = widgets.NewHighScore;
    m_nextLevelButton = widgets.NextLevel;
    m_nextLevelLabel = widgets.NextLevelLabel;
    m_disabledNextLevelLabel = widgets.DisabledNextLevelLabel;
    m_retryButton = widgets.Retry;
    m_buttonAndScoreBoardTween = widgets.ButtonAndScoreBoardTween;
    m_backButtonNotification = widgets.BackButtonNotification;
    m_energyBadge = widgets.EnergyBadge;
}

bool RunCompletedScreen::Shown(const Engine::Component* component) {
    // Looks at the object's own switch and not at its parents', which matches what SetShown
    // changes.
    return component != nullptr && component->GameObject()->ActiveSelf();
}

void RunCompletedScreen::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    // A context of another type is accepted and replaced by default values.
    const Run::IRunCompletedScreen::InitContext runContext = own ? own->Run : Run::IRunCompletedScreen::InitContext{};
    GUIFullscreenPopup::Init(context, popupStack);
    if (!m_servicesSet) m_services = RunCompletedServices::FromServiceLocator();
    SetBaseServices(m_services.Events, m_services.FormatNumber);
    ResolveBaseServices();
    m_handle = std::make_shared<RunCompletedScreenHandle>(this);

    SetShown(m_newHighScore.Get(), false);
    SetShown(m_backButtonNotification.Get(), false);

    // The UI camera answers for the main camera while the screen lives; both tags come back at
    // teardown.
    if (Engine::Camera* main = Engine::Camera::Main()) {
        m_mainCamera = main;
        m_mainCameraTag = main->GameObject()->Tag();
    }
    if (Engine::Camera* ui = FindUiCamera(m_mainCamera.Get())) {
        m_uiCamera = ui;
        m_uiCameraTag = ui->GameObject()->Tag();
        // The tag it had is saved one line earlier, so TearDown can put it back.
        ui->GameObject()->SetTag(MainCameraTag);
    }

    // Both flags have to be known before the lines below: the button wiring branches on the first,
    // and Setup reads both when it reaches the next button.
    m_isLevelChainTest = m_services.AllowLevelChains;
    m_canGoNext = runContext.CanGoNext;
    SetupButtonDelegates();
    StartCoroutine(Setup(runContext));

    if (m_services.Events && !m_inputRegistered) {
        m_inputHandler = m_services.Events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
        m_inputRegistered = true;
    }
    OutInput::KeepOnlySelfInStack();
    OutInput::PopUpStack.emplace_back(GameObject());
    // Tells OnDestroy that there is an entry to take back, so a screen that never got this far
    // leaves the stack alone.
    m_inputPushed = true;

    if (Engine::PlayTween* tween = m_buttonAndScoreBoardTween.Get()) {
        // Gamepad presses are ignored until this flag is up, so a key held from the run cannot
        // leave the screen while the buttons are still moving in.
        tween->AddOnFinished([this] { m_isAnimFinish = true; });
    }
}

void RunCompletedScreen::SetupButtonDelegates() {
    auto layer = GetInteractionLayer();
    auto coordinator = GetUICoordinator();
    if (UI::GUI::Button* back = BackButton()) {
        back->SetClickDelegate(
            layer, [this] { return OnMapClicked(); }, coordinator);
    }
    if (UI::GUI::Button* next = m_nextLevelButton.Get()) {
        if (m_isLevelChainTest) {
            next->SetClickDelegate(
                layer, [this] { return OnNextLevelClicked(); }, coordinator);
            // A click on the disabled button takes the same path, so CheckIfUserCanPlayLevel still
            // gets to answer it.
            next->SetDisabledClickDelegate(
                layer, [this] { return OnNextLevelClicked(); }, coordinator);
        } else {
            // Without level chains the next button shares the map button's handler, and Exit
            // decides which callback that means.
            next->SetClickDelegate(
                layer, [this] { return OnMapClicked(); }, coordinator);
            SetShown(m_energyBadge.Get(), false);
        }
    }
    if (UI::GUI::Button* retry = m_retryButton.Get()) {
        if (m_services.CanShowVictoryReplay) {
            retry->SetClickDelegate(
                layer, [this] { return OnRetryLevelClicked(); }, coordinator);
        } else {
            SetShown(retry->GameObject(), false);
        }
    }
}

// Plays the screen's opening as one sequence, waiting for each step before the next. The context
// is taken by value because the coroutine outlives the call to Init. Components are fetched again
// through their references after each wait, since they may be destroyed while the routine is
// suspended.
Engine::Routine RunCompletedScreen::Setup(Run::IRunCompletedScreen::InitContext context) {
    if (m_services.Presets) {
        // Swaps the sound mix of the run for that of the result. The exits remove the result
        // preset again.
        m_services.Presets->RemovePreset(kGamePreset);
        m_services.Presets->AddPreset(kLevelResultPreset, 0);
    }
    // Keeps the screen's buttons inert until the setup is through.
    auto setup = std::make_shared<UI::AsyncOperation>();
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer()) {
        coordinator->TrackOperation(*GetInteractionLayer(), setup);
    }
    m_run = m_services.Run ? m_services.Run() : RunCompletedFacts{};
    // The later tests read a count of 1 as a first win, so the saved score must already include
    // the run just finished.
    const SavedLevelScore saved = m_services.LevelScore ? m_services.LevelScore(m_run.LevelId) : SavedLevelScore{};

    // A tie is not a record: with an old score of 5000 the badge shows at 5001 but not at 5000.
    if (m_run.TotalScore > context.OldScore) SetShown(m_newHighScore.Get(), true);
    if (RunCompletedGiftHandler* gifts = m_giftHandler.Get()) {
        gifts->Init(m_services.GiftRewards ? m_services.GiftRewards() : Rewards::RewardList{});
    }
    SpawnBirds();
    if (m_run.TotalLevelNumber == 1 || m_run.RunType == Run::RunType::Boss || context.IsSplashFTUE) {
        // On level 1 and on boss levels the retry button is hidden for the first win and returns
        // once the level has been won twice. For the splash FTUE it is hidden whatever the count.
        if (saved.TimesCompleted == 1 || context.IsSplashFTUE) SetShown(m_retryButton, false);
    }

    if (RunCompletedBossAnimation* boss = m_bossAnimation.Get();
        boss != nullptr && m_run.RunType == Run::RunType::Boss) {
        boss->PlayBossFall();
        while (m_bossAnimation.Get() != nullptr && m_bossAnimation->AnimationPlaying()) co_yield nullptr;
        if (m_bossAnimation.Get() != nullptr) m_bossAnimation->PlayPostBossFall();
        while (m_bossAnimation.Get() != nullptr && m_bossAnimation->AnimationPlaying()) co_yield nullptr;
        // Clears the fallen boss away, so it is not still standing there when Exit brings in the
        // next one.
        if (m_bossAnimation.Get() != nullptr) m_bossAnimation->RemoveAnimationTemplates();
    }

    if (Events()) Events()->Send(DisplayScoreScreenEventArgs{m_run.Stars});
    if (StarUnlockAnimation* meter = m_starUnlockAnimation.Get()) {
        // The meter gets the same delay as the score below, so both start together. It runs in its
        // own coroutine, and Setup waits for the score alone.
        meter->Init(m_run.Stars, m_run.StarProgress, ScoreDelay);
    }
    Engine::Routine score = AnimateScore(m_run.TotalScore, ScoreDelay);
    co_yield std::move(score);

    if (m_isLevelChainTest || m_services.ShouldPlaySagaLevelsFromStartScreen) {
        Engine::Routine stars = AddStars(m_run.Stars, context.OldStarCount);
        co_yield std::move(stars);
    }

    // The test comes first because a handler without gifts has switched its own object off.
    if (RunCompletedGiftHandler* gifts = m_giftHandler.Get(); gifts != nullptr && gifts->HasGifts()) {
        gifts->SpawnAndOpenGifts();
        while (m_giftHandler.Get() != nullptr && m_giftHandler->OpeningGifts()) co_yield nullptr;
    }

    m_setupComplete = true;
    if (Engine::PlayTween* tween = m_buttonAndScoreBoardTween.Get()) {
        tween->Play(true);
    } else {
        // With no tween to report its end, the flag has to be raised here, or the gamepad would
        // stay ignored.
        m_isAnimFinish = true;
    }
    // This releases the buttons, so each path through the routine has to reach it.
    setup->MarkAsFinished();
    SetupNextButton();

    // Sent on the first win of a level only, which keeps replays from counting. A first win saved
    // with three stars sends both events.
    if (saved.TimesCompleted == 1 && Events()) {
        Events()->Send(Platform::RateApplicationSignificantEventArgs{"level_win", m_run.TotalLevelNumber});
        if (saved.Stars == 3) {
            Events()->Send(Platform::RateApplicationSignificantEventArgs{"level_win_3star", m_run.TotalLevelNumber});
        }
    }
}

Engine::Routine RunCompletedScreen::AddStars(int32_t stars, int32_t oldStarCount) {
    // Plays only when the level gained stars: from 2 to 3 it does, while from 3 to 2 or from 3 to
    // 3 it returns at once.
    if (stars - oldStarCount < 1) co_return;
    co_yield Engine::WaitForSeconds(1.0f);
    if (m_services.ShowStarLevelBar) m_services.ShowStarLevelBar(true);
    if (m_services.PostSound) m_services.PostSound("Interface/Chapter/Stars/Appear");
    // Together the three waits hold Setup for 2.5 seconds, one of them with the bar shown.
    co_yield Engine::WaitForSeconds(1.0f);
    if (m_services.ShowStarLevelBar) m_services.ShowStarLevelBar(false);
    co_yield Engine::WaitForSeconds(0.5f);
}

// Settles the next button in one of three ways: without level chains the badge goes; with no
// further level the button goes and the back button gets its notification; otherwise the button is
// tied to the saga energy, if that is enabled.
void RunCompletedScreen::SetupNextButton() {
    if (!m_isLevelChainTest) {
        SetShown(m_energyBadge.Get(), false);
        return;
    }
    if (!m_canGoNext) {
        SetShown(m_nextLevelButton, false);
        SetShown(m_backButtonNotification.Get(), true);
        return;
    }
    if (!m_services.Saga || !m_services.Saga->IsSagaEnergyEnabled()) return;
    const int32_t nextLevel = m_run.TotalLevelNumber + 1;
    m_services.Saga->SetEnergyBadgeLevel(m_energyBadge.Get(), nextLevel);
    m_services.Saga->AddSagaEnergyBarDependency(this, GetInteractionLayer());
    // Pairs the dependency just added with one removal in DropEnergyBar.
    m_energyBarHeld = true;
    // After level 12 the label names level 13, both in the enabled and the disabled look of the
    // button.
    const std::string label = Runtime::Format("{0} {1}", m_services.Text("Level-Number-Label"), nextLevel);
    if (Engine::Widgets::Label* enabled = m_nextLevelLabel.Get()) enabled->SetText(label);
    if (Engine::Widgets::Label* disabled = m_disabledNextLevelLabel.Get()) disabled->SetText(label);
    m_energyButtonDisabler = m_services.Saga->CreateEnergyButtonDisabler(m_energyBadge.Get(), m_nextLevelButton.Get());
}

// Called from TearDown and again from OnDestroy. The flag makes the second call harmless and
// covers a screen that is destroyed without a teardown.
void RunCompletedScreen::DropEnergyBar() {
    if (!m_energyBarHeld) return;
    m_energyBarHeld = false;
    if (m_services.Saga) m_services.Saga->RemoveSagaEnergyBarDependency(this);
}

std::shared_ptr<UI::UIOperation> RunCompletedScreen::OnMapClicked() {
    // Another exit is already under way, so the click is answered with a finished operation and
    // starts nothing.
    if (m_exitTaken) return std::make_shared<UI::FinishedOperation>();
    m_exitTaken = true;
    // Handed to the button as well as to Exit, which marks it finished once the closing scenes are
    // over.
    auto operation = std::make_shared<UI::AsyncOperation>();
    StartCoroutine(Exit(operation, false));
    return operation;
}

std::shared_ptr<UI::UIOperation> RunCompletedScreen::OnRetryLevelClicked() {
    if (m_exitTaken) return std::make_shared<UI::FinishedOperation>();
    m_exitTaken = true;
    auto operation = std::make_shared<UI::AsyncOperation>();
    StartCoroutine(Exit(operation, true));
    return operation;
}

std::shared_ptr<UI::UIOperation> RunCompletedScreen::OnNextLevelClicked() {
    // The exit flag goes up only after these checks pass, so a player who is refused can try again
    // or choose another button.
    if (!m_exitTaken && CheckIfUserCanPlayLevel() && !m_handle->NextLevel.Empty()) {
        m_exitTaken = true;
        if (m_services.Presets) m_services.Presets->RemovePreset(kLevelResultPreset);
        if (UI::GUI::Button* next = m_nextLevelButton.Get()) next->SetEnabled(false);
        if (UI::GUI::Button* back = BackButton()) back->SetEnabled(false);
        // Taken first: the action may close the screen.
        auto handle = m_handle;
        // Copied out for the same reason as the handle: after the action the members of this
        // screen may no longer be there to read.
        auto home = m_services.ShouldPlaySagaLevelsFromStartScreen ? m_services.HomeAccessed : nullptr;
        handle->NextLevel.Invoke();
        if (home) home();
    }
    return std::make_shared<UI::FinishedOperation>();
}

// Plays out the screen and then reports the choice. The callers have already raised the exit flag,
// so it runs once per screen.
Engine::Routine RunCompletedScreen::Exit(std::shared_ptr<UI::AsyncOperation> operation, bool retry) {
    if (UI::GUI::Button* next = m_nextLevelButton.Get()) next->SetEnabled(false);
    if (UI::GUI::Button* retryButton = m_retryButton.Get()) retryButton->SetEnabled(false);
    // Plays the tween that brought in the buttons and the score board in reverse.
    if (Engine::PlayTween* tween = m_buttonAndScoreBoardTween.Get()) tween->Play(false);
    const SavedLevelScore saved = m_services.LevelScore ? m_services.LevelScore(m_run.LevelId) : SavedLevelScore{};
    // The scene that brings in the next boss belongs to the first win over this one, so a replayed
    // boss level goes straight to the callback.
    if (m_run.RunType == Run::RunType::Boss && saved.TimesCompleted == 1) {
        if (Events()) Events()->Send(BossWinEggsStolenEventArgs{});
        if (RunCompletedBossAnimation* boss = m_bossAnimation.Get()) {
            boss->PlayReactionOnBirds();
            boss->PlayPreBossFlyAway();
            while (m_bossAnimation.Get() != nullptr && m_bossAnimation->AnimationPlaying()) co_yield nullptr;
            if (m_bossAnimation.Get() != nullptr) m_bossAnimation->PlayBossFlyAway();
            while (m_bossAnimation.Get() != nullptr && m_bossAnimation->AnimationPlaying()) co_yield nullptr;
        }
    }
    if (m_services.Presets) m_services.Presets->RemovePreset(kLevelResultPreset);
    // Finished before the callbacks run, because they may close the screen and whoever waits on
    // the operation must not be left waiting.
    operation->MarkAsFinished();
    // The handle outlives a screen that its own action closes.
    auto handle = m_handle;
    // Retry has its own callback. Otherwise the map choice reports BackToMap when level chains are
    // on, and NextLevel when they are off, where next and back share one handler.
    if (retry) {
        handle->RetryLevel.Invoke();
    } else if (m_isLevelChainTest) {
        handle->BackToMap.Invoke();
    } else {
        handle->NextLevel.Invoke();
    }
}

void RunCompletedScreen::HideBackToMapButton() {
    if (UI::GUI::Button* back = BackButton()) SetShown(back->GameObject(), false);
}

void RunCompletedScreen::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    // The key is ignored until Setup is through, since the buttons are not ready to be used before
    // that.
    if (!m_setupComplete || BlockAndroidBackButton()) return;
    // Goes through the button instead of calling a handler, so the delegates wired in
    // SetupButtonDelegates decide what happens.
    if (UI::GUI::Button* next = m_nextLevelButton.Get()) next->PerformClick();
}

void RunCompletedScreen::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (!OutInput::GetIsPop(GameObject()) || !m_isAnimFinish) return;
    if (input.inputType != OutInputType::InputShortPressA) return;
    // The confirm key takes the first button that is showing, in the order next, retry, back. The
    // branch on level chains repeats the wiring in SetupButtonDelegates, and the two have to be
    // kept in step.
    if (Shown(m_nextLevelButton.Get())) {
        if (m_isLevelChainTest) {
            OnNextLevelClicked();
        } else {
            OnMapClicked();
        }
    } else if (Shown(m_retryButton.Get())) {
        OnRetryLevelClicked();
    } else if (Shown(BackButton())) {
        OnMapClicked();
    }
}

void RunCompletedScreen::TearDown() {
    // The references answer null for a camera that has been destroyed, and the other camera still
    // gets its tag back.
    if (Engine::Camera* main = m_mainCamera.Get()) main->GameObject()->SetTag(m_mainCameraTag);
    if (Engine::Camera* ui = m_uiCamera.Get()) ui->GameObject()->SetTag(m_uiCameraTag);
    // The bar must not stay shown over the map for a screen that is gone.
    DropEnergyBar();
    RunCompleteBase::TearDown();
}

void RunCompletedScreen::OnDestroy() {
    // The handler captures this screen and must not stay on the bus after it.
    if (m_inputRegistered && m_services.Events) {
        m_services.Events->RemoveHandler<StartScreen::OnOutInputEvent>(m_inputHandler);
        m_inputRegistered = false;
    }
    m_energyButtonDisabler.reset();
    DropEnergyBar();
    if (m_inputPushed) {
        // Its own entry, wherever it stands: a screen closed under another leaves that one's.
        auto& stack = OutInput::PopUpStack;
        // Searched from the top, where the entry normally is.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->Get() == GameObject()) {
                // A reverse iterator's base points one element further on, so the step is needed
                // to hit the entry itself: in the stack A, own, C the plain base would erase C.
                stack.erase(std::next(it).base());
                // The erase invalidates the iterator, so the loop has to end here.
                break;
            }
        }
        m_inputPushed = false;
    }
    RunCompleteBase::OnDestroy();
}

std::shared_ptr<Run::IRunCompletedScreen> ShowRunCompleted(UI::IFullScreenPopupStack& stack,
                                                           Run::IRunCompletedScreen::InitContext context) {
    RunCompletedScreen* screen = nullptr;
    try {
        screen = stack.ShowTemplate<RunCompletedScreen>(RunCompletedScreen::TemplatePath,
                                                        std::make_shared<RunCompletedScreen::InitContext>(context));
    } catch (const Runtime::Exception& error) {
        // A failure is logged and the caller gets null, which it has to test for before filling in
        // the callbacks.
        Engine::Debug::LogError("[RunCompletedScreen] The run-complete screen could not be shown: " + error.Message());
    }
    return screen ? screen->Handle() : nullptr;
}

void RegisterRunCompletedSceneComponents() {
    // The strings are the names these types are looked up by, so they have to agree with those the
    // templates use.
    Engine::ComponentRegistry::Register<RunCompletedScreen>("RunCompletedScreen");
    Engine::ComponentRegistry::Register<StarUnlockAnimation>("StarUnlockAnimation");
    Engine::ComponentRegistry::Register<BonusLevelCompletedAnimationController>(
        "BonusLevelCompletedAnimationController");
    Engine::ComponentRegistry::Register<RunCompletedBossAnimation>("RunCompletedBossAnimation");
    Engine::ComponentRegistry::Register<RunCompletedGiftHandler>("RunCompletedGiftHandler");
}

}  // namespace Brask::Tezra::RunScreens
