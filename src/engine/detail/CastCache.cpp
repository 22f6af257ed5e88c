#include "engine/detail/CastCache.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine::Detail {

namespace {

// Open addressing over a power-of-two table, at most half full.
class CastTable {
public:
    void* Cast(ComponentCaster caster, Component* component) {
        // The dynamic type as the cast would see it (also while a constructor
        // or destructor runs).
        const std::type_info* type = &typeid(*component);
        // A search asks one caster of many components in a row, often of one type.
        if (caster != m_last.caster || type != m_last.type) m_last = Find(caster, component, type);
        return m_last.offset == kNotCastable ? nullptr : reinterpret_cast<std::byte*>(component) + m_last.offset;
    }

private:
    static constexpr size_t kInitialSlots = 256;
    static constexpr std::ptrdiff_t kNotCastable = std::numeric_limits<std::ptrdiff_t>::min();

    struct Slot {
        ComponentCaster caster = nullptr;
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };

    static size_t Hash(ComponentCaster caster, const std::type_info* type) noexcept {
        const auto a = reinterpret_cast<std::uintptr_t>(caster);
        const auto b = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<size_t>(((a ^ (b << 1)) * 0x9E3779B97F4A7C15ull) >> 32);
    }

    Slot Find(ComponentCaster caster, Component* component, const std::type_info* type) {
        if (m_slots.empty()) m_slots.resize(kInitialSlots);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Hash(caster, type) & mask; m_slots[i].caster != nullptr; i = (i + 1) & mask) {
            if (m_slots[i].caster == caster && m_slots[i].type == type) return m_slots[i];
        }
        void* found = caster(component);
        const Slot entry{
            caster, type,
            found == nullptr ? kNotCastable : static_cast<std::byte*>(found) - reinterpret_cast<std::byte*>(component)};
        if ((m_used + 1) * 2 > m_slots.size()) Grow();
        Insert(entry);
        return entry;
    }

    void Insert(const Slot& entry) {
        const size_t mask = m_slots.size() - 1;
        size_t i = Hash(entry.caster, entry.type) & mask;
        while (m_slots[i].caster != nullptr) i = (i + 1) & mask;
        m_slots[i] = entry;
        ++m_used;
    }

    void Grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_used = 0;
        for (const Slot& slot : old) {
            if (slot.caster != nullptr) Insert(slot);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
    Slot m_last;
};

thread_local CastTable t_casts;

}  // namespace

void* CachedCast(ComponentCaster caster, Component* component) { return t_casts.Cast(caster, component); }

}  // namespace Engine::Detail
