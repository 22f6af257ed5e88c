#pragma once
// Creation of UI pieces by type: UI::Create<T> looks up the template path
// that the UI configuration ("UIConfigurations", a resource) maps to T, builds
// that template and places it under a parent with a local pose of identity.
// The popup stack, the UI core and features create their screens this way.
//
// The configuration stores its map as a SerializableDictionary from
// SerializableType to path:
//
//     {"SerializedTemplateMap": {"m_keys": [{"data": "<base64 of the stored type>"}],
//                                "m_values": ["UI/Templates/UIRoot"]}}
//
// It is read once, on first use, and cached until Initialize().
//
// Errors: a type the configuration does not map is a KeyNotFoundException; a
// template that is missing or whose root lacks a T is that of the templates
// (FileNotFoundException, FormatException); a configuration whose lists differ
// in length fails with "Key and value count mismatch.", one that names a type
// twice with a duplicate-key ArgumentException. An entry whose type this
// program does not know (a module it does not link) is left out with a
// warning; asking for that type is then a KeyNotFoundException.
//
// Main thread only.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::UI {

// A dictionary that the engine stores as two lists beside its entries.
template <class K, class V>
class SerializableDictionary {
public:
    std::vector<std::pair<K, V>> entries;
    std::vector<K> m_keys;
    std::vector<V> m_values;

    void Clear() {
        entries.clear();
        m_keys.clear();
        m_values.clear();
    }
    void OnBeforeSerialize() {
        m_keys.clear();
        m_values.clear();
        for (const auto& [key, value] : entries) {
            m_keys.push_back(key);
            m_values.push_back(value);
        }
    }
    void OnAfterDeserialize();
};

class PopupConfigurations {
public:
    static constexpr const char* CONFIGURATIONS_NAME = "UIConfigurations";
    static constexpr const char* CONFIGURATIONS_PATH = "Assets/Resources/";

    SerializableDictionary<SerializableType, std::string> SerializedTemplateMap;

    // The configuration read from its JSON text (see the header's note).
    static PopupConfigurations Parse(const std::string& json);
    std::string ToJson();
};

class UI {
public:
    UI() = delete;

    // The cached map from type to template path; read on first use.
    static const std::map<TypeRef, std::string>& TemplateMap();
    // Forgets the cache: the next use reads the configuration again.
    static void Initialize();
    // The path mapped to the type; KeyNotFoundException when there is none.
    static const std::string& TemplatePath(const TypeRef& type);

    // The template of T built under `parent` (local position zero, scale one,
    // no rotation), or at the scene root with its own pose when there is none.
    // Null when the built object destroyed itself while waking.
    template <class T>
    static T* Create(Engine::Transform* parent = nullptr) {
        T* instance = Engine::Templates::InstantiateComponent<T>(TemplatePath(TypeRef::Of<T>()), parent);
        if (instance != nullptr && parent != nullptr) ResetLocalPose(instance->Transform());
        return instance;
    }

    static void ResetLocalPose(Engine::Transform* transform);
};

}  // namespace Brask::Tezra::UI
