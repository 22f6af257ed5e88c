/*
 * Builds the birds of the configured slots and keeps what later calls need in BirdInfo, keyed by
 * bird identifier. Configure supplies the slots; then Init, InitForRunComplete or InitWithBird
 * resets BirdInfo, loads each wanted visual, adds costume parts and ends in FinishBuild. Tinting,
 * raising and hat swapping work from the pointers recorded there, so they reach only what the
 * chosen build stored. A new build replaces those records.
 */
#include "ui/widgets/VisualBirdFlock.h"

#include <algorithm>
#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "runtime/Exception.h"
#include "ui/ports/costumes/FlockCostumes.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/ports/game/VisualLoaders.h"
#include "ui/ports/player/UnlockedBirds.h"
#include "ui/widgets/GUICharacterVisuals.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace Brask::Tezra::UI {

namespace {

const int32_t kAnimationIndex = Engine::Animator::StringToHash("AnimationIndex");
const int32_t kHatOn = Engine::Animator::StringToHash("HatOn");

// Looked up again by each operation instead of being held, so each caller has to check the result
// for null.
std::shared_ptr<Costumes::IFlockCostumeProvider> Costumes() {
    return ::ServiceLocator<Costumes::IFlockCostumeProvider>::Service();
}

// Accepts a null bird, which PutCostumePartOnBird relies on for entries whose Bird was not
// recorded.
Visuals::VisualTemplateLoader* CostumeLoaderOf(Engine::GameObject* bird) {
    return bird != nullptr ? bird->GetComponentInChildren<Visuals::VisualTemplateLoader>(true) : nullptr;
}

// The renderer's own material, made plain first when it has none.
std::shared_ptr<Engine::Material> MaterialOf(Engine::Renderer* renderer) {
    if (!renderer->Material()) renderer->SetMaterial(std::make_shared<Engine::Material>(nullptr));
    return renderer->Material();
}

Engine::ParticleSystem* SystemOf(const Engine::ParticleSystemRenderer* renderer) {
    return renderer->GameObject()->GetComponent<Engine::ParticleSystem>();
}

}  // namespace

// Only stores the slots; no visual is loaded and BirdInfo stays as it was until one of the build
// methods runs.
void VisualBirdFlock::Configure(std::vector<BirdLoaderDesc> birdsLoaderDescs, int32_t renderQueueStart,
                                float scaleFactor) {
    m_birdsLoaderDescs = std::move(birdsLoaderDescs);
    m_renderQueueStart = renderQueueStart;
    m_scaleFactor = scaleFactor;
}

// Gives each configured slot an empty entry, including those the build then skips, so a later
// lookup can succeed and find no renderers. Slots with the same identifier share one entry.
void VisualBirdFlock::ResetBirdInfo() {
    BirdInfo.clear();
    for (const BirdLoaderDesc& desc : m_birdsLoaderDescs) BirdInfo[desc.Identifier] = BirdVisualData{};
}

// The override stays in force until Init or InitWithBird sets it again. InitForRunComplete neither
// uses nor clears it.
int32_t VisualBirdFlock::CurrentRenderQueue() const { return m_renderQueueOverride.value_or(m_renderQueueStart); }

