#pragma once
// The loaders that dress a character at run time.
//
// VisualTemplateLoader builds the character's model under itself and hangs costume parts on named
// joints, keeping the bones the parts cover (and the always-hidden ones) scaled to zero after every
// animation step. Nodes are found by name with every "(Clone)" removed, inactive ones included, and
// remembered; a missing joint makes a part hang from the loader itself.
//
// VisualPropLoader hangs one prop template on a named node when it starts and announces it.
//
// VisualVariantLoader picks the whole model a character shows (default, water-room, the advisor's or
// a shootable's) and keeps its rigid body's centre of mass where it started.
//
// Templates are inactive prototype objects copied with Object::Instantiate. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/BirdTemplates.h"
#include "runtime/Event.h"
#include "ui/ports/game/VisualLoaders.h"

namespace Engine {
class Animator;
class GameObject;
class Material;
class Rigidbody2D;
class RuntimeAnimatorController;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

using BirdCustomization = Gameplay::Birds::BirdCustomization;

class VisualTemplateLoader : public Visuals::VisualTemplateLoader {
public:
    VisualTemplateLoader();
    ~VisualTemplateLoader() override;

    void LoadVisualPart();
    void RemoveVisualPart();
    void ToggleVisualPart();
    Engine::Transform* GetVisualPartTransform() const;
    // Whether the skinned mesh renderer on the model's root is enabled (false without a model).
    bool GetVisualTemplateIsShow() const;

    // Spawns one part per record (null: the configured records) and answers this call's parts.
    std::vector<Engine::GameObject*> LoadCustomizations(const std::vector<BirdCustomization>* customizations);
    std::vector<Engine::GameObject*> LoadCustomizations(const std::vector<BirdCustomization>& customizations) {
        return LoadCustomizations(&customizations);
    }
    // The UI's records name the part's template by asset name.
    std::vector<Engine::GameObject*> LoadCustomizations(
        const std::vector<Costumes::BirdCustomization>& customizations) override;
    // With destroy, the spawned parts are destroyed; they are forgotten and the bones reset either way.
    void UnloadCustomizations(bool destroyCustomizations) override;
    void HideBones(const std::vector<std::string>& boneNames);
    void HideBone(const std::string& boneName) { SetBoneScale(boneName, 0.0f); }
    void ResetBones();
    void SetBoneScale(const std::string& boneName, float scale);
    Engine::Transform* GetJointNode(const std::string& jointName) { return GetNodeInHierarchy(jointName); }
    Engine::Transform* GetNodeInHierarchy(const std::string& name);
    void UpdateCustomizations();
    void SetupLowLOD();

    const std::vector<BirdCustomization>& Customizations() const noexcept { return m_customizations; }
    const std::vector<std::string>& HiddenBones() const noexcept { return m_hiddenBones; }
    // A pig's damage state replaces the always-hidden bones with its own.
    void SetHiddenBones(std::vector<std::string> bones) { m_hiddenBones = std::move(bones); }
    const std::vector<std::string>& HiddenBonesForCustomizations() const noexcept {
        return m_hiddenBonesForCustomizations;
    }
    std::vector<Engine::GameObject*> SpawnedCustomizations() const;
    float CardFrontScale() const noexcept { return m_cardFrontScale; }
    Engine::Vector3 CardFrontOffset() const noexcept { return m_cardFrontOffset; }

    std::vector<BirdCustomization> m_customizations;
    std::vector<std::string> m_hiddenBones;
    Engine::Ref<Engine::GameObject> m_visualTemplate;
    Engine::Vector3 m_offset;
    Engine::Vector3 m_rotation;
    float m_visualTemplateScaleMultiplier = 1.0f;
    float m_cardFrontScale = 1.0f;
    Engine::Vector3 m_cardFrontOffset;
    std::shared_ptr<const Engine::RuntimeAnimatorController> m_overrideAnimatorController;
    std::shared_ptr<Engine::Material> m_overrideMaterial;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("HideBonesForCustomizations", s.HideBonesForCustomizations);
        v("m_hiddenBones", s.m_hiddenBones);
        v("m_visualTemplate", s.m_visualTemplate);
        v("m_offset", s.m_offset);
        v("m_rotation", s.m_rotation);
        v("m_visualTemplateScaleMultiplier", s.m_visualTemplateScaleMultiplier);
        v("m_cardFrontScale", s.m_cardFrontScale);
        v("m_cardFrontOffset", s.m_cardFrontOffset);
        // Copied with the object; not named in templates.
        v("m_customizations", s.m_customizations);
        v("m_overrideAnimatorController", s.m_overrideAnimatorController);
        v("m_overrideMaterial", s.m_overrideMaterial);
    }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void FillChildrenCache();
    void ApplyHiddenBones();

