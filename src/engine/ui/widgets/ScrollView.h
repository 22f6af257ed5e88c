#pragma once
// ScrollView: lets the pointer drag the content of a clipping panel. It sits
// on the panel's object; dragging moves that object and moves the panel's
// clip offset the opposite way, so the clip region stays where it is on
// screen while the content (the panel's children) slides under it.
//
// Input reaches it through DragScrollView components on objects with
// colliders (Press, Drag and Scroll are their entry points). A drag follows
// the pointer on the panel's plane, filtered by Movement(); with a drag
// effect the content keeps moving after the release with momentum that
// decays by DampenStrength(), and with MomentumAndSpring it may be dragged
// past its edges (at half speed with IOSDragEmulation()) and springs back
// inside the clip region when released (restrict-within-panel). The wheel
// scrolls through Scroll.
//
// Bounds: the box of the widgets below the panel, in the panel's local space,
// measured when a press begins and kept until InvalidateBounds (or a reset).
//
// Notifications: OnDragStarted when the first drag step of a press arrives,
// OnDragFinished when a press that dragged is released, OnMomentumMove on
// every frame momentum moves the content, OnStoppedMoving when it comes to
// rest. Momentum runs in LateUpdate on unscaled time.
//
// Interaction: with an interaction layer set, a press, a drag step or a wheel
// step is taken only while the application's checker allows input on that
// layer (see Interaction.h); a release always is, so a press never sticks.

