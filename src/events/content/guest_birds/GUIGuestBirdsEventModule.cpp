/*
 * Fills the event's display slots with bird cards and then restyles the cards of locked birds. The
 * slot data lies in three parallel lists from the scene, read by one shared index, while the cards
 * made are kept by bird id for lookup and for the locked pass. The collection should be set before
 * birds are shown, since it is asked only during that call.
 */
#include "events/content/guest_birds/GUIGuestBirdsEventModule.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::Content {

void GUIGuestBirdsEventModule::SetReferences(
    std::shared_ptr<Saga::IGuestBirdCollection> guestBirdCollectionController) {
    m_guestBirdCollectionController = std::move(guestBirdCollectionController);
}

Engine::GameObject* GUIGuestBirdsEventModule::CardOf(const std::string& birdId) const {
    auto found = m_cards.find(birdId);
    return found == m_cards.end() ? nullptr : found->second.Get();
}

void GUIGuestBirdsEventModule::ShowBirdsGraphically(const std::vector<std::string>& birdIds) {
    // The shortest list sets the limit, so no index runs past an end: three parents with two
    // widths and three queues give two slots.
    const size_t slots = std::min({m_slotParents.size(), m_cardWidths.size(), m_renderQueues.size()});
    if (birdIds.size() > slots)
        Engine::Debug::LogWarning("The guest-bird module shows " + std::to_string(slots) + " of " +
                                  std::to_string(birdIds.size()) + " birds: it has no more slots.");
    size_t slot = 0;
    for (const std::string& birdId : birdIds) {
        if (slot >= slots) break;
        // Comes before the slot is advanced, so a repeat uses none: with three slots, A, B, A, C
        // lands A, B and C in slots 0, 1 and 2.
        if (m_cards.contains(birdId)) continue;
        Engine::GameObject* parent = m_slotParents[slot].Get();
        const float width = m_cardWidths[slot];
        const int32_t queue = m_renderQueues[slot];
        ++slot;
        // The slot is already used up at this point, so a missing parent leaves a gap and later
        // birds keep to their own slots.
        if (parent == nullptr) continue;
        Engine::GameObject* card = m_makeCardFront ? m_makeCardFront(birdId, width, parent->Transform(), queue)
                                                   : UI::GUIHelper::SetCardFront(birdId, width, parent->Transform(),
                                                                                 queue, Engine::Vector3(), 1.0f);
        if (card == nullptr) continue;
        card->Transform()->SetLocalPosition(Engine::Vector3());
        m_cards.insert_or_assign(birdId, Engine::Ref<Engine::GameObject>(card));
    }

    std::shared_ptr<Engine::Shader> locked = Engine::Shader::Find(kLockedBirdShader);
    for (const auto& [birdId, card] : m_cards) {
        Engine::GameObject* object = card.Get();
        if (object == nullptr) continue;
        // Without a collection every bird counts as locked.
        if (m_guestBirdCollectionController && m_guestBirdCollectionController->IsUnlocked(birdId)) continue;
        for (Engine::Renderer* renderer : object->GetComponentsInChildren<Engine::Renderer>(true)) {
            std::shared_ptr<Engine::Material> material = renderer->Material();
            if (!material) continue;
            // Read before the shader changes and written back after, so the card keeps its place
            // in the draw order even if the new shader brings its own queue.
            const int32_t queue = material->RenderQueue();
            if (locked) material->SetShader(locked);
            material->SetRenderQueue(queue);
            material->SetColor(m_lockedColor);
        }
    }
}

}  // namespace Brask::Tezra::Events::Content
