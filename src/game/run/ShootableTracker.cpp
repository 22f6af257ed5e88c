/*
 * Keeps a list of birds from trigger enter and exit events. Both handlers resolve a collider to
 * its bird through the same two helpers, but the helper that matches decides on exit how many
 * entries go. Destroyed birds are dropped only when GetFirstShootable is called.
 */
#include "game/run/ShootableTracker.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/LevelObjectMarkers.h"

namespace Brask::Tezra::Run {

namespace {

// The bird whose own collider this is (a soft-body part is not).
Shootable* OwnShootableOf(const Engine::Collider2D& collider) {
    // Parts are ruled out first, since the lookups below could otherwise reach the bird, and one
    // part leaving would clear all its entries.
    if (collider.GetComponent<SoftBodyPart>() != nullptr) return nullptr;
    if (auto* shootable = collider.GetComponent<Shootable>()) return shootable;
    // Covers a collider that sits on a different object from the bird but is attached to the
    // bird's body.
    const Engine::Rigidbody2D* body = collider.AttachedRigidbody();
    return body != nullptr ? body->GetComponent<Shootable>() : nullptr;
}

// The bird that owns this soft-body part.
Shootable* SoftBodyOwnerOf(const Engine::Collider2D& collider) {
    if (collider.GetComponent<SoftBodyPart>() == nullptr) return nullptr;
    return collider.GetComponentInParent<Shootable>();
}

}  // namespace

void ShootableTracker::DropMissing() {
    std::erase_if(m_shootables, [](const Engine::Ref<Shootable>& entry) { return entry.Get() == nullptr; });
}

Shootable* ShootableTracker::GetFirstShootable() {
    DropMissing();
    return m_shootables.empty() ? nullptr : m_shootables.front().Get();
}

int32_t ShootableTracker::Count() const { return static_cast<int32_t>(m_shootables.size()); }

void ShootableTracker::OnTriggerEnter2D(Engine::Collider2D& other) {
    Shootable* shootable = OwnShootableOf(other);
    if (shootable == nullptr) shootable = SoftBodyOwnerOf(other);
    // The fired state is checked only on entry: a bird that is fired while already inside is not
    // added until another of its colliders enters.
    if (shootable == nullptr || (m_ignoreNonFired && !shootable->IsFired())) return;
    m_shootables.emplace_back(shootable);
}

void ShootableTracker::OnTriggerExit2D(Engine::Collider2D& other) {
    if (Shootable* shootable = OwnShootableOf(other)) {
        // With the bird's own collider and two parts listed, Count is 3; the own collider leaving
        // makes it 0, while one part leaving makes it 2.
        std::erase_if(m_shootables,
                      [shootable](const Engine::Ref<Shootable>& entry) { return entry.Get() == shootable; });
        return;
    }
    Shootable* owner = SoftBodyOwnerOf(other);
    if (owner == nullptr) return;
    auto entry = std::find_if(m_shootables.begin(), m_shootables.end(),
                              [owner](const Engine::Ref<Shootable>& listed) { return listed.Get() == owner; });
    if (entry != m_shootables.end()) m_shootables.erase(entry);
}

}  // namespace Brask::Tezra::Run
