#pragma once
// BinarySerializer whose bytes are one gzip member (RFC 1952) holding the
// binary form. Writing ends the member (trailer included) and flushes the
// target; reading inflates one member from the source's position and leaves
// the source just after it where it can seek. Corrupt or
// truncated gzip data raises IOException.
//
// Threads: no state after construction; any thread.

#include "commons/serialization/BinarySerializer.h"

namespace Brask::Commons::System::Serialization::Binary {

class GZipBinarySerializer : public BinarySerializer {
public:
    using Interfaces = std::tuple<ISerializer>;

    GZipBinarySerializer() = default;

    void SerializeToStream(std::string_view typeName, ::Runtime::Json::Detail::WriteFn write, const void* value,
                           std::ostream& stream) override;
    void DeserializeFromStream(std::istream& stream, std::string_view typeName, ::Runtime::Json::Detail::ReadFn read,
                               void* value) override;
};

}  // namespace Brask::Commons::System::Serialization::Binary
