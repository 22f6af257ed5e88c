#pragma once
// The IDeserializer over the record mapping's reader with its default
// settings (members matched ignoring case, unknown members ignored unless a
// record keeps them, enumerations by name or number). Malformed text and
// values of the wrong shape raise JsonException.
//
// Threads: no state; any thread.

#include <tuple>

#include "bootstrap/commons/json/IDeserializer.h"

namespace Brask::Tezra::Commons::Serialization {

class JsonReaderAdapter final : public IDeserializer {
public:
    using Interfaces = std::tuple<IDeserializer>;

    void DeserializeCore(std::string_view value, ::Runtime::Json::Detail::ReadFn read, void* result) override;
};

}  // namespace Brask::Tezra::Commons::Serialization