// Appends to the lists without clearing them, so a caller that replaces parts has to empty the
// three lists first.
void VisualBirdFlock::LoadRenderersForCostumeParts(BirdVisualData& data, Visuals::VisualTemplateLoader& loader,
                                                   const std::vector<Costumes::BirdCustomization>& customizations) {
    for (Engine::GameObject* part : loader.LoadCustomizations(customizations)) {
        for (Engine::SpriteRenderer* sprite : part->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            data.HatRenderers.push_back(sprite);
        for (Engine::ParticleSystemRenderer* particles :
             part->GetComponentsInChildren<Engine::ParticleSystemRenderer>(true)) {
            data.ParticleSystemRenderers.push_back(particles);
            Engine::ParticleSystem* system = SystemOf(particles);
            // White stands in when there is no particle system, so that colours and renderers keep
            // the same indices; SetBirdColor reads both with one index.
            data.ParticleStartColors.push_back(system != nullptr ? system->StartColor() : Engine::Color::White());
        }
    }
}

// Last step for a loaded bird, after its costume is known, because hatOn depends on the loaded
// customizations. Both the queue component and the animator are optional. Without recordBird the
// entry's Bird stays null, which shuts out the calls that need the object itself.
void VisualBirdFlock::FinishSlot(const BirdLoaderDesc& desc, BirdVisualData& data, Engine::GameObject* bird,
                                 int32_t renderQueue, bool hatOn, bool recordBird) {
    if (auto* queue = bird->GetComponentInChildren<GUICustomRenderQueue>(true)) queue->SetRenderQueue(renderQueue);
    if (auto* animator = bird->GetComponentInChildren<Engine::Animator>(true)) {
        animator->SetInteger(kAnimationIndex, desc.AnimationIndex);
        animator->SetBool(kHatOn, hatOn);
        data.BirdAnimators.push_back(animator);
    }
    if (recordBird) data.Bird = bird;
}

// The shadow is looked up before RemoveShadow is considered, so even a slot that hides its shadow
// must have one.
void VisualBirdFlock::PlaceShadow(const BirdLoaderDesc& desc, Engine::GameObject* bird) {
    Engine::SpriteRenderer* shadow = FindShadowByName(bird);
    if (shadow == nullptr) throw Runtime::Exception("Couldn't find bird shadow");
    if (desc.RemoveShadow) {
        shadow->SetEnabled(false);
        return;
    }
    Engine::Transform* birdTransform = bird->Transform();
    for (int32_t i = 0; i < birdTransform->ChildCount(); ++i) {
        Engine::Transform* child = birdTransform->GetChild(i);
        // Only direct children of the bird are searched. Under this joint the shadow follows the
        // joint's movement; a bird without such a child keeps its shadow where it was.
        if (child->GameObject()->Name() == "mainJoint") {
            shadow->Transform()->SetParent(child, true);
            return;
        }
    }
}

// Runs after the slots are loaded, so the recursive layer change also covers visuals that the
// build has just put below this object. From then on OnEnable does its work.
void VisualBirdFlock::FinishBuild() {
    Helper::SetLayerRecursively(GameObject(), Engine::LayerMask::NameToLayer("GUI"));
    m_initiated = true;
}

// Has two modes. In the wardrobe it records the renderers and the part of set setId, so the birds
// can be tinted and raised later. Otherwise it loads the player's current customization and
// records no renderers, so SetBirdColor changes nothing on those birds.
void VisualBirdFlock::Init(std::optional<int32_t> renderQueueOverride, bool inWardrobe, const std::string& setId,
                           bool onlyOwnedCostumes, bool, bool loadMaxEvolutionTier, bool ignoreGuestBirds) {
    m_renderQueueOverride = renderQueueOverride;
    ResetBirdInfo();
    auto costumes = Costumes();
    for (const BirdLoaderDesc& desc : m_birdsLoaderDescs) {
        if (ignoreGuestBirds && Flock::CardNames::IsGuestBird(desc.Identifier)) continue;
        if (desc.VisualVariantLoader == nullptr) continue;
        Engine::GameObject* bird = desc.VisualVariantLoader->LoadDefaultVisualVariant();
        // The entry made by ResetBirdInfo stays empty for a bird whose visual did not load, and
        // the other slots are still built.
        if (bird == nullptr) continue;
        BirdVisualData& data = BirdInfo[desc.Identifier];
        bool hatOn = false;
        Visuals::VisualTemplateLoader* costumeLoader = CostumeLoaderOf(bird);
        if (inWardrobe) {
            // Collected before the costume parts are loaded, so that hat renderers stay out of
            // this list. SetBirdShaders replaces the shader of the renderers listed here but not
            // that of hats, and IncreaseDepthOfBird walks both lists, so a hat in both would be
            // raised twice.
            for (Engine::Renderer* renderer : bird->GetComponentsInChildren<Engine::Renderer>(true))
                data.BirdRenderers.push_back(renderer);
            data.LoadedBirdPart = {setId, desc.Identifier};
            // LoadedBirdPart is set even when the part is not allowed. A bird without the owned
            // part then appears bare, yet InitBirdColors can still tell that the part is not owned
            // and dim it.
            const bool allowed = !onlyOwnedCostumes || (costumes && costumes->IsPartOwned(data.LoadedBirdPart));
            if (allowed && costumes && desc.VisualVariantLoader->LoadCostume && costumeLoader != nullptr) {
                const Costumes::CustomizationInfo info =
                    loadMaxEvolutionTier ? costumes->LoadMaxEvolutionCustomizationsFor(data.LoadedBirdPart)
                                         : costumes->LoadPlayerOwnedCustomizationsFor(data.LoadedBirdPart);
                LoadRenderersForCostumeParts(data, *costumeLoader, info.customizations);
                hatOn = !info.customizations.empty();
            }
        } else if (costumes && desc.VisualVariantLoader->LoadCostume && costumeLoader != nullptr) {
            const Costumes::CustomizationInfo info = costumes->LoadPlayerCustomizationAssets(desc.Identifier);
            // Calls the loader directly, as nothing about these parts is kept for later.
            costumeLoader->LoadCustomizations(info.customizations);
            hatOn = !info.customizations.empty();
        }
        FinishSlot(desc, data, bird, CurrentRenderQueue(), hatOn, true);
        PlaceShadow(desc, bird);
    }
    // Resets the scale of the flock itself, whatever the template gave it. InitWithBird leaves
    // that alone and scales the bird instead.
    Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    FinishBuild();
}

// Dresses the birds in the part each has equipped and always leaves out guest birds. Bird is not
// recorded and the shadow is left untouched, so after this build PutCostumePartOnBird returns null
// and IncreaseDepthOfBird must not be asked to move the shadow, as it would throw.
void VisualBirdFlock::InitForRunComplete() {
    ResetBirdInfo();
    auto costumes = Costumes();
    for (const BirdLoaderDesc& desc : m_birdsLoaderDescs) {
        if (Flock::CardNames::IsGuestBird(desc.Identifier) || desc.VisualVariantLoader == nullptr) continue;
        Engine::GameObject* bird = desc.VisualVariantLoader->LoadDefaultVisualVariant();
        if (bird == nullptr) continue;
        BirdVisualData& data = BirdInfo[desc.Identifier];
        for (Engine::Renderer* renderer : bird->GetComponentsInChildren<Engine::Renderer>(true))
            data.BirdRenderers.push_back(renderer);
        bool hatOn = false;
        if (costumes) {
            // Stored before the checks for a costume loader, so InitBirdColors can judge ownership
            // even where no part is loaded.
            data.LoadedBirdPart = costumes->GetEquippedPartForBird(desc.Identifier);
            Visuals::VisualTemplateLoader* costumeLoader = CostumeLoaderOf(bird);
            if (desc.VisualVariantLoader->LoadCostume && costumeLoader != nullptr) {
                const Costumes::CustomizationInfo info =
                    costumes->LoadPlayerOwnedCustomizationsFor(data.LoadedBirdPart);
                LoadRenderersForCostumeParts(data, *costumeLoader, info.customizations);
                hatOn = !info.customizations.empty();
            }
        }
        FinishSlot(desc, data, bird, m_renderQueueStart, hatOn, false);
    }
    FinishBuild();
}

// Builds the first slot that has this identifier and a loader; entries for other birds stay empty.
// The given queue also becomes the override, so a later PutCostumePartOnBird draws the new hat at
// the same queue.
void VisualBirdFlock::InitWithBird(int32_t renderQueue, const std::string& setId, const std::string& birdIdentifier,
                                   float scaleFactorMagnitude, bool loadPreviousCustomization) {
    ResetBirdInfo();
    m_renderQueueOverride = renderQueue;
    auto costumes = Costumes();
    for (const BirdLoaderDesc& desc : m_birdsLoaderDescs) {
        if (desc.Identifier != birdIdentifier || desc.VisualVariantLoader == nullptr) continue;
        Engine::GameObject* bird = desc.VisualVariantLoader->LoadDefaultVisualVariant();
        // Leaves the loop but not the method, so FinishBuild still runs and Initiated turns true
        // even though no bird is shown.
        if (bird == nullptr) break;
        BirdVisualData& data = BirdInfo[desc.Identifier];
        for (Engine::Renderer* renderer : bird->GetComponentsInChildren<Engine::Renderer>(true))
            data.BirdRenderers.push_back(renderer);
        bool hatOn = false;
        Visuals::VisualTemplateLoader* costumeLoader = CostumeLoaderOf(bird);
        if (costumes && desc.VisualVariantLoader->LoadCostume && costumeLoader != nullptr) {
            Costumes::CustomizationInfo info;
            // An empty setId means the player's current customization. LoadedBirdPart then keeps
            // its default value instead of naming a part.
            if (setId.empty()) {
                info = costumes->LoadPlayerCustomizationAssets(desc.Identifier);
            } else {
                data.LoadedBirdPart = {setId, desc.Identifier};
                info = loadPreviousCustomization ? costumes->LoadPlayerPreviousCustomizationsFor(data.LoadedBirdPart)
                                                 : costumes->LoadPlayerOwnedCustomizationsFor(data.LoadedBirdPart);
            }
            LoadRenderersForCostumeParts(data, *costumeLoader, info.customizations);
            hatOn = !info.customizations.empty();
        }
        FinishSlot(desc, data, bird, renderQueue, hatOn, true);
        PlaceShadow(desc, bird);
        bird->Transform()->SetLocalScale(
            Engine::Vector3(scaleFactorMagnitude, scaleFactorMagnitude, scaleFactorMagnitude));
        break;
    }
    FinishBuild();
}

// Replaces the costume parts of a bird that is already built, keeping the bird itself and its own
// renderers. It applies no colour to the new parts, so a caller that tints the bird has to set the
// colour again afterwards.
Visuals::VisualTemplateLoader* VisualBirdFlock::PutCostumePartOnBird(const Costumes::CostumePartId& costumePartId,
                                                                     bool nextCustomization) {
    const auto found = BirdInfo.find(costumePartId.BirdId);
    if (found == BirdInfo.end()) return nullptr;
    BirdVisualData& data = found->second;
    Visuals::VisualTemplateLoader* loader = CostumeLoaderOf(data.Bird);
    auto costumes = Costumes();
    if (loader == nullptr || !costumes) return nullptr;
    loader->HideBonesForCustomizations = true;
    loader->UnloadCustomizations(true);
    const Costumes::CustomizationInfo info = nextCustomization
                                                 ? costumes->LoadPlayerNextCustomizationsFor(costumePartId)
                                                 : costumes->LoadPlayerOwnedCustomizationsFor(costumePartId);
    // These pointers belong to the parts just unloaded and must go before the new ones are added.
    // The start colours are cleared along with the particle renderers to keep the two lists in
    // step.
    data.HatRenderers.clear();
    data.ParticleSystemRenderers.clear();
    data.ParticleStartColors.clear();
    LoadRenderersForCostumeParts(data, *loader, info.customizations);
    // Set again because the new parts were not there when FinishSlot gave the bird its queue.
    if (auto* queue = data.Bird->GetComponentInChildren<GUICustomRenderQueue>(true))
        queue->SetRenderQueue(CurrentRenderQueue());
    for (Engine::Animator* animator : data.BirdAnimators) animator->SetBool(kHatOn, true);
    return loader;
}

// A bird gets ownedColor only if it is unlocked, its part counts as lit and that part is not on
// the ignore list. For example, an unlocked bird with a named part that is not owned gets
// notOwnedColor, unless birdWithoutCostumeIsLit is true. Without the unlocked-birds service all
// birds get notOwnedColor.
void VisualBirdFlock::InitBirdColors(Engine::Color ownedColor, Engine::Color notOwnedColor,
                                     const std::optional<std::vector<Costumes::CostumePartId>>& ignorePartList,
                                     bool birdWithoutCostumeIsLit) {
    // Has to come before the colouring, because it sets the materials back to white.
    SetBirdShaders();
    auto unlocked = ::ServiceLocator<Player::IUnlockedBirdsQuery>::Service();
    auto costumes = Costumes();
    for (auto& [birdId, data] : BirdInfo) {
        const bool isUnlocked = unlocked != nullptr && unlocked->UnlockedBird(birdId);
        const bool partLit = data.LoadedBirdPart.SetId.empty() ||
                             (costumes != nullptr && costumes->IsPartOwned(data.LoadedBirdPart)) ||
                             birdWithoutCostumeIsLit;
        const bool ignored = ignorePartList.has_value() && std::find(ignorePartList->begin(), ignorePartList->end(),
                                                                     data.LoadedBirdPart) != ignorePartList->end();
        SetBirdColor(birdId, isUnlocked && partLit && !ignored ? ownedColor : notOwnedColor);
    }
}

void VisualBirdFlock::SetBirdShaders() {
    const auto tint = Engine::Shader::Find(COLOR_TINT_BIRD_SHADER_NAME);
    for (auto& [birdId, data] : BirdInfo) {
        for (Engine::Renderer* renderer : data.BirdRenderers) {
            auto material = MaterialOf(renderer);
            // Read before the shader is changed and written back after it, so the bird keeps its
            // place in the drawing order.
            const int32_t queue = material->RenderQueue();
            material->SetShader(tint);
            material->SetRenderQueue(queue);
            material->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
        for (Engine::SpriteRenderer* hat : data.HatRenderers) {
            auto material = MaterialOf(hat);
            const int32_t queue = material->RenderQueue();
            material->SetRenderQueue(queue);
            material->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
}

// Overwrites the material colour instead of blending with the last one, so repeated calls do not
// add up. An unknown bird is ignored.
void VisualBirdFlock::SetBirdColor(const std::string& birdId, Engine::Color color) {
    const auto found = BirdInfo.find(birdId);
    if (found == BirdInfo.end()) return;
    BirdVisualData& data = found->second;
    for (Engine::Renderer* renderer : data.BirdRenderers) MaterialOf(renderer)->SetColor(color);
    for (Engine::SpriteRenderer* hat : data.HatRenderers) MaterialOf(hat)->SetColor(color);
    for (size_t i = 0; i < data.ParticleSystemRenderers.size(); ++i) {
        Engine::ParticleSystem* system = SystemOf(data.ParticleSystemRenderers[i]);
        // A start colour of (1, 0.5, 0, 1) tinted with (0.5, 0.5, 0.5, 1) becomes (0.5, 0.25, 0,
        // 1).
        if (system != nullptr) system->SetStartColor(data.ParticleStartColors[i] * color);
    }
}

// Returns at once while the fade runs over the next frames. A fade already running on the same
// bird is not stopped, so two of them would overwrite each other's colour.
void VisualBirdFlock::LerpBirdColor(const std::string& birdId, Engine::Color from, Engine::Color to, float length) {
    StartCoroutine(LerpColor(birdId, from, to, length));
}

// Takes the identifier by value because the routine outlives the call that started it. The bird is
// looked up anew at each step, so a rebuild during the fade leaves no old pointer in use here.
Engine::Routine VisualBirdFlock::LerpColor(std::string birdId, Engine::Color from, Engine::Color to, float length) {
    float elapsed = 0.0f;
    while (elapsed < length) {
        const float t = std::clamp(elapsed / length, 0.0f, 1.0f);
        SetBirdColor(birdId, from + (to - from) * t);
        elapsed += Engine::Time::DeltaTime();
        co_yield nullptr;
    }
}

// Adds to the present queue values, so calls accumulate: a material at 100 raised twice by 5 ends
// at 110, and a negative increase lowers it again.
void VisualBirdFlock::IncreaseDepthOfBird(int32_t depthIncrease, const std::string& birdID, bool moveShadow) {
    const auto found = BirdInfo.find(birdID);
    if (found == BirdInfo.end()) return;
    BirdVisualData& data = found->second;
    const auto raise = [depthIncrease](Engine::Renderer* renderer) {
        auto material = MaterialOf(renderer);
        material->SetRenderQueue(material->RenderQueue() + depthIncrease);
    };
    for (Engine::Renderer* renderer : data.BirdRenderers) raise(renderer);
    for (Engine::SpriteRenderer* hat : data.HatRenderers) raise(hat);
    for (Engine::ParticleSystemRenderer* particles : data.ParticleSystemRenderers) raise(particles);
    if (moveShadow) {
        Engine::SpriteRenderer* shadow = data.Bird != nullptr ? FindShadowByName(data.Bird) : nullptr;
        if (shadow == nullptr) throw Runtime::Exception("Couldn't find bird shadow");
        raise(shadow);
    }
}

// Sets the animator parameters again each time the flock is enabled after a build; before the
// first build there is nothing to set. HatOn is rewritten only for slots that react to ownership,
// and the others keep what the build gave them.
void VisualBirdFlock::OnEnable() {
    if (!m_initiated) return;
    auto costumes = Costumes();
    for (const BirdLoaderDesc& desc : m_birdsLoaderDescs) {
        const auto found = BirdInfo.find(desc.Identifier);
        if (found == BirdInfo.end()) continue;
        const BirdVisualData& data = found->second;
        const auto count = static_cast<int32_t>(data.BirdAnimators.size());
        for (int32_t i = 0; i < count; ++i) {
            Engine::Animator* animator = data.BirdAnimators[static_cast<size_t>(i)];
            if (desc.UseHatOwnershipReactionAnimation)
                animator->SetBool(kHatOn, costumes != nullptr && costumes->IsPartOwned(data.LoadedBirdPart));
            // A lone animator takes the slot's own index. With AnimationIndex 5 and three
            // animators under one identifier, they get 3, 4 and 5.
            animator->SetInteger(kAnimationIndex, count == 1 ? desc.AnimationIndex : desc.AnimationIndex + i - 2);
        }
    }
}

// Trims the slots only. Birds already built stay in BirdInfo until the next build, so call this
// before building to show a single bird.
void VisualBirdFlock::RemoveAllLoadersExcept(const std::string& birdId) {
    std::erase_if(m_birdsLoaderDescs, [&birdId](const BirdLoaderDesc& desc) { return desc.Identifier != birdId; });
}

// Copies the position alone, not rotation or scale, to the loader of the first matching slot that
// has one. An unknown bird changes nothing.
void VisualBirdFlock::SetBirdLoaderTransform(const std::string& birdId, const Engine::Transform* trans) {
    for (const BirdLoaderDesc& desc : m_birdsLoaderDescs) {
        if (desc.Identifier != birdId || desc.VisualVariantLoader == nullptr) continue;
        desc.VisualVariantLoader->Transform()->SetPosition(trans->Position());
        return;
    }
}

// The identifier alone is not enough: the loader must also report this bird as its current card,
// so a slot whose loader reports another card does not count.
bool VisualBirdFlock::IsBirdDescription(const BirdLoaderDesc& description, const std::string& birdId) {
    return description.Identifier == birdId && description.VisualVariantLoader != nullptr &&
           description.VisualVariantLoader->CurrentCardIdentifier() == birdId;
}

bool VisualBirdFlock::ContainsBirdLoader(const std::string& birdId) const {
    return std::any_of(m_birdsLoaderDescs.begin(), m_birdsLoaderDescs.end(),
                       [&birdId](const BirdLoaderDesc& desc) { return IsBirdDescription(desc, birdId); });
}

// The match is case-sensitive and may fall anywhere in the name: "BirdShadow01" is found, "shadow"
// is not. Returns null when nothing matches, which PlaceShadow and IncreaseDepthOfBird turn into
// an exception.
Engine::SpriteRenderer* VisualBirdFlock::FindShadowByName(Engine::GameObject* bird) {
    for (Engine::SpriteRenderer* sprite : bird->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (sprite->GameObject()->Name().find("Shadow") != std::string::npos) return sprite;
    return nullptr;
}

}  // namespace Brask::Tezra::UI
