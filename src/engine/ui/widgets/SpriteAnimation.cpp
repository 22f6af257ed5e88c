/*
 * Builds a sorted list of frame names from the sprite's atlas, then steps through it as time
 * accumulates. Update needs at least two frames and a positive rate.
 */
#include "engine/ui/widgets/SpriteAnimation.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"

namespace Engine::Widgets {

SpriteAnimation::SpriteAnimation() = default;

SpriteAnimation::~SpriteAnimation() = default;

Sprite* SpriteAnimation::GetSprite() {
    if (!m_sprite) m_sprite = Ref<Sprite>(GetComponent<Sprite>());
    return m_sprite.Get();
}

void SpriteAnimation::SetNamePrefix(std::string prefix) {
    if (prefix == m_namePrefix) return;
    m_namePrefix = std::move(prefix);
    RebuildSpriteList();
}

void SpriteAnimation::RebuildSpriteList() {
    m_frameNames.clear();
    Sprite* sprite = GetSprite();
    if (sprite == nullptr || !sprite->GetAtlas()) return;
    m_frameNames = sprite->GetAtlas()->SpriteNamesWithPrefix(m_namePrefix);
    // Plain string order puts "run10" before "run2", so frame numbers need zero padding.
    std::sort(m_frameNames.begin(), m_frameNames.end());
}

void SpriteAnimation::ShowFrame() {
    Sprite* sprite = GetSprite();
    if (sprite == nullptr || m_index < 0 || m_index >= Frames()) return;
    sprite->SetSpriteName(m_frameNames[static_cast<size_t>(m_index)]);
    if (m_snap) sprite->MakePixelPerfect();
}

void SpriteAnimation::ResetToBeginning() {
    m_active = true;
    m_index = 0;
    m_delta = 0.0f;
    ShowFrame();
}

void SpriteAnimation::Update() {
    if (!m_active || m_frameNames.size() < 2 || m_framesPerSecond <= 0) return;
    // Capping a step at one second bounds the catch-up loop after a long stall.
    m_delta += std::min(1.0f, Time::UnscaledDeltaTime());
    float rate = 1.0f / static_cast<float>(m_framesPerSecond);
    // The remainder carries over: at 10 frames per second, 0.25 s advances two frames and leaves
    // about 0.05 s.
    while (rate < m_delta) {
        m_delta -= rate;
        if (++m_index >= Frames()) {
            m_index = 0;
            m_active = m_loop;
        }
        // When a non-looping run ends, the index is back at 0 but the last frame stays on screen.
        if (m_active) ShowFrame();
    }
}

}  // namespace Engine::Widgets
