/*
 * Drag events move a desired position, and the per-frame update eases the content widget toward
 * it, so input never moves the content directly. While the view is not pressed, the update also
 * adds the glide, fades it, and brings the desired position back within its limits. Press, drag
 * and update share the axis switches, the glide velocity and the flag that marks recent input.
 * Helpers at the end turn an item's place into a desired position that would centre it vertically.
 */
#include "ui/components/GUIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Interaction.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/components/GUIVerticalLayout.h"

namespace Brask::Tezra::UI::Components {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

void GUIScrollView::Awake() {
    // The configured axes must be saved before the lock mode clears them, because Update restores
    // them from these copies whenever the view is not pressed.
    m_defaultHorizontal = isHorizontal;
    m_defaultVertical = isVertical;
    if (canMoveInCardinalDirections) {
        isHorizontal = false;
        isVertical = false;
    }
}

void GUIScrollView::OnEnable() {
    // Only the target moves here; the content itself eases to it over the following updates.
    if (resetOnEnable) m_desiredPosition = Vector3::Zero();
}

// Compares the latest drag delta, since OnDrag overwrites m_totalDelta instead of adding to it.
// The test is strict, so a tie, or the zero left by a release, makes both this and
// IsScrollingVertically false.
bool GUIScrollView::IsScrollingHorizontally() const { return std::abs(m_totalDelta.x) > std::abs(m_totalDelta.y); }

bool GUIScrollView::IsScrollingVertically() const { return std::abs(m_totalDelta.y) > std::abs(m_totalDelta.x); }

bool GUIScrollView::IsInteractable() const {
    return m_canReceiveInput && Engine::Widgets::InteractionCheckerLookup::IsAllowed(m_interactionLayer.get());
}

void GUIScrollView::OnPress(bool pressed) {
    if (!IsInteractable()) return;
    // A repeated press without a release does not arm the axis lock again, so the axis picked
    // first holds for the whole press.
    if (pressed && !m_isPressed) {
        m_justPressed = true;
    } else if (!pressed) {
        m_justPressed = false;
        m_totalDelta = Vector2::Zero();
    }
    m_isPressed = pressed;
}

void GUIScrollView::OnDrag(Vector2 delta) {
    if (!IsInteractable()) return;
    delta = delta * inputSensitivity;
    if (elasticity > 0.0f) {
        // Stiffens the drag by how far the target already lies past its limits. With elasticity 15
        // and an overshoot of 15 the delta is divided by 2; inside the limits the overshoot is 0
        // and the delta stays whole.
        float overshoot = Vector3::Distance(m_desiredPosition, GetClampedDesiredPosition());
        delta = delta / (overshoot / elasticity + 1.0f);
    }
    // Taken from the scaled and damped delta, as a step per frame. A raw delta of 10 at
    // sensitivity 0.8 gives 8, and so a glide step of 0.8.
    m_velocity = Vector3(delta.x * GLIDE_VELOCITY_MULTIPLIER, delta.y * GLIDE_VELOCITY_MULTIPLIER, 0.0f);
    m_receivedInputRecently = true;
    m_totalDelta = delta;
    if (isHorizontal) m_desiredPosition.x += delta.x;
    if (isVertical) m_desiredPosition.y += delta.y;
    // The lock is chosen after the move above, so the first delta still acts on whichever axes
    // were enabled. A delta of (3, -8) locks to vertical; a tie such as (4, 4) leaves the choice
    // to the next drag event.
    if (canMoveInCardinalDirections && m_justPressed) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            isHorizontal = true;
            isVertical = false;
            m_justPressed = false;
        } else if (std::abs(delta.x) < std::abs(delta.y)) {
            isHorizontal = false;
            isVertical = true;
            m_justPressed = false;
        }
    }
    // Without elasticity the target may not pass the edge even for the length of a drag, so it is
    // clamped at once.
    if (elasticity == 0.0f) m_desiredPosition = GetClampedDesiredPosition();
}

// The position is not clamped here. Update brings it within the limits once the view is not
// pressed.
void GUIScrollView::SetContentPosition(Vector2 endPos) { m_desiredPosition = Vector3(endPos.x, endPos.y, 0.0f); }

float GUIScrollView::GetMinContentX() const {
    const Engine::Widgets::Widget* c = content.Get();
    const Engine::Widgets::Widget* v = viewport.Get();
    if (c == nullptr || v == nullptr) return 0.0f;
    float view = static_cast<float>(v->Width()) * v->Transform()->LocalScale().x;
    float size = static_cast<float>(c->Width()) * c->Transform()->LocalScale().x;
    // A viewport of 300 and a content of 1000 give -700. A content of 200 would give 100, which
    // the minimum turns into 0, so content smaller than the viewport has no room to scroll.
    return std::min(0.0f, view - size);
}

