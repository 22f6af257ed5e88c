/*
 * Runs the run-failed popup from its opening to its cleanup. ShowRunFailed puts the classic screen
 * on the popup stack and gives the caller its handle, whose callbacks are what the back and replay
 * buttons finally run. RunFailedBase gathers its services, wires a shared RunFailedContentParts to
 * them in Init, and brings the buttons in from Show, at once or after the out-of-energy routine.
 * Clicks, gamepad input and the back key meet in TakeExit, which lets one exit through. The two
 * derived screens add their own dressing around the base calls, and what they or the base acquire
 * is given back in TearDown, Hide or OnDestroy, with flags that make a second release harmless.
 */
#include "game/screens/run_end/RunFailed.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/BossStates.h"
#include "game/orchestration/directors/Director.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/profile_screens/OutOfEnergyPopup.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "game/ports/social/FeatureAccess.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunPackHandler.h"
#include "game/run/RunProgress.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

using StartScreen::OutInput;
using StartScreen::OutInputType;

namespace {

// Looks the run up afresh on each call and gives null without a RunInfo service. Callers must also
// check StartRunInfo or RunProgress before reading through them.
Run::IRun* RunFailedCurrentRun() {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

void SetVisible(UI::GUI::Button* button, bool visible) {
    if (button != nullptr) button->GameObject()->SetActive(visible);
}

}  // namespace

// A lookup that finds nothing leaves its member empty, so users test a member before calling it.
// The lambdas hold their own copy of the service they use and can be copied along with the struct.
RunFailedServices RunFailedServices::FromServiceLocator() {
    RunFailedServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    }
    // Asked when called, not when the services are built, so the number belongs to the run that is
    // current at that moment. No run, or a run without start info, gives 0.
    services.TotalLevelNumber = [] {
        Run::IRun* run = RunFailedCurrentRun();
        return run && run->StartRunInfo() ? run->StartRunInfo()->TotalLevelNumber : 0;
    };
    services.GiftsPickedUp = [] {
        Run::IRun* run = RunFailedCurrentRun();
        return run && run->RunProgress() ? run->RunProgress()->GiftsPickedup : std::vector<std::string>{};
    };
    // Without a boss controller this gives 0, which lies outside 1 to 3 and so makes
    // SpawnLoseScene pick the single-boss scene.
    services.ActiveBossType = [] {
        auto bosses = ::ServiceLocator<Run::IBossStateController>::Service();
        return bosses ? static_cast<int32_t>(bosses->ActiveBossType()) : 0;
    };
    if (auto director = ::ServiceLocator<GameStates::Director>::Service()) {
        services.DirectorFlag = [director](const std::string& key) { return director->GetValue(key); };
    }
    services.Presets = ::ServiceLocator<Audio::IMixerPresets>::Service();
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (gameData) {
        if (auto tweak = gameData->TweakData())
            services.PlaySagaLevelsFromStartScreen = tweak->ShouldPlaySagaLevelsFromStartScreen;
        // Reads the configuration at each call, so a configuration that changes later is picked
        // up. A missing one counts as not using its own energy.
        services.DailyChallengeUsesOwnEnergy = [gameData] {
            auto config = gameData->DailyChallengeConfiguration();
            return config && config->UseDailyChallengeEnergy;
        };
    }
    if (auto tracker = ::ServiceLocator<Social::IFeatureAccessTracker>::Service()) {
        services.HomeAccessed = [tracker] { tracker->TrackFeature(Analytics::FeatureType::Home); };
    }
    services.Saga = ::ServiceLocator<Saga::IRunEndSagaParts>::Service();
    if (auto opener = ::ServiceLocator<Profile::IOutOfEnergyPopupOpener>::Service()) {
        // The result tells the caller who owns the callback: true means it has run or will run
        // from here, false means it was dropped and the caller must run it itself.
        // OutOfEnergyRoutine relies on this to unlock the screen exactly where the popup cannot.
        services.ShowOutOfEnergyPopup = [opener](bool freeRefillEnabled, std::function<void()> onExitStarted) {
            std::shared_ptr<UI::UIOperation> exited = opener->OpenOutOfEnergyPopup(freeRefillEnabled);
            if (!exited) return false;
            if (!onExitStarted) return true;
            // Only an AsyncOperation is given a listener here. For another kind of operation the
            // callback runs at once, so the buttons do not wait for a signal that would not come.
            if (auto finished = std::dynamic_pointer_cast<UI::AsyncOperation>(exited)) {
                finished->AddListener(std::move(onExitStarted));
            } else {
                onExitStarted();
            }
            return true;
        };
    }
    return services;
}

