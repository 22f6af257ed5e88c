#pragma once
// A self-describing binary form of values: one MessagePack array holding the
// value's type name and its object graph (the graph the JSON record mapping
// builds, with nulls kept, enumerations as numbers and polymorphic members
// named by their kind tables). Reading checks the type name against the type
// asked for (InvalidCastException when they differ) and creates polymorphic
// members only from their kind tables, never from names in the input. A
// graph that leads back to an object being written raises JsonException:
// the form keeps no shared references. Malformed input raises
// FormatException; data after the one value is left unread.
//
// The form is neither stored nor exchanged by the system; it is private to
// one build. Threads: no state after construction; any thread.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "commons/serialization/ISerializer.h"

namespace Brask::Commons::System::Serialization::Binary {

class BinarySerializer : public ISerializer {
public:
    using Interfaces = std::tuple<ISerializer>;

    BinarySerializer() = default;

    // Through SerializeToStream; the bytes hold exactly the data.
    std::vector<uint8_t> SerializeToBytes(std::string_view typeName, ::Runtime::Json::Detail::WriteFn write,
                                          const void* value) final;
    // Through DeserializeFromStream, so bytes followed by padding read alike.
    void DeserializeFromBytes(std::span<const uint8_t> buffer, std::string_view typeName,
                              ::Runtime::Json::Detail::ReadFn read, void* value) final;

    void SerializeToStream(std::string_view typeName, ::Runtime::Json::Detail::WriteFn write, const void* value,
                           std::ostream& stream) override;
    // Reads one value from the stream's position; the stream is left just
    // after it where it can seek, else at its end.
    void DeserializeFromStream(std::istream& stream, std::string_view typeName, ::Runtime::Json::Detail::ReadFn read,
                               void* value) override;
};

}  // namespace Brask::Commons::System::Serialization::Binary
