#pragma once
// Reads typed values from JSON text. The template is the contract callers
// use; it forwards to one type-erased virtual.

#include <string_view>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Commons::Serialization {

class IDeserializer {
public:
    virtual ~IDeserializer() = default;

    template <class T>
    T Deserialize(std::string_view value) {
        T result{};
        DeserializeCore(value, &::Runtime::Json::Detail::ReadThunk<T>, &result);
        return result;
    }

    // `result` points at a newly made value of the T `read` was made for.
    virtual void DeserializeCore(std::string_view value, ::Runtime::Json::Detail::ReadFn read, void* result) = 0;
};

}  // namespace Brask::Tezra::Commons::Serialization
