#pragma once
// Scene components that feed shader parameters of the level and map scenes:
// the nearest point light for every lightmask material (and the lights'
// fades around room transitions), the map's chapter lighting blends,
// vegetation sway, a card's tilt shift and shine, a pig's mask colours,
// outline widths and mip-map biases, and the clip rectangle of slingshot
// models shown inside a scrolling list.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Panel.h"
#include "game/run/rendering/SceneRenderingComponents.h"
#include "runtime/Enum.h"

namespace Engine {
class Material;
class Shader;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Saga {
class IMapChapterLighting;
struct AllChaptersLoadedAndInitializedEvent;
struct ChapterSceneryBlendEventArgs;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Run {

struct StaticBatchingEventArgs;

// The lights' fade-in after a room transition has ended.
struct RoomTransitionEffectCompleteEvent {};

enum class PointLightInfoSenderMode : int32_t { Edit = 0, Game = 1, GameUpdate = 2 };
TEZRA_ENUM(PointLightInfoSenderMode, Edit, Game, GameUpdate)

class PointLightInfoSender : public KXBehaviour {
public:
    enum class Fade : int32_t { None = 0, In = 1, Out = 2 };
    struct LightInfo {
        float intensitySetByDesigner = 0.0f;
        Engine::Ref<Engine::Light> light;
    };

    static const char* const sm_opaqueShaderName;
    static const char* const sm_transparentShaderName;

    PointLightInfoSenderMode m_mode = PointLightInfoSenderMode::Game;
    float m_lightFadeInDuration = 2.0f;
    float m_lightFadeOutDuration = 1.0f;
    float m_lightBlend = 1.0f;
    std::vector<std::shared_ptr<Engine::Material>> m_materials;
    std::vector<Engine::Vector3> m_averageMaterialPositions;
    std::vector<LightInfo> m_pointLights;
    Fade m_fade = Fade::None;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_mode", s.m_mode);
        v("m_lightFadeInDuration", s.m_lightFadeInDuration);
        v("m_lightFadeOutDuration", s.m_lightFadeOutDuration);
    }

    // The scene's point lights and lightmask materials, each material at the running pairwise
    // average of its renderers' positions.
    void FindMaterials();
    // Every material gets its nearest light's position, colour and range; nothing without lights.
    void UpdateMaterials();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void StartFade(Fade fade);
    void DropDeadLights();

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_chaptersKey = 0;
    GameStates::EventHandlerKey m_batchedKey = 0;
    GameStates::EventHandlerKey m_roomKey = 0;
};

// Applies the closest map chapter's theme lighting and blends towards its neighbour while the map
// scrolls.
class ChapterScreenLighting : public KXBehaviour {
public:
    Saga::IMapChapterLighting* m_targetChapter = nullptr;
    Saga::IMapChapterLighting* m_activeChapter = nullptr;
    bool m_isBlending = false;

    void OnChapterSceneryBlend(const Saga::ChapterSceneryBlendEventArgs& args);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_blendKey = 0;
};

class EnvironmentSway : public KXBehaviour {
public:
    struct SwayMaterial {
        float m_amplitud = 0.0f;
        float m_frequency = 0.0f;
        float m_radius = 0.0f;
        std::shared_ptr<Engine::Material> m_material;
    };
    std::vector<SwayMaterial> m_swayMaterials;
    Engine::Vector4 m_environmentProperties;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_swayMaterials", s.m_swayMaterials);
    }

protected:
    void Update() override;
};

// Shifts a card's texture with its tilt, plus a shine played along its curve.
class CardShaderEffect : public KXBehaviour {
public:
    Engine::AnimationCurve m_animationCurve;
    float m_rotationFactor = 3.0f;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    std::function<void()> m_callback;
    float m_animationProgress = 0.0f;
    float m_animationLength = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animationCurve", s.m_animationCurve);
        v("m_rotationFactor", s.m_rotationFactor);
    }

    void StartAnimation(std::function<void()> callback);

protected:
    void Awake() override;
    void Update() override;

private:
    float AnimationStep();
};

// Colours a pig's mask shader by channel and sets its outline when it starts.
class PigShaderOverride : public Engine::Behaviour {
public:
    float m_outlineWidth = 0.001f;
    Engine::Color m_tongueColor;
    Engine::Color m_bodyColor;
    Engine::Color m_teethColor;
    Engine::Color m_spriteColor;
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> m_skinnedMeshRenderers;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_spriteRenderers;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_outlineWidth", s.m_outlineWidth);
        v("m_tongueColor", s.m_tongueColor);
        v("m_bodyColor", s.m_bodyColor);
        v("m_teethColor", s.m_teethColor);
        v("m_spriteColor", s.m_spriteColor);
    }

protected:
    void Start() override;
};

// The outline width by the distance from the main camera, when created.
class OutlineScale : public KXBehaviour {
public:
    float dist = 0.0f;

protected:
    void Awake() override;
};

// The mip-map bias of its renderer's main texture, when created.
class MipMapBias : public KXBehaviour {
public:
    float mipMapBias = -0.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("mipMapBias", s.mipMapBias);
    }

protected:
    void Awake() override;
};

// Clips the slingshot models shown inside a scrolling list to the list's visible rectangle.
class GUISlingshotScrollHelper : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Widgets::DragScrollView> m_scrollView;
    std::shared_ptr<Engine::Shader> m_slingshotShader;
    Engine::Ref<SlingshotVisualVariantLoader> m_visualVariantLoader;
    std::vector<int32_t> m_clipRange;
    std::vector<std::shared_ptr<Engine::Material>> m_slingMaterials;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    Engine::Ref<Engine::Camera> m_uiCamera;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scrollView", s.m_scrollView);
        v("m_visualVariantLoader", s.m_visualVariantLoader);
    }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Brask::Tezra::Run
