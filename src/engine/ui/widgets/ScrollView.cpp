/*
 * Scrolls widgets by moving the panel's transform and shifting its clip offset the opposite way,
 * so the visible window stays put while the content slides. Press fixes a drag plane and a
 * starting point, Drag turns pointer motion on that plane into movement and momentum, and Scroll
 * only accumulates wheel input. LateUpdate then spends momentum and wheel input once the pointer
 * is up, and reports when everything has come to rest. These steps share m_shouldMove, which gates
 * dragging and the per-frame work, and a cached content box that must be cleared when the content
 * changes.
 */
#include "engine/ui/widgets/ScrollView.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Interaction.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/SpringPanel.h"

namespace Engine::Widgets {

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() = default;

void ScrollView::SetHorizontalScrollBar(ProgressBar* bar) {
    m_horizontalScrollBar = Ref<ProgressBar>(bar);
    // Measures the content again so that the new bar shows the current position at once.
    UpdateScrollbars(true);
}

void ScrollView::SetVerticalScrollBar(ProgressBar* bar) {
    m_verticalScrollBar = Ref<ProgressBar>(bar);
    UpdateScrollbars(true);
}

void ScrollView::SetCenterOnChild(Engine::Widgets::CenterOnChild* center) {
    m_centerOnChild = Ref<Engine::Widgets::CenterOnChild>(center);
}

Panel* ScrollView::GetPanel() const { return GetComponent<Panel>(); }

Bounds ScrollView::GetBounds() const {
    // The box is measured relative to the view's own transform, so scrolling does not make it
    // stale, but adding, moving or resizing widgets does. ResetPosition, Press and
    // UpdateScrollbars(true) clear the flag to force a new measurement.
    if (!m_calculatedBounds) {
        m_calculatedBounds = true;
        m_bounds = WidgetMath::CalculateRelativeWidgetBounds(Transform(), Transform());
    }
    return m_bounds;
}

bool ScrollView::CanMoveHorizontally() const {
    return m_movement == Movement::Horizontal || m_movement == Movement::Unrestricted ||
           (m_movement == Movement::Custom && m_customMovement.x != 0.0f);
}

bool ScrollView::CanMoveVertically() const {
    return m_movement == Movement::Vertical || m_movement == Movement::Unrestricted ||
           (m_movement == Movement::Custom && m_customMovement.y != 0.0f);
}

bool ScrollView::ShouldMoveHorizontally() const {
    Panel* panel = GetPanel();
    if (panel == nullptr) return false;
    float size = GetBounds().Size().x;
    // Soft edges need room on both sides: content 296 wide with softness 4 counts as 304 and so
    // exceeds a 300 wide panel. Rounding the difference ignores an excess of a fraction below one
    // half.
    if (panel->GetClipping() == Clipping::SoftClip) size += panel->ClipSoftness().x * 2.0f;
    return Mathf::RoundToInt(size - panel->Width()) > 0;
}

bool ScrollView::ShouldMoveVertically() const {
    Panel* panel = GetPanel();
    if (panel == nullptr) return false;
    float size = GetBounds().Size().y;
    if (panel->GetClipping() == Clipping::SoftClip) size += panel->ClipSoftness().y * 2.0f;
    return Mathf::RoundToInt(size - panel->Height()) > 0;
}

// Tests where the content lies, not just its size: content smaller than the view still counts as
// movable when it sticks out past an edge. The 0.001 slack keeps float error at an exactly aligned
// edge from counting.
bool ScrollView::ShouldMove() const {
    if (!m_disableDragIfFits) return true;
    Panel* panel = GetPanel();
    if (panel == nullptr) return false;
    Vector4 clip = panel->FinalClipRegion();
    Bounds bounds = GetBounds();
    float halfWidth = clip.z == 0.0f ? static_cast<float>(Screen::Width()) : clip.z * 0.5f;
    float halfHeight = clip.w == 0.0f ? static_cast<float>(Screen::Height()) : clip.w * 0.5f;
    // The fading border does not count as visible space. A clip 300 wide with softness 4 leaves
    // 146 on each side of the centre, so content starting at -150 sticks out.
    if (panel->GetClipping() == Clipping::SoftClip) {
        halfWidth -= panel->ClipSoftness().x;
        halfHeight -= panel->ClipSoftness().y;
    }
    if (CanMoveHorizontally()) {
        if (bounds.Min().x + 0.001f < clip.x - halfWidth || bounds.Max().x - 0.001f > clip.x + halfWidth) return true;
    }
    if (CanMoveVertically()) {
        if (bounds.Min().y + 0.001f < clip.y - halfHeight || bounds.Max().y - 0.001f > clip.y + halfHeight) return true;
    }
    return false;
}

Vector3 ScrollView::FilterMovement(Vector3 offset) const {
    switch (m_movement) {
        case Movement::Horizontal:
            return {offset.x, 0.0f, 0.0f};
        case Movement::Vertical:
            return {0.0f, offset.y, 0.0f};
        case Movement::Unrestricted:
            return {offset.x, offset.y, 0.0f};
        case Movement::Custom:
            return {offset.x * m_customMovement.x, offset.y * m_customMovement.y, 0.0f};
    }
    // Reached only when m_movement holds a number outside the enum; the offset then passes
    // unfiltered.
    return offset;
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    return RestrictWithinBounds(instant, CanMoveHorizontally(), CanMoveVertically());
}

// Brings content that has left the clip region back inside, on the permitted axes only. Returns
// true when a correction was made or a spring was started, and false when none was needed.
bool ScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    Panel* panel = GetPanel();
    if (panel == nullptr) return false;
    Bounds bounds = GetBounds();
    Vector3 constraint = panel->CalculateConstrainOffset(bounds.Min(), bounds.Max());
    if (!horizontal) constraint.x = 0.0f;
    if (!vertical) constraint.y = 0.0f;
    // The limit is on the squared length, so corrections up to about 0.32 units are ignored. This
    // keeps tiny errors from starting a spring again and again.
    if (constraint.SqrMagnitude() <= 0.1f) return false;
    if (!instant && m_dragEffect == DragEffect::MomentumAndSpring) {
        Vector3 target = Transform()->LocalPosition() + constraint;
        // A whole-unit target lets the content come to rest on whole local coordinates.
        target.x = Mathf::Round(target.x);
        target.y = Mathf::Round(target.y);
        SpringPanel::Begin(panel->GameObject(), target, 8.0f);
    } else {
        MoveRelative(constraint);
        // Momentum is dropped only on a corrected axis, so content that hits a side edge can still
        // glide vertically.
        if (std::fabs(constraint.x) > 0.01f) m_momentum.x = 0.0f;
        if (std::fabs(constraint.y) > 0.01f) m_momentum.y = 0.0f;
        if (std::fabs(constraint.z) > 0.01f) m_momentum.z = 0.0f;
        m_scroll = 0.0f;
    }
    return true;
}

