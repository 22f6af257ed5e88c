// The card-front helpers of GUIHelper.
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "ui/ports/deck/ShootableVisualFactory.h"
#include "ui/ports/game/VisualLoaders.h"
#include "ui/ports/run/BirdCustomizationProvider.h"
#include "ui/widgets/GUICharacterVisuals.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::UI {

// A null object is accepted, so a caller can pass on a failed instantiation unchecked. Systems are
// switched off one by one, and nothing here switches them back on.
void GUIHelper::DisableParticleEmissionInChildren(Engine::GameObject* gameObject) {
    if (gameObject == nullptr) return;
    for (Engine::ParticleSystem* system : gameObject->GetComponentsInChildren<Engine::ParticleSystem>(true))
        system->SetEmissionEnabled(false);
}

// Returns null when no factory is registered or the factory has no template for the identifier, so
// callers must test the result. Emission is switched off before the new object is handed out.
Engine::GameObject* GUIHelper::InstantiateCardFront(const std::string& avatarIdentifier, Engine::Vector3 position,
                                                    Engine::Quaternion rotation) {
    auto factory = ::ServiceLocator<Deck::IShootableVisualFactory>::Service();
    const Engine::GameObject* visualTemplate =
        factory ? factory->GetShootableVisualTemplate(avatarIdentifier) : nullptr;
    if (visualTemplate == nullptr) return nullptr;
    Engine::GameObject* created = Engine::Object::Instantiate(visualTemplate, position, rotation);
    DisableParticleEmissionInChildren(created);
    return created;
}

// Works in two modes. Without a front, the parent is emptied and a new front is built from birdId;
// with one, that object is fitted again and the parent's other children stay.
Engine::GameObject* GUIHelper::SetCardFront(const std::string& birdId, float boundsX, Engine::Transform* cardParent,
                                            int32_t renderQueue, Engine::Vector3 cardFrontOffset, float cardFrontScale,
                                            Engine::GameObject* cardFront, const std::string& overrideSetId,
                                            bool loadCostume) {
    // The loop ends because immediate destruction takes child 0 off the parent at once. A deferred
    // destroy would leave the count unchanged and the loop would not finish.
    if (cardFront == nullptr) {
        while (cardParent->ChildCount() > 0) Engine::Object::DestroyImmediate(cardParent->GetChild(0)->GameObject());
        // The parent has been emptied by now, so an empty id serves to clear the card.
        if (birdId.empty()) return nullptr;
        cardFront = InstantiateCardFront(birdId);
        if (cardFront == nullptr) return nullptr;
    }
    Helper::SetLayerRecursively(cardFront, Engine::LayerMask::NameToLayer("GUI"));
    cardFront->Transform()->SetParent(cardParent, false);

    const auto* renderer = cardFront->GetComponentInChildren<Engine::Renderer>(true);
    // With extents.x 2 and boundsX 8, the fit scale is 8 / 4 = 2 times the x padding.
    const Engine::Vector3 extents = renderer != nullptr ? renderer->Bounds().Extents() : Engine::Vector3();
    // A front that draws nothing keeps its own size instead of an infinite one.
    const float scale = extents.x > 0.0f ? sm_cardFrontXPadding * boundsX / (2.0f * extents.x) : 1.0f;
    Engine::Transform* front = cardFront->Transform();
    // The drop in y uses the fitted height before cardFrontScale: extents.y 1.5 at scale 2 gives
    // 6, times the y padding. Changing cardFrontScale therefore resizes the front without moving
    // its origin.
    front->SetLocalPosition(Engine::Vector3(cardFrontOffset.x,
                                            cardFrontOffset.y - sm_cardFrontYPadding * (2.0f * extents.y * scale),
                                            cardFrontOffset.z + sm_cardFrontDepthPadding));
    front->SetLocalRotation(Engine::Quaternion::Identity());
    const float finalScale = scale * cardFrontScale;
    front->SetLocalScale(Engine::Vector3(finalScale, finalScale, finalScale));
    // Outside play mode the fitted front is enough; costume loading and render queues are skipped.
    if (!Engine::Application::IsPlaying()) return cardFront;

    // Looked up on the parent, not on the front, and may be null; both uses below test for that.
    auto* shootable = cardParent->GameObject()->GetComponent<ShootableVisuals>();
    if (loadCostume) {
        auto customizations = ::ServiceLocator<Run::IBirdCustomizationProvider>::Service();
        auto* loader = cardFront->GetComponentInChildren<Visuals::VisualTemplateLoader>(true);
        if (customizations && loader != nullptr)
            loader->LoadCustomizations(customizations->GetCustomization(birdId, overrideSetId).customizations);
        std::vector<Engine::Ref<Engine::Renderer>> behind;
        // Searches from the parent after the customizations were requested, and keeps the
        // renderers whose marker asks to be drawn behind.
        for (Engine::ParticleSystemRenderer* particles :
             cardParent->GameObject()->GetComponentsInChildren<Engine::ParticleSystemRenderer>(true)) {
            const auto* marker = particles->GameObject()->GetComponent<Costumes::CostumeParticleSystem>();
            if (marker != nullptr && marker->renderBehind) behind.emplace_back(particles);
        }
        if (shootable != nullptr) shootable->InsertRenderQueueLayer(0, RenderQueueLayer(std::move(behind), 0));
    }
    // Set with or without a costume, and after the layer insertion, so the inserted layer is
    // already present when the queue is assigned.
    if (shootable != nullptr) shootable->SetRenderQueue(renderQueue);
    return cardFront;
}

}  // namespace Brask::Tezra::UI