    Engine::Ref<Engine::GameObject> m_spawnedVisualPart;
    std::vector<Engine::Ref<Engine::Transform>> m_allChildren;
    bool m_childrenCached = false;
    std::vector<Engine::Ref<Engine::GameObject>> m_spawnedCustomizations;
    std::unordered_map<std::string, Engine::Ref<Engine::Transform>> m_jointMap;
    std::vector<Engine::Ref<Engine::GameObject>> m_customizationsToHideOnLowLOD;
    std::vector<std::string> m_hiddenBonesForCustomizations;
};

class VisualPropLoader : public KXBehaviour {
public:
    using PropLoadedCallback = std::function<void(Engine::GameObject*)>;

    Runtime::Connection AddOnPropLoadedListener(PropLoadedCallback callback);
    void RemoveOnPropLoadedListener(Runtime::Connection& connection) { connection.Disconnect(); }
    Engine::GameObject* LoadedProp() const { return m_loadedProp.Get(); }

    Engine::Ref<Engine::GameObject> m_propTemplate;
    std::string m_parentName;
    Engine::Vector3 m_offset;
    Engine::Vector3 m_rotation;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_propTemplate", s.m_propTemplate);
        v("m_parentName", s.m_parentName);
        v("m_offset", s.m_offset);
        v("m_rotation", s.m_rotation);
    }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::GameObject> m_loadedProp;
    Runtime::Event<Engine::GameObject*> m_propLoaded;
};

class VisualVariantLoader : public Visuals::VisualVariantLoader {
public:
    static constexpr const char* kControllerSuffix = "ChapterScreenPopUp_OverrideController";

    Engine::GameObject* LoadVisualVariant(const Engine::GameObject* variantTemplate);
    // The template of that asset name, through the asset loader.
    Engine::GameObject* LoadVisualVariantNamed(const std::string& templateName) override;
    Engine::GameObject* LoadDefaultVisualVariant() override;
    // Without a default variant and with a card identifier: the identifier's "_DefaultVisuals", else
    // its "_VisualWrapper". InvalidOperationException for another configuration; with neither
    // template, logs and keeps the variant shown.
    Engine::GameObject* LoadAdvisorVisualVariant() override;
    Engine::GameObject* LoadVisualVariantFromShootableIdentifier(const std::string& identifier);
    void LoadRuntimeAnimatorController(const std::string& identifier, Engine::Vector3 scale) override;
    static bool IsInWaterRoom();

    const std::string& CurrentCardIdentifier() const override { return m_cardIdentifier; }
    const Engine::GameObject* DefaultVariant() const { return m_defaultVariant.Get(); }
    Engine::GameObject* VisualInstance() const override { return m_visualInstance.Get(); }
    const Engine::GameObject* VisualVariantTemplate() const { return m_visualVariantTemplate.Get(); }
    Engine::Vector2 CenterOfMassOnStart() const noexcept { return m_centerOfMassOnStart; }
    const std::shared_ptr<const Engine::RuntimeAnimatorController>& OverrideController() const noexcept {
        return m_overrideController;
    }

    bool RetainCenterOfMass = false;
    std::string m_cardIdentifier;
    Engine::Ref<Engine::GameObject> m_defaultVariant;
    Engine::Ref<Engine::GameObject> m_waterRoomVariant;
    std::shared_ptr<const Engine::RuntimeAnimatorController> m_overrideController;
    bool m_skipAutoRotate = false;
    bool m_skipAutoScale = false;
    bool m_centerVisual = false;
    bool m_loadOnCreate = true;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("LoadCostume", s.LoadCostume);
        v("m_cardIdentifier", s.m_cardIdentifier);
        v("m_defaultVariant", s.m_defaultVariant);
        v("m_waterRoomVariant", s.m_waterRoomVariant);
        v("m_skipAutoRotate", s.m_skipAutoRotate);
        v("m_skipAutoScale", s.m_skipAutoScale);
        v("m_centerVisual", s.m_centerVisual);
        v("m_loadOnCreate", s.m_loadOnCreate);
        v("m_overrideController", s.m_overrideController);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> m_visualVariantTemplate;
    Engine::Vector2 m_centerOfMassOnStart;
    Engine::Vector3 m_startingLocalScale{1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::Animator> m_animator;
    bool m_isVisualLoaded = false;
    Engine::Ref<Engine::GameObject> m_visualInstance;
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
};

}  // namespace Brask::Tezra::Run