// False without the saga parts, so a true result also proves that Saga can be dereferenced.
bool RunFailedServices::SagaEnergyEnabled() const { return Saga && Saga->IsSagaEnergyEnabled(); }

RunFailedScreenHandle::RunFailedScreenHandle(RunFailedBase* screen) : m_screen(screen) {}

void RunFailedScreenHandle::BackAfterTween() {
    // The reference yields null once the popup is gone, so a run state that still holds the handle
    // can call this late and nothing happens.
    if (RunFailedBase* screen = m_screen.Get()) screen->BackAfterTween();
}

void RunFailedScreenHandle::SetFTUEState(bool backToMenuEnabled) {
    if (RunFailedBase* screen = m_screen.Get()) screen->SetFTUEState(backToMenuEnabled);
}

RunFailedBase* RunFailedScreenHandle::Screen() const { return m_screen.Get(); }

// ---- the content both forms share ----

void RunFailedContentParts::BindButtons(const std::shared_ptr<UI::UIInteractionLayer>& layer,
                                        const std::shared_ptr<UI::UICoordinator>& coordinator, bool showReplayButton,
                                        Click onBack, Click onReplay) {
    // Each widget is optional and skipped when absent. The delegates are set on the replay button
    // even while it is hidden, because SetFTUEState may show it later without binding again.
    SetVisible(m_replayLevelButton.Get(), showReplayButton);
    if (UI::GUI::Button* back = m_backToMenuButton.Get()) back->SetClickDelegate(layer, std::move(onBack), coordinator);
    if (UI::GUI::Button* replay = m_replayLevelButton.Get()) {
        replay->SetClickDelegate(layer, std::move(onReplay), coordinator);
    }
    // The deck button only changes layer and gets no click delegate here.
    if (UI::GUI::Button* deck = m_buildYourDeckButton.Get()) deck->SetLayer(layer);
}

// The localized text serves as the format string and receives the level, so level 12 puts 12 in
// its placeholder. Without a localizer the key itself is formatted, and without a run the level is
// 0.
void RunFailedContentParts::NameLevel(const RunFailedServices& services) {
    const int32_t level = services.TotalLevelNumber ? services.TotalLevelNumber() : 0;
    if (Engine::Widgets::Label* title = m_runNumberLabel.Get()) {
        title->SetText(Runtime::Format(services.Text("Run-Failed-Screen-Title"), level));
    }
    if (Engine::Widgets::Sprite* sprite = m_backToMenuButtonSprite.Get()) sprite->SetSpriteName("button_back");
}

// Changes visibility only. A button that DisableButtons switched off stays disabled when it is
// shown again from here.
void RunFailedContentParts::SetFTUEState(bool backToMenuButtonEnabled, bool showReplayButton) {
    SetVisible(m_backToMenuButton.Get(), backToMenuButtonEnabled);
    SetVisible(m_replayLevelButton.Get(), showReplayButton);
}

void RunFailedContentParts::DisableButtons() {
    for (UI::GUI::Button* button : {m_backToMenuButton.Get(), m_replayLevelButton.Get(), m_buildYourDeckButton.Get()}) {
        if (button != nullptr) button->SetEnabled(false);
    }
}

bool RunFailedContentParts::TakeExit(Run::ScreenAction* action) {
    // One exit: the gamepad and the back key reach here past the disabled buttons.
    if (m_exitTaken || action == nullptr || action->Empty()) return false;
    // Set before the action runs, so an action that leads back here finds the exit taken and
    // cannot run a second one. An empty action returned earlier without setting it, which lets a
    // later press succeed once the callback is bound.
    m_exitTaken = true;
    DisableButtons();
    action->Invoke();
    return true;
}

