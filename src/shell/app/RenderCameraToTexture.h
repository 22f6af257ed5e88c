#pragma once
// Renders a camera into a screen-sized texture that a UI texture widget shows (as its material's
// main texture), so that world
// content can appear inside the 2D UI. On its first late frame the camera takes the framing of the
// single camera on the "GUI" layer and gets its render target; every later frame releases the
// target's hardware resources and renders into it again, so no texture is made per frame. A camera
// that already has a target keeps it and its framing.
//
// Main thread only.

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Texture.h"

namespace Engine {
class Material;
class RenderTexture;
}  // namespace Engine

namespace Commons::UI {

class RenderCameraToTexture : public Engine::Behaviour {
public:
    // How far behind the GUI camera the target camera is placed, along its local z.
    static constexpr float CameraDistance = 50.0f;

    Engine::Ref<Engine::Widgets::Texture> texture;
    Engine::Ref<Engine::Camera> targetCamera;

    // InvalidOperationException when the first frame finds no camera on the "GUI" layer or more
    // than one; nothing is rendered then and the next frame tries again.
    void RenderToTexture();
    const std::shared_ptr<Engine::RenderTexture>& RenderTarget() const noexcept { return m_renderTexture; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("texture", s.texture);
        v("targetCamera", s.targetCamera);
    }

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<Engine::RenderTexture> m_renderTexture;
    std::shared_ptr<Engine::Material> m_material;
};

}  // namespace Commons::UI