#include <cstdint>
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Engine::Widgets {

class CenterOnChild;
class IUIInteractionLayer;
class Panel;

enum class Movement : int32_t {
    Horizontal = 0,
    Vertical = 1,
    Unrestricted = 2,
    Custom = 3,
};
TEZRA_ENUM(Movement, Horizontal, Vertical, Unrestricted, Custom)

enum class DragEffect : int32_t {
    None = 0,
    Momentum = 1,
    MomentumAndSpring = 2,
};
TEZRA_ENUM(DragEffect, None, Momentum, MomentumAndSpring)

class ScrollView : public Behaviour {
public:
    ScrollView();
    ~ScrollView() override;

    Engine::Widgets::Movement GetMovement() const noexcept { return m_movement; }
    void SetMovement(Engine::Widgets::Movement movement) noexcept { m_movement = movement; }
    Engine::Widgets::DragEffect GetDragEffect() const noexcept { return m_dragEffect; }
    void SetDragEffect(Engine::Widgets::DragEffect effect) noexcept { m_dragEffect = effect; }
    bool RestrictWithinPanel() const noexcept { return m_restrictWithinPanel; }
    void SetRestrictWithinPanel(bool restrict) noexcept { m_restrictWithinPanel = restrict; }
    bool DisableDragIfFits() const noexcept { return m_disableDragIfFits; }
    void SetDisableDragIfFits(bool disable) noexcept { m_disableDragIfFits = disable; }
    bool SmoothDragStart() const noexcept { return m_smoothDragStart; }
    void SetSmoothDragStart(bool smooth) noexcept { m_smoothDragStart = smooth; }
    bool IOSDragEmulation() const noexcept { return m_iosDragEmulation; }
    void SetIOSDragEmulation(bool emulate) noexcept { m_iosDragEmulation = emulate; }
    float ScrollWheelFactor() const noexcept { return m_scrollWheelFactor; }
    void SetScrollWheelFactor(float factor) noexcept { m_scrollWheelFactor = factor; }
    float MomentumAmount() const noexcept { return m_momentumAmount; }
    void SetMomentumAmount(float amount) noexcept { m_momentumAmount = amount; }
    float DampenStrength() const noexcept { return m_dampenStrength; }
    void SetDampenStrength(float strength) noexcept { m_dampenStrength = strength; }
    // Where the content rests after ResetPosition.
    Pivot ContentPivot() const noexcept { return m_contentPivot; }
    void SetContentPivot(Pivot pivot) noexcept { m_contentPivot = pivot; }
    // The weight of each axis for Movement::Custom.
    Vector2 CustomMovement() const noexcept { return m_customMovement; }
    void SetCustomMovement(Vector2 movement) noexcept { m_customMovement = movement; }

    // Bars that show the position; their values follow the content.
    ProgressBar* HorizontalScrollBar() const { return m_horizontalScrollBar.Get(); }
    void SetHorizontalScrollBar(ProgressBar* bar);
    ProgressBar* VerticalScrollBar() const { return m_verticalScrollBar.Get(); }
    void SetVerticalScrollBar(ProgressBar* bar);
    // The centring component that recentres the content after drags, if any.
    Engine::Widgets::CenterOnChild* GetCenterOnChild() const { return m_centerOnChild.Get(); }
    void SetCenterOnChild(Engine::Widgets::CenterOnChild* center);

    const std::shared_ptr<const IUIInteractionLayer>& InteractionLayer() const noexcept { return m_interactionLayer; }
    void SetInteractionLayer(std::shared_ptr<const IUIInteractionLayer> layer) {
        m_interactionLayer = std::move(layer);
    }
    // Whether input may move it now (see the header comment).
    bool IsInteractable() const;

    // The panel on its object, or null.
    Panel* GetPanel() const;
    Bounds GetBounds() const;
    void InvalidateBounds() noexcept { m_calculatedBounds = false; }
    bool CanMoveHorizontally() const;
    bool CanMoveVertically() const;
    // Whether the content is larger than the view along the axis.
    bool ShouldMoveHorizontally() const;
    bool ShouldMoveVertically() const;
    bool IsPressed() const noexcept { return m_pressed; }
    // A press that has dragged.
    bool IsDragging() const noexcept { return m_pressed && m_dragStarted; }
    // The wheel still moves it.
    bool IsScrolling() const noexcept { return m_scroll != 0.0f; }
    Vector3 CurrentMomentum() const noexcept { return m_momentum; }
    void SetCurrentMomentum(Vector3 momentum) noexcept { m_momentum = momentum; }

    // Moves the content back inside the clip region along the allowed axes:
    // at once, or (when not instant and the effect is MomentumAndSpring) by a
    // spring. False when it was inside already.
    bool RestrictWithinBounds(bool instant);
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    void DisableSpring();
    // Moves the content so that the view shows the fraction x (left to
    // right) and y (top to bottom) of the content.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Puts the content where ContentPivot() says.
    void ResetPosition();
    void UpdateScrollbars(bool recalculateBounds);
    // Moves the content by a local offset (and the clip offset back).
    void MoveRelative(Vector3 relative);
    // Moves the content by a world offset.
    void MoveAbsolute(Vector3 absolute);

    // Pointer entry points (see DragScrollView).
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

    Runtime::EventSource<>& OnDragStarted() noexcept { return m_onDragStarted; }
    Runtime::EventSource<>& OnDragFinished() noexcept { return m_onDragFinished; }
    Runtime::EventSource<>& OnMomentumMove() noexcept { return m_onMomentumMove; }
    Runtime::EventSource<>& OnStoppedMoving() noexcept { return m_onStoppedMoving; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("movement", s.m_movement);
        v("dragEffect", s.m_dragEffect);
        v("restrictWithinPanel", s.m_restrictWithinPanel);
        v("disableDragIfFits", s.m_disableDragIfFits);
        v("smoothDragStart", s.m_smoothDragStart);
        v("iOSDragEmulation", s.m_iosDragEmulation);
        v("scrollWheelFactor", s.m_scrollWheelFactor);
        v("momentumAmount", s.m_momentumAmount);
        v("dampenStrength", s.m_dampenStrength);
        v("contentPivot", s.m_contentPivot);
        v("customMovement", s.m_customMovement);
        v("horizontalScrollBar", s.m_horizontalScrollBar);
        v("verticalScrollBar", s.m_verticalScrollBar);
    }

protected:
    void LateUpdate() override;

private:
    bool ShouldMove() const;
    Vector3 FilterMovement(Vector3 offset) const;
    void UpdateBar(ProgressBar& bar, float contentMin, float contentMax, float contentSize, float viewSize,
                   bool inverted) const;

    Engine::Widgets::Movement m_movement = Engine::Widgets::Movement::Horizontal;
    Engine::Widgets::DragEffect m_dragEffect = Engine::Widgets::DragEffect::MomentumAndSpring;
    bool m_restrictWithinPanel = true;
    bool m_disableDragIfFits = false;
    bool m_smoothDragStart = true;
    bool m_iosDragEmulation = true;
    float m_scrollWheelFactor = 0.25f;
    float m_momentumAmount = 35.0f;
    float m_dampenStrength = 9.0f;
    Pivot m_contentPivot = Pivot::TopLeft;
    Vector2 m_customMovement{1.0f, 0.0f};
    Ref<ProgressBar> m_horizontalScrollBar;
    Ref<ProgressBar> m_verticalScrollBar;
    Ref<Engine::Widgets::CenterOnChild> m_centerOnChild;
    std::shared_ptr<const IUIInteractionLayer> m_interactionLayer;

    mutable bool m_calculatedBounds = false;
    mutable Bounds m_bounds;
    bool m_pressed = false;
    bool m_dragStarted = false;
    bool m_shouldMove = false;
    Vector2 m_dragStartOffset;
    Vector3 m_lastPosition;
    Vector3 m_planePoint;
    Vector3 m_planeNormal{0.0f, 0.0f, -1.0f};
    Vector3 m_momentum;
    float m_scroll = 0.0f;
    int32_t m_dragId = -10;

    Runtime::Event<> m_onDragStarted;
    Runtime::Event<> m_onDragFinished;
    Runtime::Event<> m_onMomentumMove;
    Runtime::Event<> m_onStoppedMoving;
};

}  // namespace Engine::Widgets
