/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Drag events move it
 * at once and gather the distance; LateUpdate turns that distance into a velocity, lets the
 * content glide after release, then reports a changed position. View and content are compared in
 * the view's local space and measured anew at each use, so a calculation sees the moves before it.
 * Where the content is larger than the view, normalized 0 lines up their low edges and 1 their
 * high edges.
 */
#include "engine/ui/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine::UI {

namespace {

float OnAxis(Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }
void SetComponent(Vector2& v, int32_t axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    m_content = content;
    // The next LateUpdate takes the new content's position as a baseline without raising an event.
    m_hasReported = false;
}

void ScrollRect::SetViewport(RectTransform* viewport) { m_viewport = viewport; }

void ScrollRect::SetDecelerationRate(float rate) noexcept { m_decelerationRate = Mathf::Clamp01(rate); }

Rect ScrollRect::ViewBounds() {
    RectTransform* view = m_viewport ? m_viewport.Get() : GetComponent<RectTransform>();
    return view != nullptr ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() {
    RectTransform* view = m_viewport ? m_viewport.Get() : GetComponent<RectTransform>();
    if (!m_content || view == nullptr) return {};
    std::array<Vector3, 4> corners = m_content->GetWorldCorners();
    Vector2 low;
    Vector2 high;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Going through world space lets content and view have different parents or scales.
        Vector2 point(view->Transform()->InverseTransformPoint(corners[i]));
        low = i == 0 ? point : Vector2::Min(low, point);
        high = i == 0 ? point : Vector2::Max(high, point);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

float ScrollRect::NormalizedOnAxis(int32_t axis) {
    Rect view = ViewBounds();
    Rect content = ContentBounds();
    float viewMin = OnAxis(view.Min(), axis);
    float contentMin = OnAxis(content.Min(), axis);
    float hidden = OnAxis(content.Size(), axis) - OnAxis(view.Size(), axis);
    // With nothing hidden there is no range to divide by, so the answer only tells which side the
    // content's low edge lies on.
    if (hidden <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
    // A view low edge of -100, a content low edge of -250 and 300 hidden give 150 / 300 = 0.5.
    return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int32_t axis) {
    if (!m_content) return;
    Rect view = ViewBounds();
    Rect content = ContentBounds();
    float hidden = OnAxis(content.Size(), axis) - OnAxis(view.Size(), axis);
    float wantedMin = OnAxis(view.Min(), axis) - value * hidden;
    float move = wantedMin - OnAxis(content.Min(), axis);
    // A move this small is dropped and a running glide survives; a larger one stops the glide on
    // its axis.
    if (Mathf::Abs(move) < 0.01f) return;
    Vector2 delta;
    SetComponent(delta, axis, move);
    MoveContent(delta);
    SetComponent(m_velocity, axis, 0.0f);
}

float ScrollRect::HorizontalNormalizedPosition() { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
float ScrollRect::VerticalNormalizedPosition() { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOnAxis(value.x, 0);
    SetNormalizedOnAxis(value.y, 1);
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!m_content) return;
    m_content->SetAnchoredPosition(m_content->AnchoredPosition() + delta);
}

Vector2 ScrollRect::ClampOffset() {
    Rect view = ViewBounds();
    Rect content = ContentBounds();
    Vector2 offset;
    for (int32_t axis = 0; axis < 2; ++axis) {
        float viewMin = OnAxis(view.Min(), axis);
        float viewMax = OnAxis(view.Max(), axis);
        float contentMin = OnAxis(content.Min(), axis);
        float contentMax = OnAxis(content.Max(), axis);
        float move = 0.0f;
        if (contentMax - contentMin <= viewMax - viewMin) {
            // A content no larger than the view rests at the view's top (or left) edge.
            move = axis == 0 ? viewMin - contentMin : viewMax - contentMax;
        } else if (contentMin > viewMin) {
            // A content larger than the view can leave a gap on one side only, so this case and
            // the next exclude each other.
            move = viewMin - contentMin;
        } else if (contentMax < viewMax) {
            move = viewMax - contentMax;
        }
        SetComponent(offset, axis, move);
    }
    return offset;
}

float ScrollRect::CanvasScale() const {
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    // OnDrag divides pointer pixels by this, so it must not be zero; with factor 2, a 30-pixel
    // drag moves the content 15 units.
    return root != nullptr && root->ScaleFactor() > 0.0f ? root->ScaleFactor() : 1.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    if (!IsActiveAndEnabled()) return;
    m_dragging = true;
    m_velocity = {};
    m_dragMoved = {};
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!m_dragging || !IsActiveAndEnabled()) return;
    float scale = CanvasScale();
    Vector2 delta{m_horizontal ? eventData.delta.x / scale : 0.0f, m_vertical ? eventData.delta.y / scale : 0.0f};
    MoveContent(delta);
    // Counts the distance before clamping, so the velocity follows the pointer even at an edge.
    m_dragMoved = m_dragMoved + delta;
    if (m_movementType == MovementType::Clamped) MoveContent(ClampOffset());
}

// Accepted even while disabled, so the drag state is cleared; the last measured velocity feeds the
// glide.
void ScrollRect::OnEndDrag(const PointerEventData&) { m_dragging = false; }

void ScrollRect::OnEnable() { m_hasReported = false; }

void ScrollRect::LateUpdate() {
    if (!m_content) return;
    float deltaTime = Time::UnscaledDeltaTime();
    if (m_dragging) {
        // 12 units in 0.02 seconds make 600 units per second. A frame without movement gives zero,
        // so holding still before release leaves no glide.
        if (deltaTime > 0.0f) m_velocity = {m_dragMoved.x / deltaTime, m_dragMoved.y / deltaTime};
        m_dragMoved = {};
    } else if (!m_inertia) {
        m_velocity = {};
    } else if (deltaTime > 0.0f && (m_velocity.x != 0.0f || m_velocity.y != 0.0f)) {
        // The rate is the share of speed left after one second, so slowing does not depend on the
        // frame rate: at 0.25, half a second keeps 0.5, as do two quarter seconds.
        float kept = std::pow(m_decelerationRate, deltaTime);
        Vector2 move;
        for (int32_t axis = 0; axis < 2; ++axis) {
            float speed = OnAxis(m_velocity, axis) * kept;
            // Decay alone may never reach zero; below one unit per second the glide ends.
            if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
            SetComponent(m_velocity, axis, speed);
            SetComponent(move, axis, speed * deltaTime);
        }
        MoveContent(move);
        if (m_movementType == MovementType::Clamped) {
            Vector2 offset = ClampOffset();
            // A correction means the content passed an edge, so only that axis stops.
            if (offset.x != 0.0f) m_velocity.x = 0.0f;
            if (offset.y != 0.0f) m_velocity.y = 0.0f;
            MoveContent(offset);
        }
    }
    RaiseIfMoved();
}

void ScrollRect::RaiseIfMoved() {
    Vector2 position = m_content->AnchoredPosition();
    if (m_hasReported && position.x == m_lastReportedPosition.x && position.y == m_lastReportedPosition.y) return;
    bool first = !m_hasReported;
    m_hasReported = true;
    // Stored before raising, so a handler that moves the content gets another event at the next
    // LateUpdate.
    m_lastReportedPosition = position;
    if (!first) m_onValueChanged.Raise(NormalizedPosition());
}

}  // namespace Engine::UI
