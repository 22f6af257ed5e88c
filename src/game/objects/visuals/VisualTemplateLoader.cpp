/*
 * Spawns the visible parts of an object under its own transform: a visual part with costume
 * pieces, a single prop on a joint, or one of several interchangeable variants. The first loader
 * spawns its visual in Awake and then hangs the costume on joints found by name, through a child
 * list and a name map that both last until the visual is removed or the records are updated. Bones
 * that a costume covers are gathered by name and hidden again in every LateUpdate. The prop loader
 * looks for its joint in Start and then tells its listeners. The variant loader sends its load
 * methods through one function, which places the new instance before it destroys the previous one.
 */
#include "game/objects/visuals/VisualTemplateLoader.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TextureSprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/Shootable.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/orchestration/root/Game.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "runtime/Exception.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Run {

namespace {

// Searches from the beginning after each removal, so repeated suffixes go too:
// "Head(Clone)(Clone)" becomes "Head".
std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    return name;
}

// Depth first, with a parent ahead of its children and the root itself left out. Lookups take the
// first match, so this order decides which of several nodes with the same name wins.
void CollectBelow(Engine::Transform* root, std::vector<Engine::Ref<Engine::Transform>>& into) {
    for (int32_t i = 0; i < root->ChildCount(); ++i) {
        Engine::Transform* child = root->GetChild(i);
        into.emplace_back(child);
        CollectBelow(child, into);
    }
}

