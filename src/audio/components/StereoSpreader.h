#pragma once
// Sound-shaping components:
// - StereoSpreader: a filter on an audio source that widens it for headphones. The left channel
//   stays (times 0.85); the right takes the stream delayed by m_delayTime (at 48 000 Hz 1344
//   samples, the left input 672 frames earlier). It registers with the audio filter controller,
//   which switches it on only while headphones are connected and no loading screen shows.
//   The audio thread's callback works in place on the block and on the delay buffer, which is
//   made on the main thread before registration and never replaced; it allocates, locks and logs
//   nothing. A block it cannot take (not two channels, or not two blocks of the configured size)
//   passes unchanged and is flagged; the next frame logs a warning and disables the spreader. The
//   flag and the counts it reports are atomics, so the main thread may read them at any time (the
//   counts may be those of a later block).
// - StereoSpreaderAdder: puts a spreader on every audio source below it, inactive ones included.
// - SwayVolume: swings the volume of the audio component on its object around its starting level
//   along a curve, looping over a duration.
//
// Main thread, but for StereoSpreader::OnAudioFilterRead (the audio thread).

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioComponent.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Audio {

class StereoSpreader final : public Engine::AudioSampleFilter {
public:
    static constexpr float kLeftGain = 0.85f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_delayTime", s.m_delayTime);
    }

    void OnAudioFilterRead(std::span<float> data, int32_t channels) override;

    int32_t DelayLength() const noexcept { return m_delayLength; }
    int32_t BufferLength() const noexcept { return m_bufferLength; }
    bool StoppedBecauseOfError() const noexcept { return m_stopBecauseError.load(std::memory_order_relaxed); }
    void SetDelayTime(float seconds) noexcept { m_delayTime = seconds; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float m_delayTime = 0.028f;
    int32_t m_delayLength = 0;
    int32_t m_bufferLength = 0;
    int32_t m_delayBufferSize = 0;
    std::unique_ptr<float[]> m_delayStorage;
    std::atomic<float*> m_delayBuffer = nullptr;
    std::atomic<int32_t> m_dataLength = 0;
    std::atomic<int32_t> m_channels = 0;
    std::atomic<bool> m_stopBecauseError = false;
    bool m_registered = false;
};

class StereoSpreaderAdder final : public Engine::Behaviour {
protected:
    void Start() override;
};

class SwayVolume final : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_swayCurve", s.m_swayCurve);
        v("m_durationInSeconds", s.m_durationInSeconds);
        v("m_swayAmountInDB", s.m_swayAmountInDB);
    }

    void Configure(Engine::AnimationCurve curve, float durationInSeconds, float swayAmountInDB) {
        m_swayCurve = std::move(curve);
        m_durationInSeconds = durationInSeconds;
        m_swayAmountInDB = swayAmountInDB;
    }
    float Position() const noexcept { return m_animationCurvePositionX; }
    void SetPosition(float position) noexcept { m_animationCurvePositionX = position; }
    float StartVolumeDB() const noexcept { return m_startVolumeDB; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::AnimationCurve m_swayCurve;
    float m_durationInSeconds = 1.0f;
    float m_swayAmountInDB = 0.0f;
    Engine::Ref<Engine::AudioComponent> m_audioComponent;
    float m_startVolumeDB = 0.0f;
    float m_animationCurvePositionX = 0.0f;
};

}  // namespace Brask::Tezra::Audio
