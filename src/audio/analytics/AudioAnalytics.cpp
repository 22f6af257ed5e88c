/*
 * Turns the audio clock into time counters and volume averages, and sends them as one record per
 * flush. Update drives the rest: it gathers frame time into steps, lets Sample read the mute
 * settings and now and then the device, adds the step to the counters that fit that state, and
 * calls Flush when the timer runs out or the context has changed. The context pair and channel
 * volumes sit in one static Shared that outlives any component, while the counters belong to the
 * instance. Start must run before Update, since it sets the clock reading from which the first
 * step is measured.
 */
#include "audio/analytics/AudioAnalytics.h"

#include <exception>

#include "audio/events/AudioEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/audio/AudioSystem.h"
#include "game/orchestration/events/EventManager.h"

namespace Brask::Tezra::Audio {

namespace {

// Volumes are percentages, 0 or 100 once sampled. While the two contexts differ, a record for the
// one left is still owed.
struct Shared {
    float ambient = 0.0f, sfx = 0.0f, music = 0.0f;
    std::string gameContext = "menu";
    std::string previousGameContext = "menu";
};

Shared& S() {
    // Built on first use, so the static methods work before any component has started.
    static Shared shared;
    return shared;
}

constexpr float kStep = 0.1f;
constexpr float kSampleInterval = 0.0625f;
constexpr float kFirstFlush = 50.0f;
constexpr float kFlushInterval = 600.0f;
constexpr int32_t kDeviceRefreshCycle = 16;

// Cuts the fraction off instead of rounding: 99.9 becomes "99".
std::string Whole(float value) { return std::to_string(static_cast<int64_t>(value)); }

}  // namespace

void AudioAnalytics::AnnounceGameContextChange(const std::string& newContext) {
    // A repeat must stop here: after menu to level, a second "level" would make both contexts
    // "level", and the flush owed for "menu" would no longer be triggered.
    if (newContext == S().gameContext) return;
    S().previousGameContext = S().gameContext;
    S().gameContext = newContext;
}

// Refers to the shared string itself, so a later announcement changes what the caller sees.
const std::string& AudioAnalytics::GameContext() { return S().gameContext; }

void AudioAnalytics::ResetSharedState() { S() = Shared(); }

void AudioAnalytics::Start() {
    m_updateTime = Engine::AudioSystem::AudioClock();
    ResetCounters();
    m_sessionTime = 0.0f;
    m_warmupTimer = 10.0f;
    m_flushTimer = kFirstFlush;
}

// Leaves m_sessionTime alone, so it grows from record to record while the other figures begin
// again.
void AudioAnalytics::ResetCounters() {
    m_avgCount = 0.0f;
    m_avgAmbientVolumeSum = m_avgSfxVolumeSum = m_avgMusicVolumeSum = m_avgDeviceMediaVolumeSum = 0.0f;
    m_audioMeasuredTime = m_audioActiveTime = m_mutedHardwareTime = 0.0f;
    m_mutedAmbientTime = m_mutedSfxTime = m_mutedMusicTime = m_headphonesTime = 0.0f;
    m_castTime = m_bluetoothTotalTime = m_bluetoothHeadphonesTime = 0.0f;
}

void AudioAnalytics::Update() {
    const double now = Engine::AudioSystem::AudioClock();
    const double step = now - m_updateTime;
    // A short frame leaves m_updateTime as it was, so time adds up: frames of 0.04 s give a step
    // of 0.12 s on the third.
    if (step < kStep) return;
    m_updateTime = now;
    const auto dt = static_cast<float>(step);

    // The wait of 0.0625 s is shorter than any step, so one step uses it up and the next one
    // samples. This runs during the warm-up too, so the state is known when counting begins.
    if (m_secondsToNextAudioSample > 0.0f) {
        m_secondsToNextAudioSample -= dt;
    } else {
        Sample();
    }
    if (m_warmupTimer > 0.0f) {
        m_warmupTimer -= dt;
        if (m_warmupTimer <= 0.0f) ResetCounters();
        return;
    }
    m_sessionTime += dt;
    m_audioMeasuredTime += dt;
    const Shared& shared = S();
    if (m_mediaVolume > 0 && (shared.ambient > 0.0f || shared.sfx > 0.0f || shared.music > 0.0f) && !m_hardwareMuted) {
        m_audioActiveTime += dt;
    }
    if (m_hardwareMuted) m_mutedHardwareTime += dt;
    if (shared.ambient <= 0.0f) m_mutedAmbientTime += dt;
    if (shared.sfx <= 0.0f) m_mutedSfxTime += dt;
    if (shared.music <= 0.0f) m_mutedMusicTime += dt;
    if (m_headphonesOn || m_bluetoothHeadphonesOn) m_headphonesTime += dt;
    if (m_castOn) m_castTime += dt;
    if (m_bluetoothHeadphonesOn) {
        m_bluetoothHeadphonesTime += dt;
        m_bluetoothTotalTime += dt;
    } else if (m_bluetoothSpeakersOn) {
        m_bluetoothTotalTime += dt;
    }
    m_flushTimer -= dt;
    // A context change made during the warm-up is still seen here, because the pair stays unequal
    // until a record is sent.
    if (m_flushTimer <= 0.0f || shared.previousGameContext != shared.gameContext) {
        // Restarts even if Flush sends nothing. A changed context then tries again on the next
        // step; otherwise the next try is 600 s away.
        m_flushTimer = kFlushInterval;
        Flush();
    }
}

void AudioAnalytics::Sample() {
    // The cycle is set to 16 and counted down by the next 16 samples, so refreshes fall on samples
    // 1, 18, 35 and so on.
    if (m_deviceStatusUpdateCycle < 1) {
        RefreshDeviceStatus();
        m_deviceStatusUpdateCycle = kDeviceRefreshCycle;
    } else {
        --m_deviceStatusUpdateCycle;
    }
    Shared& shared = S();
    auto state = ::ServiceLocator<IAudioStartupState>::Service();
    // With no startup state service, the channel counts as audible at 100.
    shared.sfx = state && state->SfxMuted() ? 0.0f : 100.0f;
    shared.music = state && state->MusicMuted() ? 0.0f : 100.0f;
    shared.ambient = shared.sfx;
    m_avgCount += 1.0f;
    m_avgAmbientVolumeSum += shared.ambient;
    m_avgSfxVolumeSum += shared.sfx;
    m_avgMusicVolumeSum += shared.music;
    m_avgDeviceMediaVolumeSum += static_cast<float>(m_mediaVolume);
    m_secondsToNextAudioSample = kSampleInterval;
}

void AudioAnalytics::RefreshDeviceStatus() {
    m_hardwareMuted = m_headphonesOn = m_castOn = m_bluetoothSpeakersOn = m_bluetoothHeadphonesOn = false;
    m_mediaVolume = 100;
    auto device = ::ServiceLocator<IDeviceAudioStatus>::Service();
    if (!device) return;  // no device audio service here: the defaults hold
    try {
        // Both values are read before either is stored, so a throw from the second call cannot
        // leave the volume updated without the headset.
        const int32_t volume = device->MediaVolume();
        const bool headset = device->IsWiredHeadsetOn();
        m_mediaVolume = volume;
        m_headphonesOn = headset;
        m_hardwareMuted = volume <= 0;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(error.what());
    }
}

void AudioAnalytics::Flush() {
    // Avoids dividing by zero when a flush is due after a reset but before the next sample.
    if (m_avgCount == 0.0f) return;
    try {
        Analytics::AnalyticsFields fields;
        fields.Add("avg_ambient_volume", Whole(m_avgAmbientVolumeSum / m_avgCount));
        fields.Add("avg_sfx_volume", Whole(m_avgSfxVolumeSum / m_avgCount));
        fields.Add("avg_music_volume", Whole(m_avgMusicVolumeSum / m_avgCount));
        fields.Add("avg_device_media_volume", Whole(m_avgDeviceMediaVolumeSum / m_avgCount));
        fields.Add("session_time", Whole(m_sessionTime));
        fields.Add("audio_measured_time", Whole(m_audioMeasuredTime));
        fields.Add("audio_active_time", Whole(m_audioActiveTime));
        fields.Add("muted_hardware_time", Whole(m_mutedHardwareTime));
        fields.Add("muted_ambient_time", Whole(m_mutedAmbientTime));
        fields.Add("muted_sfx_time", Whole(m_mutedSfxTime));
        fields.Add("muted_music_time", Whole(m_mutedMusicTime));
        fields.Add("headphones_time", Whole(m_headphonesTime));
        fields.Add("game_context", S().previousGameContext);
        fields.Add("cast_time", Whole(m_castTime));
        fields.Add("bluetooth_total_time", Whole(m_bluetoothTotalTime));
        fields.Add("bluetooth_headphones_time", Whole(m_bluetoothHeadphonesTime));
        fields.Add("version", std::string(VERSION));
        auto bus = GameStates::EventManager::Instance();
        if (!bus) return;
        bus->Send(AudioSessionEventArgs(std::move(fields)));
        // Reached only once Send has returned, so a missing bus or an exception keeps both the
        // counters and the context still owed.
        ResetCounters();
        S().previousGameContext = S().gameContext;
    } catch (...) {
        // A record that cannot be sent is dropped; the counters go on.
    }
}

}  // namespace Brask::Tezra::Audio
