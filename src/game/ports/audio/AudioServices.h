#pragma once
// What the game states call of the audio subsystem, which builds on the game
// module: declared here, implemented there and put into the service locator.

#include <cstdint>
#include <string>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Audio {

// Maps bus events to sound events; stepped once a frame.
class IAudioEventHandler {
public:
    virtual ~IAudioEventHandler() = default;
    virtual void Update(float deltaTime) = 0;
    // Unregisters all of its event handlers.
    virtual void ShutDown() = 0;
};

// The audio state that the analytics hub reads once when it starts (later the
// audio messages keep the hub up to date); the audio event handler implements
// it and puts it into the service locator.
class IAudioStartupState {
public:
    virtual ~IAudioStartupState() = default;
    virtual bool HeadphonesConnected() const = 0;
    virtual bool MusicMuted() const = 0;
    virtual bool SfxMuted() const = 0;
};

// The game context that sound analytics reports with (the game state's name).
class IAudioAnalytics {
public:
    virtual ~IAudioAnalytics() = default;
    virtual void AnnounceGameContextChange(const std::string& newContext) = 0;
};

}  // namespace Brask::Tezra::Audio

namespace Brask::Tezra::Audio {

// The audio manager as the game states use it: its presets and whether its
// components are in place.
class IAudioManagerControl {
public:
    virtual ~IAudioManagerControl() = default;
    virtual void RemovePreset(const std::string& presetName) = 0;
    // Also true once installing them into the current manager has failed (the error is logged),
    // so that nothing waits for components that cannot come.
    virtual bool IsAudioManagerComponentsInstalled() const = 0;
    // Starts installing the components; they are in place some frames later.
    virtual void InstallAudioManagerComponents() = 0;
};

// The audio manager as the first-time run replaces it with the full manager when it is left.
class IAudioManagerInstaller {
public:
    virtual ~IAudioManagerInstaller() = default;
    // Whether the full manager was installed from its bundle before.
    virtual bool HasLoadedTutorialAudio() const = 0;
    // Destroys the current manager; the silent manager answers until another is installed.
    virtual void KillAudioManager() = 0;
    // Installs the full manager from its bundle unless a real one is in place. The task ends
    // once that is done, or has failed (the error is logged and the silent manager goes on).
    virtual Runtime::Task<void> InstallAudioManager() = 0;
};

}  // namespace Brask::Tezra::Audio

namespace Brask::Tezra::Audio {

// The audio manager's mixer presets as a launched bird switches its mid-air preset; reached
// through the service locator (none: nothing is switched).
class IMixerPresets {
public:
    virtual ~IMixerPresets() = default;
    virtual void AddPreset(const std::string& presetName, int32_t priority) = 0;
    virtual void RemovePreset(const std::string& presetName) = 0;
};

}  // namespace Brask::Tezra::Audio
