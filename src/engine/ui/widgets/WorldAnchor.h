#pragma once
// Keeps a widget over a world object that another camera sees: each late frame the object's world
// position goes through the world camera (the one set, else the camera that draws the object's
// layer) to the screen, and from the screen through the camera that draws the widget's layer back
// into the widget's world, at the widget's own depth. A widget that hides off screen switches its children off while
// the object lies behind that camera or outside its view, and back on when it returns.
//
// Main thread only.

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"

namespace Engine {

namespace Widgets {

class WorldAnchor : public Behaviour {
public:
    void SetTarget(Engine::Transform* target) { m_target = target; }
    Engine::Transform* Target() const { return m_target.Get(); }
    void SetWorldCamera(Camera* camera);
    void SetHideWhenOffScreen(bool hide) noexcept { m_hideWhenOffScreen = hide; }
    bool IsOnScreen() const noexcept { return m_onScreen; }
    // Places the widget now.
    void UpdateAnchor();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_target", s.m_target);
        v("m_hideWhenOffScreen", s.m_hideWhenOffScreen);
    }

protected:
    void LateUpdate() override { UpdateAnchor(); }

private:
    void SetChildrenActive(bool active);

    Ref<Engine::Transform> m_target;
    Ref<Camera> m_worldCamera;
    bool m_hideWhenOffScreen = false;
    bool m_onScreen = true;
};

}  // namespace Widgets
}  // namespace Engine
