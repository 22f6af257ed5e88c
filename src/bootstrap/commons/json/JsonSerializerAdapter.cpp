/*
 * Ties one settings value, stored at construction, to the runtime's type-erased JSON functions.
 * Callers pass a read or write function with an untyped pointer; the two must belong to the same
 * type, as nothing here checks it. Text goes through SerializeCore and DeserializeCore. A value
 * already parsed goes through DeserializeValueCore, which turns back to DeserializeCore when that
 * value is itself a string.
 */
#include "bootstrap/commons/json/JsonSerializerAdapter.h"

#include <nlohmann/json.hpp>

#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Commons::Json {

JsonSerializerAdapter::JsonSerializerAdapter() : m_settings(DefaultSettings()) {}

JsonSerializerAdapter::JsonSerializerAdapter(const ::Runtime::Json::JsonSettings& settings) : m_settings(settings) {}

::Runtime::Json::JsonSettings JsonSerializerAdapter::DefaultSettings() {
    ::Runtime::Json::JsonSettings settings;
    settings.Nulls = ::Runtime::Json::JsonNullHandling::Ignore;
    settings.Enums = ::Runtime::Json::JsonEnumHandling::Names;
    settings.Members = ::Runtime::Json::JsonMemberMatching::IgnoreCase;
    settings.UnknownMembers = ::Runtime::Json::JsonUnknownMembers::Keep;
    settings.ObjectCreation = ::Runtime::Json::JsonObjectCreation::Replace;
    settings.TypeNames = ::Runtime::Json::JsonTypeNames::None;
    settings.ReferenceLoops = ::Runtime::Json::JsonReferenceLoops::Ignore;
    settings.Indented = false;
    return settings;
}

std::string JsonSerializerAdapter::SerializeCore(::Runtime::Json::Detail::WriteFn write, const void* value) {
    return ::Runtime::Json::Detail::SerializeCore(m_settings, write, value);
}

void JsonSerializerAdapter::DeserializeCore(std::string_view json, ::Runtime::Json::Detail::ReadFn read, void* value) {
    ::Runtime::Json::Detail::DeserializeCore(json, m_settings, read, value);
}

void JsonSerializerAdapter::DeserializeValueCore(const ::Runtime::Json::JsonValue& json,
                                                 ::Runtime::Json::Detail::ReadFn read, void* value) {
    if (json.IsNull()) return;
    const nlohmann::ordered_json& node = json.Get();
    // The string's content is parsed again as a document of its own: a node holding the text
    // {"a":1} is read as an object with the member a, not as a string.
    if (node.is_string()) {
        DeserializeCore(node.get_ref<const nlohmann::ordered_json::string_t&>(), read, value);
        return;
    }
    ::Runtime::Json::Detail::ReadIntoCore(node, m_settings, read, value);
}

void JsonSerializerAdapter::SerializerSettingsCore(const std::type_info&, void*) {
    throw ::Runtime::NotSupportedException();
}

}  // namespace Brask::Tezra::Commons::Json
