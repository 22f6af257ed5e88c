#pragma once
// The culling pass of a scene that wants its renderers' visibility computed: while one of these
// components runs, each late frame marks every renderer visible exactly when it is enabled, its
// object is active in the hierarchy and a camera in use (enabled, active, rendering the object's
// layer) has the renderer's world bounds in its view frustum. Each change sends the renderer's
// "OnBecameVisible" or "OnBecameInvisible" notice. Without one, renderers keep the visibility they
// were told.
//
// Main thread only.

#include "engine/scene/Behaviour.h"

namespace Engine {

class VisibilityCulling : public Behaviour {
public:
    // One pass over every renderer of the loaded scenes.
    static void UpdateVisibility();

protected:
    void LateUpdate() override;
};

}  // namespace Engine
