#pragma once
// LayerMask: the names of the 32 object layers and masks made of them. The
// engine's built-in layers are 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game's own start at 8 with
// "GUI", the layer its widget toolkit draws and takes input on. Layers 8 to
// 31 can be (re)named at start-up.
//
// Threads: main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int32_t kGuiLayer = 8;
    static constexpr int32_t kEverything = -1;

    // The layer of that name, or -1.
    static int32_t NameToLayer(std::string_view name);
    // The name of a layer, empty for an unnamed one or one outside 0..31.
    static std::string LayerToName(int32_t layer);
    // The mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a user layer (8..31; anything else throws
    // ArgumentOutOfRangeException). The empty name unnames it.
    static void SetLayerName(int32_t layer, std::string name);

    static constexpr bool Contains(int32_t mask, int32_t layer) {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
    }
    static constexpr int32_t Of(int32_t layer) { return static_cast<int32_t>(1u << layer); }
};

}  // namespace Engine
