#pragma once
// VisualBirdFlock shows a row of the player's birds inside a screen: each slot
// of the template loads its bird's visual, dresses it with costume parts and
// draws it on the "GUI" layer; later calls tint the birds, raise one above the
// others or swap one bird's hat. Where birds stand and how they pose is the
// template's; the flock places nothing.
//
// Costume services come from the service locator (IFlockCostumeProvider,
// IUnlockedBirdsQuery); without a costume provider no costumes are loaded.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystemRenderer;
class Renderer;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Visuals {
class VisualTemplateLoader;
class VisualVariantLoader;
}  // namespace Brask::Tezra::Visuals

namespace Brask::Tezra::UI {

struct BirdLoaderDesc {
    Visuals::VisualVariantLoader* VisualVariantLoader = nullptr;
    int32_t AnimationIndex = 0;
    std::string Identifier;
    bool RemoveShadow = false;
    bool UseHatOwnershipReactionAnimation = false;
};

struct BirdVisualData {
    Engine::GameObject* Bird = nullptr;
    std::vector<Engine::Animator*> BirdAnimators;
    std::vector<Engine::Renderer*> BirdRenderers;
    std::vector<Engine::SpriteRenderer*> HatRenderers;
    std::vector<Engine::ParticleSystemRenderer*> ParticleSystemRenderers;
    // The start colour each particle renderer's system was built with, in step
    // with ParticleSystemRenderers (tints multiply these, never the tinted one).
    std::vector<Engine::Color> ParticleStartColors;
    Costumes::CostumePartId LoadedBirdPart;
};

class VisualBirdFlock : public KXBehaviour {
public:
    static constexpr const char* COLOR_TINT_BIRD_SHADER_NAME =
        "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Tint Color";

    void Configure(std::vector<BirdLoaderDesc> birdsLoaderDescs, int32_t renderQueueStart, float scaleFactor = 1.0f);

    std::unordered_map<std::string, BirdVisualData> BirdInfo;

    // `isUnlockingPart` has no effect. A visual without a "Shadow" sprite stops
    // the build with "Couldn't find bird shadow".
    void Init(std::optional<int32_t> renderQueueOverride = std::nullopt, bool inWardrobe = false,
              const std::string& setId = "", bool onlyOwnedCostumes = false, bool isUnlockingPart = false,
              bool loadMaxEvolutionTier = false, bool ignoreGuestBirds = true);
    void InitForRunComplete();
    void InitWithBird(int32_t renderQueue, const std::string& setId, const std::string& birdIdentifier,
                      float scaleFactorMagnitude = 1.0f, bool loadPreviousCustomization = false);
    // Null, and nothing changed, for a bird that was not built.
    Visuals::VisualTemplateLoader* PutCostumePartOnBird(const Costumes::CostumePartId& costumePartId,
                                                        bool nextCustomization = false);
    void InitBirdColors(Engine::Color ownedColor, Engine::Color notOwnedColor,
                        const std::optional<std::vector<Costumes::CostumePartId>>& ignorePartList = std::nullopt,
                        bool birdWithoutCostumeIsLit = false);
    void SetBirdShaders();
    void SetBirdColor(const std::string& birdId, Engine::Color color);
    void LerpBirdColor(const std::string& birdId, Engine::Color from, Engine::Color to, float length);
    void IncreaseDepthOfBird(int32_t depthIncrease, const std::string& birdID, bool moveShadow = false);
    void RemoveAllLoadersExcept(const std::string& birdId);
    void SetBirdLoaderTransform(const std::string& birdId, const Engine::Transform* trans);
    bool ContainsBirdLoader(const std::string& birdId) const;
    static bool IsBirdDescription(const BirdLoaderDesc& description, const std::string& birdId);
    bool Initiated() const noexcept { return m_initiated; }
    const std::vector<BirdLoaderDesc>& BirdsLoaderDescs() const noexcept { return m_birdsLoaderDescs; }

    // The first sprite renderer under the object whose name contains "Shadow".
    static Engine::SpriteRenderer* FindShadowByName(Engine::GameObject* bird);

protected:
    void OnEnable() override;

private:
    void ResetBirdInfo();
    void LoadRenderersForCostumeParts(BirdVisualData& data, Visuals::VisualTemplateLoader& loader,
                                      const std::vector<Costumes::BirdCustomization>& customizations);
    void FinishSlot(const BirdLoaderDesc& desc, BirdVisualData& data, Engine::GameObject* bird, int32_t renderQueue,
                    bool hatOn, bool recordBird);
    void PlaceShadow(const BirdLoaderDesc& desc, Engine::GameObject* bird);
    void FinishBuild();
    int32_t CurrentRenderQueue() const;
    Engine::Routine LerpColor(std::string birdId, Engine::Color from, Engine::Color to, float length);

    std::vector<BirdLoaderDesc> m_birdsLoaderDescs;
    int32_t m_renderQueueStart = 0;
    float m_scaleFactor = 1.0f;
    bool m_initiated = false;
    std::optional<int32_t> m_renderQueueOverride;
};

}  // namespace Brask::Tezra::UI
