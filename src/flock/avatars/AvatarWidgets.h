#pragma once
// The widgets that play an avatar's frames: every frame the base accumulates the frame time (at
// most one second a frame) and advances one entry per 1/framerate seconds (single precision; a
// framerate of 0 or below never advances), raising AvatarFrameChanged with each entry's sprite.
// AvatarWidget shows the sprite on its image.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flock/avatars/Avatars.h"
#include "runtime/Event.h"

namespace Engine::Widgets {
class Sprite;
}

namespace Brask::Tezra::Flock::Avatars {

class AvatarWidgetBase : public Engine::Behaviour {
public:
    Runtime::EventSource<const std::string&>& AvatarFrameChanged() { return m_avatarFrameChanged; }

    // Each frame's sprite as many times as its frames value; the frame index and the accumulated
    // time carry on. A failure is logged ("Error setting avatar configuration ...") and not passed on.
    void SetConfiguration(const AvatarConfiguration& configuration);
    // One display step of `frameSeconds`.
    void Step(float frameSeconds);

    const std::vector<std::string>& Frames() const { return m_frames; }
    int32_t FrameIndex() const { return m_frameIndex; }

protected:
    void Update() override;

private:
    Runtime::Event<const std::string&> m_avatarFrameChanged;
    std::vector<std::string> m_frames;
    int32_t m_framerate = 0;
    float m_delta = 0.0f;
    int32_t m_frameIndex = 0;
};

class AvatarWidget final : public AvatarWidgetBase {
public:
    Engine::Ref<Engine::Widgets::Sprite> m_image;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_image", s.m_image);
    }

protected:
    void Awake() override;

private:
    Runtime::Connection m_frameChanged;
};

}  // namespace Brask::Tezra::Flock::Avatars
