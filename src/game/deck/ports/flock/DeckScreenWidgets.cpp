/*
 * Keeps the cage's render queue, bird id and padlock flag as plain state, and tears the cage down
 * by destroying the game object it sits on, not just the component.
 */
#include "game/deck/ports/flock/DeckScreenWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Brask::Tezra::Flock {

void GUIBirdCage::Init(int32_t renderQueue, const std::string& birdIdentifier, bool) {
    m_renderQueue = renderQueue;
    m_birdIdentifier = birdIdentifier;
}

void GUIBirdCage::SetCageTransformData(bool scalePadlockWithCage) { m_scalePadlockWithCage = scalePadlockWithCage; }

Engine::Routine GUIBirdCage::PlayUnlockAnimation(bool) { co_return; }

void GUIBirdCage::Destroy() { Engine::Object::Destroy(GameObject()); }

}  // namespace Brask::Tezra::Flock
