/*
 * Turns gamepad key events into the exit popup, level selection and camera moves. The base
 * listener keeps one handler registration on the located event bus and passes each event to the
 * derived class's OnInputEvent. In MenuRoot an event must first pass the start-button and
 * open-panel checks; then its type leads to a mode change, to StartLevel or to CameraMove, which
 * leaves level steps to StepLevel. An override of Update must call the base one, because that is
 * where a missing or outdated subscription is renewed.
 */
#include "shell/app/GamepadInput.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "runtime/text/Format.h"
#include "saga/ports/shell/MapMenuNavigation.h"
#include "shell/map_menu/StartLevelAction.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIExitApplicationPopup.h"

namespace Brask::Tezra {

using StartScreen::OutInput;
using StartScreen::OutInputType;

void OutInputListener::Awake() { Subscribe(); }

void OutInputListener::Update() {
    std::shared_ptr<GameStates::IEventManager> located = ::ServiceLocator<GameStates::IEventManager>::Service();
    // A missing handler means that no bus was found earlier, and a different pointer means that
    // the bus was replaced; an expired bus locks to null and so differs too. When no bus is
    // located, the old registration stays as it is.
    if (located && (!m_handler || located != m_events.lock())) Subscribe();
}

void OutInputListener::Subscribe() {
    // Must come before m_events is overwritten, since the old key can only be removed from the bus
    // that issued it. It also keeps the listener at one registration.
    Unsubscribe();
    std::shared_ptr<GameStates::IEventManager> events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    m_events = events;
    // The handler captures a bare this, so it must not outlive the listener; OnDestroy removes it.
    m_handler = events->RegisterHandler<StartScreen::OnOutInputEvent>(
        [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
}

void OutInputListener::Unsubscribe() {
    if (!m_handler) return;
    // The bus is held weakly and may already be gone, in which case only the key is dropped.
    if (auto events = m_events.lock()) events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_handler);
    m_handler.reset();
    m_events.reset();
}

void OutInputListener::OnDestroy() { Unsubscribe(); }

GameLife* GameLife::Bootstrap() {
    // A repeated call finds the first GameLife and creates no second object, which would handle
    // each key twice.
    if (auto* life = Engine::Object::FindObjectOfType<GameLife>(true)) return life;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    object->AddComponent<StartScreen::OutInput>();
    return object->AddComponent<GameLife>();
}

void GameLife::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (Engine::SceneManager::GetActiveScene().Name() == BootSceneName) return;
    if (input.inputType == OutInputType::InputShortPressPower) {
        auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
        // isExit marks an exit popup already requested, so further short presses do not stack
        // another one.
        if ((uiCore && uiCore->IsLoadingScreenShowing()) || OutInput::isExit) return;
        UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
        if (stack == nullptr) {
            Engine::Debug::LogError("[GameLife]: No full-screen popup stack to show the exit popup on.");
            return;
        }
        // Set only once the stack is known to exist; set earlier, a failed attempt would block
        // later short presses. It precedes Show so that the mark already stands while the popup is
        // being opened.
        OutInput::isExit = true;
        stack->Show<UI::GUIExitApplicationPopup>();
    } else if (input.inputType == OutInputType::InputHoldPressPower) {
        Engine::Application::Quit();
    }
}

void MenuRoot::Awake() {
    // The flag is static and keeps its value from the previous MenuRoot. Without this reset a new
    // map would take keys before its own button animation had finished.
    isStartButtonAnimFinish = false;
    OutInput::KeepOnlySelfInStack();
    OutInputListener::Awake();
}

void MenuRoot::Update() {
    OutInputListener::Update();
    // Time is summed only after a Y release. At 0.2 s a frame the sum runs 0.2, 0.4, 0.6, so the
    // third frame passes 0.5, lets CameraMove work again and returns to level selection.
    if (!YUp) return;
    YHoldTime += Engine::Time::DeltaTime();
    if (YHoldTime > YReleaseSeconds) {
        YUp = false;
        YHoldTime = 0.0f;
        menuMode = MenuMode::LevelSelect;
    }
}

void MenuRoot::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    const OutInputType type = input.inputType;
    if (!isStartButtonAnimFinish) {
        Engine::Debug::Log(Runtime::Format("[Level Enter]: Start Button Animating: {0}", ToString(type)));
        return;
    }
    Engine::GameObject* panel = nullptr;
    // The call can answer true with a null panel, which is logged as the exit popup; either way
    // the key goes no further.
    if (OutInput::TryGetOpenedPanel(panel)) {
        if (panel != nullptr) {
            Engine::Debug::Log(Runtime::Format("[Level Enter]: Has Opened Popup Panel: {0}, KeyEvent:{1}",
                                               panel->Name(), ToString(type)));
        } else {
            Engine::Debug::Log(Runtime::Format(
                "[Level Enter]: Has Opened Popup Panel: ExitApplicationPanel, KeyEvent:{0}", ToString(type)));
        }
        return;
    }
    switch (type) {
        case OutInputType::InputHoldPressY:
            menuMode = MenuMode::preview;
            break;
        case OutInputType::InputPressYUp:
            // Only starts the wait in Update; the mode stays unchanged until it ends. Another
            // release meanwhile does not restart the time.
            YUp = true;
            break;
        case OutInputType::InputShortPressA:
            Engine::Debug::Log("[Level Enter]: ShortPressA");
            StartLevel(false);
            break;
        case OutInputType::InputHoldPressA:
            Engine::Debug::Log("[Level Enter]: HoldPressA");
            StartLevel(false);
            break;
        case OutInputType::InputHoldPressUp:
        case OutInputType::InputHoldPressDown:
            if (menuMode == MenuMode::preview) CameraMove(type);
            break;
        case OutInputType::InputShortPressLeft:
        case OutInputType::InputShortPressRight:
            if (menuMode == MenuMode::LevelSelect) CameraMove(type);
            break;
        // Allowed in every mode, because CameraMove itself chooses between a level step and a
        // camera pan.
        case OutInputType::InputHoldPressLeft:
        case OutInputType::InputHoldPressRight:
            CameraMove(type);
            break;
        case OutInputType::InputShortPressStart:
            Engine::Debug::Log("[Level Enter]: ShortPressStart");
            // The preference defaults to 0, so Start does nothing until a tutorial step of at
            // least 1 has been stored.
            if (Engine::PlayerPrefs::GetInt(WorldMapTutorialKey, 0) >= 1) StartLevel(true);
            break;
        default:
            break;
    }
}

