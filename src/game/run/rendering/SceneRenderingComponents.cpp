/*
 * Changes how objects draw or move by writing to their renderers, materials and transforms. Some
 * components act once when they are created or started, such as the sorting, splash and slingshot
 * ones, while the sway, scroll and scan line ones prepare values in Start and use them in each
 * Update. The texture scroll copies a joint's local transform value into two shader properties,
 * and its indexed variant changes only which material is taken. The slingshot code turns a level
 * into a variant index and then pushes that variant to particles and materials. The skinned mesh
 * merge stands apart as a static function that builds a new renderer from existing ones.
 */
#include "game/run/rendering/SceneRenderingComponents.h"

#include <algorithm>
#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/text/Format.h"
#include "ui/ports/game/GameServices.h"

namespace Brask::Tezra::Run {

// Assigns fixed values, so running it again from both OnEnable and Start, or reaching a renderer
// through both loops, gives the same result.
void SetSortingLayer::Apply() {
    auto set = [this](Engine::Renderer* renderer) {
        renderer->SetSortingLayerName(m_sortingLayerName);
        renderer->SetSortingOrder(m_sortingOrder);
    };
    for (Engine::Renderer* renderer : GameObject()->GetComponents<Engine::Renderer>()) set(renderer);
    for (Engine::Renderer* renderer : GameObject()->GetComponentsInChildren<Engine::Renderer>()) set(renderer);
}

// Adds to the order already there, so each run shifts it again; this belongs in Awake and not in
// OnEnable. Without the recursive flag only the object's own renderer is touched, and nothing
// happens if it has none.
void SortingOrderSetter::Awake() {
    auto add = [this](Engine::Renderer* renderer) {
        renderer->SetSortingOrder(renderer->SortingOrder() + m_sortingOrderOffset);
    };
    if (m_recursive) {
        for (Engine::Renderer* renderer : GameObject()->GetComponentsInChildren<Engine::Renderer>()) add(renderer);
    } else if (Engine::Renderer* own = Renderer()) {
        add(own);
    }
}

// A random shift in seconds, up to rotSize, keeps objects with equal settings from swinging in
// step.
void SimpleSway::Start() { timeOffset = Engine::Random::Range(0.0f, rotSize); }

void SimpleSway::Update() {
    // This is the step for one frame, not the angle reached, because Rotate adds it to the current
    // rotation. With rotSize 2 and a cosine of 1 the step is 2 * 0.017453292, about 0.035.
    rotVector = rotSize * std::cos((Engine::Time::RealtimeSinceStartup() + timeOffset) * rotFreq) * 0.017453292f;
    GameObject()->Transform()->Rotate(Engine::Vector3(0.0f, 0.0f, -1.0f), rotVector, Engine::Space::Self);
}

// Takes off at most one full turn, so the input must lie in 0 to 360: 350 becomes -10, while 180
// stays 180.
float SignedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// The parent's own name is not tested, and parent must not be null. If several objects share the
// name, the first one met in child order wins; null means no match.
Engine::GameObject* UVScrollJoint::FindJoint(Engine::GameObject* parent, const std::string& name) {
    Engine::Transform* transform = parent->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        Engine::GameObject* child = transform->GetChild(i)->GameObject();
        if (Engine::GameObject* found = FindJoint(child, name)) return found;
        if (child->Name() == name) return child;
    }
    return nullptr;
}

std::shared_ptr<Engine::Material> UVScrollJoint::TakeMaterial() {
    auto* renderer = GameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    return renderer != nullptr ? renderer->Material() : nullptr;
}

// An index outside the material list gives null, which makes Start disable the component just as a
// missing renderer does.
std::shared_ptr<Engine::Material> UVScrollJointIndexed::TakeMaterial() {
    auto* renderer = GameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    if (renderer == nullptr) return nullptr;
    auto materials = renderer->Materials();
    if (m_materialIndex < 0 || m_materialIndex >= static_cast<int32_t>(materials.size())) return nullptr;
    return materials[static_cast<size_t>(m_materialIndex)];
}

// Only a missing material switches the component off. A missing joint leaves it running with a
// joint value of 0, so both scroll properties are written as 0.
void UVScrollJoint::Start() {
    m_uvScrollJoint = FindJoint(GameObject(), m_uvScrollJointName);
    m_material = TakeMaterial();
    if (!m_material) {
        SetEnabled(false);
        return;
    }
    m_scrollXPropertyID = Engine::Shader::PropertyToID("_ScrollX");
    m_scrollYPropertyID = Engine::Shader::PropertyToID("_ScrollY");
}

