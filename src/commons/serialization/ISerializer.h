#pragma once
// The byte-oriented serialization contract: a value to bytes or onto a
// stream, and back. The templates are the contract callers use; each
// forwards to one type-erased virtual. `typeName` is the value's type in the
// system's dotted form (TypeExtensions::GetSafeName), which a self-describing
// format records and checks on reading.
//
// Streams stay owned by the caller: an implementation flushes what it wrote
// but never closes a stream it was given.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commons/system/TypeExtensions.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Commons::System::Serialization {

class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <class T>
    std::vector<uint8_t> Serialize(const T& obj) {
        return SerializeToBytes(TypeExtensions::GetSafeName<T>(), &::Runtime::Json::Detail::WriteThunk<T>, &obj);
    }
    template <class T>
    void Serialize(const T& obj, std::ostream& stream) {
        SerializeToStream(TypeExtensions::GetSafeName<T>(), &::Runtime::Json::Detail::WriteThunk<T>, &obj, stream);
    }
    template <class T>
    T Deserialize(std::span<const uint8_t> buffer) {
        T value{};
        DeserializeFromBytes(buffer, TypeExtensions::GetSafeName<T>(), &::Runtime::Json::Detail::ReadThunk<T>, &value);
        return value;
    }
    template <class T>
    T Deserialize(std::istream& stream) {
        T value{};
        DeserializeFromStream(stream, TypeExtensions::GetSafeName<T>(), &::Runtime::Json::Detail::ReadThunk<T>, &value);
        return value;
    }

    // The type-erased forms: `value` points at a T of `typeName`, the one
    // `write` or `read` was instantiated for.
    virtual std::vector<uint8_t> SerializeToBytes(std::string_view typeName, ::Runtime::Json::Detail::WriteFn write,
                                                  const void* value) = 0;
    virtual void SerializeToStream(std::string_view typeName, ::Runtime::Json::Detail::WriteFn write, const void* value,
                                   std::ostream& stream) = 0;
    virtual void DeserializeFromBytes(std::span<const uint8_t> buffer, std::string_view typeName,
                                      ::Runtime::Json::Detail::ReadFn read, void* value) = 0;
    virtual void DeserializeFromStream(std::istream& stream, std::string_view typeName,
                                       ::Runtime::Json::Detail::ReadFn read, void* value) = 0;
};

}  // namespace Brask::Commons::System::Serialization
