#pragma once
// The app shell's listeners of the gamepad keys (OnOutInputEvent on the application's event bus):
// GameLife opens the exit popup on a short press of the power key and quits on a hold; MenuRoot
// selects levels and moves the camera on the saga map; RunRootInput takes a run's keys and does
// nothing with them. Each registers its handler when it is created and removes it when it is
// destroyed; MenuRoot and RunRootInput first clear the key owners' stack of everything but an
// open exit popup. GameLife is made with OutInput at the application's start, before the
// application's bus exists, on an object kept across scenes (GameLife::Bootstrap); MenuRoot sits
// on the saga map scene's root and RunRootInput on a run scene's.
//
// Main thread only; the handlers run inside EventManager::Send.

#include <cstdint>
#include <memory>
#include <optional>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Saga {
class WorldMapNavigation;
class ChapterCameraMovement;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra {

// The base of the three: the bus subscription for the component's life. The bus is the one in the
// service locator; a listener made before it exists, or kept while another application's bus
// replaces it, moves its subscription there on its next frame.
class OutInputListener : public Engine::Behaviour, public StartScreen::IOutInput {
protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    std::weak_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_handler;
};

class GameLife final : public OutInputListener {
public:
    static constexpr const char* BootSceneName = "Boot";
    static constexpr const char* ObjectName = "OutInput";

    // Makes, once per engine loop, the object kept across scenes that carries OutInput and
    // GameLife; answers that GameLife.
    static GameLife* Bootstrap();
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;
};

class MenuRoot final : public OutInputListener {
public:
    enum class MenuMode : int32_t { None = 0, preview = 1, LevelSelect = 2, ChapterSelect = 3 };

    // The device preference the world map's gamepad tutorial keeps its step in (1, then 2).
    static constexpr const char* WorldMapTutorialKey = "ZIV_WorldMap";
    // Seconds after a Y release during which camera moves are ignored.
    static constexpr float YReleaseSeconds = 0.5f;

    // Set once the map's start-level button has finished its show animation; cleared whenever a
    // MenuRoot is created.
    static inline bool isStartButtonAnimFinish = false;

    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;
    MenuMode Mode() const noexcept { return menuMode; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StartLevel(bool fromStart);
    void CameraMove(StartScreen::OutInputType type);
    void StepLevel(int32_t direction);
    // Found on first use; null while the scene has none.
    Saga::WorldMapNavigation* WorldMap();
    Saga::ChapterCameraMovement* ChapterCamera() const;

    Engine::Ref<Saga::WorldMapNavigation> m_worldMap;
    MenuMode menuMode = MenuMode::LevelSelect;
    bool YUp = false;
    float YHoldTime = 0.0f;
};

class RunRootInput final : public OutInputListener {
public:
    void OnInputEvent(const StartScreen::OnOutInputEvent&) override {}

protected:
    void Awake() override;
};

}  // namespace Brask::Tezra
