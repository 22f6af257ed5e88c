/*
 * Puts a view model's values on screen and sends the pause button's and pause menu's input back to
 * it. Initialize has to come first: it stores the view model, initialises it, subscribes to its
 * events and draws the first state, after which the widgets follow those events. The event's time
 * left is the exception, polled by a routine once per interval. Deinitialize cuts the
 * subscriptions and clears the view model pointer, which callbacks and update methods test before
 * they use it.
 */
#include "pet/jetpack/JetpackRunHUDs.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "game/screens/RunScreenContracts.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "game/screens/run_end/PauseMenu.h"
#include "pet/jetpack/JetpackRunHUDEffects.h"
#include "pet/jetpack/JetpackRunHUDViewModels.h"
#include "runtime/text/Format.h"
#include "ui/core/IUICore.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

// Null means that no menu could be opened; ShowPauseMenu answers that by resuming the run.
std::shared_ptr<Run::IPauseMenuScreen> ShowGamePauseMenu() {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) return nullptr;
    // The run has no level description to show.
    return RunScreens::ShowPauseMenu(*stack, Run::IPauseMenuScreen::InitContext{});
}

std::string FormatCount(int32_t value) {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // Without a locale service the plain digits are shown, so a counter is not left blank.
    return locale ? locale->ConvertNumberToString(value) : std::to_string(value);
}

void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) component->GameObject()->SetActive(active);
}

}  // namespace

// Base -----------------------------------------------------------------------------------------

GUIJetpackRunHUD::~GUIJetpackRunHUD() = default;

void GUIJetpackRunHUD::Initialize(JetpackRunHUDViewModel* viewModel, std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_viewModel = viewModel;
    // A HUD without a view model stays inert: nothing is subscribed and the pause button is not
    // set up.
    if (m_viewModel == nullptr) return;
    // This may already start the launch countdown, before the HUD listens for its text. The check
    // at the end of this method catches up on what was missed.
    m_viewModel->Initialize();
    if (auto* label = m_labelLaunchTimer.Get()) label->SetText("");
    if (auto* timer = m_launchTimer.Get()) timer->SetActive(false);
    // An opener set before Initialize is kept; the game's own menu is only the default.
    if (!OpenPauseMenu) OpenPauseMenu = [] { return ShowGamePauseMenu(); };
    if (auto* pause = m_pauseButtonController.Get()) pause->Init(std::move(layer), [this] { ShowPauseMenu(); });
    // The first placement jumps straight to its position; later changes are animated.
    PlacePauseButton(false);
    m_subscriptions.push_back(
        m_viewModel->LaunchTimerTextChanged().Subscribe([this](const std::string& text) { SetLaunchTimerText(text); }));
    m_subscriptions.push_back(m_viewModel->NewRecordDistanceReached().Subscribe([this] {
        if (const GUIJetpackRunRecordEffect* prefab = m_newRecordDistanceEffectPrefab.Get())
            Engine::Object::Instantiate(prefab, Transform(), false);
    }));
    m_subscriptions.push_back(m_viewModel->CanPauseChanged().Subscribe([this] { PlacePauseButton(true); }));
    // A countdown that began while the view model initialised shows at once.
    if (!m_viewModel->LaunchTimerText().empty()) SetLaunchTimerText(m_viewModel->LaunchTimerText());
}

void GUIJetpackRunHUD::Deinitialize() {
    // Has to run while the pointer is still set. It also stops the countdowns, so no more text
    // arrives for a HUD about to be destroyed.
    if (m_viewModel != nullptr) m_viewModel->Deinitialize();
    m_subscriptions.clear();
    m_viewModel = nullptr;
    m_pauseMenu.reset();
    Engine::Object::Destroy(GameObject());
}

void GUIJetpackRunHUD::SetLaunchTimerText(const std::string& text) {
    if (auto* label = m_labelLaunchTimer.Get()) label->SetText(text);
    Engine::GameObject* timer = m_launchTimer.Get();
    // Empty text hides the timer and returns before the tween, so only visible texts are animated.
    if (text.empty()) {
        if (timer != nullptr) timer->SetActive(false);
        return;
    }
    if (timer != nullptr) timer->SetActive(true);
    if (auto* tween = m_tweenLaunchTimer.Get()) {
        // Set before Play so that "3", "2", "1" and "GO!" each run the animation from its
        // beginning.
        tween->SetResetOnPlay(true);
        tween->Play(true);
    }
}