// Both templates and the location must be present even though one template is used. Type 2 takes
// the shared lose scene; types 0 and 4 take the single-boss one.
Engine::GameObject* RunFailedContentParts::SpawnLoseScene(int32_t activeBossType) {
    Engine::GameObject* loseScreen = m_loseScreen.Get();
    Engine::GameObject* singleBoss = m_loseScreenSingleBoss.Get();
    Engine::Transform* location = m_bossLocation.Get();
    if (loseScreen == nullptr || singleBoss == nullptr || location == nullptr) return nullptr;
    Engine::GameObject* chosen = activeBossType >= 1 && activeBossType <= 3 ? loseScreen : singleBoss;
    Engine::GameObject* scene = Engine::Object::Instantiate(chosen, location, false);
    // The copy is parented without keeping its world placement, then reset to zero offset, unit
    // scale and no rotation, so the boss location alone decides where and how large it appears.
    scene->Transform()->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
    scene->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    scene->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    Engine::SetLayerRecursively(scene, GuiRenderLayer);
    scene->SetActive(true);
    m_spawnedBosses = scene;
    return scene;
}

// A negative id means no callback is registered, which keeps a repeated Init from adding a second
// one. The callback captures this object, so Unhook must run before it is destroyed.
void RunFailedContentParts::WatchButtonTween() {
    if (Engine::PlayTween* tween = m_buttonAchorTweenController.Get(); tween && m_tweenFinishedId < 0) {
        m_tweenFinishedId = tween->AddOnFinished([this] { m_isAnimFinish = true; });
    }
}

// With a tween, the flag that lets gamepad input through is set only by the finish callback from
// WatchButtonTween, so that must have been registered beforehand.
void RunFailedContentParts::PlayButtonsIn() {
    if (Engine::PlayTween* tween = m_buttonAchorTweenController.Get()) {
        tween->Play(true);
    } else {
        // No tween to wait for: the buttons are in.
        m_isAnimFinish = true;
    }
}

void RunFailedContentParts::Unhook() {
    if (Engine::PlayTween* tween = m_buttonAchorTweenController.Get(); tween && m_tweenFinishedId >= 0) {
        tween->RemoveOnFinished(m_tweenFinishedId);
    }
    // Back to the unregistered state: another Unhook removes nothing, and WatchButtonTween may
    // register again.
    m_tweenFinishedId = -1;
}

void RunFailedContentParts::ShowLostGift(UI::GUIGiftBox* box, const std::vector<std::string>& giftsPickedUp) {
    if (box == nullptr) return;
    if (giftsPickedUp.empty()) {
        box->GameObject()->SetActive(false);
        return;
    }
    // The conversion throws for a pack id it cannot map. Catching it here keeps the exception from
    // leaving the screen's Init, where it would stop the rest of the set-up.
    int32_t rewardType = 0;
    try {
        rewardType = Run::RunPackIdentifiers::PackIdToRewardType(giftsPickedUp.front());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[RunFailedScreen] The lost gift is not shown: " + error.Message());
        box->GameObject()->SetActive(false);
        return;
    }
    box->Init(static_cast<GameServer::Common::Models::Rewards::RewardType>(rewardType));
}

Engine::Routine RunFailedContentParts::OutOfEnergyRoutine(const RunFailedServices& services,
                                                          std::shared_ptr<UI::UICoordinator> coordinator,
                                                          std::shared_ptr<UI::UIInteractionLayer> layer,
                                                          std::function<void()> buttonsIn) {
    // Copied: the routine outlives no owner, but the popup's callback may.
    auto directorFlag = services.DirectorFlag;
    auto showPopup = services.ShowOutOfEnergyPopup;
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The unfinished operation is tracked on the layer before the wait starts, which is what keeps
    // the screen locked throughout the delay and the popup. Without a coordinator or layer nothing
    // is locked, but the delay and the popup still follow.
    if (coordinator && layer) coordinator->TrackOperation(*layer, operation);
    co_yield Engine::WaitForSecondsRealtime(OutOfEnergyDelaySeconds);
    // Read after the delay, so the director's value at the moment of opening counts. No director
    // means no free refill.
    const bool freeRefill = directorFlag && directorFlag("freeRefillEnabled");
    // Starts the buttons first and then finishes the operation, so the tween is already under way
    // when the layer unlocks. The callback shares ownership of the operation, which keeps it alive
    // after this routine has ended.
    auto onExitStarted = [buttonsIn = std::move(buttonsIn), operation] {
        if (buttonsIn) buttonsIn();
        operation->MarkAsFinished();
    };
    // Timeline with a working popup: locked at 0 s, popup at 3.5 s, buttons when its exit starts.
    // With no opener, or one returning false, the same callback runs right here at 3.5 s.
    if (!showPopup || !showPopup(freeRefill, onExitStarted)) {
        // Without the popup the screen must not stay locked.
        Engine::Debug::LogError("[RunFailedScreen] The out-of-energy popup could not be opened.");
        onExitStarted();
    }
}

