/*
 * Moves a clip's playback time forward each frame and hands sample blocks to the filters on the
 * same object.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Time.h"
#include "engine/audio/AudioComponent.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void AudioSource::Play() {
    m_time = 0.0f;
    m_playing = m_clip != nullptr;
}

void AudioSource::Update() {
    if (!m_playing || m_clip == nullptr) return;
    m_time += Time::UnscaledDeltaTime();
    if (m_time < m_clip->length) return;
    // Carries the overshoot into the next round: with length 2, a time of 5 becomes 1. A zero
    // length would never leave the loop, so it ends instead.
    if (m_loop && m_clip->length > 0.0f) {
        while (m_time >= m_clip->length) m_time -= m_clip->length;
    } else {
        m_playing = false;
    }
}

void AudioSource::ProcessBlock(std::span<float> data, int32_t channels) {
    if (GameObject() == nullptr) return;
    for (AudioSampleFilter* filter : GameObject()->GetComponents<AudioSampleFilter>()) {
        if (filter->IsProcessing()) filter->OnAudioFilterRead(data, channels);
    }
}

}  // namespace Engine
