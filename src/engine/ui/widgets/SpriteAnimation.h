#pragma once
// SpriteAnimation: flips the sprite on its object through a list of frame
// names at a fixed rate of unscaled time. The list is every atlas sprite
// whose name starts with the prefix, in string order (kinds may build it
// otherwise: RebuildSpriteList). With Snap() the sprite takes each frame's
// natural size. A non-looping animation stops after its last frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine::Widgets {

class Sprite;

class SpriteAnimation : public Behaviour {
public:
    SpriteAnimation();
    ~SpriteAnimation() override;

    int32_t FramesPerSecond() const noexcept { return m_framesPerSecond; }
    void SetFramesPerSecond(int32_t fps) noexcept { m_framesPerSecond = fps; }
    const std::string& NamePrefix() const noexcept { return m_namePrefix; }
    // Rebuilds the frame list when the prefix changes.
    void SetNamePrefix(std::string prefix);
    bool Loop() const noexcept { return m_loop; }
    void SetLoop(bool loop) noexcept { m_loop = loop; }
    bool Snap() const noexcept { return m_snap; }
    void SetSnap(bool snap) noexcept { m_snap = snap; }

    bool IsPlaying() const noexcept { return m_active; }
    int32_t Frames() const noexcept { return static_cast<int32_t>(m_frameNames.size()); }
    const std::vector<std::string>& FrameNames() const noexcept { return m_frameNames; }
    int32_t FrameIndex() const noexcept { return m_index; }

    virtual void RebuildSpriteList();
    void Play() noexcept { m_active = true; }
    void Pause() noexcept { m_active = false; }
    // Back to the first frame, playing.
    void ResetToBeginning();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_framesPerSecond", s.m_framesPerSecond);
        v("m_namePrefix", s.m_namePrefix);
        v("m_loop", s.m_loop);
        v("m_snap", s.m_snap);
    }

protected:
    void Start() override { RebuildSpriteList(); }
    void Update() override;

    // The sprite on its object (looked up on first use), or null.
    Sprite* GetSprite();
    std::vector<std::string>& MutableFrameNames() noexcept { return m_frameNames; }

private:
    void ShowFrame();

    int32_t m_framesPerSecond = 30;
    std::string m_namePrefix;
    bool m_loop = true;
    bool m_snap = true;
    Ref<Sprite> m_sprite;
    std::vector<std::string> m_frameNames;
    int32_t m_index = 0;
    float m_delta = 0.0f;
    bool m_active = true;
};

}  // namespace Engine::Widgets
