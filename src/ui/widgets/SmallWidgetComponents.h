#pragma once
// Small independent scene components and helpers that screens combine: click binding of toolkit
// buttons, a number picker, alpha and render-queue followers, a collider fitter, a fake parent, a
// white widget, a rotated anchor and a celebration effect.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/canvas/Button.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "ui/core/UICoordinator.h"

namespace Engine::UI {
class Text;
}
namespace Engine {
class Animator;
class BoxCollider;
class GameObject;
class Material;
class Renderer;
class Shader;
namespace Widgets {
class Label;
class Widget;
}  // namespace Widgets
}  // namespace Engine

namespace Brask::Tezra::UI::GUI {
class Button;
class AnimatedButton;
}  // namespace Brask::Tezra::UI::GUI

namespace Brask::Tezra::UI {

using GUI::AnimatedButton;
using GUI::Button;

class UIHelper {
public:
    UIHelper() = delete;
    // The button's handler on the layer, tracked by the application's coordinator.
    static void SetClickDelegate(std::shared_ptr<UIInteractionLayer> layer, Button* button,
                                 ClickDelegate clickDelegate);
    static void SetClickAsyncDelegate(std::shared_ptr<UIInteractionLayer> layer, Button* button,
                                      ClickAsyncDelegate clickDelegate);
};

// A value stepped by a left and a right button between a minimum and a maximum, optionally also
// bounded by the values of other selectors.
class NumberSelector : public ::KXBehaviour {
public:
    struct Settings {
        AnimatedButton* leftButton = nullptr;
        AnimatedButton* rightButton = nullptr;
        Engine::Widgets::Label* selectedValueLabel = nullptr;
        int32_t startValue = 0;
        int32_t minimumValue = 0;
        int32_t maximumValue = 0;
        NumberSelector* minimumBound = nullptr;
        NumberSelector* maximumBound = nullptr;
    };
    void Configure(const Settings& settings);

    void Init(std::shared_ptr<UIInteractionLayer> layer);
    void Init(std::shared_ptr<UIInteractionLayer> layer, int32_t startValue);
    int32_t SelectedValue() const noexcept { return m_selectedValue; }

    // The click handlers (bound to the buttons by Init); each returns a finished operation.
    std::shared_ptr<UIOperation> OnLeftClicked();
    std::shared_ptr<UIOperation> OnRightClicked();

private:
    void Show(int32_t value);

    Engine::Ref<AnimatedButton> m_leftButton;
    Engine::Ref<AnimatedButton> m_rightButton;
    Engine::Ref<Engine::Widgets::Label> m_selectedValueLabel;
    int32_t m_startValue = 0;
    int32_t m_minimumValue = 0;
    int32_t m_maximumValue = 0;
    Engine::Ref<NumberSelector> m_minimumBound;
    Engine::Ref<NumberSelector> m_maximumBound;
    std::shared_ptr<UIInteractionLayer> m_layer;
    int32_t m_selectedValue = 0;
};

// Renderers under the object follow the final alpha of the widget on it, from its first change.
class AlphaBasedOnWidget : public ::KXBehaviour {
public:
    static constexpr const char* COLOR_TINT_SHADER_NAME =
        "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Tint Color Clipped";

    bool UseCachedComponents = true;
    bool ApplyTintShaderToMeshRenderers = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Renderer*> Renderers();
    void Apply(float alpha);

    Engine::Ref<Engine::Widgets::Widget> m_widget;
    std::vector<Engine::Ref<Engine::Renderer>> m_cachedRenderers;
    std::shared_ptr<Engine::Shader> m_tintShader;
    float m_alpha = 1.0f;
};

// The render queue of each entry's renderer is raised by its offset whenever someone else set it.
class KeepRenderQueueOffset : public Engine::Behaviour {
public:
    struct Entry {
        Engine::Renderer* Renderer = nullptr;
        int32_t Offset = 0;
        int32_t Memory = -1;
    };
    void Init(std::vector<Entry> entries);
    const std::vector<Entry>& Entries() const noexcept { return m_entries; }

protected:
    void Update() override;

private:
    std::vector<Entry> m_entries;
};

// The box collider on the object covers the widget plus margins, anchored at one side.
class ScaleColliderWithWidget : public Engine::Behaviour {
public:
    enum class Anchor : int32_t { Center = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };
    Anchor anchor = Anchor::Center;
    Engine::Widgets::Widget* widgetToScaleWith = nullptr;
    float rightMargin = 0, leftMargin = 0, topMargin = 0, bottomMargin = 0;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::BoxCollider> m_collider;
};

// Moves the child with the parent's movement without re-parenting.
class FakeParenter : public ::KXBehaviour {
public:
    void Init(Engine::GameObject* child, Engine::GameObject* parent);

protected:
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> m_child;
    Engine::Ref<Engine::GameObject> m_parent;
    Engine::Vector3 m_lastParentPosition;
};

class GUIWhiteColorWidget : public Engine::Behaviour {
protected:
    void Start() override;
};

// Its own widget takes the other widget's height as width and width as height.
class RotatedWidgetAnchor : public Engine::Behaviour {
public:
    Engine::Widgets::Widget* widgetToMirrorize = nullptr;
    bool updateRealtime = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Mirror();
};

// Sets the queue on its renderer's materials (and a toolkit panel on the object) when created.
class SetRenderQueue : public ::KXBehaviour {
public:
    int32_t renderQueue = 0;
    int32_t localAdditionalRenderQueue = 0;
    bool useSharedMaterial = false;

    void ChangeRenderQueue(int32_t queue);

protected:
    void Awake() override;

private:
    void Apply();
};

class SetRenderQueueSharedMaterial : public ::KXBehaviour {
public:
    int32_t renderQueue = 0;

protected:
    void Awake() override;
};

// An engine-UI text that shows the localised text of its key: when started, when enabled again
// and when the toolkit's localisation changes. An empty key takes the text's content as the key.
class LocalizeTextStagebindUI : public Engine::Behaviour {
public:
    Engine::UI::Text* text = nullptr;
    std::string Key;

    void OnLocalize();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_localizedOnce = false;
    Runtime::Connection m_changed;
};

// An engine-UI button that also answers while not interactable: a press triggers
// `disabledPressedTrigger`, a release the disabled trigger, a click raises OnClickDisabled.
class UIButtonAnimated : public Engine::UI::Button {
public:
    std::string disabledPressedTrigger = "DisabledPressed";

    Runtime::EventSource<>& OnClickDisabled() noexcept { return m_onClickDisabled; }
    void OnPointerDown(const Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::UI::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::UI::PointerEventData& eventData) override;

private:
    void Trigger(const std::string& trigger);

    Runtime::Event<> m_onClickDisabled;
};

class CelebrateEffect : public Engine::Behaviour {
public:
    std::vector<Engine::GameObject*> objectsToMoveToTarget;
    Engine::Animator* animator = nullptr;

    // Moves the objects to (x, y, 0) of the target; plays "Celebrate" or triggers "celebrateNoConfetti".
    void Celebrate(Engine::Vector3 targetPosition, bool withConfetti);
};

}  // namespace Brask::Tezra::UI
