/*
 * Turns a bird id into a model ready for the interface and answers per-bird lookups for tints,
 * card transforms and sprite names. BirdVisualFactory drives the main path: it instantiates the
 * template, wraps the model's animator in a BirdAnimator, places and sizes the model, then sets
 * layer and render queue. Sizing goes through the injected handler, so the two rules can be
 * swapped without touching the factory. CagedBirdVisualFactory delegates that path and adds a cage
 * in a separate call, which needs the visuals from the first. Lookups compare ids exactly, case
 * included, and the first matching entry wins.
 */
#include "flock/birds/BirdVisuals.h"

#include <algorithm>
#include <cctype>

#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "bootstrap/commons/animation/IAnimatorComponentFactory.h"
#include "bootstrap/commons/animation/IAnimatorParamSetter.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/rendering/Material.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace Brask::Tezra::Flock::Birds {

namespace {

// Sets the object first, then descends depth-first, so parts nested at any depth end up on the
// same layer as the root.
void SetLayerRecursively(Engine::GameObject* object, int32_t layer) {
    object->SetLayer(layer);
    Engine::Transform* transform = object->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->GameObject(), layer);
}

}  // namespace

BirdScaleConfiguration BirdScaleConfigurationProvider::Get() {
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    // An empty configuration is a valid result here: the lookup in BirdSizingWithScaleConfig finds
    // no entry in it and falls back to a factor of 1.
    if (!loader) return {};
    auto asset = loader->Load<::Brask::Frameworks::Assets::TextAsset>(BirdScaleConfiguration::kResourcePath);
    if (!asset) return {};
    return Runtime::Json::Deserialize<BirdScaleConfiguration>(asset->Text());
}

BirdAnimator::BirdAnimator(std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> awaiter,
                           std::shared_ptr<Commons::Animations::IAnimatorParamSetter> paramSetter)
    : m_awaiter(std::move(awaiter)), m_paramSetter(std::move(paramSetter)) {}

// The trigger goes out before the wait begins, and the task finishes with the awaiter, not when
// the trigger is set. PlayLockedAnimation, by contrast, returns at once.
Runtime::Task<void> BirdAnimator::PlayUnlockAnimation() {
    m_paramSetter->SetTrigger(Engine::Animator::StringToHash(kUnlockTrigger));
    co_await m_awaiter->WaitUntilAnimationEvent(kUnlockEvent);
}

void BirdAnimator::PlayLockedAnimation() { m_paramSetter->SetTrigger(Engine::Animator::StringToHash(kLockedTrigger)); }

BirdSizingWithScaleConfig::BirdSizingWithScaleConfig(std::shared_ptr<IBirdScaleConfigurationProvider> configuration)
    : m_configuration(std::move(configuration)) {}

void BirdSizingWithScaleConfig::SetSize(const std::string& birdId, Engine::GameObject* bird, float size) {
    // Held in a local because `scales` and `entry` point into it; binding them to a temporary's
    // list would leave them dangling.
    const BirdScaleConfiguration configuration = m_configuration->Get();
    const auto& scales = configuration.OfferSetInfoPanelScales;
    auto entry = std::find_if(scales.begin(), scales.end(), [&](const BirdScale& s) { return s.BirdId == birdId; });
    const float uniform = entry != scales.end() ? entry->UniformScale : 1.0f;
    // Replaces whatever scale the model had, so repeated calls do not add up. With size 2 and a
    // UniformScale of 1.5 the local scale becomes (3, 3, 3).
    bird->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f} * (size * uniform));
}

void BirdWidthRestrictedSizing::SetSize(const std::string&, Engine::GameObject* bird, float size) {
    auto* renderer = bird->GetComponentInChildren<Engine::Renderer>();
    if (renderer == nullptr) return;
    // Extents are half the bounds, hence the doubling. An x extent of 2 gives a width of 4, and a
    // requested size of 6 then gives a uniform scale of 1.5, so height and depth follow the width.
    const float width = renderer->Bounds().Extents().x * 2.0f;
    // Dividing by a zero width would put an infinite or NaN scale on the transform.
    if (width == 0.0f) return;
    bird->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f} * (size / width));
}

BirdVisualFactory::BirdVisualFactory(
    std::shared_ptr<IBirdVisualPrefabProvider> prefabProvider,
    std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> animatorComponentFactory,
    std::shared_ptr<IBirdSizingHandler> sizingHandler)
    : m_prefabProvider(std::move(prefabProvider)),
      m_animatorComponentFactory(std::move(animatorComponentFactory)),
      m_sizingHandler(std::move(sizingHandler)) {}