// ---- classic screen ----

void RunFailedBase::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    // Must come before BindButtons, because ShowReplayButton reads this context. A context of
    // another type gives null, and the replay button is then shown.
    m_customContext = std::dynamic_pointer_cast<InitContext>(context);
    LoadServices();
    // Created once, so a repeated Init keeps the handle, and the callbacks already placed on it,
    // that the run state may hold.
    if (!m_handle) m_handle = std::make_shared<RunFailedScreenHandle>(this);

    // The click lambdas capture this and call OnReplayLevelClicked virtually, so the bonus-level
    // screen's own replay is what its button runs.
    m_parts.BindButtons(
        GetInteractionLayer(), GetUICoordinator(), ShowReplayButton(), [this] { return OnBackToMapButtonPressed(); },
        [this] { return OnReplayLevelClicked(); });

    // The flag allows one registration per screen; the stored id is what OnDestroy needs to remove
    // the handler, which also captures this.
    if (m_services.Events && !m_inputRegistered) {
        m_inputHandler = m_services.Events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
        m_inputRegistered = true;
    }
    OutInput::KeepOnlySelfInStack();
    // Remembers which object was pushed on the static input stack, so that RemoveInputEntry can
    // find the entry during destruction.
    m_inputObject = GameObject();
    OutInput::PopUpStack.emplace_back(GameObject());

    // Registered in Init because Show starts the tween; a later registration could miss its finish
    // and leave gamepad input blocked.
    m_parts.WatchButtonTween();
    m_parts.NameLevel(m_services);
    StartCoroutine(SpawnBosses());
    // Sent after the buttons and title are set, so listeners receive a screen that is already
    // filled in.
    if (m_services.Events) m_services.Events->Send(Run::LoseScreenDisplayedEventArgs{GameObject()});
}

void RunFailedBase::Show(std::function<void()> onDone) {
    GUIFullscreenPopup::Show(std::move(onDone));
    if (m_services.Presets) {
        m_services.Presets->AddPreset("LevelResult", 0);
        m_services.Presets->RemovePreset("Game");
    }
    // All three conditions are needed: the screen's own policy, a heart service, and no hearts
    // left. If one fails, the buttons come in at once.
    if (OpenOutOfEnergyPopupOnShow() && m_services.OutOfHearts && m_services.OutOfHearts()) {
        // The popup's callback may fire after this screen is destroyed, so it holds a reference
        // that turns null rather than a plain this.
        Engine::Ref<RunFailedBase> self(this);
        StartCoroutine(
            RunFailedContentParts::OutOfEnergyRoutine(m_services, GetUICoordinator(), GetInteractionLayer(), [self] {
                if (RunFailedBase* screen = self.Get()) screen->m_parts.PlayButtonsIn();
            }));
    } else {
        m_parts.PlayButtonsIn();
    }
}

void RunFailedBase::TearDown() {
    GUIFullscreenPopup::TearDown();
    if (m_services.Events) m_services.Events->Send(LoseScreenClosedEventArgs{GameObject()});
}

// Services given through SetServices win. Otherwise each call rebuilds the whole set from the
// locator, so the bonus-level screen may call this ahead of the base Init.
void RunFailedBase::LoadServices() {
    if (!m_servicesSet) m_services = RunFailedServices::FromServiceLocator();
}

bool RunFailedBase::OpenOutOfEnergyPopupOnShow() { return !m_services.SagaEnergyEnabled(); }

std::shared_ptr<UI::UIOperation> RunFailedBase::OnBackToMapButtonPressed() {
    // Leaves before the Home access below, so pressing back again after a taken exit is not
    // counted again.
    if (m_parts.ExitTaken()) return std::make_shared<UI::FinishedOperation>();
    if (m_handle) m_parts.TakeExit(&m_handle->OnClose);
    if (m_services.PlaySagaLevelsFromStartScreen && m_services.HomeAccessed) m_services.HomeAccessed();
    return std::make_shared<UI::FinishedOperation>();
}

void RunFailedBase::InvokeReplay() {
    if (m_handle) m_parts.TakeExit(&m_handle->ReplayLevel);
}

std::shared_ptr<UI::UIOperation> RunFailedBase::OnReplayLevelClicked() {
    // The check is a virtual hook that passes by default. A refusal changes nothing on the screen
    // and still returns a finished operation.
    if (CheckIfUserCanPlayLevel()) InvokeReplay();
    return std::make_shared<UI::FinishedOperation>();
}

