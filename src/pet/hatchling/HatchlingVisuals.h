#pragma once
// The pet drawn in 3D inside the 2D interface: the egg and the hatched bird, each under a visual
// loader of one scene component. The handler shows the egg or the bird for a pet state, drives the
// bird's animator by state, tints the bird's materials per level from a colour table, adds a fever
// effect while the hatchling fever boosts the pet, and keeps the materials in fixed render queues.
// The mesh loader puts the pet next to the slingshot when a run's first room has loaded.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "commons/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "flock/ports/pet/HatchlingVisuals.h"
#include "game/orchestration/runstates/RunStateServices.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/ports/game/VisualLoaders.h"

namespace Engine {
class Animator;
class Material;
class Renderer;
class GameObject;
}  // namespace Engine
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Hatchling {

class HatchlingController;

// The colours of one level: entry i tints the bird's material i.
struct HatchlingMaterialLevelData {
    // [r, g, b, a] each; 15 of opaque white when made new.
    std::vector<std::vector<float>> MaterialColors = std::vector<std::vector<float>>(15, {1.0f, 1.0f, 1.0f, 1.0f});

    Engine::Color ColorAt(size_t index) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MaterialColors", s.MaterialColors);
    }
};

// The level colour table ("HatchlingLevelingOverride"); level n uses Levels[n - 1]. Create raises
// FormatException for a text that is no such table; an empty text is a new table of 10 levels.
class HatchlingMaterialOverrideData final : public Brask::Frameworks::Assets::Asset {
public:
    static constexpr const char* ASSET_NAME = "HatchlingLevelingOverride";
    HatchlingMaterialOverrideData(std::string name, std::vector<uint8_t> bytes);
    static std::shared_ptr<HatchlingMaterialOverrideData> Create(std::string name, std::vector<uint8_t> bytes);

    std::vector<HatchlingMaterialLevelData> Levels = std::vector<HatchlingMaterialLevelData>(10);
    // Raised when the table's colours are changed; it starts as an empty action, and nothing in
    // the game changes the table or listens.
    std::function<void()> OnOverrideDataChanged = [] {};
};

// The effect hung on the bird while a fever boosts it ("HatchlingFeverEffect"): a JSON record with
// the part's "TemplatePath" and "JointName".
class HatchlingFeverEffect final : public Brask::Frameworks::Assets::Asset {
public:
    static constexpr const char* ASSET_NAME = "HatchlingFeverEffect";
    HatchlingFeverEffect(std::string name, std::vector<uint8_t> bytes);
    static std::shared_ptr<HatchlingFeverEffect> Create(std::string name, std::vector<uint8_t> bytes);

    Costumes::BirdCustomization Customization;
};

class HatchlingVisualsHandler : public KXBehaviour, public Hatchlings::IHatchlingVisualsHandler {
public:
    using State = GameServer::Common::Models::Hatchlings::HatchlingState;

    // SetVisuals with the override (when given) or the status's state, and the status's level.
    void SetStatus(const GameServer::Common::Http::Hatchlings::HatchlingStatusResponse& status,
                   std::optional<State> overrideState, bool showFeverEffect);
    // The egg shows for None, Hatching, Hatchable and Dead, the bird otherwise (with
    // `toggleStates`); the bird's animator follows the state; then the level's colours are asked for.
    void SetVisuals(State state, int32_t level, bool toggleStates, bool showFeverEffect) override;
    // Asks for the colours of the level; applied at the next frame that can.
    void SetLevel(int32_t level) { m_requestedLevel = level; }
    // Shows the bird (or the egg) and fires the trigger on its animator.
    void SetTrigger(const std::string& trigger, bool isBird);
    void ToggleEggVisuals(bool enabled);
    void ToggleHatchlingVisuals(bool enabled);

    int32_t AppliedLevel() const noexcept { return m_setLevel; }
    Engine::GameObject* FeverEffect() const { return m_feverEffect.Get(); }
    void SetColourTable(std::shared_ptr<HatchlingMaterialOverrideData> table) { m_levelingOverride = std::move(table); }
    void SetFeverCustomization(std::shared_ptr<HatchlingFeverEffect> fever) { m_feverCustomization = std::move(fever); }

    float hatchlingRenderQueue = 3700.0f;
    float eggRenderQueue = 3700.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_eggLoader", s.m_eggLoader);
        v("m_hatchlingLoader", s.m_hatchlingLoader);
        v("hatchlingRenderQueue", s.hatchlingRenderQueue);
        v("eggRenderQueue", s.eggRenderQueue);
        v("m_isGUIVisuals", s.m_isGUIVisuals);
        v("m_isAnimationHandler", s.m_isAnimationHandler);
    }

    Engine::Ref<Visuals::VisualTemplateLoader> m_eggLoader;
    Engine::Ref<Visuals::VisualTemplateLoader> m_hatchlingLoader;
    bool m_isGUIVisuals = true;
    bool m_isAnimationHandler = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ApplyRequestedLevel();
    void ShowFeverEffect(bool show);
    static std::vector<std::shared_ptr<Engine::Material>> MaterialsUnder(Visuals::VisualTemplateLoader* loader);
    static void SetQueue(const std::vector<std::shared_ptr<Engine::Material>>& materials, int32_t queue);
    void KeepFeverBehindTheBird();

    std::shared_ptr<HatchlingFeverEffect> m_feverCustomization;
    std::shared_ptr<HatchlingMaterialOverrideData> m_levelingOverride;
    Engine::Ref<Engine::GameObject> m_feverEffect;
    std::vector<Engine::Ref<Engine::Renderer>> m_feverRenderers;
    std::vector<std::shared_ptr<Engine::Material>> m_hatchlingMaterials;
    std::vector<std::shared_ptr<Engine::Material>> m_eggMaterials;
    Engine::Ref<Engine::Animator> m_hatchlingAnimator;
    Engine::Ref<Engine::Animator> m_eggAnimator;
    int32_t m_setLevel = -1;
    int32_t m_requestedLevel = -1;
};

// The render-queue offset the pet popup adds to the bird's starting queue.
struct HatchlingAnimationEventArgs {
    float FloatValue = 0.0f;
};

// Sits on the bird's animator object; its animation events call OnAnimationEvent by name.
class HatchlingAnimationHandler : public KXBehaviour {
public:
    // Sends HatchlingAnimationEventArgs on the service locator's event bus.
    void OnAnimationEvent(float floatValue);

protected:
    void Awake() override;
};

namespace Run {

// Puts a pet that boosts the run next to the slingshot when the run's first room has loaded.
class HatchlingMeshLoader final : public GameStates::IRoomLoadedCallbackReceiver {
public:
    using Interfaces = std::tuple<GameStates::IRoomLoadedCallbackReceiver>;
    static constexpr const char* RUN_HATCHLING = "RunHatchling";

    explicit HatchlingMeshLoader(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                 std::shared_ptr<HatchlingController> hatchlingController = nullptr);
    void OnFirstRoomLoaded() override;

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<HatchlingController> m_hatchlingController;
};

}  // namespace Run

}  // namespace Brask::Tezra::Hatchling
