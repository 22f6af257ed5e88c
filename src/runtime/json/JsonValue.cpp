/*
 * Keeps a JSON tree behind an owning pointer that may be null, and makes null pointer and stored
 * JSON null look the same to readers.
 */
#include "runtime/json/JsonValue.h"

#include <nlohmann/json.hpp>

namespace Runtime::Json {

namespace {
const nlohmann::ordered_json& Null() {
    static const nlohmann::ordered_json null;
    return null;
}
}  // namespace

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const nlohmann::ordered_json& value) : m_value(std::make_unique<nlohmann::ordered_json>(value)) {}
JsonValue::JsonValue(nlohmann::ordered_json&& value)
    : m_value(std::make_unique<nlohmann::ordered_json>(std::move(value))) {}
// Defined here because destroying the unique_ptr needs the complete JSON type, which the header
// only forward declares.
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other)
    : m_value(other.m_value ? std::make_unique<nlohmann::ordered_json>(*other.m_value) : nullptr) {}
JsonValue& JsonValue::operator=(const JsonValue& other) {
    // Assigning to itself keeps the tree, so references handed out by Get stay valid.
    if (this != &other) m_value = other.m_value ? std::make_unique<nlohmann::ordered_json>(*other.m_value) : nullptr;
    return *this;
}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

bool JsonValue::IsNull() const { return !m_value || m_value->is_null(); }

const nlohmann::ordered_json& JsonValue::Get() const { return m_value ? *m_value : Null(); }

nlohmann::ordered_json& JsonValue::Get() {
    if (!m_value) m_value = std::make_unique<nlohmann::ordered_json>();
    return *m_value;
}

void JsonValue::Reset() { m_value.reset(); }

// Compares through the const Get, so an empty holder equals one that stores null.
bool JsonValue::operator==(const JsonValue& other) const { return Get() == other.Get(); }

}  // namespace Runtime::Json
