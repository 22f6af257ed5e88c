#pragma once
// Atlas: the sprites of one texture, by name, with the material that draws
// them. Sprite rectangles and borders are in pixels of the atlas texture.
// Atlases are shared through shared_ptr. Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
}

namespace Engine::Widgets {

struct AtlasSprite {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t borderLeft = 0;
    int32_t borderRight = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;

    bool HasBorder() const noexcept { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
};

class Atlas {
public:
    explicit Atlas(std::string name);

    const std::string& Name() const noexcept { return m_name; }
    const std::shared_ptr<Engine::Material>& Material() const noexcept { return m_material; }
    void SetMaterial(std::shared_ptr<Engine::Material> material) { m_material = std::move(material); }

    // Adds a sprite, or replaces the one of the same name.
    void AddSprite(AtlasSprite sprite);
    const std::vector<AtlasSprite>& Sprites() const noexcept { return m_sprites; }
    // The sprite of that name, or null.
    const AtlasSprite* GetSprite(std::string_view name) const;
    bool HasSprite(std::string_view name) const { return GetSprite(name) != nullptr; }
    // The names of the sprites that start with `prefix` (all of them for an
    // empty prefix), in the atlas's order.
    std::vector<std::string> SpriteNamesWithPrefix(std::string_view prefix) const;

    // An atlas described by a resource (see Resources.h): a JSON object with
    // "name" and "sprites", an array of objects with "name", "x", "y",
    // "width", "height" and optionally "border" ([left, bottom, right, top]).
    // Each path is read once; later calls share the same atlas. Null, with an
    // error logged, when the resource is missing or malformed.
    static std::shared_ptr<Atlas> Load(const std::string& path);

private:
    std::string m_name;
    std::shared_ptr<Engine::Material> m_material;
    std::vector<AtlasSprite> m_sprites;
};

}  // namespace Engine::Widgets
