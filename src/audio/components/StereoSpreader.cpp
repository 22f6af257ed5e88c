/*
 * Feeds the right channel from a sliding window of earlier left input, and adds two small scene
 * components beside that filter. The window's size is fixed at start from the engine's block size
 * and sample rate, and the audio callback accepts only blocks that fit it. Once published, the
 * window is worked on by that callback, while the main thread learns of a refused block through
 * atomics.
 */
#include "audio/components/StereoSpreader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "audio/hub/AudioEventHandler.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Audio {

void StereoSpreader::Start() {
    m_bufferLength = Engine::AudioSystem::BlockSize();
    m_delayLength = static_cast<int32_t>(static_cast<double>(m_delayTime) * Engine::AudioSystem::OutputSampleRate());
    // Counted in interleaved floats, not frames: a block of 1024 frames is 2048 floats, so with a
    // delay of 1344 the window holds 3392.
    m_delayBufferSize = m_delayLength + 2 * m_bufferLength;
    m_delayStorage = std::make_unique<float[]>(static_cast<size_t>(m_delayBufferSize));  // zeros
    // Published whole before the controller can switch the filter on.
    m_delayBuffer.store(m_delayStorage.get(), std::memory_order_release);
    if (auto controller = ::ServiceLocator<IAudioFilterController>::Service()) {
        controller->RegisterCustomAudioFilter(this);
        m_registered = true;
    }
}

void StereoSpreader::OnAudioFilterRead(std::span<float> data, int32_t channels) {
    float* buffer = m_delayBuffer.load(std::memory_order_acquire);
    if (buffer == nullptr) return;
    const auto n = static_cast<int32_t>(data.size());
    if (channels != 2) {
        m_dataLength.store(n, std::memory_order_relaxed);
        m_channels.store(channels, std::memory_order_relaxed);
        m_stopBecauseError.store(true, std::memory_order_relaxed);
        return;
    }
    const int32_t length = m_delayBufferSize;
    if (length - m_delayLength != n) {
        m_dataLength.store(n, std::memory_order_relaxed);
        m_channels.store(2, std::memory_order_relaxed);
        m_stopBecauseError.store(true, std::memory_order_relaxed);
        return;
    }
    // The shift keeps the newest m_delayLength old floats at the front, and the block goes in
    // behind them before the loop scales it, so the window holds unscaled input. The ranges
    // overlap when the delay is longer than a block, hence memmove.
    std::memmove(buffer, buffer + n, static_cast<size_t>(length - n) * sizeof(float));
    std::memcpy(buffer + (length - n), data.data(), static_cast<size_t>(n) * sizeof(float));
    for (int32_t i = 0; i < n; i += 2) {
        data[static_cast<size_t>(i)] *= kLeftGain;
        // buffer[i] is the input from m_delayLength floats before data[i]; with an even count such
        // as 1344 that is a left sample. The zeros from Start come out first, as silence.
        data[static_cast<size_t>(i) + 1] = buffer[i];
    }
}

void StereoSpreader::Update() {
    if (!m_stopBecauseError.load(std::memory_order_relaxed)) return;
    Engine::Debug::LogWarning(
        "Incorrect channel configuration (" + std::to_string(m_channels.load(std::memory_order_relaxed)) +
        ") or unexpected buffer size (" + std::to_string(m_dataLength.load(std::memory_order_relaxed)) +
        "). Stereo spreader will be disabled.");
    SetEnabled(false);
}

void StereoSpreader::OnDestroy() {
    // During shutdown the controller is gone, and there is nothing to undo.
    if (!m_registered) return;
    if (auto controller = ::ServiceLocator<IAudioFilterController>::Service()) {
        controller->UnregisterCustomAudioFilter(this);
    }
}

void StereoSpreaderAdder::Start() {
    for (Engine::AudioSource* source : GameObject()->GetComponentsInChildren<Engine::AudioSource>(true)) {
        source->GameObject()->AddComponent<StereoSpreader>();
    }
}

void SwayVolume::Start() {
    Engine::AudioComponent* component = GameObject()->GetComponent<Engine::AudioComponent>();
    if (component == nullptr) return;
    m_audioComponent = Engine::Ref<Engine::AudioComponent>(component);
    // The fixed centre of the swing: Update offsets this level rather than the current volume, so
    // the offsets do not add up over frames.
    m_startVolumeDB = Engine::AudioComponent::LinearToDecibels(component->Volume());
}

void SwayVolume::Update() {
    Engine::AudioComponent* component = m_audioComponent.Get();
    if (component == nullptr) return;
    // A curve value of 0.5 means no change; 0.75 gives 0.5, so a sway of 6 dB adds 3 dB.
    const float amount = std::clamp((m_swayCurve.Evaluate(m_animationCurvePositionX) - 0.5f) * 2.0f, -1.0f, 1.0f);
    component->SetVolume(Engine::AudioComponent::DecibelsToLinear(m_startVolumeDB + m_swayAmountInDB * amount));
    if (m_durationInSeconds > 0.0f) m_animationCurvePositionX += Engine::Time::DeltaTime() / m_durationInSeconds;
    // Subtracting rather than resetting keeps the overshoot, so 1.02 goes on from 0.02.
    if (m_animationCurvePositionX > 1.0f) m_animationCurvePositionX -= 1.0f;
}

}  // namespace Brask::Tezra::Audio