void UVScrollJoint::Update() {
    if (!m_material) return;
    // The scroll is set from the joint's present value, not accumulated: a local x of 50 with the
    // factor 0.001 writes 0.05.
    m_material->SetFloat(m_scrollXPropertyID, JointValue(m_animCurveX) * m_scrollFactorX);
    m_material->SetFloat(m_scrollYPropertyID, JointValue(m_animCurveY) * m_scrollFactorY);
}

float UVScrollJoint::JointValue(UVScrollAnimCurve curve) const {
    Engine::GameObject* joint = m_uvScrollJoint.Get();
    if (joint == nullptr) return 0.0f;
    const Engine::Transform* t = joint->Transform();
    switch (curve) {
        case UVScrollAnimCurve::PositionX:
            return t->LocalPosition().x;
        case UVScrollAnimCurve::PositionY:
            return t->LocalPosition().y;
        case UVScrollAnimCurve::PositionZ:
            return t->LocalPosition().z;
        case UVScrollAnimCurve::RotationX:
            // Angles go through SignedAngle so that a joint swinging just below zero reads as -1
            // and not 359, which would make the texture jump.
            return SignedAngle(t->LocalEulerAngles().x);
        case UVScrollAnimCurve::RotationY:
            return SignedAngle(t->LocalEulerAngles().y);
        case UVScrollAnimCurve::RotationZ:
            return SignedAngle(t->LocalEulerAngles().z);
        case UVScrollAnimCurve::ScaleX:
            return t->LocalScale().x;
        case UVScrollAnimCurve::ScaleY:
            return t->LocalScale().y;
        case UVScrollAnimCurve::ScaleZ:
            return t->LocalScale().z;
    }
    return 0.0f;
}

void VCRLine::Start() {
    m_speed = Engine::Random::Range(0.02f, 0.1f);
    // Half of the range lies above 1, so about half of the lines start downwards.
    if (Engine::Random::Range(0.0f, 2.0f) > 1.0f) m_speed = -m_speed;
}

void VCRLine::Update() {
    Engine::Transform* transform = GameObject()->Transform();
    const float y = transform->LocalPosition().y;
    // The sign of the speed is tested along with the position. A line that overshot to 0.26 turns
    // once and then keeps moving back, where a test of the position alone would flip it again on
    // the next frame.
    if ((y > 0.25f && m_speed > 0.0f) || (y < -0.25f && m_speed < 0.0f)) m_speed = -m_speed;
    transform->Translate(Engine::Vector3(0.0f, m_speed * Engine::Time::DeltaTime(), 0.0f), Engine::Space::Self);
}

void SplashAspectRatio::Awake() {
    const int32_t width = Engine::Screen::Width();
    const int32_t height = Engine::Screen::Height();
    const int32_t longSide = std::max(width, height);
    const int32_t shortSide = std::min(width, height);
    // Guards the division below; the scale then stays as it was.
    if (shortSide <= 0) return;
    float r = static_cast<float>(longSide) / static_cast<float>(shortSide);
    // Squarer screens get an extra enlargement. 1024 by 768 gives 1.333 * 1.18, about 1.573, while
    // 1920 by 1080 gives 1.778 and is left alone. Long over short side makes the result the same
    // in both orientations.
    if (r < 1.6f) r *= 1.18f;
    Engine::Transform* transform = GameObject()->Transform();
    transform->SetLocalScale(transform->LocalScale() * r);
    Engine::Debug::Log(Runtime::Format("ScreenWidth: {0}, ScreenHeight: {1}", longSide, shortSide));
}

// Leaves level untouched when it returns false, so callers keep their stored index if there is no
// game instance or no controller.
bool SlingshotVisualVariantLoader::SlingshotLevel(int32_t& level) {
    if (!GameStates::HasExistingGameInstance()) return false;
    auto controller = ::ServiceLocator<Player::ISlingshotController>::Service();
    if (!controller) return false;
    level = controller->SlingshotLevel();
    return true;
}

void SlingshotVisualVariantLoader::Awake() {
    int32_t level = 0;
    if (SlingshotLevel(level)) m_variantIndex = level;
    ApplyVariant();
}

// With three variants an index of 5 becomes 2. With an empty list the index becomes 0, and
// ApplyVariant then does nothing.
void SlingshotVisualVariantLoader::SetVariantIndex(int32_t index) {
    const int32_t last = std::max(0, static_cast<int32_t>(m_visualVariants.size()) - 1);
    m_variantIndex = std::clamp(index, 0, last);
    ApplyVariant();
}

void SlingshotVisualVariantLoader::UpdateVariantVisual() {
    int32_t level = 0;
    if (SlingshotLevel(level)) m_variantIndex = level;
    ApplyVariant();
}

