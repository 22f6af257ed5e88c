/*
 * Passes the active flag on to a scene object through a Ref that is resolved again on each call.
 */
#include "bootstrap/commons/helpers/ElementViewAdapter.h"

#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Commons::UI::ElementView {

ElementViewAdapter::ElementViewAdapter(Engine::GameObject* gameObject) : m_gameObject(gameObject) {}

void ElementViewAdapter::SetActive(bool isActive) {
    if (Engine::GameObject* object = m_gameObject.Get()) object->SetActive(isActive);
}

}  // namespace Brask::Tezra::Commons::UI::ElementView
