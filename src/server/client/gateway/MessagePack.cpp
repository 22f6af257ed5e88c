/*
 * Turns clan chat records into MessagePack bytes and back. Writing packs a value into a local
 * buffer through the Pack overloads and copies the bytes out. Reading parses the whole input once
 * in ReadWhole, then a reader picks the members out of the parsed tree by position. The order of
 * elements in Pack and the indexes in the readers are therefore one contract and have to change
 * together. Type mismatches found while reading end in Fail, which throws.
 */
#include "server/client/gateway/MessagePack.h"

#include <msgpack.hpp>

#include <exception>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/Exception.h"
#include "server/model/common/BoundedMessagePack.h"

namespace Brask::Tezra::Gateway::Clients {

namespace {

using GameServer::Common::Models::Clans::ChatMessage;
using GameServer::Common::Models::Clans::MessageRequest;
using Packer = msgpack::packer<msgpack::sbuffer>;

// Copies the bytes, because the buffer frees its memory when the calling Serialize returns.
std::vector<uint8_t> BufferBytes(const msgpack::sbuffer& buffer) {
    const auto* data = reinterpret_cast<const uint8_t*>(buffer.data());
    return std::vector<uint8_t>(data, data + buffer.size());
}

// MessagePack text is a length header followed by the raw bytes, and both calls must be given the
// same size or the reader loses its place. The text "hi" becomes A2 68 69.
void PackText(Packer& packer, std::string_view text) {
    packer.pack_str(static_cast<uint32_t>(text.size()));
    packer.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
}

void Pack(Packer& packer, const MessageRequest& request) {
    // The count has to equal the number of elements packed after it. A new member goes at the end
    // with the count raised, since readers find members by index.
    packer.pack_array(1);
    // An absent message is written as nil and an empty one as a zero-length string, so ReadRequest
    // can tell them apart.
    if (request.Message) PackText(packer, *request.Message);
    else packer.pack_nil();
}

void Pack(Packer& packer, const ChatMessage& message) {
    packer.pack_array(4);
    PackText(packer, message.PlayerId);
    PackText(packer, message.Message);
    packer.pack_int64(message.Time);
    if (message.MessageId) PackText(packer, message.MessageId->ToString());
    else packer.pack_nil();
}

[[noreturn]] void Fail(const std::string& what) { throw Runtime::FormatException("MessagePack: " + what); }

// The view owns nothing: it points at text held outside this function, so callers copy it into a
// std::string while the parsed object is still alive. Nil and a zero-length string both give an
// empty view.
std::string_view Text(const msgpack::object& object, const char* member) {
    if (object.type == msgpack::type::NIL) return {};
    if (object.type != msgpack::type::STR) Fail(std::string(member) + " is not a string");
    return std::string_view(object.via.str.ptr, object.via.str.size);
}

int64_t Integer(const msgpack::object& object, const char* member) {
    // The library tags non-negative numbers as positive and keeps them unsigned, whatever signed
    // type the writer used, so both tags must be handled.
    if (object.type == msgpack::type::POSITIVE_INTEGER) {
        // The unsigned value can exceed what int64_t holds. 9223372036854775807 passes;
        // 9223372036854775808 is refused, as the cast below would make it negative.
        if (object.via.u64 > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            Fail(std::string(member) + " is out of range");
        return static_cast<int64_t>(object.via.u64);
    }
    if (object.type == msgpack::type::NEGATIVE_INTEGER) return object.via.i64;
    Fail(std::string(member) + " is not an integer");
}

std::optional<Runtime::Guid> OptionalGuid(const msgpack::object& object, const char* member) {
    // Nil is tested before Text is called, because Text would turn it into an empty view and the
    // length test below would refuse it.
    if (object.type == msgpack::type::NIL) return std::nullopt;
    const std::string_view text = Text(object, member);
    Runtime::Guid value;
    // 36 is 32 hex digits plus 4 hyphens. An empty string fails here, unlike nil, which means no
    // id.
    if (text.size() != 36 || !Runtime::Guid::TryParseExact(text, "D", value))
        Fail(std::string(member) + " is not a GUID");
    return value;
}

// The elements of a record array (nil: no record).
bool RecordElements(const msgpack::object& object, const char* record, std::span<const msgpack::object>& elements) {
    if (object.type == msgpack::type::NIL) return false;
    if (object.type != msgpack::type::ARRAY) Fail(std::string(record) + " is not an array");
    // The span borrows the parsed array and is valid only while the object handle in ReadWhole
    // lives. On a false return it is left untouched.
    elements = std::span<const msgpack::object>(object.via.array.ptr, object.via.array.size);
    return true;
}

std::optional<MessageRequest> ReadRequest(const msgpack::object& object) {
    std::span<const msgpack::object> elements;
    if (!RecordElements(object, "MessageRequest", elements)) return std::nullopt;
    MessageRequest request;
    // Nil is skipped here so that Message stays absent; going through Text would make it an empty
    // string.
    if (!elements.empty() && elements[0].type != msgpack::type::NIL)
        request.Message = std::string(Text(elements[0], "Message"));
    return request;
}

std::optional<ChatMessage> ReadMessage(const msgpack::object& object) {
    std::span<const msgpack::object> elements;
    if (!RecordElements(object, "ChatMessage", elements)) return std::nullopt;
    ChatMessage message;
    // Each element has its own size test, so a short array fills what it can. Two elements set
    // PlayerId and Message and leave Time and MessageId at their defaults; a fifth element is
    // never looked at.
    if (elements.size() > 0) message.PlayerId = std::string(Text(elements[0], "PlayerId"));
    if (elements.size() > 1) message.Message = std::string(Text(elements[1], "Message"));
    // Integer refuses nil, so a nil Time is passed over here and keeps its default.
    if (elements.size() > 2 && elements[2].type != msgpack::type::NIL) message.Time = Integer(elements[2], "Time");
    if (elements.size() > 3) message.MessageId = OptionalGuid(elements[3], "MessageId");
    return message;
}

// The handle owns the parsed objects and dies on return, so `read` must return a value that holds
// no view into them. The readers here copy their text for that reason.
template <class F>
auto ReadWhole(std::span<const uint8_t> bytes, F read) {
    const msgpack::object_handle handle = GameServer::Common::Models::BoundedMessagePack::Unpack(bytes);
    return read(handle.get());
}

}  // namespace

std::vector<uint8_t> MessagePackCodec<MessageRequest>::Serialize(const std::optional<Value>& value) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    if (value) Pack(packer, *value);
    else packer.pack_nil();
    return BufferBytes(buffer);
}

std::optional<MessageRequest> MessagePackCodec<MessageRequest>::Deserialize(std::span<const uint8_t> bytes) {
    return ReadWhole(bytes, ReadRequest);
}

std::vector<uint8_t> MessagePackCodec<ChatMessage>::Serialize(const std::optional<Value>& value) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    if (value) Pack(packer, *value);
    else packer.pack_nil();
    return BufferBytes(buffer);
}

