/*
 * Ties each UI-related component type to the name under which ComponentRegistry knows it. A single
 * function makes all the registrations, one call per type, in three groups: the engine's own
 * kinds, the widget toolkit and the canvas UI. The type is fixed at compile time by the template
 * argument, while the name is a separate literal, so the two have to be kept in step by hand.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Layout.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/ScrollRect.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Slider.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localize.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/TextInput.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "engine/ui/widgets/SpriteAnimation.h"
#include "engine/ui/widgets/Texture.h"
#include "engine/ui/widgets/WorldAnchor.h"
#include "engine/ui/widgets/WrapContent.h"
#include "engine/tween/WidgetTweens.h"

namespace Engine {

void RegisterUiComponents() {
    // These names carry no prefix and so share one space with the game's own components. The
    // strings are what object templates refer to: changing one breaks the templates that use it,
    // even though the code still compiles.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<PlayTween>("PlayTween");
    ComponentRegistry::Register<PositionTween>("PositionTween");
    ComponentRegistry::Register<ScaleTween>("ScaleTween");
    ComponentRegistry::Register<RotationTween>("RotationTween");
    ComponentRegistry::Register<TransformTween>("TransformTween");
    ComponentRegistry::Register<AlphaTween>("AlphaTween");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");

    // The prefix follows the C++ namespace but is not derived from it. A new widget needs its
    // header included above and a line here with the prefix written out.
    ComponentRegistry::Register<Widgets::Root>("Widgets.Root");
    ComponentRegistry::Register<Widgets::EventSystem>("Widgets.EventSystem");
    ComponentRegistry::Register<Widgets::Panel>("Widgets.Panel");
    ComponentRegistry::Register<Widgets::Widget>("Widgets.Widget");
    ComponentRegistry::Register<Widgets::Label>("Widgets.Label");
    ComponentRegistry::Register<Widgets::Localize>("Widgets.Localize");
    ComponentRegistry::Register<Widgets::Sprite>("Widgets.Sprite");
    ComponentRegistry::Register<Widgets::Texture>("Widgets.Texture");
    ComponentRegistry::Register<Widgets::Sprite2D>("Widgets.Sprite2D");
    ComponentRegistry::Register<Widgets::SpriteAnimation>("Widgets.SpriteAnimation");
    ComponentRegistry::Register<Widgets::ScrollView>("Widgets.ScrollView");
    ComponentRegistry::Register<Widgets::DragScrollView>("Widgets.DragScrollView");
    ComponentRegistry::Register<Widgets::SpringPanel>("Widgets.SpringPanel");
    ComponentRegistry::Register<Widgets::CenterOnChild>("Widgets.CenterOnChild");
    ComponentRegistry::Register<Widgets::Grid>("Widgets.Grid");
    ComponentRegistry::Register<Widgets::WrapContent>("Widgets.WrapContent");
    ComponentRegistry::Register<Widgets::ProgressBar>("Widgets.ProgressBar");
    ComponentRegistry::Register<Widgets::TextInput>("Widgets.TextInput");
    ComponentRegistry::Register<Widgets::WorldAnchor>("Widgets.WorldAnchor");

    // Both toolkits have an EventSystem, and only the prefix tells "UI.EventSystem" from
    // "Widgets.EventSystem" in the registry. Some types here, such as CanvasScaler and RawImage,
    // have no header of their own name among the includes and come in through another one, so an
    // include that seems to match no registration may still be needed.
    ComponentRegistry::Register<UI::EventSystem>("UI.EventSystem");
    ComponentRegistry::Register<UI::Canvas>("UI.Canvas");
    ComponentRegistry::Register<UI::CanvasScaler>("UI.CanvasScaler");
    ComponentRegistry::Register<UI::RectTransform>("UI.RectTransform");
    ComponentRegistry::Register<UI::Image>("UI.Image");
    ComponentRegistry::Register<UI::RawImage>("UI.RawImage");
    ComponentRegistry::Register<UI::Text>("UI.Text");
    ComponentRegistry::Register<UI::Button>("UI.Button");
    ComponentRegistry::Register<UI::ScrollRect>("UI.ScrollRect");
    ComponentRegistry::Register<UI::CanvasGroup>("UI.CanvasGroup");
    ComponentRegistry::Register<UI::VerticalLayoutGroup>("UI.VerticalLayoutGroup");
    ComponentRegistry::Register<UI::RectMask2D>("UI.RectMask2D");
    ComponentRegistry::Register<UI::Slider>("UI.Slider");
}

}  // namespace Engine
