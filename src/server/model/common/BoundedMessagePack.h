#pragma once
// The one way the game server's MessagePack payloads are unpacked (the clan chat's records, the
// launch answer's local notifications): the whole input is one value, no deeper than MaxDepth open
// arrays or maps (a list and a record inside it), and no declared element or byte count beyond the
// input's length. The reader sets aside a declared array or map as soon as it reads the header,
// before its elements arrive, so every open level may hold up to the input's length in elements:
// the depth stays at what the records need to keep that a small multiple of the input, and a
// value nested deeper is refused before it is read (a reader that follows nesting would exhaust
// the stack).
//
// Thread-safe, no state.

#include <msgpack.hpp>

#include <cstddef>
#include <cstdint>
#include <span>

namespace Brask::Tezra::GameServer::Common::Models {

struct BoundedMessagePack {
    static constexpr size_t MaxDepth = 2;

    // Runtime::FormatException ("MessagePack: ...") when the input does not decode within the
    // bounds or bytes follow the value.
    static msgpack::object_handle Unpack(std::span<const uint8_t> bytes);
};

}  // namespace Brask::Tezra::GameServer::Common::Models