float GUIScrollView::GetMinContentY() const {
    const Engine::Widgets::Widget* c = content.Get();
    const Engine::Widgets::Widget* v = viewport.Get();
    if (c == nullptr || v == nullptr) return 0.0f;
    float view = static_cast<float>(v->Height()) * v->Transform()->LocalScale().y;
    float size = static_cast<float>(c->Height()) * c->Transform()->LocalScale().y;
    return std::min(0.0f, view - size);
}

Vector3 GUIScrollView::GetClampedDesiredPosition() const {
    return Vector3(Mathf::Clamp(m_desiredPosition.x, GetMinContentX(), 0.0f),
                   Mathf::Clamp(m_desiredPosition.y, GetMinContentY(), 0.0f), m_desiredPosition.z);
}

void GUIScrollView::Update() {
    const float dt = Engine::Time::DeltaTime();
    // While pressed, the target belongs to OnDrag: no glide is added and an overshoot is left in
    // place.
    if (!m_isPressed) {
        if (canMoveInCardinalDirections) {
            isHorizontal = m_defaultHorizontal;
            isVertical = m_defaultVertical;
        }
        if (isHorizontal) m_desiredPosition.x += m_velocity.x;
        if (isVertical) m_desiredPosition.y += m_velocity.y;
        // Fades the glide by a share of what is left: at speed 5 and a frame of 0.02 s it loses a
        // tenth. Clamping the share to 1 keeps a long frame from reversing the direction.
        m_velocity = Vector3::Lerp(m_velocity, Vector3::Zero(), Mathf::Clamp01(decelerationSpeed * dt));
        Vector3 clamped = GetClampedDesiredPosition();
        // After input the target springs back gradually, by 0.16 of the gap in a 0.02 s frame,
        // until it is less than one unit away; from the next frame on it is clamped outright. A
        // release inside the limits has no gap, so the flag clears at once and the remaining glide
        // stops at the edge.
        if (m_receivedInputRecently) {
            m_desiredPosition = Vector3::Lerp(m_desiredPosition, clamped, Mathf::Clamp01(dt * RECOVERY_SPEED));
            if ((m_desiredPosition - clamped).SqrMagnitude() < 1.0f) m_receivedInputRecently = false;
        } else {
            m_desiredPosition = clamped;
        }
    }
    // Runs while pressed too, so the content follows the finger. A 0.01 s frame closes half the
    // gap; from 0.02 s on the content lands on the target.
    if (Engine::Widgets::Widget* c = content.Get()) {
        Engine::Transform* moved = c->Transform();
        moved->SetLocalPosition(
            Vector3::Lerp(moved->LocalPosition(), m_desiredPosition, Mathf::Clamp01(dt * CONTENT_SPEED)));
    }
}

float ScrollViewExtensions::GetScale(const Engine::Transform* item, const Engine::Transform* root) {
    float scale = 1.0f;
    // Also ends at the top of the hierarchy, so a root that is not an ancestor yields the product
    // over all ancestors.
    for (const Engine::Transform* at = item; at != nullptr && at != root; at = at->Parent()) {
        scale *= at->LocalScale().x;
    }
    return scale;
}

// The item must not be null. With a viewport height of 400, an element height of 100, a local y of
// 300 and scale 1, y is 200 - 50 - 300 = -150. The x result just negates the scaled local x, with
// no centring.
Vector2 ScrollViewExtensions::GetItemCenterPosition(const GUIScrollView& view, const Engine::Transform* item) {
    float scale = GetScale(item, view.Transform());
    const GUILayoutElement* element = item->GameObject()->GetComponent<GUILayoutElement>();
    float half = element != nullptr ? element->Height() * 0.5f : 0.0f;
    float viewportHeight = view.Viewport() != nullptr ? static_cast<float>(view.Viewport()->Height()) : 0.0f;
    Vector3 local = item->LocalPosition();
    return Vector2(-local.x * scale, viewportHeight * 0.5f - half - local.y * scale);
}

void ScrollViewExtensions::CenterItem(GUIScrollView& view, const Engine::Transform* item) {
    view.SetContentPosition(GetItemCenterPosition(view, item));
}

}  // namespace Brask::Tezra::UI::Components
