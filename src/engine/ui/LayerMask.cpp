/*
 * Maps layer names to numbers and bit masks through one process-wide table of 32 names, where the
 * index is the layer and an empty string marks an unnamed one. SetLayerName changes that table, so
 * later lookups see the new name.
 */
#include "engine/ui/LayerMask.h"

#include <array>

#include "runtime/Exception.h"

namespace Engine {

namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> table;
        table[0] = "Default";
        table[1] = "TransparentFX";
        table[2] = "Ignore Raycast";
        table[4] = "Water";
        table[5] = "UI";
        table[LayerMask::kGuiLayer] = "GUI";
        return table;
    }();
    return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int32_t layer = 0; layer < 32; ++layer) {
        // If two layers share a name, the lowest number wins.
        if (names[static_cast<size_t>(layer)] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int32_t layer = NameToLayer(name);
        // Skips the -1 of an unknown name, which is no valid shift count; "Default" and "UI" give
        // 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 8 || layer > 31) {
        throw Runtime::ArgumentOutOfRangeException("layer", "Only the user layers 8 to 31 can be named.");
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace Engine