void GUIJetpackRunHUD::PlacePauseButton(bool animate) {
    // Value true (its second position) puts the button away.
    if (auto* anchor = m_pauseButtonAnchor.Get(); anchor != nullptr && m_viewModel != nullptr)
        anchor->SetToValue(!m_viewModel->CanPause(), animate);
}

void GUIJetpackRunHUD::ShowPauseMenu() {
    if (m_viewModel == nullptr) return;
    // The run is paused before the menu is requested, so it does not carry on behind the opening
    // menu.
    m_viewModel->PauseRun();
    m_pauseMenu = OpenPauseMenu ? OpenPauseMenu() : nullptr;
    if (!m_pauseMenu) {
        // Without a menu the player could not get back into the run.
        m_viewModel->ResumeRun();
        return;
    }
    // The menu can report back after this HUD is gone. The handlers therefore hold a Ref instead
    // of a raw pointer and look the HUD up on each call; if it is destroyed or already
    // deinitialised, they do nothing.
    Engine::Ref<GUIJetpackRunHUD> self(this);
    m_pauseMenu->BackToMenu.Add([self] {
        if (GUIJetpackRunHUD* hud = self.Get(); hud != nullptr && hud->m_viewModel != nullptr)
            hud->m_viewModel->AbortRun();
    });
    m_pauseMenu->Cancelled.Add([self] {
        if (GUIJetpackRunHUD* hud = self.Get(); hud != nullptr && hud->m_viewModel != nullptr)
            hud->m_viewModel->ResumeRun();
    });
}

// Tutorial -------------------------------------------------------------------------------------

JetpackRunFtueHUDViewModel* GUIJetpackRunFtueHUD::ViewModel() const {
    // The cast is unchecked, so this HUD must be initialised with a JetpackRunFtueHUDViewModel;
    // any other kind would be undefined behaviour.
    return static_cast<JetpackRunFtueHUDViewModel*>(GUIJetpackRunHUD::ViewModel());
}

void GUIJetpackRunFtueHUD::Initialize(JetpackRunHUDViewModel* viewModel,
                                      std::shared_ptr<UI::UIInteractionLayer> layer) {
    GUIJetpackRunHUD::Initialize(viewModel, std::move(layer));
    JetpackRunFtueHUDViewModel* model = ViewModel();
    if (model == nullptr) return;
    m_subscriptions.push_back(model->CompletionFactorChanged().Subscribe([this] { PlaceProgressMarker(); }));
    // No event has been raised for the starting value, so the marker is placed once by hand.
    PlaceProgressMarker();
}

void GUIJetpackRunFtueHUD::PlaceProgressMarker() {
    const JetpackRunFtueHUDViewModel* model = ViewModel();
    Engine::Transform* marker = m_progressMarker.Get();
    const Engine::Transform* min = m_minProgress.Get();
    const Engine::Transform* max = m_maxProgress.Get();
    if (model == nullptr || marker == nullptr || min == nullptr || max == nullptr) return;
    // CompletionFactor is capped at 1 but has no lower bound, so the clamp keeps the marker from
    // leaving the bar at its start. Between x = 100 and x = 500, a factor of 0.25 puts it at 200.
    const float factor = std::clamp(model->CompletionFactor(), 0.0f, 1.0f);
    const Engine::Vector3 from = min->Position();
    const Engine::Vector3 to = max->Position();
    marker->SetPosition(from + (to - from) * factor);
}

// Standard -------------------------------------------------------------------------------------

JetpackRunStandardHUDViewModel* GUIJetpackRunStandardHUD::ViewModel() const {
    // As in the tutorial HUD, the cast relies on the caller passing the matching view model type.
    return static_cast<JetpackRunStandardHUDViewModel*>(GUIJetpackRunHUD::ViewModel());
}

void GUIJetpackRunStandardHUD::Initialize(JetpackRunHUDViewModel* viewModel,
                                          std::shared_ptr<UI::UIInteractionLayer> layer) {
    GUIJetpackRunHUD::Initialize(viewModel, std::move(layer));
    JetpackRunStandardHUDViewModel* model = ViewModel();
    if (model == nullptr) return;
    WriteScoreCounter();
    WritePickupCounter();
    // Both labels start hidden because UpdateEventTime leaves them untouched while plenty of time
    // remains.
    SetActive(m_countDownLabel.Get(), false);
    SetActive(m_timesUpLabel.Get(), false);
    StartCoroutine(CountdountTimer());
    m_subscriptions.push_back(model->ScoreChanged().Subscribe([this] { WriteScoreCounter(); }));
    m_subscriptions.push_back(
        model->PickupConsumed().Subscribe([this](Engine::Vector2 position) { OnPickupConsumed(position); }));
    // The apple counter is otherwise rewritten only when a trail lands, so a restart has to
    // refresh it separately.
    m_subscriptions.push_back(model->RunRestarted().Subscribe([this] { WritePickupCounter(); }));
}

