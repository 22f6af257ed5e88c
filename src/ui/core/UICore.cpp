#include "ui/core/UICore.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Brask::Tezra::UI {

UICore::UICore() = default;
UICore::~UICore() = default;

bool UICore::IsInitialized() const { return m_initialized; }

void UICore::Initialize() {
    if (m_initialized) return;
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    Engine::Object::DontDestroyOnLoad(root);
    m_root = root;
    m_initialized = true;
}

Engine::Transform* UICore::UIRoot() const {
    Engine::GameObject* root = m_root.Get();
    return root ? root->Transform() : nullptr;
}

}  // namespace Brask::Tezra::UI
