#pragma once
// The jetpack run's HUDs over their view models: the launch countdown, the pause button (which
// hides while pausing is not allowed) with the pause menu, the new-record burst, and per mode the
// tutorial's progress marker or the event run's distance and apple counters, the flying apples
// and the event's time left.
//
// The mode makes a HUD from its template under the UI root and tears it down with Deinitialize,
// which also deinitialises the view model and destroys the HUD.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Label.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "pet/jetpack/JetpackRunHUDEffects.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "runtime/Event.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Run {
class IPauseMenuScreen;
}

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunHUDViewModel;
class JetpackRunFtueHUDViewModel;
class JetpackRunStandardHUDViewModel;

class GUIJetpackRunHUD : public Engine::Behaviour {
public:
    // Opens the pause menu; none when it cannot be shown.
    using PauseMenuOpener = std::function<std::shared_ptr<Run::IPauseMenuScreen>()>;

    ~GUIJetpackRunHUD() override;

    // The view model stays the caller's; it must outlive the HUD's Deinitialize.
    virtual void Initialize(JetpackRunHUDViewModel* viewModel, std::shared_ptr<UI::UIInteractionLayer> layer);
    // Deinitialises the view model and destroys the HUD.
    virtual void Deinitialize();

    JetpackRunHUDViewModel* ViewModel() const { return m_viewModel; }
    // The game's pause menu on the full-screen popup stack unless a scene or test sets another.
    PauseMenuOpener OpenPauseMenu;
    // The menu the pause button opened, while the HUD holds it.
    const std::shared_ptr<Run::IPauseMenuScreen>& PauseMenu() const { return m_pauseMenu; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_launchTimer", s.m_launchTimer);
        v("m_labelLaunchTimer", s.m_labelLaunchTimer);
        v("m_tweenLaunchTimer", s.m_tweenLaunchTimer);
        v("m_pauseButtonController", s.m_pauseButtonController);
        v("m_pauseButtonAnchor", s.m_pauseButtonAnchor);
        v("m_newRecordDistanceEffectPrefab", s.m_newRecordDistanceEffectPrefab);
    }

    Engine::Ref<Engine::GameObject> m_launchTimer;
    Engine::Ref<Engine::Widgets::Label> m_labelLaunchTimer;
    Engine::Ref<Engine::PlayTween> m_tweenLaunchTimer;
    Engine::Ref<RunScreens::HUDPauseButtonController> m_pauseButtonController;
    Engine::Ref<UI::AnimatedAnchor> m_pauseButtonAnchor;
    Engine::Ref<GUIJetpackRunRecordEffect> m_newRecordDistanceEffectPrefab;

protected:
    std::vector<Runtime::Connection> m_subscriptions;

private:
    void SetLaunchTimerText(const std::string& text);
    void PlacePauseButton(bool animate);
    void ShowPauseMenu();

    JetpackRunHUDViewModel* m_viewModel = nullptr;
    std::shared_ptr<Run::IPauseMenuScreen> m_pauseMenu;
};

class GUIJetpackRunFtueHUD final : public GUIJetpackRunHUD {
public:
    static constexpr const char* TemplatePath = "UI/JetpackRun/GUIJetpackRunFtueHUD";

    void Initialize(JetpackRunHUDViewModel* viewModel, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    JetpackRunFtueHUDViewModel* ViewModel() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIJetpackRunHUD::SceneFields(v, s);
        v("m_minProgress", s.m_minProgress);
        v("m_maxProgress", s.m_maxProgress);
        v("m_progressMarker", s.m_progressMarker);
    }

    // The progress bar's two ends and the marker that moves between them.
    Engine::Ref<Engine::Transform> m_minProgress;
    Engine::Ref<Engine::Transform> m_maxProgress;
    Engine::Ref<Engine::Transform> m_progressMarker;

private:
    void PlaceProgressMarker();
};

class GUIJetpackRunStandardHUD final : public GUIJetpackRunHUD {
public:
    static constexpr const char* TemplatePath = "UI/JetpackRun/GUIJetpackRunStandardHUD";
    static constexpr const char* EVENT_TIME_KEY = "Early-Bird-Offer-Popup-Time";
    static constexpr float EVENT_TIME_INTERVAL = 1.0f;

    void Initialize(JetpackRunHUDViewModel* viewModel, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    JetpackRunStandardHUDViewModel* ViewModel() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIJetpackRunHUD::SceneFields(v, s);
        v("m_labelPickupCounter", s.m_labelPickupCounter);
        v("m_labelScoreCounter", s.m_labelScoreCounter);
        v("m_pickupTrailEffectPrefab", s.m_pickupTrailEffectPrefab);
        v("m_pickupTrailEffectTarget", s.m_pickupTrailEffectTarget);
        v("m_pickupTween", s.m_pickupTween);
        v("m_countDownLabel", s.m_countDownLabel);
        v("m_timesUpLabel", s.m_timesUpLabel);
        v("m_uiCamera", s.m_uiCamera);
    }

    Engine::Ref<Engine::Widgets::Label> m_labelPickupCounter;
    Engine::Ref<Engine::Widgets::Label> m_labelScoreCounter;
    Engine::Ref<GUIJetpackRunPickupTrailEffect> m_pickupTrailEffectPrefab;
    Engine::Ref<Engine::Transform> m_pickupTrailEffectTarget;
    Engine::Ref<Engine::PlayTween> m_pickupTween;
    // The event's time left, and the label shown once it is up.
    Engine::Ref<Engine::Widgets::Label> m_countDownLabel;
    Engine::Ref<Engine::Widgets::Label> m_timesUpLabel;
    // The camera of the UI the apples fly in; without one screen points are used as they are.
    Engine::Ref<Engine::Camera> m_uiCamera;

private:
    void WriteScoreCounter();
    void WritePickupCounter();
    void OnPickupConsumed(Engine::Vector2 screenPosition);
    void UpdateEventTime();
    Engine::Routine CountdountTimer();
};

}  // namespace Brask::Tezra::Pet::Jetpack
