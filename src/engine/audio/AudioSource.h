#pragma once
// AudioSource: plays one clip as state the game reads; nothing is heard. A played clip counts as
// playing until its length has passed in unscaled frame time (advanced in the source's Update),
// or until Stop. A looping clip plays until stopped.
//
// ProcessBlock stands for the audio thread's pass over one block of the source's output: every
// enabled AudioSampleFilter on the source's object works on the block in turn.
//
// Threads: main thread only, but for ProcessBlock (the audio thread's, or a test's).

#include <cstdint>
#include <memory>
#include <span>

#include "engine/scene/Behaviour.h"

namespace Engine {

struct AudioClip {
    // Seconds.
    float length = 0.0f;
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> Clip() const noexcept { return m_clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) noexcept { m_clip = std::move(clip); }
    bool Loop() const noexcept { return m_loop; }
    void SetLoop(bool loop) noexcept { m_loop = loop; }

    // Starts the clip from its beginning; without a clip nothing plays.
    void Play();
    void Stop() noexcept { m_playing = false; }
    bool IsPlaying() const noexcept { return m_playing; }
    float PlaybackTime() const noexcept { return m_time; }

    // `data` holds `channels` interleaved channels.
    void ProcessBlock(std::span<float> data, int32_t channels);

protected:
    void Update() override;

private:
    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    bool m_playing = false;
    float m_time = 0.0f;
};

}  // namespace Engine
