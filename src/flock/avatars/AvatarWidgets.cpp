/*
 * Plays an avatar as a flat list of sprite names. SetConfiguration expands the held frames into
 * that list, Step turns elapsed time into index moves and raises an event for each, and
 * AvatarWidget copies the raised sprite name to its image.
 */
#include "flock/avatars/AvatarWidgets.h"

#include <algorithm>
#include <exception>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Flock::Avatars {

void AvatarWidgetBase::SetConfiguration(const AvatarConfiguration& configuration) {
    try {
        m_framerate = configuration.framerate;
        m_frames.clear();
        // A sprite "a" with frames 2 followed by "b" with 1 becomes a, a, b; a count of 0 or below
        // adds nothing.
        for (const AvatarAnimationFrame& frame : configuration.avatarFrames)
            for (int32_t i = 0; i < frame.frames; ++i) m_frames.push_back(frame.sprite);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(Runtime::Format("Error setting avatar configuration {0}: {1}", configuration.id,
                                                Runtime::MessageOf(error)));
    }
}

void AvatarWidgetBase::Update() { Step(Engine::Time::DeltaTime()); }

void AvatarWidgetBase::Step(float frameSeconds) {
    m_delta += std::min(frameSeconds, 1.0f);
    const float step = 1.0f / static_cast<float>(m_framerate);
    // A negative framerate would make every step "due" for ever; like 0 it never advances.
    if (m_frames.empty() || !(step > 0.0f)) return;
    // At framerate 10 a step is 0.1 s, so 0.25 s advances twice and carries about 0.05 s over.
    while (step < m_delta) {
        m_delta -= step;
        // Moves before raising, so a one-entry portrait wraps to 0 and is still announced.
        m_frameIndex = m_frameIndex + 1 >= static_cast<int32_t>(m_frames.size()) ? 0 : m_frameIndex + 1;
        m_avatarFrameChanged.Raise(m_frames[static_cast<size_t>(m_frameIndex)]);
    }
}

void AvatarWidget::Awake() {
    m_frameChanged = AvatarFrameChanged().Subscribe([this](const std::string& sprite) {
        if (m_image) m_image->SetSpriteName(sprite);
    });
}

}  // namespace Brask::Tezra::Flock::Avatars
