#pragma once
// A JSON value held by a record without the record's header seeing the JSON
// library: the extension data of a record that keeps unknown members, or a
// member whose content has no fixed shape. Copies are deep. An empty holder
// reads as null.

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace Runtime::Json {

class JsonValue {
public:
    JsonValue();
    explicit JsonValue(const nlohmann::ordered_json& value);
    explicit JsonValue(nlohmann::ordered_json&& value);
    ~JsonValue();
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;

    bool IsNull() const;
    // A null value when empty; the reference stays valid until this changes.
    const nlohmann::ordered_json& Get() const;
    // Creates a null value when empty.
    nlohmann::ordered_json& Get();
    void Reset();

    bool operator==(const JsonValue& other) const;

private:
    std::unique_ptr<nlohmann::ordered_json> m_value;
};

}  // namespace Runtime::Json
