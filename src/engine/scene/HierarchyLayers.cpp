/*
 * Walks the tree depth first, setting each object before its children; since SetLayer checks the
 * range, a bad value throws at the root.
 */
#include "engine/scene/HierarchyLayers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void SetLayerRecursively(GameObject* root, int32_t layer) {
    if (root == nullptr) return;
    root->SetLayer(layer);
    Engine::Transform* transform = root->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->GameObject(), layer);
}

}  // namespace Engine
