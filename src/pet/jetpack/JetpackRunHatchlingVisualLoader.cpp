/*
 * Builds the pet's visual once its level is known, then drives its animation. Initialize stores
 * the level before LoadHatchling, because the tint reads it. LoadHatchling creates the visual,
 * tints it, hangs the attachments on its nodes, records the nodes to hide and gives the animator
 * its controller. The trigger and state setters and LateUpdate then work on the references
 * gathered there, so before loading they do nothing. A colour table given through SetColourTable
 * must arrive before Initialize to be used.
 */
#include "pet/jetpack/JetpackRunHatchlingVisualLoader.h"

#include <algorithm>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TextureSprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "pet/hatchling/HatchlingVisuals.h"

namespace Brask::Tezra::Pet::Jetpack {

void JetpackRunHatchlingVisualLoader::Initialize(int32_t hatchlingLevel) {
    m_hatchlingLevel = hatchlingLevel;
    LoadHatchling();
}

void JetpackRunHatchlingVisualLoader::LoadHatchling() {
    if (const Engine::GameObject* prefab = m_hatchlingVisualPrefab.Get()) {
        Engine::GameObject* visual = Engine::Object::Instantiate(prefab, Transform(), false);
        // The half turn is multiplied onto the template's own rotation, so a tilt set in the
        // template is kept.
        visual->Transform()->SetLocalRotation(visual->Transform()->LocalRotation() *
                                              Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        m_visual = visual;
    }
    // Tinting comes before the attachments are added, so the renderer it looks up cannot be one of
    // their sprite renderers.
    TintByLevel();

    // Collected after the visual is created, so that its nodes can be found, and before the
    // attachments, so an attachment cannot hang on another one made below. Where names repeat, the
    // first match wins.
    std::vector<Engine::Transform*> nodes = GameObject()->GetComponentsInChildren<Engine::Transform>(true);
    auto find = [&nodes](const std::string& name) -> Engine::Transform* {
        const auto found = std::find_if(nodes.begin(), nodes.end(), [&name](Engine::Transform* node) {
            return node->GameObject()->Name() == name;
        });
        return found == nodes.end() ? nullptr : *found;
    };
    for (const Attachment& attachment : m_attachments) {
        Engine::Transform* node = find(attachment.NodeName);
        if (node == nullptr) continue;
        // An attachment without a sprite still gets an object, with an empty name and nothing set
        // on its renderer.
        Engine::GameObject* object =
            Engine::GameObject::Create(attachment.Sprite ? attachment.Sprite->Name() : std::string());
        object->Transform()->SetParent(node, false);
        object->Transform()->SetLocalPosition(attachment.Position);
        object->Transform()->SetLocalRotation(
            Engine::Quaternion::Euler(attachment.Rotation.x, attachment.Rotation.y, attachment.Rotation.z));
        object->Transform()->SetLocalScale(attachment.Scale);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        if (attachment.Sprite) renderer->SetSprite(Engine::TextureSprite::FromWholeTexture(attachment.Sprite));
    }
    for (const std::string& name : m_hiddenNodeNames)
        if (Engine::Transform* node = find(name)) m_hiddenNodes.emplace_back(node);

    // The animator is looked up only when there is a controller to give it. Without one m_animator
    // stays null, and triggers and states are ignored even if the visual has an animator.
    if (m_animatiorController && m_visual.Get() != nullptr) {
        m_animator = m_visual->GetComponentInChildren<Engine::Animator>(true);
        if (m_animator.Get() != nullptr) m_animator->SetController(m_animatiorController);
    }
}

void JetpackRunHatchlingVisualLoader::TintByLevel() {
    if (!m_levelingOverride) {
        if (auto assets = ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service())
            m_levelingOverride = assets->Load<Hatchling::HatchlingMaterialOverrideData>(
                Hatchling::HatchlingMaterialOverrideData::ASSET_NAME);
    }
    if (m_visual.Get() == nullptr || !m_levelingOverride) return;
    Engine::Renderer* renderer = m_visual->GetComponentInChildren<Engine::Renderer>(true);
    // Levels count from 1 and the table from 0: level 3 reads Levels[2], and with five entries
    // level 6 keeps the template's colours. Level 0, the default, must be turned away here or the
    // index below would be -1.
    if (renderer == nullptr || m_hatchlingLevel <= 0 ||
        static_cast<size_t>(m_hatchlingLevel) > m_levelingOverride->Levels.size())
        return;
    const Hatchling::HatchlingMaterialLevelData& level =
        m_levelingOverride->Levels[static_cast<size_t>(m_hatchlingLevel - 1)];
    std::vector<std::shared_ptr<Engine::Material>> materials = renderer->Materials();
    // A table with fewer colours than materials tints only the materials it has colours for.
    const size_t count = std::min(materials.size(), level.MaterialColors.size());
    for (size_t i = 0; i < count; ++i)
        if (materials[i]) materials[i]->SetColor("_Color", level.ColorAt(i));
}

void JetpackRunHatchlingVisualLoader::SetAnimationTrigger(const std::string& trigger) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
}

void JetpackRunHatchlingVisualLoader::SetAnimationState(const std::string& state, bool value) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(state, value);
}

void JetpackRunHatchlingVisualLoader::LateUpdate() {
    // Set again each frame because an animation may write the scale back. Zero scale also
    // collapses whatever hangs below the node, attachments included.
    for (const auto& node : m_hiddenNodes)
        if (Engine::Transform* hidden = node.Get()) hidden->SetLocalScale({0.0f, 0.0f, 0.0f});
}

}  // namespace Brask::Tezra::Pet::Jetpack