Engine::Vector3 Scaled(Engine::Vector3 a, Engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

VisualTemplateLoader::VisualTemplateLoader() = default;
VisualTemplateLoader::~VisualTemplateLoader() = default;

// The visual part has to come first, because costume records name joints inside it. The low-detail
// list is emptied before LoadCustomizations appends to it.
void VisualTemplateLoader::Awake() {
    m_customizationsToHideOnLowLOD.clear();
    LoadVisualPart();
    if (!m_customizations.empty()) LoadCustomizations(nullptr);
}

// Awake has filled the low-detail list by now, so the marked parts of its own costume can be
// switched off. This happens only below a Shootable; elsewhere they stay active.
void VisualTemplateLoader::Start() {
    if (GetComponentInParent<Shootable>(true) != nullptr) SetupLowLOD();
}

// Replaces whatever was loaded, costume included. With no template set, the old part is still
// removed and nothing takes its place. The costume is not spawned here; that takes a separate
// LoadCustomizations call.
void VisualTemplateLoader::LoadVisualPart() {
    RemoveVisualPart();
    const Engine::GameObject* visualTemplate = m_visualTemplate.Get();
    if (visualTemplate == nullptr) return;
    Engine::GameObject* part = Engine::Object::Instantiate(visualTemplate, Transform(), false);
    Engine::Transform* transform = part->Transform();
    transform->SetLocalPosition(m_offset);
    transform->SetLocalRotation(Engine::Quaternion::Euler(m_rotation));
    transform->SetLocalScale(Engine::Vector3::One() * m_visualTemplateScaleMultiplier);
    Engine::SetLayerRecursively(part, GameObject()->Layer());
    m_spawnedVisualPart = part;
    // Only an animator on the part's root object gets the override, whereas the material below
    // goes to every skinned renderer in the part, inactive ones included.
    if (m_overrideAnimatorController) {
        if (auto* animator = part->GetComponent<Engine::Animator>())
            animator->SetController(m_overrideAnimatorController);
    }
    if (m_overrideMaterial) {
        for (auto* renderer : part->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
            renderer->SetMaterial(m_overrideMaterial);
        }
    }
}

// Clears the child list and the joint map along with the objects, so that the next lookup walks
// the new hierarchy instead of returning nodes of the old one.
void VisualTemplateLoader::RemoveVisualPart() {
    m_allChildren.clear();
    m_childrenCached = false;
    for (const auto& part : m_spawnedCustomizations) {
        if (Engine::GameObject* object = part.Get()) Engine::Object::Destroy(object);
    }
    m_spawnedCustomizations.clear();
    if (Engine::GameObject* part = m_spawnedVisualPart.Get()) Engine::Object::Destroy(part);
    m_spawnedVisualPart = nullptr;
    m_jointMap.clear();
}

// Switching off destroys the costume as well, and switching on again brings back the visual part
// alone.
void VisualTemplateLoader::ToggleVisualPart() {
    if (m_spawnedVisualPart.Get() == nullptr) {
        LoadVisualPart();
    } else {
        RemoveVisualPart();
    }
}

Engine::Transform* VisualTemplateLoader::GetVisualPartTransform() const {
    Engine::GameObject* part = m_spawnedVisualPart.Get();
    return part != nullptr ? part->Transform() : nullptr;
}

// Looks at the skinned renderer on the part's root object only. Without a part, or with renderers
// only on its children, the answer is false.
bool VisualTemplateLoader::GetVisualTemplateIsShow() const {
    Engine::GameObject* part = m_spawnedVisualPart.Get();
    const auto* renderer = part != nullptr ? part->GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
    return renderer != nullptr && renderer->Enabled();
}

// Nodes added after the list is filled are not found until RemoveVisualPart or
// UpdateCustomizations resets the flag.
void VisualTemplateLoader::FillChildrenCache() {
    if (m_childrenCached) return;
    m_allChildren.clear();
    CollectBelow(Transform(), m_allChildren);
    m_childrenCached = true;
}

// A mapped joint that has since been destroyed fails the first test and is searched for anew,
// which overwrites its entry. Only the node's name is stripped of "(Clone)", so "Head" finds
// "Head(Clone)", but asking for "Head(Clone)" finds nothing. Misses are not remembered and walk
// the whole list each time.
Engine::Transform* VisualTemplateLoader::GetNodeInHierarchy(const std::string& name) {
    if (auto found = m_jointMap.find(name); found != m_jointMap.end() && found->second.Get() != nullptr) {
        return found->second.Get();
    }
    FillChildrenCache();
    for (const auto& child : m_allChildren) {
        Engine::Transform* transform = child.Get();
        if (transform == nullptr || WithoutClone(transform->GameObject()->Name()) != name) continue;
        m_jointMap[name] = transform;
        return transform;
    }
    return nullptr;
}

// Null means the loader's own records. Parts are added to those already spawned, and only the ones
// from this call are returned: with two present and three records, one of them skipped, the list
// grows to four and entries 2 and 3 come back.
std::vector<Engine::GameObject*> VisualTemplateLoader::LoadCustomizations(
    const std::vector<BirdCustomization>* customizations) {
    const std::vector<BirdCustomization>& records = customizations != nullptr ? *customizations : m_customizations;
    FillChildrenCache();
    const size_t first = m_spawnedCustomizations.size();
    const int32_t layer = GameObject()->Layer();
    for (const BirdCustomization& record : records) {
        // A record with no parent name, or with one that is not found, is attached to the loader's
        // own transform.
        Engine::Transform* anchor = record.m_parentName.empty() ? nullptr : GetNodeInHierarchy(record.m_parentName);
        if (anchor == nullptr) anchor = Transform();
        Engine::GameObject* part = nullptr;
        // A texture takes precedence over a prop template when a record has both.
        if (record.spriteTexture) {
            part = Engine::GameObject::Create(record.spriteTexture->Name());
            auto* renderer = part->AddComponent<Engine::SpriteRenderer>();
            renderer->SetSprite(Engine::TextureSprite::FromWholeTexture(record.spriteTexture));
            if (record.spriteMaterialOverride) renderer->SetSharedMaterial(record.spriteMaterialOverride);
            if (record.spriteSortingOrder != 0) {
                part->AddComponent<UI::KeepRenderQueueOffset>()->Init({{renderer, record.spriteSortingOrder}});
            }
        } else if (const Engine::GameObject* propTemplate = record.m_propPrefab.Get()) {
            part = Engine::Object::Instantiate(propTemplate, anchor->Position(),
                                               Engine::Quaternion::Euler(record.rotation));
        } else {
            // The skipped record also leaves its bones visible, since their names are added
            // further down.
            Engine::Debug::LogWarning("A costume part without a template or texture is skipped.");
            continue;
        }
        if (record.m_hideOnLowLOD) m_customizationsToHideOnLowLOD.emplace_back(part);
        if (record.m_disableCollision) {
            if (auto* collider = part->GetComponent<Engine::Collider2D>()) collider->SetEnabled(false);
        }
        Engine::Transform* transform = part->Transform();
        // Parenting comes before the pose, because offset and scale are local to the anchor. The
        // position and rotation given at instantiation are overwritten here.
        transform->SetParent(anchor, true);
        transform->SetLocalPosition(record.offset);
        transform->SetRotation(anchor->Rotation() * Engine::Quaternion::Euler(record.rotation));
        Engine::Vector3 scale = Scaled(anchor->LocalScale(), record.scale);
        // Cancels the sign taken over from a mirrored anchor, so the record alone decides the sign
        // of x. An anchor scale of (-2, 2, 2) with a record scale of (1, 1, 1) gives (2, 2, 2),
        // and the mirroring then comes from the parent.
        if (anchor->LocalScale().x < 0.0f) scale.x = -scale.x;
        transform->SetLocalScale(scale);
        Engine::SetLayerRecursively(part, layer);
        // Only the names are collected here; LateUpdate does the hiding.
        m_hiddenBonesForCustomizations.insert(m_hiddenBonesForCustomizations.end(), record.bonesToHide.begin(),
                                              record.bonesToHide.end());
        m_spawnedCustomizations.emplace_back(part);
    }
    std::vector<Engine::GameObject*> spawned;
    for (size_t i = first; i < m_spawnedCustomizations.size(); ++i) {
        if (Engine::GameObject* part = m_spawnedCustomizations[i].Get()) spawned.push_back(part);
    }
    return spawned;
}

std::vector<Engine::GameObject*> VisualTemplateLoader::LoadCustomizations(
    const std::vector<Costumes::BirdCustomization>& customizations) {
    return LoadCustomizations(ShootableFactory::ToCustomizations(Costumes::CustomizationInfo{customizations}));
}

std::vector<Engine::GameObject*> VisualTemplateLoader::SpawnedCustomizations() const {
    std::vector<Engine::GameObject*> parts;
    for (const auto& part : m_spawnedCustomizations) {
        if (Engine::GameObject* object = part.Get()) parts.push_back(object);
    }
    return parts;
}

// Passing false leaves the parts in the scene but makes the loader forget them, so
// RemoveVisualPart no longer destroys them individually. The covered bones are restored in both
// cases.
void VisualTemplateLoader::UnloadCustomizations(bool destroyCustomizations) {
    if (destroyCustomizations) {
        for (const auto& part : m_spawnedCustomizations) {
            if (Engine::GameObject* object = part.Get()) Engine::Object::Destroy(object);
        }
    }
    m_spawnedCustomizations.clear();
    ResetBones();
}

// Replaces the bone's local scale with a uniform one; an unknown bone name is ignored.
void VisualTemplateLoader::SetBoneScale(const std::string& boneName, float scale) {
    if (Engine::Transform* bone = GetNodeInHierarchy(boneName)) bone->SetLocalScale({scale, scale, scale});
}

// Adds to the costume's list, so the bones stay listed until ResetBones, and hides the whole list
// at once without waiting for LateUpdate.
void VisualTemplateLoader::HideBones(const std::vector<std::string>& boneNames) {
    m_hiddenBonesForCustomizations.insert(m_hiddenBonesForCustomizations.end(), boneNames.begin(), boneNames.end());
    for (const std::string& bone : m_hiddenBonesForCustomizations) HideBone(bone);
}

// Bones go back to scale 1, not to the scale they had before. One that is also in m_hiddenBones is
// hidden again at the next LateUpdate.
void VisualTemplateLoader::ResetBones() {
    for (const std::string& bone : m_hiddenBonesForCustomizations) SetBoneScale(bone, 1.0f);
    m_hiddenBonesForCustomizations.clear();
}

// The loader's own hidden bones are applied unconditionally; the flag governs only those hidden
// for a costume.
void VisualTemplateLoader::ApplyHiddenBones() {
    for (const std::string& bone : m_hiddenBones) HideBone(bone);
    if (!HideBonesForCustomizations) return;
    for (const std::string& bone : m_hiddenBonesForCustomizations) HideBone(bone);
}

// Repeated each frame after the Update calls, so that a scale written to a bone earlier in the
// frame does not bring it back.
void VisualTemplateLoader::LateUpdate() { ApplyHiddenBones(); }

// Copies poses from the scene back into the loader's own records. The caches are dropped first so
// that nodes added since are seen. Names must match the template's exactly, without the "(Clone)"
// handling of GetNodeInHierarchy; records without a template or a matching node keep their values.
void VisualTemplateLoader::UpdateCustomizations() {
    m_jointMap.clear();
    m_childrenCached = false;
    FillChildrenCache();
    for (BirdCustomization& record : m_customizations) {
        const Engine::GameObject* propTemplate = record.m_propPrefab.Get();
        if (propTemplate == nullptr) continue;
        for (const auto& child : m_allChildren) {
            Engine::Transform* node = child.Get();
            if (node == nullptr || node->GameObject()->Name() != propTemplate->Name()) continue;
            record.offset = node->LocalPosition();
            record.rotation = node->LocalEulerAngles();
            record.scale = node->LocalScale();
            break;
        }
    }
}

// Acts on the parts listed at the time of the call; those loaded later stay active until it is
// called again.
void VisualTemplateLoader::SetupLowLOD() {
    for (const auto& part : m_customizationsToHideOnLowLOD) {
        if (Engine::GameObject* object = part.Get()) object->SetActive(false);
    }
}

Runtime::Connection VisualPropLoader::AddOnPropLoadedListener(PropLoadedCallback callback) {
    return m_propLoaded.Subscribe(std::move(callback));
}

// Takes the first active node named m_parentName, with or without "(Clone)". Joints that a
// VisualTemplateLoader spawns in Awake already exist by Start. If the node or the template is
// missing, nothing is spawned and the listeners are not called.
void VisualPropLoader::Start() {
    std::vector<Engine::Ref<Engine::Transform>> below;
    CollectBelow(Transform(), below);
    Engine::Transform* node = nullptr;
    for (const auto& child : below) {
        Engine::Transform* transform = child.Get();
        if (transform == nullptr || !transform->GameObject()->ActiveInHierarchy()) continue;
        const std::string& name = transform->GameObject()->Name();
        if (name == m_parentName || name == m_parentName + "(Clone)") {
            node = transform;
            break;
        }
    }
    const Engine::GameObject* propTemplate = m_propTemplate.Get();
    if (node == nullptr || propTemplate == nullptr) return;
    Engine::GameObject* prop =
        Engine::Object::Instantiate(propTemplate, Engine::Vector3::Zero(), Engine::Quaternion::Identity());
    Engine::Transform* transform = prop->Transform();
    transform->SetParent(node, true);
    transform->SetLocalPosition(m_offset);
    transform->SetLocalRotation(Engine::Quaternion::Euler(m_rotation));
    transform->SetLocalScale(Engine::Vector3::One());
    prop->SetActive(true);  // templates are kept inactive
    // Stored before the event is raised, so a listener that reads it finds the new prop.
    m_loadedProp = prop;
    m_propLoaded.Raise(prop);
}

void VisualVariantLoader::Awake() {
    m_rigidbody = GetComponent<Engine::Rigidbody2D>();
    // Kept as the base for LoadRuntimeAnimatorController, so repeated calls do not compound: a
    // start of 2 with a factor of 1.5 gives 3 every time.
    m_startingLocalScale = Transform()->LocalScale();
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        // Recorded before a variant is spawned, so that Update can undo a shift of the centre
        // caused by what is attached later.
        m_centerOfMassOnStart = body->CenterOfMass();
        RetainCenterOfMass = true;
    }
    if (m_isVisualLoaded || !m_loadOnCreate) return;
    // The water variant needs both a template and a room with water; otherwise the default is
    // used, and with neither nothing is loaded.
    if (m_waterRoomVariant.Get() != nullptr && IsInWaterRoom()) {
        LoadVisualVariant(m_waterRoomVariant.Get());
    } else if (m_defaultVariant.Get() != nullptr) {
        LoadVisualVariant(m_defaultVariant.Get());
    }
}

