#pragma once
// A bird shown outside a level: the factory that builds its model on the interface layer, sizes
// it and sets its render queue, the animator wrapper that plays its unlock and locked moods, the
// caged variant, the two sizing rules, the bird scale configuration, the colour changer that tints
// sprites by bird, the per-bird card transforms and the name of a bird's HUD sprite.
//
// The scale configuration is the asset "BirdScaleConfiguration", read through the asset loader of
// the service locator at every call:
//   {"m_hatShop": [{"BirdId": "<id>", "UniformScale": 1}...], "m_adventureTab": [...],
//    "m_adventureAvatar": [...], "OfferSetInfoPanelScales": [...]}
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
class GameObject;
class Mesh;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Commons::Animations {
class IAnimatorComponentFactory;
class IAnimationEventAwaiter;
class IAnimatorParamSetter;
}  // namespace Brask::Tezra::Commons::Animations

namespace Brask::Tezra::Flock::Birds {

struct BirdScale {
    std::string BirdId;
    float UniformScale = 1.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("UniformScale", s.UniformScale);
    }
};

struct BirdScaleConfiguration {
    static constexpr const char* kResourcePath = "BirdScaleConfiguration";

    std::vector<BirdScale> m_hatShop;
    std::vector<BirdScale> m_adventureTab;
    std::vector<BirdScale> m_adventureAvatar;
    std::vector<BirdScale> OfferSetInfoPanelScales;

    const std::vector<BirdScale>& HatShopBirdScales() const noexcept { return m_hatShop; }
    const std::vector<BirdScale>& AdventureTabBirdScales() const noexcept { return m_adventureTab; }
    const std::vector<BirdScale>& AdventureAvatarBirdScales() const noexcept { return m_adventureAvatar; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_hatShop", s.m_hatShop);
        v("m_adventureTab", s.m_adventureTab);
        v("m_adventureAvatar", s.m_adventureAvatar);
        v("OfferSetInfoPanelScales", s.OfferSetInfoPanelScales);
    }
};

class IBirdScaleConfigurationProvider {
public:
    virtual ~IBirdScaleConfigurationProvider() = default;
    virtual BirdScaleConfiguration Get() = 0;
};

// Without an asset loader or the asset, the empty configuration (every bird at scale 1).
class BirdScaleConfigurationProvider final : public IBirdScaleConfigurationProvider {
public:
    BirdScaleConfiguration Get() override;
};

class IBirdAnimator {
public:
    virtual ~IBirdAnimator() = default;
    // Ends when the animation raises its "Unlock" event.
    virtual Runtime::Task<void> PlayUnlockAnimation() = 0;
    virtual void PlayLockedAnimation() = 0;
};

class BirdAnimator final : public IBirdAnimator {
public:
    static constexpr const char* kUnlockTrigger = "Unlock";
    static constexpr const char* kLockedTrigger = "Locked";
    static constexpr const char* kUnlockEvent = "Unlock";

    BirdAnimator(std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> awaiter,
                 std::shared_ptr<Commons::Animations::IAnimatorParamSetter> paramSetter);
    Runtime::Task<void> PlayUnlockAnimation() override;
    void PlayLockedAnimation() override;

private:
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> m_awaiter;
    std::shared_ptr<Commons::Animations::IAnimatorParamSetter> m_paramSetter;
};

class IBirdVisuals {
public:
    virtual ~IBirdVisuals() = default;
    virtual Engine::Transform* ContainerTransform() const = 0;
    virtual std::shared_ptr<IBirdAnimator> Animator() const = 0;
};

class BirdVisuals final : public IBirdVisuals {
public:
    BirdVisuals(Engine::Transform* container, std::shared_ptr<IBirdAnimator> animator)
        : m_container(container), m_animator(std::move(animator)) {}
    Engine::Transform* ContainerTransform() const override { return m_container; }
    std::shared_ptr<IBirdAnimator> Animator() const override { return m_animator; }

private:
    Engine::Transform* m_container;
    std::shared_ptr<IBirdAnimator> m_animator;
};

// Where a bird's display model template is found (the run deck's bird template provider).
class IBirdVisualPrefabProvider {
public:
    virtual ~IBirdVisualPrefabProvider() = default;
    // The template path of the bird's model.
    virtual std::string Get(const std::string& birdId) = 0;
};

class IBirdSizingHandler {
public:
    virtual ~IBirdSizingHandler() = default;
    virtual void SetSize(const std::string& birdId, Engine::GameObject* bird, float size) = 0;
};

// Local scale = size × the bird's UniformScale in the offer set info panel list (1 without an entry).
class BirdSizingWithScaleConfig final : public IBirdSizingHandler {
public:
    explicit BirdSizingWithScaleConfig(std::shared_ptr<IBirdScaleConfigurationProvider> configuration);
    void SetSize(const std::string& birdId, Engine::GameObject* bird, float size) override;

private:
    std::shared_ptr<IBirdScaleConfigurationProvider> m_configuration;
};

