#pragma once
// Typed configuration objects kept as configuration items, one per key.
// Get and Set are templates over the configuration type (they convert
// through the handler's JSON serializer); each forwards to a type-erased
// virtual that an implementation overrides.
//
// Reading: a stored value converted to T, else the default given (Get() uses
// a newly made T, so a missing key gives T's constructor defaults). Writing:
// a value equal to T's default (an empty pointer or optional, or a value
// equal to T{}) deletes the stored item; any other value is stored, as an
// update when the key is stored and a creation otherwise.
//
// The source that calls them for a type that is not a declared record
// includes "runtime/json/JsonRecord.h". Errors of the repository and of the
// conversion reach the caller.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "commons/collections/IEqualityComparer.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Commons::Blueprints::Configuration {

namespace ConfigHandlerDetail {

template <class T>
struct Pointee {
    using Type = void;
};
template <class U>
struct Pointee<std::shared_ptr<U>> {
    using Type = U;
};

template <class T>
bool IsDefault(const T& value) {
    if constexpr (!std::is_void_v<typename Pointee<T>::Type>) {
        return value == nullptr;
    } else if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else if constexpr (std::equality_comparable<T>) {
        return value == T{};
    } else {
        return false;
    }
}

}  // namespace ConfigHandlerDetail

class IReadOnlyConfigHandler {
public:
    virtual ~IReadOnlyConfigHandler() = default;

    // The value under the key of a new T (a configuration type, or a shared
    // pointer to one), or that new T.
    template <class T>
    T Get() {
        using Pointee = typename ConfigHandlerDetail::Pointee<T>::Type;
        if constexpr (std::is_void_v<Pointee>) {
            T config{};
            const std::string configKey = config.ConfigKey();
            return Get<T>(configKey, std::move(config));
        } else {
            T config = std::make_shared<Pointee>();
            const std::string configKey = config->ConfigKey();
            return Get<T>(configKey, std::move(config));
        }
    }

    template <class T>
    T Get(const std::string& configKey, T defaultConfig) {
        T value{};
        if (!ReadCore(configKey, &::Runtime::Json::Detail::ReadThunk<T>, &value)) return defaultConfig;
        return value;
    }

    template <class T>
    T Get(const std::string& configKey) {
        return Get<T>(configKey, T{});
    }

    // The configuration repository's record comparer.
    virtual std::shared_ptr<System::Collections::Generic::IEqualityComparer<>> EqualityComparer() = 0;

    // Reads the value stored under `configKey` into `value` (the T `read`
    // was made for); false, leaving `value` alone, when none is stored.
    virtual bool ReadCore(const std::string& configKey, ::Runtime::Json::Detail::ReadFn read, void* value) = 0;
};

class IConfigHandler : public virtual IReadOnlyConfigHandler {
public:
    // Under the value's own key (a configuration type, or a shared pointer
    // to one).
    template <class T>
    void Set(const T& configValue) {
        if constexpr (std::is_void_v<typename ConfigHandlerDetail::Pointee<T>::Type>) {
            Set(configValue.ConfigKey(), configValue);
        } else {
            Set(configValue->ConfigKey(), configValue);
        }
    }

    template <class T>
    void Set(const std::string& configKey, const T& configValue) {
        if (ConfigHandlerDetail::IsDefault(configValue)) {
            DeleteCore(configKey);
            return;
        }
        WriteCore(configKey, &::Runtime::Json::Detail::WriteThunk<T>, &configValue);
    }

    virtual void DeleteCore(const std::string& configKey) = 0;
    // Stores the value (the T `write` was made for) under `configKey`.
    virtual void WriteCore(const std::string& configKey, ::Runtime::Json::Detail::WriteFn write, const void* value) = 0;
};

}  // namespace Brask::Commons::Blueprints::Configuration
