#pragma once
// EventSystem: the input switch of the canvas UI, separate from the widget
// toolkit's. While the current event system is enabled, pointers reach the
// graphics of canvases (PointerEvents.h); while it is disabled, or when there
// is none, nothing does.
//
// Current(): the event system enabled most recently that still exists. It
// stays current while disabled, so that whoever switched it off can switch
// it on again; when it is destroyed another existing one (the first made)
// becomes current, or none.
//
// Hits: a pointer hits the topmost graphic that is a raycast target, enabled
// on an active object, under a canvas, and whose rectangle holds the point:
// canvases by sorting order (highest first), inside a canvas the graphic drawn
// last (later in the hierarchy) first. Events are delivered at input time
// (step 2 of a frame), after the widget toolkit's. Drags (PointerEvents.h)
// start once a pressed pointer has moved PixelDragThreshold() screen pixels.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // Null when there is none.
    static EventSystem* Current();
    // The graphic's object a pointer at the screen position would hit, or null.
    static Engine::GameObject* Raycast(Vector2 screenPosition);

    static constexpr int32_t kDefaultPixelDragThreshold = 10;
    int32_t PixelDragThreshold() const noexcept { return m_pixelDragThreshold; }
    // Negative values count as 0.
    void SetPixelDragThreshold(int32_t pixels) noexcept { m_pixelDragThreshold = pixels < 0 ? 0 : pixels; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int32_t m_pixelDragThreshold = kDefaultPixelDragThreshold;
};

}  // namespace Engine::UI
