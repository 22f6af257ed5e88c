/*
 * Builds a fixed set of copies per template name up front, then moves them between two lists as
 * they are lent and given back. The overloads taking packages or selections unwrap their contents
 * down to the single-effect one, the only place where copies are made. TryGetEffect moves a copy
 * from available to occupied and ReturnEffect moves it back, both under the same name key, so a
 * copy sits in at most one list.
 */
#include "game/birds/effects/VisualEffectPool.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gameplay::VFX {

VisualEffectPool::~VisualEffectPool() {
    for (auto& [key, item] : m_effectPool) {
        // Occupied copies are visited too, because each holds the pool pointer it got at creation.
        // This runs before the roots are destroyed, while the copies can still be reached.
        for (auto* list : {&item.AvailableEffects, &item.OccupiedEffects}) {
            for (const auto& effect : *list) {
                if (effect) effect->InitializeForPooling(nullptr);
            }
        }
    }
    for (const auto& root : m_poolRoots) {
        if (root) Engine::Object::Destroy(root.Get());
    }
}

void VisualEffectPool::CreateAndAddEffectToPool(const VisualEffect* visualEffect, int32_t count) {
    if (visualEffect == nullptr) return;
    const std::string key = visualEffect->GameObject()->Name();
    if (key.find(kNeverPooledNamePart) != std::string::npos || Contains(key)) return;
    // The entry exists from here on even with a count of 0, so the name then counts as pooled
    // while TryGetEffect finds nothing ready.
    VisualEffectPoolItem& item = m_effectPool[key];
    Engine::GameObject* root = Engine::GameObject::Create(key + "_PoolRoot");
    root->Transform()->SetPosition(Engine::Vector3{});
    m_poolRoots.emplace_back(root);
    for (int32_t i = 0; i < count; ++i) {
        Engine::GameObject* copy = Engine::Object::Instantiate(visualEffect->GameObject());
        copy->SetName(key);
        copy->SetActive(false);
        auto* effect = copy->GetComponent<VisualEffect>();
        effect->InitializeForPooling(this);
        copy->Transform()->SetParent(root->Transform(), true);
        // A pooled copy must outlast each use, so these components come off before it is listed.
        for (auto* autoDestroy : copy->GetComponentsInChildren<AutoDestroyParticles>(true)) {
            Engine::Object::DestroyImmediate(autoDestroy);
        }
        item.AvailableEffects.emplace_back(effect);
    }
}

void VisualEffectPool::CreateAndAddEffectToPool(const std::vector<Engine::Ref<VisualEffectPackage>>& effectPackages,
                                                int32_t count) {
    for (const auto& package : effectPackages) CreateAndAddEffectToPool(package.Get(), count);
}

void VisualEffectPool::CreateAndAddEffectToPool(const VisualEffectPackage* effectPackage, int32_t count) {
    if (effectPackage == nullptr) return;
    // An effect shared by several packages is pooled once, with the count of the first call that
    // reaches it; null entries are skipped.
    for (const auto& effect : effectPackage->m_effects) CreateAndAddEffectToPool(effect.Get(), count);
}

void VisualEffectPool::CreateAndAddEffectToPool(const VisualEffectPackageSelection& packageSelection, int32_t count) {
    for (const auto& entry : packageSelection.m_packageEntries) CreateAndAddEffectToPool(entry.m_package.Get(), count);
}

void VisualEffectPool::CreateAndAddEffectToPool(const VisualEffectSelection& effectSelection, int32_t count) {
    for (const auto& entry : effectSelection.m_effectEntries) CreateAndAddEffectToPool(entry.m_effect.Get(), count);
}

bool VisualEffectPool::TryGetEffect(const std::string& effectKey, VisualEffect*& visualEffect) {
    visualEffect = nullptr;
    auto found = m_effectPool.find(effectKey);
    if (found == m_effectPool.end()) return false;
    // Works from the back: with [A, gone, gone] both dead entries are dropped and A is lent, while
    // a dead entry below a live one stays until it becomes last.
    auto& available = found->second.AvailableEffects;
    // A copy destroyed by someone else is dropped rather than handed out.
    while (!available.empty() && !available.back()) available.pop_back();
    if (available.empty()) return false;
    // Copied before pop_back, which would leave a reference to the element dangling.
    Engine::Ref<VisualEffect> effect = available.back();
    available.pop_back();
    found->second.OccupiedEffects.push_back(effect);
    visualEffect = effect.Get();
    return true;
}

void VisualEffectPool::ReturnEffect(const std::string& effectKey, VisualEffect* visualEffect) {
    auto found = m_effectPool.find(effectKey);
    if (found == m_effectPool.end()) throw Runtime::KeyNotFoundException();
    if (visualEffect == nullptr) return;
    // Happens before the occupied check, so even a copy that was not lent out is switched off.
    visualEffect->GameObject()->SetActive(false);
    auto& occupied = found->second.OccupiedEffects;
    auto at = std::find_if(occupied.begin(), occupied.end(),
                           [visualEffect](const Engine::Ref<VisualEffect>& e) { return e.Get() == visualEffect; });
    // Stops a second return of the same copy from listing it twice as available.
    if (at == occupied.end()) return;
    occupied.erase(at);
    found->second.AvailableEffects.emplace_back(visualEffect);
}

const VisualEffectPoolItem* VisualEffectPool::Item(const std::string& effectKey) const {
    auto found = m_effectPool.find(effectKey);
    // The pointer stays good while the pool lives: entries are not erased, and unordered_map keeps
    // elements in place when it grows.
    return found == m_effectPool.end() ? nullptr : &found->second;
}

}  // namespace Brask::Tezra::Gameplay::VFX
