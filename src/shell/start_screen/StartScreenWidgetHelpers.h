#pragma once
// Small helpers the start screen's and main menu's widgets share: a service taken from the
// locator when none was given, an optional widget shown or hidden, a grid laid out again, and
// an empty child object on the GUI layer.

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/ui/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"

namespace Brask::Tezra::StartScreen::WidgetHelpers {

template <class T>
void Fill(std::shared_ptr<T>& member) {
    if (!member) member = ::ServiceLocator<T>::Service();
}

template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GameObject()->SetActive(active);
}

inline void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

inline void Reposition(const Engine::Ref<Engine::Widgets::Grid>& grid) {
    if (Engine::Widgets::Grid* g = grid.Get()) g->SetRepositionNow(true);
}

inline Engine::GameObject* Child(Engine::Transform* parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetLayer(Engine::LayerMask::kGuiLayer);
    object->Transform()->SetParent(parent, false);
    return object;
}

}  // namespace Brask::Tezra::StartScreen::WidgetHelpers
