#include "game/birds/effects/VisualEffects.h"

#include "engine/Random.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Run {
namespace {

// The index of the drawn entry among those allowed at `intensity`, or -1.
template <class Entry>
int32_t DrawIndex(const std::vector<Entry>& entries, float intensity) {
    int64_t total = 0;
    for (const Entry& entry : entries) {
        if (entry.m_requiredIntensity <= intensity && entry.m_weight > 0) total += entry.m_weight;
    }
    if (total <= 0) return -1;
    const int64_t r = Engine::Random::Range(0, static_cast<int32_t>(total));
    int64_t running = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.m_requiredIntensity > intensity || entry.m_weight <= 0) continue;
        running += entry.m_weight;
        if (running > r) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

VisualEffectPackagePtr VisualEffectPackageSelection::DefaultPackage() const {
    return m_packages.empty() ? nullptr : m_packages.front().m_package;
}

VisualEffectPackagePtr VisualEffectPackageSelection::Draw(float intensity) const {
    const int32_t index = DrawIndex(m_packages, intensity);
    return index < 0 ? nullptr : m_packages[static_cast<size_t>(index)].m_package;
}

VisualEffect* VisualEffectSelection::Draw(float intensity) const {
    const int32_t index = DrawIndex(m_effects, intensity);
    return index < 0 ? nullptr : m_effects[static_cast<size_t>(index)].m_effect.Get();
}

bool VisualEffectPool::Add(const VisualEffect* effectTemplate, int32_t count) {
    if (effectTemplate == nullptr) return false;
    const std::string& name = effectTemplate->GameObject()->Name();
    if (name.find(kExcludedNamePart) != std::string::npos || Contains(name)) return false;
    auto& instances = m_instances[name];
    for (int32_t i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::Object::Instantiate(effectTemplate->GameObject());
        object->SetActive(false);
        instances.emplace_back(object->GetComponent<VisualEffect>());
    }
    return true;
}

VisualEffect* VisualEffectPool::TryGetEffect(const std::string& templateName) const {
    auto found = m_instances.find(templateName);
    if (found == m_instances.end()) return nullptr;
    for (const auto& instance : found->second) {
        if (instance && !instance->GameObject()->ActiveSelf()) return instance.Get();
    }
    return nullptr;
}

const std::vector<Engine::Ref<VisualEffect>>* VisualEffectPool::Instances(const std::string& templateName) const {
    auto found = m_instances.find(templateName);
    return found == m_instances.end() ? nullptr : &found->second;
}

}  // namespace Brask::Tezra::Run
