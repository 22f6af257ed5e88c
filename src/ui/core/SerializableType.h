#pragma once
// Types as the UI configuration stores them. A TypeRef names a type by its
// full name ("Brask.Tezra.UI.GUIErrorPopup"); a generic one names its generic
// definition ("...SerializableDictionary`2") and carries its type arguments.
// Names turn back into types through a registration table: a type (or a
// generic definition, with its number of type arguments) is known once it is
// registered.
//
// Stored form of one type, records nesting:
//   1 byte   argument count: 255 no type (nothing follows); 0 not generic;
//            1..254 a generic type with that many type arguments
//   string   the name: its length in bytes as an unsigned varint (7 bits a
//            byte, lowest group first, the high bit set on every byte but the
//            last), then that many bytes of UTF-8
//   records  for a generic type, one per type argument, in order
// Reading checks every length against the bytes left and fails with a
// FormatException on truncation, an unknown name ("Can't find type; '" + name
// + "'"), a wrong number of arguments or nesting deeper than kMaxNesting.
//
// Threads: registration and lookups from any thread.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/Exception.h"

#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::UI {

struct TypeRef {
    std::string name;
    std::vector<TypeRef> arguments;

    // T by its full name (registering it for reading back).
    template <class T>
    static TypeRef Of() {
        TypeRef type{Runtime::TypeOf<T>().FullName(), {}};
        RegisterName(type.name, 0);
        return type;
    }
    // A generic definition closed over arguments.
    static TypeRef Generic(std::string definition, std::vector<TypeRef> arguments) {
        return TypeRef{std::move(definition), std::move(arguments)};
    }

    // "Name" or "Name[Arg1,Arg2]".
    std::string ToString() const;
    friend bool operator==(const TypeRef& a, const TypeRef& b);
    friend bool operator<(const TypeRef& a, const TypeRef& b) { return a.ToString() < b.ToString(); }

    // Makes the name known to Read: a type (0) or a generic definition with that
    // many type arguments (1..254). Registering a name again with another count
    // is an InvalidOperationException.
    static void RegisterName(const std::string& name, int32_t genericArity);
    // The registered count of the name, or none when it is unknown.
    static std::optional<int32_t> FindName(const std::string& name);
};

// A stored type names a type this program does not know (one of a module
// not linked into it, or a name that is wrong).
TEZRA_RUNTIME_EXCEPTION(UnknownTypeException, Runtime::FormatException, "The stored type is not known.");

class SerializableType {
public:
    static constexpr uint8_t kNoType = 255;
    static constexpr int32_t kMaxNesting = 32;

    SerializableType() = default;
    explicit SerializableType(std::optional<TypeRef> type) : type(std::move(type)) {}

    std::optional<TypeRef> type;
    std::vector<uint8_t> data;

    // Before storing: `data` is rewritten from `type`. After loading: `type` is
    // rebuilt from `data`.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    static void Write(std::vector<uint8_t>& writer, const std::optional<TypeRef>& type);
    // Reads one record from the front of `reader`, which then holds the rest.
    static std::optional<TypeRef> Read(std::span<const uint8_t>& reader);

private:
    static std::optional<TypeRef> Read(std::span<const uint8_t>& reader, int32_t depth);
};

}  // namespace Brask::Tezra::UI