void MenuRoot::StartLevel(bool fromStart) {
    // With step 2 stored, the A key skips the toggle while Start still makes it; with step 1 both
    // make it.
    if (Engine::PlayerPrefs::GetInt(WorldMapTutorialKey, 0) == 1 || fromStart) {
        if (Saga::WorldMapNavigation* map = WorldMap()) map->ToggleTutorialScreenElements(true);
    }
    auto startLevel = ::ServiceLocator<StartScreen::IStartLevelAction>::Service();
    if (!startLevel) {
        Engine::Debug::LogError("[Level Enter]: No start-level action to start the level with.");
        return;
    }
    startLevel->OnStartLevelPressed({});
}

void MenuRoot::CameraMove(OutInputType type) {
    const auto value = static_cast<int32_t>(type);
    // The range test relies on the enum order: direction values must lie between InputShortPressUp
    // and InputHoldPressRight, or they are dropped here.
    if (YUp || value < static_cast<int32_t>(OutInputType::InputShortPressUp) ||
        value > static_cast<int32_t>(OutInputType::InputHoldPressRight)) {
        return;
    }
    Saga::ChapterCameraMovement* camera = ChapterCamera();
    // Without a chapter camera the pans do nothing, but level steps still work, as StepLevel looks
    // up the camera for itself.
    auto move = [camera](float x, float y, bool hold) {
        if (camera != nullptr) camera->NewCameraMove(x, y, hold);
    };
    switch (type) {
        case OutInputType::InputShortPressUp:
            move(0.0f, 1.0f, false);
            break;
        case OutInputType::InputHoldPressUp:
            move(0.0f, 1.0f, true);
            break;
        case OutInputType::InputShortPressDown:
            move(0.0f, -1.0f, false);
            break;
        case OutInputType::InputHoldPressDown:
            move(0.0f, -1.0f, true);
            break;
        case OutInputType::InputHoldPressLeft:
            if (menuMode == MenuMode::LevelSelect) {
                StepLevel(-1);
            } else {
                move(-1.0f, 0.0f, true);
            }
            break;
        case OutInputType::InputShortPressLeft:
            StepLevel(-1);
            break;
        case OutInputType::InputHoldPressRight:
            if (menuMode == MenuMode::LevelSelect) {
                StepLevel(1);
            } else {
                move(1.0f, 0.0f, true);
            }
            break;
        case OutInputType::InputShortPressRight:
            StepLevel(1);
            break;
        default:
            break;
    }
}

// Mixes two countings: level numbers start at 1, while the unlock check and the click take an
// index from 0. From level 5, direction 1 gives index 5, which is level 6; direction -1 gives
// index 3, which is level 4.
void MenuRoot::StepLevel(int32_t direction) {
    // Without the map or its current level point there is nothing to step from.
    Saga::WorldMapNavigation* map = WorldMap();
    if (map == nullptr) return;
    std::optional<int32_t> current = map->CurrentLevelNumber();
    if (!current) return;
    const int32_t n = *current;
    const int32_t count = map->LevelPointCount();
    if (n < 1 || n > count) return;
    // Stops at both ends without wrapping; otherwise the index would become -1 or equal to count.
    if ((direction < 0 && n == 1) || (direction > 0 && n == count)) return;
    const int32_t index = n - 1 + direction;
    if (!map->IsLevelPointUnlocked(index)) return;
    map->ClickLevelPod(index);
    // Asked again after the click, so the camera follows only to a point that still counts as
    // unlocked.
    if (!map->IsLevelPointUnlocked(index)) return;
    // Takes the level number, not the index: from level 5 going right this is 6, the same point as
    // index 5.
    std::optional<Engine::Vector3> position = map->LevelPointPosition(n + direction);
    Saga::ChapterCameraMovement* camera = ChapterCamera();
    if (position && camera != nullptr) camera->NewCameraMovePoint(*position, true);
}

Saga::WorldMapNavigation* MenuRoot::WorldMap() {
    // The lookup by name runs again on each call until the component has been found, then the kept
    // reference is used.
    if (m_worldMap.Get() == nullptr) {
        if (Engine::GameObject* world = Engine::GameObject::Find(Saga::WorldMapNavigation::SceneObjectName)) {
            m_worldMap = Engine::Ref<Saga::WorldMapNavigation>(world->GetComponent<Saga::WorldMapNavigation>());
        }
    }
    return m_worldMap.Get();
}

Saga::ChapterCameraMovement* MenuRoot::ChapterCamera() const {
    // Looked up on each call, so the result follows whichever camera is the main one at that
    // moment.
    Engine::Camera* camera = Engine::Camera::Main();
    return camera != nullptr ? camera->GameObject()->GetComponent<Saga::ChapterCameraMovement>() : nullptr;
}

void RunRootInput::Awake() {
    OutInput::KeepOnlySelfInStack();
    OutInputListener::Awake();
}

}  // namespace Brask::Tezra