// Without a Game object, a run or a current room the answer is false, so the default variant is
// chosen outside a run.
bool VisualVariantLoader::IsInWaterRoom() {
    if (Engine::Object::FindObjectOfType<GameStates::Game>(true) == nullptr) return false;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    return room != nullptr && room->HasWater();
}

// A null template returns early and leaves the current variant in place, which lets the callers
// pass on a failed lookup unchecked.
Engine::GameObject* VisualVariantLoader::LoadVisualVariant(const Engine::GameObject* variantTemplate) {
    if (variantTemplate == nullptr) return nullptr;
    m_visualVariantTemplate = const_cast<Engine::GameObject*>(variantTemplate);
    Engine::GameObject* instance =
        Engine::Object::Instantiate(variantTemplate, Transform()->Position(), Engine::Quaternion::Identity());
    Engine::Transform* transform = instance->Transform();
    transform->SetParent(Transform(), true);
    // Variants are turned half a circle around the y axis unless m_skipAutoRotate is set.
    transform->SetLocalRotation(m_skipAutoRotate ? Engine::Quaternion::Identity()
                                                 : Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    const auto* bird = GetComponent<Bird>();
    if (GetComponent<Shootable>() != nullptr && bird != nullptr && bird->BirdId() == "LyssaBird") {
        transform->SetLocalPosition({0.0f, -1.0f, 0.0f});
    }
    if (!m_skipAutoScale) transform->SetLocalScale(Engine::Vector3::One());
    if (m_overrideController) {
        m_animator = instance->GetComponentInChildren<Engine::Animator>(true);
        if (Engine::Animator* animator = m_animator.Get()) animator->SetController(m_overrideController);
    }
    if (m_centerVisual) {
        if (const auto* circle = GetComponent<Engine::CircleCollider2D>()) {
            // Lowers the visual by the circle's scaled radius: a radius of 0.5 on an object with x
            // scale 2 moves it down by 1.
            transform->Translate({0.0f, -circle->Radius() * Transform()->LocalScale().x, 0.0f});
        }
    }
    if (Engine::GameObject* previous = m_visualInstance.Get()) Engine::Object::Destroy(previous);
    m_visualInstance = instance;
    m_isVisualLoaded = true;
    return instance;
}

Engine::GameObject* VisualVariantLoader::LoadVisualVariantNamed(const std::string& templateName) {
    return LoadVisualVariant(Cardgame::ShootableVisualFactory::LoadVisualTemplate(templateName));
}

// An assigned default variant wins over the card identifier; with neither, the result is null and
// the current visual stays.
Engine::GameObject* VisualVariantLoader::LoadDefaultVisualVariant() {
    if (m_defaultVariant.Get() != nullptr) return LoadVisualVariant(m_defaultVariant.Get());
    if (m_cardIdentifier.empty()) return nullptr;
    return LoadVisualVariant(Cardgame::ShootableVisualFactory::GetShootableVisualTemplate(m_cardIdentifier));
}

Engine::GameObject* VisualVariantLoader::LoadVisualVariantFromShootableIdentifier(const std::string& identifier) {
    return LoadVisualVariant(Cardgame::ShootableVisualFactory::GetShootableVisualTemplate(identifier));
}

// Only stores the controller, as a copy of its own; LoadVisualVariant applies it, so call this
// before loading the variant. If none is found, the earlier override remains, but the identifier
// and scale have already changed.
void VisualVariantLoader::LoadRuntimeAnimatorController(const std::string& identifier, Engine::Vector3 scale) {
    m_cardIdentifier = identifier;
    auto controller = Cardgame::ShootableVisualFactory::LoadAnimatorController(identifier + kControllerSuffix);
    Transform()->SetLocalScale(Scaled(m_startingLocalScale, scale));
    if (controller) m_overrideController = std::make_shared<Engine::RuntimeAnimatorController>(*controller);
}

Engine::GameObject* VisualVariantLoader::LoadAdvisorVisualVariant() {
    if (m_defaultVariant.Get() != nullptr || m_cardIdentifier.empty()) {
        throw Runtime::InvalidOperationException(
            "The advisor configuration is invalid: it needs a card identifier and no default variant.");
    }
    // The "_DefaultVisuals" template is preferred and "_VisualWrapper" is the fallback.
    const Engine::GameObject* found =
        Cardgame::ShootableVisualFactory::LoadVisualTemplate(m_cardIdentifier + "_DefaultVisuals");
    if (found == nullptr)
        found = Cardgame::ShootableVisualFactory::LoadVisualTemplate(m_cardIdentifier + "_VisualWrapper");
    if (found == nullptr) {
        Engine::Debug::LogError("No advisor visual for \"" + m_cardIdentifier + "\"; the previous variant stays.");
        return nullptr;
    }
    return LoadVisualVariant(found);
}

void VisualVariantLoader::Update() {
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    if (!RetainCenterOfMass || body == nullptr) return;
    // The squared limit of 1e-10 is a distance of 0.00001, so rounding noise does not cause a
    // write to the body every frame.
    if ((body->CenterOfMass() - m_centerOfMassOnStart).SqrMagnitude() >= 1e-10f) {
        body->SetCenterOfMass(m_centerOfMassOnStart);
    }
}

}  // namespace Brask::Tezra::Run
