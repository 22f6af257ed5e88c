#pragma once
// ScrollRect: moves its content rectangle within its viewport (its own
// rectangle when it has none). The normalised position is 0 at the content's
// bottom (left) edge and 1 at its top (right) edge against the viewport; a
// content no larger than the viewport reads 0 or 1 by which side overhangs.
//
// Dragging (OnBeginDrag / OnDrag / OnEndDrag, from the event system or called
// directly, with deltas in screen pixels
// turned into canvas units by the root canvas's scale) moves the content on
// the enabled axes and measures a velocity; after a drag, with inertia on, the
// content glides on and slows by DecelerationRate() per second. Clamped
// movement keeps the content's edges outside the viewport's and stops the
// glide at an edge. Every change of the content's position raises
// OnValueChanged with the normalised position, from LateUpdate (the first
// LateUpdate after the content is set or the rect enabled only records it).
//
// The content is placed in the viewport's local space by its transform's
// local position (the content is a child of the viewport at unit scale).
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/PointerEvents.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Engine::UI {

class RectTransform;

enum class MovementType : int32_t {
    Unrestricted = 0,
    Clamped = 2,
};
TEZRA_ENUM(MovementType, Unrestricted, Clamped)

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const noexcept { return m_horizontal; }
    void SetHorizontal(bool horizontal) noexcept { m_horizontal = horizontal; }
    bool Vertical() const noexcept { return m_vertical; }
    void SetVertical(bool vertical) noexcept { m_vertical = vertical; }
    MovementType GetMovementType() const noexcept { return m_movementType; }
    void SetMovementType(MovementType type) noexcept { m_movementType = type; }
    bool Inertia() const noexcept { return m_inertia; }
    void SetInertia(bool inertia) noexcept { m_inertia = inertia; }
    // The share of velocity kept after one second, 0..1.
    float DecelerationRate() const noexcept { return m_decelerationRate; }
    void SetDecelerationRate(float rate) noexcept;
    // Canvas units per second.
    Vector2 Velocity() const noexcept { return m_velocity; }
    void SetVelocity(Vector2 velocity) noexcept { m_velocity = velocity; }
    void StopMovement() noexcept { m_velocity = {}; }

    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    Vector2 NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);

    Runtime::EventSource<Vector2>& OnValueChanged() noexcept { return m_onValueChanged; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    bool IsDragging() const noexcept { return m_dragging; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_content", s.m_content);
        v("m_viewport", s.m_viewport);
        v("m_horizontal", s.m_horizontal);
        v("m_vertical", s.m_vertical);
        v("m_movementType", s.m_movementType);
        v("m_inertia", s.m_inertia);
        v("m_decelerationRate", s.m_decelerationRate);
    }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Rect ViewBounds();
    Engine::Rect ContentBounds();
    float NormalizedOnAxis(int32_t axis);
    void SetNormalizedOnAxis(float value, int32_t axis);
    // Moves the content by `delta` in viewport units.
    void MoveContent(Vector2 delta);
    // The move that brings the content's edges back outside the viewport's.
    Vector2 ClampOffset();
    float CanvasScale() const;
    void RaiseIfMoved();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Clamped;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_dragMoved;
    Vector2 m_lastReportedPosition;
    bool m_hasReported = false;
    Runtime::Event<Vector2> m_onValueChanged;
};

}  // namespace Engine::UI