void RunFailedBase::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (BlockAndroidBackButton()) return;
    // Goes through the button's own click rather than calling the back handler, so the key follows
    // the path of a tap. A screen without that button ignores the key.
    if (UI::GUI::Button* back = m_parts.BackToMenuButton()) back->PerformClick();
}

void RunFailedBase::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    // Input is dropped while the buttons are still moving in, and while another object is on top
    // of the input stack. Otherwise a press meant for a popup above would also leave this screen.
    if (!m_parts.IsAnimFinished() || !OutInput::GetIsPop(GameObject())) return;
    if (input.inputType == OutInputType::InputShortPressA) {
        OnReplayLevelClicked();
    } else if (input.inputType == OutInputType::InputShortPressB) {
        OnBackToMapButtonPressed();
    }
}

void RunFailedBase::SetFTUEState(bool backToMenuButtonEnabled) {
    // Only back follows the argument; replay returns to what the init context asked for.
    m_parts.SetFTUEState(backToMenuButtonEnabled, ShowReplayButton());
}

Engine::Routine RunFailedBase::SpawnBosses() {
    const int32_t boss = m_services.ActiveBossType ? m_services.ActiveBossType() : 0;
    Engine::GameObject* scene = m_parts.SpawnLoseScene(boss);
    if (scene == nullptr) co_return;
    // Shown a frame later, once its animators have taken the GUI layer.
    Engine::Ref<Engine::GameObject> spawned(scene);
    // SpawnLoseScene hands the scene over active, so it is hidden here for the one frame. The
    // reference is checked afterwards because the screen may be destroyed during that frame.
    scene->SetActive(false);
    co_yield nullptr;
    if (Engine::GameObject* shown = spawned.Get()) shown->SetActive(true);
}

void RunFailedBase::RemoveInputEntry() {
    Engine::GameObject* object = m_inputObject.Get();
    // Entries of destroyed objects (the screen's own, once its object is gone) go as well.
    std::erase_if(OutInput::PopUpStack, [object](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == nullptr || entry.Get() == object;
    });
    m_inputObject = nullptr;
}

// The event handler and the tween callback both capture this, so they are removed before the base
// clean-up and cannot fire into a destroyed screen.
void RunFailedBase::OnDestroy() {
    if (m_inputRegistered && m_services.Events) {
        m_services.Events->RemoveHandler<StartScreen::OnOutInputEvent>(m_inputHandler);
        m_inputRegistered = false;
    }
    m_parts.Unhook();
    RemoveInputEntry();
    GUIFullscreenPopup::OnDestroy();
}

void RunFailedScreen::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    // Goes first because it loads the services that everything below reads.
    RunFailedBase::Init(context, popupStack);
    const RunFailedServices& services = Services();
    RunFailedContentParts::ShowLostGift(m_giftsLost.Get(),
                                        services.GiftsPickedUp ? services.GiftsPickedUp() : std::vector<std::string>{});
    const int32_t level = services.TotalLevelNumber ? services.TotalLevelNumber() : 0;
    // Done whenever the saga parts exist, even with saga energy off; the badge and the bar below
    // need it switched on.
    if (services.Saga) services.Saga->ResetWaitOnFail(GameObject(), level);
    if (services.SagaEnergyEnabled()) {
        services.Saga->SetEnergyBadgeLevel(GameObject(), level);
        services.Saga->AddSagaEnergyBarDependency(this, GetInteractionLayer());
        // Records that the bar dependency was added, so DropEnergyBar removes it only if this
        // screen holds it.
        m_energyBarHeld = true;
    }
}

void RunFailedScreen::DropEnergyBar() {
    if (!m_energyBarHeld) return;
    // Cleared before the removal. TearDown followed by OnDestroy therefore releases the dependency
    // once.
    m_energyBarHeld = false;
    if (Services().Saga) Services().Saga->RemoveSagaEnergyBarDependency(this);
}

void RunFailedScreen::TearDown() {
    DropEnergyBar();
    RunFailedBase::TearDown();
}

void RunFailedScreen::OnDestroy() {
    // A screen destroyed without its teardown does not keep the bar waiting.
    DropEnergyBar();
    RunFailedBase::OnDestroy();
}