void SlingshotVisualVariantLoader::ApplyVariant() {
    static const int32_t color1 = Engine::Shader::PropertyToID("_Color1");
    static const int32_t color2 = Engine::Shader::PropertyToID("_Color2");
    static const int32_t mainTex = Engine::Shader::PropertyToID("_MainTex");
    // Awake and UpdateVariantVisual store the level unclamped, so this check is what stops a level
    // beyond the list; the look then stays as it was.
    if (m_variantIndex < 0 || m_variantIndex >= static_cast<int32_t>(m_visualVariants.size())) return;
    const SlingshotVisualVariant& variant = m_visualVariants[static_cast<size_t>(m_variantIndex)];
    const int32_t guiLayer = Engine::LayerMask::NameToLayer("GUI");
    for (const auto& ref : m_particles) {
        Engine::ParticleSystem* particles = ref.Get();
        if (particles == nullptr) continue;
        // Particles show only on objects in the GUI layer, and those elsewhere are switched off
        // even if the variant uses particles.
        const bool active = variant.useParticles && particles->GameObject()->Layer() == guiLayer;
        particles->GameObject()->SetActive(active);
        if (active) particles->SetStartColor(variant.color1);
    }
    for (const auto& ref : m_slingRenderers) {
        Engine::Renderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        if (auto material = renderer->Material()) {
            material->SetColor(color1, variant.color1);
            material->SetColor(color2, variant.color2);
            if (variant.textureSling) material->SetTexture(mainTex, variant.textureSling);
        }
    }
    for (const auto& ref : m_rubberRenderers) {
        Engine::Renderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        if (auto material = renderer->Material()) {
            material->SetColor(color1, variant.color1);
            material->SetColor(color2, variant.color2);
        }
    }
}

void SkinnedMeshCombiner::CombineSkinnedMeshRenderers(Engine::GameObject* target) {
    if (target == nullptr) return;
    const auto renderers = target->GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
    if (renderers.empty()) return;
    const std::shared_ptr<Engine::Material> material = renderers.front()->SharedMaterial();
    std::vector<Engine::BoneWeight> weights;
    std::vector<Engine::Ref<Engine::Transform>> bones;
    std::vector<Engine::CombineInstance> combine;
    for (Engine::SkinnedMeshRenderer* renderer : renderers) {
        const std::shared_ptr<Engine::Mesh>& mesh = renderer->SharedMesh();
        if (!mesh) continue;
        // Bone indices in a mesh count from its own first bone. If 20 bones are already gathered,
        // index 3 of the next mesh must become 23 to reach the same bone in the joined list.
        const int32_t offset = static_cast<int32_t>(bones.size());
        for (Engine::BoneWeight weight : mesh->BoneWeights()) {
            weight.boneIndex0 += offset;
            weight.boneIndex1 += offset;
            weight.boneIndex2 += offset;
            weight.boneIndex3 += offset;
            weights.push_back(weight);
        }
        bones.insert(bones.end(), renderer->Bones().begin(), renderer->Bones().end());
        combine.push_back({mesh, 0, renderer->GameObject()->Transform()->LocalToWorldMatrix()});
    }
    std::vector<Engine::Matrix4x4> bindPoses;
    bindPoses.reserve(bones.size());
    for (const auto& bone : bones) {
        // The vertices are joined in world space as they stand now, so each bind pose has to lead
        // from world space into its bone at this same moment. Bones must not move between the two
        // steps.
        bindPoses.push_back(bone ? bone->WorldToLocalMatrix() : Engine::Matrix4x4::Identity());
    }
    auto mesh = std::make_shared<Engine::Mesh>("Combined");
    mesh->CombineMeshes(combine, true, true);
    // Weights must match the vertices one to one. A source mesh without weights would shift those
    // of the meshes after it, so on a mismatch they are all dropped.
    if (weights.size() == static_cast<size_t>(mesh->VertexCount())) {
        mesh->SetBoneWeights(std::move(weights));
    } else {
        Engine::Debug::LogWarning(
            "Skinned mesh combiner: not every source mesh has bone weights; the combined "
            "mesh has none.");
        mesh->SetBoneWeights({});
    }
    mesh->SetBindPoses(std::move(bindPoses));
    auto* combined = target->AddComponent<Engine::SkinnedMeshRenderer>();
    combined->SetSharedMesh(mesh);
    combined->SetSharedMaterial(material);
    combined->SetBones(std::move(bones));
    mesh->RecalculateBounds();
    combined->SetLocalBounds(mesh->Bounds());
}

}  // namespace Brask::Tezra::Run