void ScrollView::DisableSpring() {
    if (SpringPanel* spring = GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

// Places the view at a fraction of the scroll range, with x running from left to right and y from
// top to bottom. With updateScrollbars false the transform moves too, so the content slides under
// a fixed window. With true only the clip offset changes, and the bars are refreshed afterwards.
void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    Panel* panel = GetPanel();
    if (panel == nullptr) return;
    // A spring still running would pull the content back to its old target.
    DisableSpring();
    Bounds bounds = GetBounds();
    if (bounds.Min().x == bounds.Max().x || bounds.Min().y == bounds.Max().y) return;
    Vector4 clip = panel->FinalClipRegion();
    float halfWidth = clip.z * 0.5f;
    float halfHeight = clip.w * 0.5f;
    // These four are the clip centres at which an edge of the content meets the same edge of the
    // view. Content from -500 to 500 in a view 300 wide gives -350 and 350, so x = 0.25 puts the
    // centre at -175.
    float left = bounds.Min().x + halfWidth;
    float right = bounds.Max().x - halfWidth;
    float bottom = bounds.Min().y + halfHeight;
    float top = bounds.Max().y - halfHeight;
    if (panel->GetClipping() == Clipping::SoftClip) {
        // Widens the range by the softness so that content at either end can clear the fading
        // border.
        left -= panel->ClipSoftness().x;
        right += panel->ClipSoftness().x;
        bottom -= panel->ClipSoftness().y;
        top += panel->ClipSoftness().y;
    }
    float centreX = Mathf::Lerp(left, right, x);
    float centreY = Mathf::Lerp(top, bottom, y);
    if (!updateScrollbars) {
        Vector3 position = Transform()->LocalPosition();
        // Moves the transform by the opposite of the change in clip centre made below; the two
        // must stay paired or the window itself would shift.
        if (CanMoveHorizontally()) position.x += clip.x - centreX;
        if (CanMoveVertically()) position.y += clip.y - centreY;
        Transform()->SetLocalPosition(position);
    }
    if (CanMoveHorizontally()) clip.x = centreX;
    if (CanMoveVertically()) clip.y = centreY;
    Vector4 base = panel->BaseClipRegion();
    // The panel adds the offset to its base region, so the base centre is taken out again here.
    panel->SetClipOffset({clip.x - base.x, clip.y - base.y});
    if (updateScrollbars) UpdateScrollbars(false);
}

void ScrollView::ResetPosition() {
    if (!IsActiveAndEnabled()) return;
    m_calculatedBounds = false;
    Vector2 pivot = WidgetMath::GetPivotOffset(m_contentPivot);
    // The first call moves content and clip together; the second leaves the transform alone and
    // brings the scroll bars up to date. The pivot's y is flipped because SetDragAmount counts
    // from the top: a pivot offset of (0, 1) becomes the amounts 0 and 0.
    SetDragAmount(pivot.x, 1.0f - pivot.y, false);
    SetDragAmount(pivot.x, 1.0f - pivot.y, true);
}

// contentMin and contentMax are the lengths hidden before and after the view, and the bar shows
// the first as a share of both. For content 1000 long in a view of 300 with 175 and 525 hidden,
// the shares are 0.175 and 0.525, so the value is 0.175 / 0.7 = 0.25. A vertical bar passes
// inverted because its first length is measured at the bottom while its value counts from the top.
void ScrollView::UpdateBar(ProgressBar& bar, float contentMin, float contentMax, float contentSize, float viewSize,
                           bool inverted) const {
    float padding = 0.0f;
    if (viewSize < contentSize) {
        contentMin = Mathf::Clamp01(contentMin / contentSize);
        contentMax = Mathf::Clamp01(contentMax / contentSize);
    } else {
        // When the content is no longer than the view, negative lengths are empty space, so the
        // signs are flipped to measure the gaps instead.
        contentMin = Mathf::Clamp01(-contentMin / contentSize);
        contentMax = Mathf::Clamp01(-contentMax / contentSize);
    }
    padding = contentMin + contentMax;
    // With almost nothing hidden and no gaps there is no ratio to take, so a fixed end value
    // avoids dividing by zero.
    float value = inverted ? (padding > 0.001f ? 1.0f - contentMin / padding : 0.0f)
                           : (padding > 0.001f ? contentMin / padding : 1.0f);
    bar.SetValue(value);
}

void ScrollView::UpdateScrollbars(bool recalculateBounds) {
    ProgressBar* horizontal = m_horizontalScrollBar.Get();
    ProgressBar* vertical = m_verticalScrollBar.Get();
    Panel* panel = GetPanel();
    if ((horizontal == nullptr && vertical == nullptr) || panel == nullptr) return;
    if (recalculateBounds) {
        m_calculatedBounds = false;
        // ShouldMove reads the content box, so the flag above must be cleared first.
        m_shouldMove = ShouldMove();
    }
    Bounds bounds = GetBounds();
    Vector4 clip = panel->FinalClipRegion();
    auto update = [&](ProgressBar& bar, float boundsMin, float boundsMax, float clipCentre, float clipSize,
                      float softness, bool inverted) {
        // An empty extent would make UpdateBar divide by zero; that bar keeps its value.
        if (!(boundsMax > boundsMin)) return;
        int32_t viewPixels = Mathf::RoundToInt(clipSize);
        // An even size gives a whole half: 301 becomes 300, then 150.
        if ((viewPixels & 1) != 0) viewPixels -= 1;
        float halfView = Mathf::Round(static_cast<float>(viewPixels) * 0.5f);
        if (panel->GetClipping() == Clipping::SoftClip) halfView -= softness;
        float contentMin = (clipCentre - halfView) - boundsMin;
        float contentMax = boundsMax - (clipCentre + halfView);
        UpdateBar(bar, contentMin, contentMax, boundsMax - boundsMin, halfView * 2.0f, inverted);
    };
    if (horizontal != nullptr) {
        update(*horizontal, bounds.Min().x, bounds.Max().x, clip.x, clip.z, panel->ClipSoftness().x, false);
    }
    if (vertical != nullptr) {
        update(*vertical, bounds.Min().y, bounds.Max().y, clip.y, clip.w, panel->ClipSoftness().y, true);
    }
}

// Moves the content by a local offset and the clip by its opposite. The cached box stays valid, so
// the bars are refreshed without measuring again.
void ScrollView::MoveRelative(Vector3 relative) {
    Transform()->SetLocalPosition(Transform()->LocalPosition() + relative);
    if (Panel* panel = GetPanel()) {
        Vector2 offset = panel->ClipOffset();
        offset.x -= relative.x;
        offset.y -= relative.y;
        panel->SetClipOffset(offset);
    }
    UpdateScrollbars(false);
}

void ScrollView::MoveAbsolute(Vector3 absolute) {
    // Subtracting the converted origin cancels the transform's position and leaves only its
    // rotation and scale, which turns a world displacement into a local one. At a world scale of
    // 0.0025, 0.25 world units become 100 local units.
    Vector3 a = Transform()->InverseTransformPoint(absolute);
    Vector3 b = Transform()->InverseTransformPoint(Vector3::Zero());
    MoveRelative(a - b);
}

bool ScrollView::IsInteractable() const { return InteractionCheckerLookup::IsAllowed(m_interactionLayer.get()); }

void ScrollView::Press(bool pressed) {
    if (pressed == m_pressed) return;
    // Only a press is refused here; a release goes on, so a drag can end after interaction has
    // been blocked.
    if (pressed && !IsInteractable()) return;
    if (m_smoothDragStart && pressed) {
        m_dragStarted = false;
        m_dragStartOffset = Vector2::Zero();
    }
    if (!IsActiveAndEnabled()) return;
    PointerTouch* touch = EventSystem::CurrentTouch();
    // -10 stands for no dragging pointer; Drag claims the next pointer it sees when it finds this
    // value.
    if (!pressed && touch != nullptr && m_dragId == touch->pointerId) m_dragId = -10;
    // The content may have changed since it was last measured, so it is measured before deciding
    // whether it can move.
    m_calculatedBounds = false;
    m_shouldMove = ShouldMove();
    if (!m_shouldMove) return;
    m_pressed = pressed;
    Panel* panel = GetPanel();
    if (pressed) {
        m_momentum = Vector3::Zero();
        m_scroll = 0.0f;
        DisableSpring();
        // The drag plane goes through the panel, facing the camera.
        m_planeNormal = Transform()->Rotation() * Vector3::Back();
        // Serves as the starting point when there is no touch or camera, or when the ray misses
        // the plane.
        m_lastPosition = EventSystem::LastWorldPosition();
        Camera* camera = EventSystem::CurrentCamera();
        if (touch != nullptr && camera != nullptr) {
            Ray ray = camera->ScreenPointToRay(Vector3(touch->position));
            float distance = 0.0f;
            if (ray.IntersectPlane(Transform()->Position(), m_planeNormal, distance)) {
                m_lastPosition = ray.GetPoint(distance);
            }
        }
        // The plane point stays fixed for the whole drag although the transform moves, so
        // successive hits can be compared.
        m_planePoint = m_lastPosition;
        if (panel != nullptr) {
            Vector2 offset = panel->ClipOffset();
            panel->SetClipOffset({Mathf::Round(offset.x), Mathf::Round(offset.y)});
        }
        Vector3 position = Transform()->LocalPosition();
        Transform()->SetLocalPosition({Mathf::Round(position.x), Mathf::Round(position.y), position.z});
        // Without a smooth start the press itself begins the drag, so the event is raised even if
        // the pointer never moves. With one, the first Drag call does this.
        if (!m_smoothDragStart) {
            m_dragStarted = true;
            m_dragStartOffset = Vector2::Zero();
            m_onDragStarted.Raise();
        }
    } else if (Engine::Widgets::CenterOnChild* center = m_centerOnChild.Get()) {
        // A centring component decides the resting place itself, so the edge restriction and the
        // finished event below are not used with it.
        center->Recenter();
    } else {
        if (m_restrictWithinPanel && panel != nullptr && panel->GetClipping() != Clipping::None) {
            RestrictWithinBounds(m_dragEffect == DragEffect::None, CanMoveHorizontally(), CanMoveVertically());
        }
        if (m_dragStarted) m_onDragFinished.Raise();
        if (!m_shouldMove) m_onStoppedMoving.Raise();
    }
}

void ScrollView::Drag() {
    if (!m_pressed || !IsActiveAndEnabled() || !m_shouldMove || !IsInteractable()) return;
    PointerTouch* touch = EventSystem::CurrentTouch();
    Camera* camera = EventSystem::CurrentCamera();
    if (touch == nullptr || camera == nullptr) return;
    if (m_dragId == -10) m_dragId = touch->pointerId;
    // A drag of a scroll view is no click.
    touch->clickNotification = ClickNotification::BasedOnDelta;
    if (m_smoothDragStart && !m_dragStarted) {
        m_dragStarted = true;
        // The distance covered before the drag began is subtracted from every later position. If
        // it began after 12 pixels, the content starts from the press point instead of jumping by
        // 12.
        m_dragStartOffset = touch->totalDelta;
        m_onDragStarted.Raise();
    }
    Vector2 screen = m_smoothDragStart ? touch->position - m_dragStartOffset : touch->position;
    Ray ray = camera->ScreenPointToRay(Vector3(screen));
    float distance = 0.0f;
    if (!ray.IntersectPlane(m_planePoint, m_planeNormal, distance)) return;
    Vector3 current = ray.GetPoint(distance);
    Vector3 offset = current - m_lastPosition;
    m_lastPosition = current;
    if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        // Filtering happens in the panel's own axes, so a rotated view still scrolls along its own
        // horizontal or vertical.
        offset = Transform()->TransformDirection(FilterMovement(Transform()->InverseTransformDirection(offset)));
    }
    if (m_dragEffect == DragEffect::None) {
        m_momentum = Vector3::Zero();
    } else {
        // Adds 0.67 of the scaled offset to the momentum: with an amount of 35, an offset of 0.1
        // adds 0.1 * 0.35 * 0.67, about 0.023.
        m_momentum = Vector3::Lerp(m_momentum, m_momentum + offset * (0.01f * m_momentumAmount), 0.67f);
    }
    Panel* panel = GetPanel();
    if (!m_iosDragEmulation || m_dragEffect != DragEffect::MomentumAndSpring || panel == nullptr) {
        MoveAbsolute(offset);
    } else {
        Bounds bounds = GetBounds();
        // Filtering drops the axes that cannot move, so overhang there does not slow the drag.
        Vector3 constraint = FilterMovement(panel->CalculateConstrainOffset(bounds.Min(), bounds.Max()));
        if (constraint.Magnitude() > 1.0f) {
            // Past the edge the content follows at half speed.
            MoveAbsolute(offset * 0.5f);
            m_momentum = m_momentum * 0.5f;
        } else {
            MoveAbsolute(offset);
        }
    }
    // MomentumAndSpring is left out so that content can be pulled past the edge; the release
    // springs it back.
    if (m_restrictWithinPanel && panel != nullptr && panel->GetClipping() != Clipping::None &&
        m_dragEffect != DragEffect::MomentumAndSpring) {
        RestrictWithinBounds(true, CanMoveHorizontally(), CanMoveVertically());
    }
}

