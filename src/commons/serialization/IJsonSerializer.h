#pragma once
// The JSON contract of the commons library: any value the JSON record mapping
// knows (see runtime/json/JsonFwd.h) to JSON text and back, under the
// implementation's settings. The templates are the contract callers use; each
// forwards to one type-erased virtual that an implementation overrides.
//
// Threads: as the implementation allows (JsonSerializerAdapter keeps no
// mutable state and may be used from any thread).

#include <string>
#include <string_view>
#include <typeinfo>

#include "runtime/json/JsonFwd.h"

namespace Brask::Commons::System::Serialization::Json {

class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;

    // The JSON text of `obj`, written as a T.
    template <class T>
    std::string Serialize(const T& obj) {
        return SerializeCore(&::Runtime::Json::Detail::WriteThunk<T>, &obj);
    }

    // A T read from JSON text. Empty text and "null" give T as constructed.
    template <class T>
    T Deserialize(std::string_view json) {
        T value{};
        DeserializeCore(json, &::Runtime::Json::Detail::ReadThunk<T>, &value);
        return value;
    }

    // A T read from a value that may already be parsed: a null value gives T
    // as constructed, an object or an array is converted directly, and any
    // other value (a string holding JSON text, a number) is read from its
    // text form.
    template <class T>
    T Deserialize(const ::Runtime::Json::JsonValue& json) {
        T value{};
        DeserializeValueCore(json, &::Runtime::Json::Detail::ReadThunk<T>, &value);
        return value;
    }

    // The implementation's settings as a T; implementations that do not
    // expose them raise NotSupportedException.
    template <class T>
    T SerializerSettings() {
        T settings{};
        SerializerSettingsCore(typeid(T), &settings);
        return settings;
    }

    // The type-erased forms: `value` points at the T that `write` or `read`
    // was instantiated for.
    virtual std::string SerializeCore(::Runtime::Json::Detail::WriteFn write, const void* value) = 0;
    virtual void DeserializeCore(std::string_view json, ::Runtime::Json::Detail::ReadFn read, void* value) = 0;
    virtual void DeserializeValueCore(const ::Runtime::Json::JsonValue& json, ::Runtime::Json::Detail::ReadFn read,
                                      void* value) = 0;
    // `settings` points at a default-constructed object of `type`.
    virtual void SerializerSettingsCore(const std::type_info& type, void* settings) = 0;
};

}  // namespace Brask::Commons::System::Serialization::Json
