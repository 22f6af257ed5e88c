/*
 * Turns the stored UI configuration into a map from type to template path and answers lookups from
 * it. A lookup runs from TemplatePath to TemplateMap, which on first use loads the resource text,
 * has Parse decode it and keeps the result in one process-wide cache until Initialize empties it.
 * Parse fills the two stored lists, drops the entries of unknown types and then builds the entries
 * from which the map is made. ToJson goes the other way, from entries to lists to text.
 */
#include "ui/core/UI.h"

#include <cstdint>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/math/Quaternion.h"
#include "runtime/Exception.h"
#include "runtime/text/Base64.h"

namespace Brask::Tezra::UI {

namespace {

// Compares the rebuilt types, not the stored bytes, so `type` must be up to date on both sides.
// Two keys without a type count as equal.
bool UiSameDictionaryKey(const SerializableType& a, const SerializableType& b) { return a.type == b.type; }
bool UiSameDictionaryKey(int32_t a, int32_t b) { return a == b; }

}  // namespace

// The keys must have their own `type` rebuilt before this runs, or the comparison sees empty
// types. Each key is checked against those before it, and the stored order is kept.
template <class K, class V>
void SerializableDictionary<K, V>::OnAfterDeserialize() {
    entries.clear();
    if (m_keys.size() != m_values.size()) throw Runtime::FormatException("Key and value count mismatch.");
    for (size_t i = 0; i < m_keys.size(); ++i) {
        for (const auto& entry : entries) {
            if (UiSameDictionaryKey(entry.first, m_keys[i]))
                throw Runtime::ArgumentException("An item with the same key has already been added.");
        }
        entries.emplace_back(m_keys[i], m_values[i]);
    }
}

// The member's body is in a .cpp, so a further key and value pair needs its own line here, and its
// key type an overload of UiSameDictionaryKey.
template class SerializableDictionary<SerializableType, std::string>;
template class SerializableDictionary<int32_t, float>;

namespace {

// An empty optional means not read yet. An empty map is a valid result and is not read again.
std::optional<std::map<TypeRef, std::string>>& Cache() {
    static std::optional<std::map<TypeRef, std::string>> cache;
    return cache;
}

std::map<TypeRef, std::string> BuildMap() {
    std::optional<std::string> text = Engine::Resources::LoadText(PopupConfigurations::CONFIGURATIONS_NAME);
    if (!text) {
        throw Runtime::FileNotFoundException(std::string("The UI configuration '") +
                                             PopupConfigurations::CONFIGURATIONS_NAME + "' is missing.");
    }
    PopupConfigurations configurations = PopupConfigurations::Parse(*text);
    std::map<TypeRef, std::string> map;
    for (const auto& [key, path] : configurations.SerializedTemplateMap.entries) {
        // A key stored as "no type" cannot be looked up, so its path is dropped.
        if (!key.type) continue;
        if (!map.emplace(*key.type, path).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             key.type->ToString());
    }
    return map;
}

}  // namespace

PopupConfigurations PopupConfigurations::Parse(const std::string& json) {
    PopupConfigurations configurations;
    auto& map = configurations.SerializedTemplateMap;
    // Bad syntax, a missing field and a value of the wrong JSON type all surface as one
    // FormatException.
    try {
        const nlohmann::json document = nlohmann::json::parse(json);
        const nlohmann::json& stored = document.at("SerializedTemplateMap");
        for (const nlohmann::json& key : stored.at("m_keys")) {
            SerializableType type;
            type.data = Runtime::FromBase64(key.at("data").get<std::string>());
            map.m_keys.push_back(std::move(type));
        }
        for (const nlohmann::json& value : stored.at("m_values")) map.m_values.push_back(value.get<std::string>());
    } catch (const nlohmann::json::exception& error) {
        throw Runtime::FormatException(std::string("The UI configuration is not valid: ") + error.what());
    }
    // A program maps only the popups it holds: a test program of a lower module
    // does not know the game's. Their entries are left out (the popup cannot be
    // shown there anyway); a missing template is still reported where it is asked for.
    if (map.m_keys.size() != map.m_values.size()) throw Runtime::FormatException("Key and value count mismatch.");
    std::string skipped;
    std::vector<SerializableType> keys;
    std::vector<std::string> values;
    // Key and value are kept or dropped together: keys A, X, B with paths 1, 2, 3 and X unknown
    // leave A, B with 1, 3. Other format errors in a key still end the parse.
    for (size_t i = 0; i < map.m_keys.size(); ++i) {
        try {
            map.m_keys[i].OnAfterDeserialize();
        } catch (const UnknownTypeException& error) {
            skipped += (skipped.empty() ? "" : ", ") + error.Message();
            continue;
        }
        keys.push_back(std::move(map.m_keys[i]));
        values.push_back(std::move(map.m_values[i]));
    }
    map.m_keys = std::move(keys);
    map.m_values = std::move(values);
    if (!skipped.empty()) Engine::Debug::LogWarning("[UI] Template map entries left out: " + skipped);
    map.OnAfterDeserialize();
    return configurations;
}

// The lists are rewritten from `entries`, so changes made directly to m_keys or m_values are lost.
std::string PopupConfigurations::ToJson() {
    auto& map = SerializedTemplateMap;
    map.OnBeforeSerialize();
    nlohmann::json keys = nlohmann::json::array();
    for (SerializableType& key : map.m_keys) {
        key.OnBeforeSerialize();
        keys.push_back({{"data", Runtime::ToBase64(key.data)}});
    }
    nlohmann::json document;
    document["SerializedTemplateMap"] = {{"m_keys", keys}, {"m_values", map.m_values}};
    return document.dump(2);
}

const std::map<TypeRef, std::string>& UI::TemplateMap() {
    auto& cache = Cache();
    // The cache is assigned after BuildMap returns; if that throws, the next call tries again.
    if (!cache) cache = BuildMap();
    return *cache;
}

// References handed out by TemplateMap and TemplatePath are invalid after this.
void UI::Initialize() { Cache().reset(); }

const std::string& UI::TemplatePath(const TypeRef& type) {
    const auto& map = TemplateMap();
    auto found = map.find(type);
    if (found == map.end())
        throw Runtime::KeyNotFoundException("The UI configuration maps no template to '" + type.ToString() + "'.");
    return found->second;
}

void UI::ResetLocalPose(Engine::Transform* transform) {
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

}  // namespace Brask::Tezra::UI