std::optional<ChatMessage> MessagePackCodec<ChatMessage>::Deserialize(std::span<const uint8_t> bytes) {
    return ReadWhole(bytes, ReadMessage);
}

std::vector<uint8_t> MessagePackCodec<std::vector<ChatMessage>>::Serialize(const std::optional<Value>& value) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    // A missing list is the single byte C0 and an empty list the byte 90. Deserialize gives an
    // empty list for both, so the difference does not survive a round trip.
    if (!value) {
        packer.pack_nil();
        return BufferBytes(buffer);
    }
    packer.pack_array(static_cast<uint32_t>(value->size()));
    for (const auto& message : *value) Pack(packer, message);
    return BufferBytes(buffer);
}

std::optional<std::vector<ChatMessage>> MessagePackCodec<std::vector<ChatMessage>>::Deserialize(
    std::span<const uint8_t> bytes) {
    return ReadWhole(bytes, [](const msgpack::object& object) -> std::optional<std::vector<ChatMessage>> {
        std::vector<ChatMessage> messages;
        if (object.type == msgpack::type::NIL) return messages;
        if (object.type != msgpack::type::ARRAY) Fail("the message list is not an array");
        messages.reserve(object.via.array.size);
        for (uint32_t i = 0; i < object.via.array.size; ++i) {
            auto message = ReadMessage(object.via.array.ptr[i]);
            // ReadMessage reports nil as no record, and a vector of plain messages has no way to
            // hold that, so the whole list is refused rather than shortened.
            if (!message) Fail("a message of the list is nil");
            messages.push_back(std::move(*message));
        }
        return messages;
    });
}

}  // namespace Brask::Tezra::Gateway::Clients