// Failure is reported by exception, so a caller that gets a result has a model with shootable
// visuals. The sizing handler sees the model before the layer and render queue are set.
std::shared_ptr<IBirdVisuals> BirdVisualFactory::Create(const std::string& birdIdentifier, float size,
                                                        int32_t renderQueue) {
    Engine::GameObject* bird = Engine::Templates::Instantiate(m_prefabProvider->Get(birdIdentifier));
    if (bird == nullptr)
        throw Runtime::InvalidOperationException("The model of " + birdIdentifier + " destroyed itself");
    auto* shootable = bird->GetComponentInChildren<UI::IShootableVisuals>(true);
    if (shootable == nullptr) {
        // The model already exists at this point and no one else has been given a pointer to it,
        // so it must be destroyed before the throw or it would stay behind.
        Engine::Object::Destroy(bird);
        throw Runtime::InvalidOperationException("The model of " + birdIdentifier + " has no shootable visuals");
    }
    Engine::Animator* animator = shootable->Animator();
    // The awaiter and the parameter setter are built on the same animator, so the unlock event
    // waited for comes from the animator that received the trigger.
    auto birdAnimator = std::make_shared<BirdAnimator>(m_animatorComponentFactory->CreateStateAwaiter(animator, true),
                                                       m_animatorComponentFactory->CreateParamSetter(animator));
    bird->Transform()->SetLocalPosition({0.0f, 0.0f, Z_POSITION});
    m_sizingHandler->SetSize(birdIdentifier, bird, size);
    SetLayerRecursively(bird, Engine::LayerMask::NameToLayer(kLayerName));
    shootable->SetRenderQueue(renderQueue, 0);
    // BirdVisuals keeps a plain pointer to the root transform and does not destroy the model when
    // the last shared pointer goes. Whoever uses the visuals must remove the object and must not
    // use the transform afterwards.
    return std::make_shared<BirdVisuals>(bird->Transform(), std::move(birdAnimator));
}

CagedBirdVisualFactory::CagedBirdVisualFactory(std::shared_ptr<IBirdVisualFactory> birdVisualFactory,
                                               std::shared_ptr<IBirdCageFactory> cageFactory)
    : m_birdVisualFactory(std::move(birdVisualFactory)), m_cageFactory(std::move(cageFactory)) {}

// Builds the bird alone, with the arguments passed on unchanged. The cage comes only from
// CreateCage, so an unlocked bird can go through the same factory.
std::shared_ptr<IBirdVisuals> CagedBirdVisualFactory::Create(const std::string& birdIdentifier, float size,
                                                             int32_t renderQueue) {
    return m_birdVisualFactory->Create(birdIdentifier, size, renderQueue);
}

// The bird's root serves both as the cage's parent and as the template loader argument.
// `birdVisuals` must therefore still refer to a living model.
IBirdCageVisuals* CagedBirdVisualFactory::CreateCage(const IBirdVisuals& birdVisuals, const std::string& birdId,
                                                     int32_t renderQueue) {
    Engine::Transform* root = birdVisuals.ContainerTransform();
    return m_cageFactory->CreateCage(root->GameObject(), birdId, root, renderQueue, true, true);
}

// Throws for an unknown bird before a sprite is touched, so a failed setter leaves the earlier
// tint in place.
Engine::Color BirdIdentifierColorChanger::ColorOf(const std::string& birdIdentifier) const {
    auto entry = std::find_if(m_birdColors.begin(), m_birdColors.end(),
                              [&](const BirdColorData& data) { return data.BirdIdentifier == birdIdentifier; });
    if (entry == m_birdColors.end())
        throw Runtime::ArgumentException("There is no colour for bird " + birdIdentifier, "birdIdentifier");
    return entry->Color;
}

// Sprites with an empty reference or without a material are skipped and the rest are still tinted.
// The colour replaces the material's earlier one, alpha included.
void BirdIdentifierColorChanger::Apply(Engine::Color color) {
    for (auto& sprite : m_spriteToChange) {
        auto* renderer = sprite.Get();
        if (renderer == nullptr) continue;
        if (auto material = renderer->Material()) material->SetColor(kColorProperty, color);
    }
}

void BirdIdentifierColorChanger::SetBirdColor(const std::string& birdIdentifier) { Apply(ColorOf(birdIdentifier)); }

// Starts from the configured colour, not from the current tint, so repeated calls do not darken
// further. A value of 0.5 turns (0.8, 0.4, 0.2) into (0.4, 0.2, 0.1); the entry's own alpha is
// ignored. The products are not clamped, so a value above 1 brightens.
void BirdIdentifierColorChanger::SetDarkenedBirdColor(const std::string& birdIdentifier, float darkeningValue) {
    const Engine::Color color = ColorOf(birdIdentifier);
    Apply({color.r * darkeningValue, color.g * darkeningValue, color.b * darkeningValue, 1.0f});
}

// Uses the same comparison as ColorOf, so a true result means the setters will find an entry for
// this id.
bool BirdIdentifierColorChanger::ContainsBirdColor(const std::string& birdIdentifier) const {
    return std::any_of(m_birdColors.begin(), m_birdColors.end(),
                       [&](const BirdColorData& data) { return data.BirdIdentifier == birdIdentifier; });
}

// Tells only that an entry exists; the transform reference inside it may still be empty.
bool BirdCardTransforms::HasBirdCardTransform(const std::string& birdId) const {
    return std::any_of(birdCardTransforms.begin(), birdCardTransforms.end(),
                       [&](const BirdTransformData& data) { return data.BirdIdentifier == birdId; });
}

std::string BirdHUDSpriteNameProvider::GetHUDSpriteName(const std::string& birdId) {
    std::string lower = birdId;
    // The character is taken as unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold for bytes outside ASCII. "RED" becomes "hud_red", and an
    // empty id gives just "hud_".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "hud_" + lower;
}

void RegisterBirdVisualSceneComponents() {
    Engine::ComponentRegistry::Register<BirdIdentifierColorChanger>("BirdIdentifierColorChanger");
    Engine::ComponentRegistry::Register<BirdCardTransforms>("BirdCardTransforms");
}

}  // namespace Brask::Tezra::Flock::Birds