void GUIJetpackRunStandardHUD::WriteScoreCounter() {
    if (auto* label = m_labelScoreCounter.Get(); label != nullptr && ViewModel() != nullptr)
        label->SetText(FormatCount(ViewModel()->Score()));
}

void GUIJetpackRunStandardHUD::WritePickupCounter() {
    if (auto* label = m_labelPickupCounter.Get(); label != nullptr && ViewModel() != nullptr)
        label->SetText(FormatCount(ViewModel()->PickupCount()));
}

// Sends an apple from the pickup's place on screen to the counter. Without a prefab or target it
// returns early, and the counter is not rewritten for this pickup.
void GUIJetpackRunStandardHUD::OnPickupConsumed(Engine::Vector2 screenPosition) {
    const GUIJetpackRunPickupTrailEffect* prefab = m_pickupTrailEffectPrefab.Get();
    const Engine::Transform* target = m_pickupTrailEffectTarget.Get();
    if (prefab == nullptr || target == nullptr) return;
    const Engine::Camera* camera = m_uiCamera.Get();
    const Engine::Vector3 targetWorld = target->Position();
    const Engine::Vector3 targetScreen = camera != nullptr ? camera->WorldToScreenPoint(targetWorld) : targetWorld;
    // A screen position has no depth, so it borrows the target's. A pickup at (300, 200) with the
    // target at depth 10 becomes (300, 200, 10), and both ends of the flight lie equally deep in
    // front of the camera.
    const Engine::Vector3 fromScreen{screenPosition.x, screenPosition.y, targetScreen.z};
    const Engine::Vector3 from = camera != nullptr ? camera->ScreenToWorldPoint(fromScreen) : fromScreen;
    const Engine::Vector3 to = camera != nullptr ? camera->ScreenToWorldPoint(targetScreen) : targetScreen;
    GUIJetpackRunPickupTrailEffect* trail = Engine::Object::Instantiate(prefab, Transform(), false);
    if (trail == nullptr) return;
    trail->GameObject()->SetActive(true);
    Engine::Ref<GUIJetpackRunStandardHUD> self(this);
    // The count is written on arrival, not at the pickup, so the number changes as the apple
    // lands. If the trail has no tween, this callback runs within Trigger itself.
    trail->Trigger(from, to, [self] {
        GUIJetpackRunStandardHUD* hud = self.Get();
        if (hud == nullptr) return;
        if (auto* tween = hud->m_pickupTween.Get()) tween->Play(true);
        hud->WritePickupCounter();
    });
}

void GUIJetpackRunStandardHUD::UpdateEventTime() {
    const JetpackRunStandardHUDViewModel* model = ViewModel();
    if (model == nullptr) return;
    const bool display = model->DisplayCountDownTimer();
    // Tested first because ShowsEventTime is false once time is up, and its early return would
    // leave the old countdown standing.
    if (model->IsTimeUp()) {
        SetActive(m_countDownLabel.Get(), false);
        SetActive(m_timesUpLabel.Get(), display);
        return;
    }
    // With 300 s or more to go the label keeps its present state, which is hidden after
    // Initialize.
    if (!model->ShowsEventTime()) return;
    if (auto* label = m_countDownLabel.Get()) {
        label->SetText(Runtime::Format("{0} {1}", Engine::Widgets::Localization::Get(EVENT_TIME_KEY),
                                       UI::GUIHelper::GetDesignedStringForOffer(model->TimeRemaining())));
        // The text is refreshed even in states that do not display it; only the visibility follows
        // the game state.
        label->GameObject()->SetActive(display);
    }
}

Engine::Routine GUIJetpackRunStandardHUD::CountdountTimer() {
    for (;;) {
        UpdateEventTime();
        // The wait is in real time, so the label keeps up regardless of the game's time scale. A
        // change of state shows at the next pass, about a second later at most.
        co_yield Engine::WaitForSecondsRealtime(EVENT_TIME_INTERVAL);
    }
}

}  // namespace Brask::Tezra::Pet::Jetpack
