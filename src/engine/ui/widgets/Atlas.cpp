/*
 * Stores sprites in a plain list searched by name, and builds atlases from JSON resources. Load
 * parses into a local atlas through AddSprite and enters it in a path-keyed cache only once every
 * entry has been read, so a half-read atlas is never shared.
 */
#include "engine/ui/widgets/Atlas.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace Engine::Widgets {

Atlas::Atlas(std::string name) : m_name(std::move(name)) {}

void Atlas::AddSprite(AtlasSprite sprite) {
    for (AtlasSprite& existing : m_sprites) {
        if (existing.name == sprite.name) {
            // Replacing in place keeps the sprite's position in the order, and among duplicate
            // names in a resource the last one wins.
            existing = std::move(sprite);
            return;
        }
    }
    // Growing the list can move its elements, so a pointer from GetSprite must not be held across
    // this call.
    m_sprites.push_back(std::move(sprite));
}

const AtlasSprite* Atlas::GetSprite(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const AtlasSprite& sprite : m_sprites) {
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

std::vector<std::string> Atlas::SpriteNamesWithPrefix(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const AtlasSprite& sprite : m_sprites) {
        if (std::string_view(sprite.name).starts_with(prefix)) names.push_back(sprite.name);
    }
    return names;
}

std::shared_ptr<Atlas> Atlas::Load(const std::string& path) {
    // The cache owns a reference to each atlas, so a loaded one lives until the program ends.
    // Failures are not entered, and a later call tries the path again.
    static std::unordered_map<std::string, std::shared_ptr<Atlas>> loaded;
    auto found = loaded.find(path);
    if (found != loaded.end()) return found->second;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("Atlas resource '" + path + "' not found.");
        return nullptr;
    }
    try {
        nlohmann::json json = nlohmann::json::parse(*text);
        auto atlas = std::make_shared<Atlas>(json.at("name").get<std::string>());
        for (const nlohmann::json& entry : json.at("sprites")) {
            AtlasSprite sprite;
            sprite.name = entry.at("name").get<std::string>();
            // A missing x or y reads as 0, while a missing name, width or height throws and fails
            // the whole atlas.
            sprite.x = entry.value("x", 0);
            sprite.y = entry.value("y", 0);
            sprite.width = entry.at("width").get<int32_t>();
            sprite.height = entry.at("height").get<int32_t>();
            if (entry.contains("border")) {
                const nlohmann::json& border = entry.at("border");
                // The array runs left, bottom, right, top, unlike the order of the struct's
                // fields; fewer than four numbers throw.
                sprite.borderLeft = border.at(0).get<int32_t>();
                sprite.borderBottom = border.at(1).get<int32_t>();
                sprite.borderRight = border.at(2).get<int32_t>();
                sprite.borderTop = border.at(3).get<int32_t>();
            }
            atlas->AddSprite(std::move(sprite));
        }
        loaded.emplace(path, atlas);
        return atlas;
    } catch (const std::exception& error) {
        Debug::LogError("Atlas resource '" + path + "' is malformed: " + error.what());
        return nullptr;
    }
}

}  // namespace Engine::Widgets