void ScrollView::Scroll(float delta) {
    if (!IsActiveAndEnabled() || m_scrollWheelFactor == 0.0f || !IsInteractable()) return;
    DisableSpring();
    // LateUpdate clears the flag once the view rests, so the wheel has to set it again or its
    // input would never be spent.
    m_shouldMove = m_shouldMove || ShouldMove();
    // Turning the wheel the other way takes effect at once instead of first working off the old
    // input.
    if (Mathf::Sign(m_scroll) != Mathf::Sign(delta)) m_scroll = 0.0f;
    m_scroll += delta * m_scrollWheelFactor;
}

void ScrollView::LateUpdate() {
    // Unscaled time keeps scrolling alive while the game's time scale is zero.
    float delta = Time::UnscaledDeltaTime();
    if (!m_shouldMove) return;
    if (m_pressed) {
        m_scroll = 0.0f;
        // Drag does the moving while the pointer is down. Momentum still decays here, so holding
        // still before letting go weakens the throw.
        WidgetMath::SpringDampen(m_momentum, 9.0f, delta);
        return;
    }
    if (m_momentum.Magnitude() > 0.0001f || m_scroll != 0.0f) {
        Vector3 wheel;
        switch (m_movement) {
            case Movement::Horizontal:
                wheel = {m_scroll * 0.05f, 0.0f, 0.0f};
                break;
            case Movement::Vertical:
                wheel = {0.0f, m_scroll * 0.05f, 0.0f};
                break;
            case Movement::Unrestricted:
                wheel = {m_scroll * 0.05f, m_scroll * 0.05f, 0.0f};
                break;
            case Movement::Custom:
                wheel = {m_scroll * m_customMovement.x * 0.05f, m_scroll * m_customMovement.y * 0.05f, 0.0f};
                break;
        }
        // Momentum is kept in world space, so the wheel step is turned from panel axes into world
        // axes first.
        m_momentum -= Transform()->TransformDirection(wheel);
        m_scroll = Mathf::Lerp(m_scroll, 0.0f, WidgetMath::SpringLerp(20.0f, delta));
        // Interpolation only approaches zero, so the remainder is cut off to let the view come to
        // rest.
        if (std::fabs(m_scroll) < 0.0001f) m_scroll = 0.0f;
        MoveAbsolute(WidgetMath::SpringDampen(m_momentum, m_dampenStrength, delta));
        Panel* panel = GetPanel();
        if (m_restrictWithinPanel && panel != nullptr && panel->GetClipping() != Clipping::None) {
            Engine::Widgets::CenterOnChild* center = m_centerOnChild.Get();
            if (center != nullptr && center->IsActiveAndEnabled()) {
                // With a page threshold set, the glide ends at once; otherwise the component picks
                // its target again as the content moves.
                if (center->NextPageThreshold() != 0.0f) {
                    m_momentum = Vector3::Zero();
                    m_scroll = 0.0f;
                } else {
                    center->Recenter();
                }
            } else {
                RestrictWithinBounds(false, CanMoveHorizontally(), CanMoveVertically());
            }
        }
        m_onMomentumMove.Raise();
        return;
    }
    m_scroll = 0.0f;
    m_momentum = Vector3::Zero();
    SpringPanel* spring = GetComponent<SpringPanel>();
    // An active spring is still moving the content, so the stopped event waits until it is
    // disabled.
    if (spring != nullptr && spring->Enabled()) return;
    // Puts the view to sleep, so the event below is raised once per movement and not on every idle
    // frame.
    m_shouldMove = false;
    m_onStoppedMoving.Raise();
}

}  // namespace Engine::Widgets
