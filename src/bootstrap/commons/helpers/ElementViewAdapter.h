#pragma once
// A scene object behind the element view interface. Main thread only.

#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Commons::UI::ElementView {

class IElementView {
public:
    virtual ~IElementView() = default;
    virtual void SetActive(bool isActive) = 0;
};

class ElementViewAdapter final : public IElementView {
public:
    explicit ElementViewAdapter(Engine::GameObject* gameObject);
    // Nothing once the object is destroyed.
    void SetActive(bool isActive) override;

private:
    Engine::Ref<Engine::GameObject> m_gameObject;
};

}  // namespace Brask::Tezra::Commons::UI::ElementView
