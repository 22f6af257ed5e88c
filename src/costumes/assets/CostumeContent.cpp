/*
 * Turns the raw bytes and text of a hat set's assets into records and engine objects, reporting
 * unreadable content as an empty optional or a null pointer. A manifest goes through two stages:
 * the Is... predicates walk the parsed tree from the root down to the sub-parts, and only a tree
 * that passes is mapped onto the record. Line-ups skip the tree walk and rely on the deserializer
 * throwing. Textures and materials log an error naming the asset when they cannot be decoded. The
 * functions share no state, so they can be called in any order.
 */
#include "costumes/assets/CostumeContent.h"

#include <nlohmann/json.hpp>

#include "commons/assets/Asset.h"
#include "engine/Debug.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/Texture2D.h"
#include "runtime/json/JsonRecord.h"
#include "ui/widgets/PlayerNames.h"

namespace Brask::Tezra::Costumes::Assets {

// Compares explicit ASCII ranges, so the result does not depend on the locale. Dots and slashes
// are refused, which keeps path pieces out of names built from the id: "../x" fails at its first
// character, while "hat_set-2" passes.
bool IsUsableSetId(std::string_view setId) {
    if (setId.empty()) return false;
    for (const char c : setId) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-') return false;
    }
    return true;
}

namespace {

using Json = nlohmann::ordered_json;

// Each check accepts an absent or null member (the record's default stays).
const Json* Member(const Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// A missing or null member passes, but an empty string counts as text too, so callers still have
// to deal with "".
bool IsText(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    return !value || value->is_string();
}

// A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does not.
bool IsInteger(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    return !value || value->is_number_integer();
}

bool IsTexts(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (!value) return true;
    if (!value->is_array()) return false;
    for (const Json& item : *value)
        if (!item.is_string()) return false;
    return true;
}

// Axes are optional one by one: {"x": 1} passes, {"x": "1"} fails, and so does an array such as
// [1, 2, 3].
bool IsVector(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (!value) return true;
    if (!value->is_object()) return false;
    for (const char* axis : {"x", "y", "z"}) {
        const Json* component = Member(*value, axis);
        if (component && !component->is_number()) return false;
    }
    return true;
}

bool IsSubPart(const Json& part) {
    return part.is_object() && IsText(part, "ParentName") && IsVector(part, "Offset") && IsVector(part, "Rotation") &&
           IsVector(part, "Scale") && IsText(part, "SpriteOverride") && IsInteger(part, "SortingOrder") &&
           IsText(part, "MaterialOverride");
}

// The object test comes first because the member lookups after it expect an object; one bad
// sub-part rejects the whole part.
bool IsPartInfo(const Json& part) {
    if (!part.is_object() || !IsText(part, "BirdId") || !IsTexts(part, "BonesToHide") ||
        !IsVector(part, "MannequinOffset") || !IsVector(part, "MannequinHatScale"))
        return false;
    const Json* subParts = Member(part, "SubParts");
    if (!subParts) return true;
    if (!subParts->is_array()) return false;
    for (const Json& subPart : *subParts)
        if (!IsSubPart(subPart)) return false;
    return true;
}

bool IsEvolution(const Json& evolution) {
    if (!evolution.is_object() || !IsText(evolution, "Id")) return false;
    const Json* tier = Member(evolution, "EvolutionTier");
    // The tier may be written as a name or as an integer. Only the kind is checked here; whether a
    // name is known shows when the record is read.
    if (tier && !tier->is_string() && !tier->is_number_integer()) return false;
    const Json* parts = Member(evolution, "BirdParts");
    if (!parts) return true;
    if (!parts->is_object()) return false;
    for (const auto& [bird, part] : parts->items())
        if (!IsPartInfo(part)) return false;
    return true;
}

// A failure at any depth fails the whole manifest, so no partly read set gets through. An object
// without "Evolutions" passes.
bool IsManifest(const Json& manifest) {
    if (!manifest.is_object()) return false;
    const Json* evolutions = Member(manifest, "Evolutions");
    if (!evolutions) return true;
    if (!evolutions->is_object()) return false;
    for (const auto& [name, evolution] : evolutions->items())
        if (!IsEvolution(evolution)) return false;
    return true;
}

}  // namespace

std::optional<SetEvolutions> ReadSetEvolutions(std::string_view text) {
    // Outside input: parsed without exceptions and every member's kind checked before the record
    // is read; what fails either is no manifest.
    const Json tree = Json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions turned off, a syntax error yields a discarded value, which has to be tested
    // for before the tree is used.
    if (tree.is_discarded() || !IsManifest(tree)) return std::nullopt;
    try {
        SetEvolutions manifest;
        Runtime::Json::ReadInto(tree, manifest, UI::Widgets::KXJSON::ReaderSettings());
        return manifest;
    } catch (const std::exception&) {
        // An evolution tier of no known name.
        return std::nullopt;
    }
}

// The lookup is by exact key, so "basic" would not match. The Id is returned as it stands, without
// the plain-name check of IsUsableSetId.
std::optional<std::string> SetIdOf(const SetEvolutions& manifest) {
    auto basic = manifest.Evolutions.find(BasicEvolutionName);
    if (basic == manifest.Evolutions.end()) return std::nullopt;
    return basic->second.Id;
}

std::optional<HatSetLineUpConfiguration> ReadLineUpConfiguration(std::string_view text) {
    try {
        return UI::Widgets::KXJSON::Deserialize<HatSetLineUpConfiguration>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<Engine::Texture2D> DecodeTexture(const Brask::Frameworks::Assets::Asset& asset) {
    std::string failure;
    std::shared_ptr<Engine::Texture2D> texture = Engine::ImageDecoding::Decode(asset.Bytes(), asset.Name(), failure);
    if (!texture) Engine::Debug::LogError("The costume texture " + asset.Name() + " does not decode: " + failure);
    return texture;
}

std::shared_ptr<Engine::Material> DecodeMaterial(const Brask::Frameworks::Assets::Asset& asset) {
    const std::vector<uint8_t>& bytes = asset.Bytes();
    const nlohmann::json description = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // The lookup runs only on an object; otherwise the end iterator stands in, and the condition
    // below stops before dereferencing it.
    const auto shader = description.is_object() ? description.find("Shader") : description.end();
    if (!description.is_object() || shader == description.end() || !shader->is_string() ||
        shader->get_ref<const std::string&>().empty()) {
        Engine::Debug::LogError("The costume material " + asset.Name() + " does not name a shader");
        return nullptr;
    }
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(shader->get<std::string>()));
    material->SetName(asset.Name());
    auto queue = description.find("RenderQueue");
    if (queue != description.end() && queue->is_number_integer()) {
        // Read as 64 bits so that the range test happens before narrowing to 32. Both -1 and 5000
        // are applied; 5001 is ignored and the material keeps the queue it already had.
        const int64_t value = queue->get<int64_t>();
        if (value >= -1 && value <= 5000) material->SetRenderQueue(static_cast<int32_t>(value));
    }
    return material;
}

}  // namespace Brask::Tezra::Costumes::Assets
