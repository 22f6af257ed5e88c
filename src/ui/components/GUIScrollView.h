#pragma once
// GUIScrollView: drags a content widget inside a viewport widget, with glide
// after release, elastic overscroll (dragging beyond the edge gets stiffer
// and the content springs back) and an optional lock to the first axis a
// drag picks. It hears its object's toolkit press and drag events.
//
// Limits: the content's local x lies in [min x, 0] with min x =
// min(0, viewport width × its x scale − content width × its x scale), y
// likewise; both are 0 without a content or a viewport.
//
// Interaction: with an interaction layer set it takes input only while the
// application's checker allows that layer (see Interaction.h).
//
// Frame time is the scaled frame time. Main thread only.

#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/PointerHandler.h"
#include "engine/ui/widgets/Widget.h"

namespace Engine::Widgets {
class IUIInteractionLayer;
}  // namespace Engine::Widgets

namespace Brask::Tezra::UI::Components {

class GUIScrollView : public Engine::Behaviour, public Engine::Widgets::PointerHandler {
public:
    static constexpr float GLIDE_VELOCITY_MULTIPLIER = 0.1f;
    static constexpr float CONTENT_SPEED = 50.0f;
    static constexpr float RECOVERY_SPEED = 8.0f;

    bool IsHorizontal() const noexcept { return isHorizontal; }
    void SetIsHorizontal(bool value) noexcept { isHorizontal = value; }
    bool IsVertical() const noexcept { return isVertical; }
    void SetIsVertical(bool value) noexcept { isVertical = value; }
    float DecelerationSpeed() const noexcept { return decelerationSpeed; }
    void SetDecelerationSpeed(float value) noexcept { decelerationSpeed = value; }
    float InputSensitivity() const noexcept { return inputSensitivity; }
    void SetInputSensitivity(float value) noexcept { inputSensitivity = value; }
    float Elasticity() const noexcept { return elasticity; }
    void SetElasticity(float value) noexcept { elasticity = value; }
    bool ResetOnEnable() const noexcept { return resetOnEnable; }
    void SetResetOnEnable(bool value) noexcept { resetOnEnable = value; }
    bool CanMoveInCardinalDirections() const noexcept { return canMoveInCardinalDirections; }
    void SetCanMoveInCardinalDirections(bool value) noexcept { canMoveInCardinalDirections = value; }

    Engine::Widgets::Widget* Content() const { return content.Get(); }
    void SetContent(Engine::Widgets::Widget* widget) { content = Engine::Ref<Engine::Widgets::Widget>(widget); }
    Engine::Widgets::Widget* Viewport() const { return viewport.Get(); }
    void SetViewport(Engine::Widgets::Widget* widget) { viewport = Engine::Ref<Engine::Widgets::Widget>(widget); }

    const std::shared_ptr<const Engine::Widgets::IUIInteractionLayer>& InteractionLayer() const noexcept {
        return m_interactionLayer;
    }
    void SetInteractionLayer(std::shared_ptr<const Engine::Widgets::IUIInteractionLayer> layer) {
        m_interactionLayer = std::move(layer);
    }

    bool IsPressed() const noexcept { return m_isPressed; }
    bool IsScrollingHorizontally() const;
    bool IsScrollingVertically() const;
    Engine::Vector3 DesiredPosition() const noexcept { return m_desiredPosition; }
    Engine::Vector3 Velocity() const noexcept { return m_velocity; }

    void OnDrag(Engine::Vector2 delta) override;
    void OnPress(bool pressed) override;

    void SetContentPosition(Engine::Vector2 endPos);
    void ToggleInput(bool canReceiveInput) noexcept { m_canReceiveInput = canReceiveInput; }
    bool IsInteractable() const;
    float GetMinContentX() const;
    float GetMinContentY() const;
    Engine::Vector3 GetClampedDesiredPosition() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("isHorizontal", s.isHorizontal);
        v("isVertical", s.isVertical);
        v("decelerationSpeed", s.decelerationSpeed);
        v("inputSensitivity", s.inputSensitivity);
        v("elasticity", s.elasticity);
        v("content", s.content);
        v("viewport", s.viewport);
        v("resetOnEnable", s.resetOnEnable);
        v("canMoveInCardinalDirections", s.canMoveInCardinalDirections);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool isHorizontal = true;
    bool isVertical = true;
    float decelerationSpeed = 5.0f;
    float inputSensitivity = 0.8f;
    float elasticity = 15.0f;
    Engine::Ref<Engine::Widgets::Widget> content;
    Engine::Ref<Engine::Widgets::Widget> viewport;
    bool resetOnEnable = true;
    bool canMoveInCardinalDirections = false;
    bool m_defaultHorizontal = true;
    bool m_defaultVertical = true;
    bool m_isPressed = false;
    bool m_justPressed = false;
    bool m_receivedInputRecently = false;
    bool m_canReceiveInput = true;
    Engine::Vector3 m_desiredPosition;
    Engine::Vector3 m_velocity;
    Engine::Vector2 m_totalDelta;
    std::shared_ptr<const Engine::Widgets::IUIInteractionLayer> m_interactionLayer;
};

// Centring an item of a GUIScrollView.
struct ScrollViewExtensions {
    // The product of the local x scales from `item` up to, not including, `root`.
    static float GetScale(const Engine::Transform* item, const Engine::Transform* root);
    static Engine::Vector2 GetItemCenterPosition(const GUIScrollView& view, const Engine::Transform* item);
    static void CenterItem(GUIScrollView& view, const Engine::Transform* item);
};

}  // namespace Brask::Tezra::UI::Components
