#pragma once
// The map's UI overlay: two return-to-player buttons, one at each side, of which the one towards the
// avatar shows while the avatar is off screen; a press centres the camera on the avatar and keeps
// the button from showing again for a while. The overlay belongs to the main menu's UI and is
// initialised each time the menu switches to the map.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class PlayTween;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::StartScreen {
struct OnOutInputEvent;
}

namespace Brask::Tezra::Saga {

class WorldMap;

class GuiChapterScreenReturnToPlayerButton : public KXBehaviour {
public:
    static constexpr float CenterDurationSeconds = 0.5f;
    static constexpr float HiddenAfterPressSeconds = 0.75f;

    GuiChapterScreenReturnToPlayerButton();

    // Binds the click on `layer`; the progress gives the avatar's bird and the bus the gamepad input.
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::PlayerProgress> progress,
                    std::shared_ptr<GameStates::IEventManager> events);
    void CreateAvatar();
    // Asking to show does nothing while a press keeps the button hidden.
    void SetVisible(bool shouldBeVisible);
    std::shared_ptr<UI::UIOperation> ButtonPressed();
    void SetAllowedToBeVisibleAgain() { m_allowedToBeVisible = true; }
    virtual void OnInputEvent(const StartScreen::OnOutInputEvent& eventArgs);

    bool IsVisible() const noexcept { return m_isVisible; }
    // The camera move's duration, in seconds.
    Runtime::EventSource<float>& CenterOnPlayerAvatarButtonPressed() { return m_centerOnPlayerAvatarButtonPressed; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_playerParent", s.m_playerParent);
        v("m_avatarSize", s.m_avatarSize);
        v("m_renderQueue", s.m_renderQueue);
        v("m_fallBackAvatarIdentifier", s.m_fallBackAvatarIdentifier);
        v("m_verticalLimitObject", s.m_verticalLimitObject);
        v("m_verticalPaddingNeeded", s.m_verticalPaddingNeeded);
        v("m_maxMoveUp", s.m_maxMoveUp);
        v("m_maxMoveDown", s.m_maxMoveDown);
    }

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Transform> m_playerParent;
    float m_avatarSize = 30.0f;
    int32_t m_renderQueue = 3010;
    std::string m_fallBackAvatarIdentifier;
    Engine::Ref<Engine::Transform> m_verticalLimitObject;
    float m_verticalPaddingNeeded = 44.0f;
    float m_maxMoveUp = 0.0f;
    float m_maxMoveDown = 0.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::PlayTween> m_tweenIn;
    bool m_isVisible = false;
    bool m_allowedToBeVisible = true;
    std::shared_ptr<Player::PlayerProgress> m_progress;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_inputKey;
    Runtime::Event<float> m_centerOnPlayerAvatarButtonPressed;
};

class GUIReturnToPlayerButtons : public KXBehaviour {
public:
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap);
    void SetIsReturningToPlayer(bool isReturningToPlayer);
    // Both hidden while the avatar is on screen or the camera returns from the boss ship; otherwise
    // the right one for a positive offset (avatar x - camera x), else the left one.
    void SetOnScreenState(bool isOnScreen, float offset);
    void OnCenterOnPlayerAvatarButtonPressed(float duration);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_leftReturnToPlayerButton", s.m_leftReturnToPlayerButton);
        v("m_rightReturnToPlayerButton", s.m_rightReturnToPlayerButton);
    }

    Engine::Ref<GuiChapterScreenReturnToPlayerButton> m_leftReturnToPlayerButton;
    Engine::Ref<GuiChapterScreenReturnToPlayerButton> m_rightReturnToPlayerButton;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<WorldMap> m_worldMap;
    Engine::Ref<Engine::GameObject> m_playerAvatar;
    bool m_isReturningFromBossShip = false;
    bool m_setupDone = false;
    Runtime::Connection m_leftPressed;
    Runtime::Connection m_rightPressed;
};

class GUIChapterScreen : public KXBehaviour {
public:
    // Called by the main menu when it switches to the map; `worldMap` is the controller's map.
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap);
    void IsReturningToPlayer(bool isReturningToPlayer);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_returnToPlayerButtons", s.m_returnToPlayerButtons);
    }

    Engine::Ref<GUIReturnToPlayerButtons> m_returnToPlayerButtons;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<WorldMap> m_worldMap;
};

}  // namespace Brask::Tezra::Saga
