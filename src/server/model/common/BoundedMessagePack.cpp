/*
 * Decodes one MessagePack value under limits taken from the input's own length, and turns each
 * decoding failure into a FormatException.
 */
#include "server/model/common/BoundedMessagePack.h"

#include <exception>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Common::Models {

msgpack::object_handle BoundedMessagePack::Unpack(std::span<const uint8_t> bytes) {
    const size_t size = bytes.size();
    const msgpack::unpack_limit limit(size, size, size, size, size, MaxDepth);
    msgpack::object_handle handle;
    size_t offset = 0;
    try {
        // Empty input fails here as well, since there is no value to read.
        handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), size, offset, nullptr, nullptr, limit);
    } catch (const std::exception& error) {
        throw Runtime::FormatException(std::string("MessagePack: the input does not decode (") + error.what() + ")",
                                       std::current_exception());
    }
    // unpack stops after the first value without complaint: for the bytes 01 02 offset is 1 and
    // size 2, so only this check refuses the rest.
    if (offset != size) throw Runtime::FormatException("MessagePack: bytes follow the value");
    return handle;
}

}  // namespace Brask::Tezra::GameServer::Common::Models
