#pragma once
// SortingGroup: draws its object and everything under it as one unit within its sorting layer, at
// its order; kept as state the game reads.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class SortingGroup : public Component {
public:
    int32_t SortingOrder() const noexcept { return m_sortingOrder; }
    void SetSortingOrder(int32_t order) noexcept { m_sortingOrder = order; }
    const std::string& SortingLayerName() const noexcept { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sortingOrder", s.m_sortingOrder);
        v("m_sortingLayerName", s.m_sortingLayerName);
    }

private:
    int32_t m_sortingOrder = 0;
    std::string m_sortingLayerName = "Default";
};

}  // namespace Engine