// Scales the model so that its first renderer is `size` wide; a model without a renderer or with a
// zero-wide one keeps its scale.
class BirdWidthRestrictedSizing final : public IBirdSizingHandler {
public:
    void SetSize(const std::string& birdId, Engine::GameObject* bird, float size) override;
};

class IBirdVisualFactory {
public:
    virtual ~IBirdVisualFactory() = default;
    virtual std::shared_ptr<IBirdVisuals> Create(const std::string& birdIdentifier, float size,
                                                 int32_t renderQueue) = 0;
};

// Builds the bird's model at (0, 0, −20) on the "GUI" layer, sized and at the render queue. The
// model template must carry shootable visuals below its root (InvalidOperationException otherwise;
// the built object is destroyed again).
class BirdVisualFactory final : public IBirdVisualFactory {
public:
    static constexpr float Z_POSITION = -20.0f;
    static constexpr const char* kLayerName = "GUI";

    BirdVisualFactory(std::shared_ptr<IBirdVisualPrefabProvider> prefabProvider,
                      std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> animatorComponentFactory,
                      std::shared_ptr<IBirdSizingHandler> sizingHandler);
    std::shared_ptr<IBirdVisuals> Create(const std::string& birdIdentifier, float size, int32_t renderQueue) override;

private:
    std::shared_ptr<IBirdVisualPrefabProvider> m_prefabProvider;
    std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> m_animatorComponentFactory;
    std::shared_ptr<IBirdSizingHandler> m_sizingHandler;
};

// The cage over a locked bird as its users drive it.
class IBirdCageVisuals {
public:
    virtual ~IBirdCageVisuals() = default;
    virtual void Destroy() = 0;
    virtual void SetDarkenedCageColor(float darkeningValue) = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    virtual void SetSortingOrder(int32_t order) = 0;
    virtual void HidePadlock() = 0;
    // Breaks the cage open (fast or normal) and ends when the cage is gone.
    virtual Runtime::Task<void> PlayUnlockAnimationAsync(bool fastUnlock) = 0;
};

// Builds cages (the run deck's cage factory).
class IBirdCageFactory {
public:
    virtual ~IBirdCageFactory() = default;
    virtual IBirdCageVisuals* CreateCage(Engine::GameObject* parent, const std::string& birdId,
                                         Engine::Transform* visualTemplateLoader, int32_t renderQueue,
                                         bool resetLocalRotation, bool scalePadlockWithCage) = 0;
};

class CagedBirdVisualFactory final : public IBirdVisualFactory {
public:
    CagedBirdVisualFactory(std::shared_ptr<IBirdVisualFactory> birdVisualFactory,
                           std::shared_ptr<IBirdCageFactory> cageFactory);
    std::shared_ptr<IBirdVisuals> Create(const std::string& birdIdentifier, float size, int32_t renderQueue) override;
    // A cage on the bird's root, its rotation reset and its padlock scaled with it.
    IBirdCageVisuals* CreateCage(const IBirdVisuals& birdVisuals, const std::string& birdId, int32_t renderQueue);

private:
    std::shared_ptr<IBirdVisualFactory> m_birdVisualFactory;
    std::shared_ptr<IBirdCageFactory> m_cageFactory;
};

struct BirdColorData {
    std::string BirdIdentifier;
    Engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("BirdIdentifier", s.BirdIdentifier);
        v("Color", s.Color);
    }
};

// Tints sprites by bird. The setters need an entry of the bird (ArgumentException otherwise);
// callers ask ContainsBirdColor first.
class BirdIdentifierColorChanger : public KXBehaviour {
public:
    static constexpr const char* kColorProperty = "_Color";

    void SetBirdColor(const std::string& birdIdentifier);
    // Red, green and blue times the value, alpha 1.
    void SetDarkenedBirdColor(const std::string& birdIdentifier, float darkeningValue);
    bool ContainsBirdColor(const std::string& birdIdentifier) const;

    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_spriteToChange;
    std::vector<BirdColorData> m_birdColors;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spriteToChange", s.m_spriteToChange);
        v("m_birdColors", s.m_birdColors);
    }

private:
    Engine::Color ColorOf(const std::string& birdIdentifier) const;
    void Apply(Engine::Color color);
};

struct BirdTransformData {
    std::string BirdIdentifier;
    Engine::Ref<Engine::Transform> BirdTransform;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("BirdIdentifier", s.BirdIdentifier);
        v("BirdTransform", s.BirdTransform);
    }
};

class BirdCardTransforms : public KXBehaviour {
public:
    bool HasBirdCardTransform(const std::string& birdId) const;

    std::vector<BirdTransformData> birdCardTransforms;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("birdCardTransforms", s.birdCardTransforms);
    }
};

struct BirdHUDSpriteNameProvider {
    // "hud_" + the id in lower case.
    static std::string GetHUDSpriteName(const std::string& birdId);
};

// Registers the scene components above with the engine's component registry.
void RegisterBirdVisualSceneComponents();

}  // namespace Brask::Tezra::Flock::Birds
