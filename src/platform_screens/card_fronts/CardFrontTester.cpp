/*
 * Builds a grid of cards from a template, puts one front on each, and tears the grid down again.
 * SetupCardFronts destroys the previous cards first, then walks the fronts while moving a spawn
 * offset along the row. The spawned list records what it created, and Clear goes further by
 * sweeping the root for cards that are not in that list.
 */
#include "platform_screens/card_fronts/CardFrontTester.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/deck/views/CardVisual.h"
#include "game/objects/visuals/VisualTemplateLoader.h"

namespace Brask::Tezra::PlatformScreens {

void CardFrontTester::DestroySpawned() {
    for (const auto& card : m_spawnedCardVisuals) {
        // A card may have been destroyed elsewhere since it was spawned; its handle then gives
        // null and is skipped.
        if (Run::CardVisual* visual = card.Get()) Engine::Object::DestroyImmediate(visual->GameObject());
    }
    m_spawnedCardVisuals.clear();
}

void CardFrontTester::SetupCardFronts() {
    DestroySpawned();
    // Only x and y are reset, so the z set in the scene stays as the depth of the whole grid.
    m_spawnOffset.x = -1.0f;
    m_spawnOffset.y = 0.5f;
    int32_t column = 0;
    for (const auto& front : m_cardFronts) {
        // Skipped before the offset moves, so an empty front leaves no gap in the row.
        if (m_cardVisualTemplate.Get() == nullptr || front.Get() == nullptr) continue;
        auto* card = Engine::Object::Instantiate(m_cardVisualTemplate->GameObject(), m_spawnOffset,
                                                 Engine::Quaternion::Identity())
                         ->GetComponent<Run::CardVisual>();
        m_spawnedCardVisuals.emplace_back(card);

        auto* loader =
            Engine::Object::Instantiate(front->GameObject(), Engine::Vector3(), Engine::Quaternion::Identity())
                ->GetComponent<Run::VisualTemplateLoader>();
        loader->Transform()->SetPosition(Engine::Vector3());
        // The loader builds its model when it wakes; toggling then would take it away again.
        if (loader->GetVisualPartTransform() == nullptr) loader->ToggleVisualPart();
        card->SetCardFront(loader->GameObject());

        card->Transform()->SetParent(m_guiRoot.Get(), true);
        // Set after parenting, so the card ends with a local scale of 1 whatever the parent change
        // did to it.
        card->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));

        m_spawnOffset.x += 0.3f;
        // After the seventh card x has reached 1.1; it returns to -1 and y drops, so the eighth
        // card lands at (-1, 0).
        if (++column >= CardsPerRow) {
            m_spawnOffset.x = -1.0f;
            m_spawnOffset.y -= 0.5f;
            column = 0;
        }
    }
}

void CardFrontTester::Clear() {
    DestroySpawned();
    // With no fronts left, a further SetupCardFronts creates nothing until the list is filled
    // again.
    m_cardFronts.clear();
    if (Engine::Transform* root = m_guiRoot.Get()) {
        // Held by handle: a card inside another card is gone with its parent
        // by the time its own turn comes.
        std::vector<Engine::Ref<Run::CardVisual>> cards;
        for (Run::CardVisual* card : root->GameObject()->GetComponentsInChildren<Run::CardVisual>(true)) {
            cards.emplace_back(card);
        }
        for (const auto& card : cards) {
            if (Run::CardVisual* visual = card.Get()) Engine::Object::DestroyImmediate(visual->GameObject());
        }
    }
}

}  // namespace Brask::Tezra::PlatformScreens
