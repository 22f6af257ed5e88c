/*
 * Combines the player's stored mute choices with the full-screen video state and announces the
 * result to the audio callbacks. The choices are read once at construction; after
 * RegisterHandlers, bus events update the fields, and each handler then announces through the
 * matching setter. A toggle is also written to the device preferences, while the video flag only
 * overrides what is announced.
 */
#include "platform/mute/MuteController.h"

namespace Brask::Tezra::Platform {

MuteController::MuteController(GameStates::IEventManager& eventManager, IMuteStateStore& devicePrefs)
    : m_eventManager(eventManager),
      m_devicePrefs(devicePrefs),
      m_userMusicMuteState(devicePrefs.GetMusicMuteState()),
      m_userSfxMuteState(devicePrefs.GetSfxMuteState()) {}

// The registered handlers capture this, so they must be gone from the bus before the object is.
MuteController::~MuteController() { RemoveHandlers(); }

void MuteController::InitMuteState() {
    SetMusicMuteState(false);
    SetSfxMuteState(false);
}

void MuteController::SetMusicMuteState(bool userChangedState) {
    if (m_watchingVideo) {
        // A toggle made during a video is already stored by now, but listeners still hear Muted
        // and no setting-changed event is sent.
        OnMusicMute.Raise(MusicMuteState::Muted);
        return;
    }
    OnMusicMute.Raise(m_userMusicMuteState);
    if (userChangedState) m_eventManager.Send(MuteMusicPlayerSettingChangedEventArgs(m_userMusicMuteState));
}

void MuteController::SetSfxMuteState(bool userChangedState) {
    if (m_watchingVideo) {
        OnSfxMute.Raise(SfxMuteState::Muted);
        return;
    }
    OnSfxMute.Raise(m_userSfxMuteState);
    if (userChangedState) m_eventManager.Send(MuteSfxPlayerSettingChangedEventArgs(m_userSfxMuteState));
}

void MuteController::RegisterHandlers() {
    // A second registration would overwrite the keys, and the first handlers could then no longer
    // be removed.
    if (m_registered) return;
    m_registered = true;
    m_videoKey = m_eventManager.RegisterHandler<FullScreenVideoChangedEventArgs>(
        [this](const FullScreenVideoChangedEventArgs& e) { OnAdStateChanged(e); });
    m_musicKey = m_eventManager.RegisterHandler<UserMuteMusicToggleEventArgs>(
        [this](const UserMuteMusicToggleEventArgs& e) { OnUserMusicMuteToggle(e); });
    m_sfxKey = m_eventManager.RegisterHandler<UserMuteSfxToggleEventArgs>(
        [this](const UserMuteSfxToggleEventArgs& e) { OnUserSfxMuteToggle(e); });
}

void MuteController::RemoveHandlers() {
    if (!m_registered) return;
    m_registered = false;
    m_eventManager.RemoveHandler<FullScreenVideoChangedEventArgs>(m_videoKey);
    m_eventManager.RemoveHandler<UserMuteMusicToggleEventArgs>(m_musicKey);
    m_eventManager.RemoveHandler<UserMuteSfxToggleEventArgs>(m_sfxKey);
}

void MuteController::OnAdStateChanged(const FullScreenVideoChangedEventArgs& e) {
    // The flag must change before the call, which reads it: true announces Muted, false brings
    // back the player's own choice. Passing false keeps this from being reported as a setting
    // change.
    m_watchingVideo = e.Showing;
    SetMusicMuteState(false);
}

void MuteController::OnUserMusicMuteToggle(const UserMuteMusicToggleEventArgs& e) {
    m_userMusicMuteState = e.MuteState;
    m_devicePrefs.SetMusicMuteState(m_userMusicMuteState);
    SetMusicMuteState(true);
}

void MuteController::OnUserSfxMuteToggle(const UserMuteSfxToggleEventArgs& e) {
    m_userSfxMuteState = e.MuteState;
    m_devicePrefs.SetSfxMuteState(m_userSfxMuteState);
    SetSfxMuteState(true);
}

}  // namespace Brask::Tezra::Platform
