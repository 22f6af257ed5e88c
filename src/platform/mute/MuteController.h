#pragma once
// MuteController: the player's music and sound-effect mute choices, kept in the
// device preferences, and the state in force announced to the audio layer through
// two multicast callbacks. While a full-screen video shows, music is announced
// muted whatever the player chose; only the player's own changes send the
// setting-changed events.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "platform/events/MuteEvents.h"
#include "platform/mute/IMuteStateStore.h"

namespace Brask::Tezra::Platform {

// A full-screen video started (true) or ended (false).
struct FullScreenVideoChangedEventArgs {
    bool Showing = false;
};

// Handlers of one mute state, held by the token Add answers. Raising calls the
// handlers present when it began, in the order added.
template <class State>
class MuteCallbacks {
public:
    using Handler = std::function<void(State)>;
    using Token = uint64_t;

    // An empty handler is ignored (answers 0).
    Token Add(Handler handler) {
        if (!handler) return 0;
        Token token = m_nextToken++;
        m_handlers.emplace_back(token, std::make_shared<Handler>(std::move(handler)));
        return token;
    }
    // Whether a handler of that token was there.
    bool Remove(Token token) {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if (it->first == token) {
                m_handlers.erase(it);
                return true;
            }
        }
        return false;
    }
    size_t Count() const noexcept { return m_handlers.size(); }
    void Raise(State state) const {
        auto snapshot = m_handlers;
        for (const auto& entry : snapshot) (*entry.second)(state);
    }

private:
    std::vector<std::pair<Token, std::shared_ptr<Handler>>> m_handlers;
    Token m_nextToken = 1;
};

class MuteController {
public:
    // Both must outlive the controller; the stored choices are read now.
    MuteController(GameStates::IEventManager& eventManager, IMuteStateStore& devicePrefs);
    ~MuteController();
    MuteController(const MuteController&) = delete;
    MuteController& operator=(const MuteController&) = delete;

    MuteCallbacks<MusicMuteState> OnMusicMute;
    MuteCallbacks<SfxMuteState> OnSfxMute;

    // Announces both states in force, without a setting-changed event.
    void InitMuteState();
    // Announce the state in force; `userChangedState` says the player just changed it.
    void SetMusicMuteState(bool userChangedState);
    void SetSfxMuteState(bool userChangedState);
    // The player's stored choices (not the state in force during a video).
    MusicMuteState GetMusicMuteState() const { return m_userMusicMuteState; }
    SfxMuteState GetSfxMuteState() const { return m_userSfxMuteState; }

    void RegisterHandlers();
    void RemoveHandlers();

    void OnAdStateChanged(const FullScreenVideoChangedEventArgs& e);
    void OnUserMusicMuteToggle(const UserMuteMusicToggleEventArgs& e);
    void OnUserSfxMuteToggle(const UserMuteSfxToggleEventArgs& e);

private:
    GameStates::IEventManager& m_eventManager;
    IMuteStateStore& m_devicePrefs;
    MusicMuteState m_userMusicMuteState;
    SfxMuteState m_userSfxMuteState;
    bool m_watchingVideo = false;
    bool m_registered = false;
    GameStates::EventHandlerKey m_videoKey = 0;
    GameStates::EventHandlerKey m_musicKey = 0;
    GameStates::EventHandlerKey m_sfxKey = 0;
};

}  // namespace Brask::Tezra::Platform
