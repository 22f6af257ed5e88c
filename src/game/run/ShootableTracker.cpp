#include "game/run/ShootableTracker.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/Shootable.h"

namespace Brask::Tezra::Run {

namespace {

Shootable* ShootableOf(const Engine::Collider2D& collider) {
    if (auto* shootable = collider.GetComponent<Shootable>()) return shootable;
    const Engine::Rigidbody2D* body = collider.AttachedRigidbody();
    return body != nullptr ? body->GetComponent<Shootable>() : nullptr;
}

}  // namespace

void ShootableTracker::DropMissing() {
    std::erase_if(m_shootables, [](const Engine::Ref<Shootable>& entry) { return entry.Get() == nullptr; });
}

Shootable* ShootableTracker::GetFirstShootable() {
    DropMissing();
    return m_shootables.empty() ? nullptr : m_shootables.front().Get();
}

int32_t ShootableTracker::Count() {
    DropMissing();
    return static_cast<int32_t>(m_shootables.size());
}

void ShootableTracker::OnTriggerEnter2D(Engine::Collider2D& other) {
    Shootable* shootable = ShootableOf(other);
    if (shootable == nullptr || (m_onlyFired && !shootable->IsFired())) return;
    const bool listed =
        std::any_of(m_shootables.begin(), m_shootables.end(),
                    [shootable](const Engine::Ref<Shootable>& entry) { return entry.Get() == shootable; });
    if (!listed) m_shootables.emplace_back(shootable);
}

void ShootableTracker::OnTriggerExit2D(Engine::Collider2D& other) {
    Shootable* shootable = ShootableOf(other);
    if (shootable == nullptr) return;
    std::erase_if(m_shootables, [shootable](const Engine::Ref<Shootable>& entry) { return entry.Get() == shootable; });
}

}  // namespace Brask::Tezra::Run