void BonusLevelRunFailedScreen::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    // Null for a context of another kind, in which case the event counts as not expired. The base
    // makes its own cast of the same object, so the replay flag still reaches it.
    m_initContext = std::dynamic_pointer_cast<BonusLevelRunFailedInitContext>(context);
    for (Engine::GameObject* message : {m_proBottomMessage.Get(), m_bottomMessage.Get()}) {
        if (message != nullptr) message->SetActive(false);
    }
    m_hasEventExpired = m_initContext && m_initContext->HasEventExpired;
    // The preset is on before the common set-up announces the lose screen.
    LoadServices();
    // The flag keeps a repeated Init from adding the preset twice, which the single removal in
    // RemovePreset would not balance.
    if (Services().Presets && !m_presetHeld) {
        Services().Presets->AddPreset(AudioPreset, 0);
        m_presetHeld = true;
    }
    RunFailedBase::Init(context, popupStack);
    // Hides the holder with everything under it; a branded background without a parent is hidden
    // itself.
    if (Engine::GameObject* branded = m_brandedBackground.Get()) {
        Engine::Transform* parent = branded->Transform()->Parent();
        (parent != nullptr ? parent->GameObject() : branded)->SetActive(false);
    }
    if (Engine::GameObject* normal = m_normalBackgroundContainer.Get()) normal->SetActive(true);
}

// A daily challenge that spends its own energy does not open the hearts popup. With no such
// service the answer is true, and the base Show still checks the hearts.
bool BonusLevelRunFailedScreen::OpenOutOfEnergyPopupOnShow() {
    return !(Services().DailyChallengeUsesOwnEnergy && Services().DailyChallengeUsesOwnEnergy());
}

std::shared_ptr<UI::UIOperation> BonusLevelRunFailedScreen::OnReplayLevelClicked() {
    // The retry flow of the daily challenge has nothing to do but wait a frame; the replay is the
    // common one, at once.
    auto composite = std::make_shared<UI::CompositeOperation>();
    composite->WaitFor(std::make_shared<UI::FinishedOperation>());
    // Skips CheckIfUserCanPlayLevel, unlike the base version. TakeExit still limits the screen to
    // one exit.
    InvokeReplay();
    composite->WaitFor(std::make_shared<UI::FinishedOperation>());
    return composite;
}

// This form spawns no lose scene, so SpawnedBossScene stays null. The single yield is what makes
// the body a coroutine that StartCoroutine can run.
Engine::Routine BonusLevelRunFailedScreen::SpawnBosses() { co_yield nullptr; }

void BonusLevelRunFailedScreen::OnTimeExpired() {
    if (m_isFailedFlowCompleted) OnBackToMapButtonPressed();
}

void BonusLevelRunFailedScreen::RemovePreset() {
    if (!m_presetHeld) return;
    // Hide and OnDestroy both come here, and clearing the flag first means the preset is removed
    // once, whichever comes first.
    m_presetHeld = false;
    if (Services().Presets) Services().Presets->RemovePreset(AudioPreset);
}

void BonusLevelRunFailedScreen::Hide() {
    GUIFullscreenPopup::Hide();
    RemovePreset();
}

void BonusLevelRunFailedScreen::OnDestroy() {
    RemovePreset();
    RunFailedBase::OnDestroy();
}

std::shared_ptr<Run::IRunFailedScreen> ShowRunFailed(UI::IFullScreenPopupStack& stack,
                                                     const Run::IRunFailedScreen::InitContext& context) {
    // Stays null when ShowTemplate throws, so the caller gets a null handle instead of an
    // exception and must check for it.
    RunFailedScreen* screen = nullptr;
    try {
        screen = stack.ShowTemplate<RunFailedScreen>(RunFailedScreen::TemplatePath,
                                                     std::make_shared<RunFailedBase::InitContext>(context));
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[RunFailedScreen] The run-failed screen could not be shown: " + error.Message());
    }
    // Hands out the handle made in Init, not the popup. Shared ownership keeps its callbacks valid
    // after the popup is destroyed.
    return screen ? screen->Handle() : nullptr;
}

// Registers the two final screens under the names of their classes; RunFailedBase is not
// registered, as it serves only as their base.
void RegisterRunFailedSceneComponents() {
    Engine::ComponentRegistry::Register<RunFailedScreen>("RunFailedScreen");
    Engine::ComponentRegistry::Register<BonusLevelRunFailedScreen>("BonusLevelRunFailedScreen");
}

}  // namespace Brask::Tezra::RunScreens
