#pragma once
// The MessagePack form of the clan chat's records: each record an array whose
// element i is its member of key i, a missing record nil, text as MessagePack
// strings, integers in their shortest form, a GUID as its 36-character
// hyphenated text (nil when absent), a list as an array of records. Plain
// MessagePack, no compression.
//
// Reading is lenient where the writer may be older or newer: a record array
// shorter than its keys leaves the missing members at their defaults, extra
// elements are skipped, nil text reads as empty. Anything else that does not
// fit (another type, an integer out of range, a GUID that is not one, bytes
// after the value, input that is not MessagePack) raises FormatException.
// Declared sizes are bounded by the input's length, so no input makes the
// reader allocate more than a small multiple of it.
//
// Thread-safe, no state.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "server/model/clans/ChatMessages.h"

namespace Brask::Tezra::Gateway::Clients {

// MessagePackCodec<T>::Serialize and ::Deserialize for each T the chat sends
// or reads.
template <class T>
struct MessagePackCodec;

template <>
struct MessagePackCodec<GameServer::Common::Models::Clans::MessageRequest> {
    using Value = GameServer::Common::Models::Clans::MessageRequest;
    static std::vector<uint8_t> Serialize(const std::optional<Value>& value);
    static std::optional<Value> Deserialize(std::span<const uint8_t> bytes);
};

template <>
struct MessagePackCodec<GameServer::Common::Models::Clans::ChatMessage> {
    using Value = GameServer::Common::Models::Clans::ChatMessage;
    static std::vector<uint8_t> Serialize(const std::optional<Value>& value);
    static std::optional<Value> Deserialize(std::span<const uint8_t> bytes);
};

// A list; nil reads as the empty list, a nil element raises FormatException.
template <>
struct MessagePackCodec<std::vector<GameServer::Common::Models::Clans::ChatMessage>> {
    using Value = std::vector<GameServer::Common::Models::Clans::ChatMessage>;
    static std::vector<uint8_t> Serialize(const std::optional<Value>& value);
    static std::optional<Value> Deserialize(std::span<const uint8_t> bytes);
};

}  // namespace Brask::Tezra::Gateway::Clients
