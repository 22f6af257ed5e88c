#pragma once
// AudioAnalytics: measures how the game is heard (time audible, time each channel was muted by the
// player, time the device's media volume was at zero, time with headphones, average volumes) per
// game context, and sends one AudioSessionEventArgs record now and then, logged as
// "audio_session".
//
// Timing follows the audio clock in steps of at least 0.1 s; a sample is taken every other step.
// The first 10 s are a warm-up whose counters (but for the session time) are thrown away. The
// first flush comes 50 s after it, then every 600 s, or at the first step after the game context
// changed (the record carries the context left).
//
// The device's state (media volume, wired headset) comes from an IDeviceAudioStatus in the service
// locator, read on the first sample and on every 17th. Without one (as on Linux, which has no
// device audio service) the defaults hold, media volume 100, nothing muted, no headset, and nothing
// is logged; a status that fails is logged as an error and the defaults hold.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/ports/audio/AudioServices.h"

namespace Brask::Tezra::Audio {

// The device's audio state, where the platform can read it.
class IDeviceAudioStatus {
public:
    virtual ~IDeviceAudioStatus() = default;
    // The media stream's volume index; may throw.
    virtual int32_t MediaVolume() = 0;
    virtual bool IsWiredHeadsetOn() = 0;
};

class AudioAnalytics final : public Engine::Behaviour {
public:
    static constexpr const char* VERSION = "v2.1.0";
    static const char* GetVersion() { return VERSION; }

    // Makes `newContext` the current context; the one left is measured until the next flush.
    static void AnnounceGameContextChange(const std::string& newContext);
    static const std::string& GameContext();
    // Back to "menu" for both contexts, and the channel percentages to 0.
    static void ResetSharedState();

protected:
    void Start() override;
    void Update() override;

private:
    void Sample();
    void RefreshDeviceStatus();
    void ResetCounters();
    void Flush();

    bool m_hardwareMuted = false;
    bool m_headphonesOn = false;
    bool m_castOn = false;
    bool m_bluetoothSpeakersOn = false;
    bool m_bluetoothHeadphonesOn = false;
    int32_t m_mediaVolume = 100;
    float m_warmupTimer = 10.0f;
    float m_flushTimer = 60.0f;
    float m_secondsToNextAudioSample = 0.0f;
    double m_updateTime = 0.0;
    float m_avgCount = 0.0f;
    float m_avgAmbientVolumeSum = 0.0f;
    float m_avgSfxVolumeSum = 0.0f;
    float m_avgMusicVolumeSum = 0.0f;
    float m_avgDeviceMediaVolumeSum = 0.0f;
    float m_sessionTime = 0.0f;
    float m_audioMeasuredTime = 0.0f;
    float m_audioActiveTime = 0.0f;
    float m_mutedHardwareTime = 0.0f;
    float m_mutedAmbientTime = 0.0f;
    float m_mutedSfxTime = 0.0f;
    float m_mutedMusicTime = 0.0f;
    float m_headphonesTime = 0.0f;
    float m_castTime = 0.0f;
    float m_bluetoothTotalTime = 0.0f;
    float m_bluetoothHeadphonesTime = 0.0f;
    int32_t m_deviceStatusUpdateCycle = 0;
};

// The game context as the application root announces it, through the audio analytics.
class AudioGameContext final : public IAudioAnalytics {
public:
    void AnnounceGameContextChange(const std::string& newContext) override {
        AudioAnalytics::AnnounceGameContextChange(newContext);
    }
};

}  // namespace Brask::Tezra::Audio
