#pragma once
// The sounds of the interface heard on the bus: game states, the loading, win and lose screens,
// the run modes (pause, fast forward, slow motion), popups, screens, buttons, currencies and
// purchases, the advisor and tutorials, and the feature flows (rewards, cards, arena, map stars,
// the daily challenge, the winning streak, the tower of fortune, hats, shop loyalty, the bootcamp
// and the hatchling screen).
//
// A few flags remember what it started, so that the loops of a screen stop when the screen goes
// and the run modes' presets come back in the right order. Only the stop of the state-bound loops
// swallows the audio manager's errors.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "audio/handlers/AudioHandlerBase.h"
#include "bootstrap/commons/system/GameState.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Audio::Handlers {

class GuiAudio final : public QuietAudioHandler {
public:
    static constexpr const char* CloudZoom = "Menu/CloudZoom";
    static constexpr const char* TopPlayersPrefix = "Interface/DsC/ShowTopPlayers/";
    static constexpr const char* ShopPrefix = "Interface/DsC/Shop/";
    static constexpr const char* WinScreenCounter = "Interface/WinScreen/Counter";
    static constexpr const char* MainTheme = "Music/MainTheme";

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    size_t RegisteredHandlerCount() const noexcept { return m_registrations.Count(); }
    bool IsLoadingScreen() const noexcept { return m_isLoadingScreen; }
    bool FastForwarding() const noexcept { return m_fastForwarding; }
    bool SlowMotionMode() const noexcept { return m_slowMotionMode; }
    float MusicPitch() const noexcept { return m_setMusicPitch; }

private:
    // Stops the loops that belong to a game state; the manager's errors are dropped.
    void StopEventsOnStateChange();
    void PlayShowTopPlayers(const std::string& eventName);
    void PlayShopInterfaceAudio(const std::string& eventName);

    BusRegistrations m_registrations;
    bool m_toggleLeaderBoardButtonSound = true;
    bool m_isLoadingScreen = false;
    Engine::Ref<Engine::GameObject> m_lastFiredShootableObject;
    bool m_fastForwarding = false;
    bool m_slowMotionMode = false;
    bool m_loyaltyProgressBarState = false;
    int32_t m_currentFloor = 0;
    float m_setMusicPitch = 1.0f;
    std::string m_spellAudioName;
    Code::System::GameState m_currentGameState = Code::System::GameState::Launch;
    float nodeCount = 0.0f;
};

}  // namespace Brask::Tezra::Audio::Handlers
