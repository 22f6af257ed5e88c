#include "commons/serialization/BinarySerializer.h"

#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Commons::System::Serialization::Binary {

namespace {

using Json = nlohmann::ordered_json;

// Deeper graphs are refused before any recursive code sees them.
constexpr size_t MaxDepth = 128;
constexpr const char* InvalidFormat = "The input stream is not a valid binary format.";

// The graph keeps every member, so that a value reads back as it was written.
::Runtime::Json::JsonSettings GraphSettings() {
    ::Runtime::Json::JsonSettings settings;
    settings.Nulls = ::Runtime::Json::JsonNullHandling::Include;
    settings.Enums = ::Runtime::Json::JsonEnumHandling::Numbers;
    settings.Members = ::Runtime::Json::JsonMemberMatching::Exact;
    settings.ObjectCreation = ::Runtime::Json::JsonObjectCreation::Replace;
    settings.TypeNames = ::Runtime::Json::JsonTypeNames::Auto;
    settings.ReferenceLoops = ::Runtime::Json::JsonReferenceLoops::Error;
    return settings;
}

void Pack(msgpack::packer<std::ostream>& packer, const Json& node) {
    switch (node.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            packer.pack_nil();
            break;
        case Json::value_t::boolean:
            if (node.get<bool>()) packer.pack_true();
            else packer.pack_false();
            break;
        case Json::value_t::number_integer:
            packer.pack_int64(node.get<int64_t>());
            break;
        case Json::value_t::number_unsigned:
            packer.pack_uint64(node.get<uint64_t>());
            break;
        case Json::value_t::number_float:
            packer.pack_double(node.get<double>());
            break;
        case Json::value_t::string: {
            const auto& text = node.get_ref<const Json::string_t&>();
            packer.pack_str(static_cast<uint32_t>(text.size()));
            packer.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
            break;
        }
        case Json::value_t::binary: {
            const auto& bytes = node.get_binary();
            packer.pack_bin(static_cast<uint32_t>(bytes.size()));
            packer.pack_bin_body(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
            break;
        }
        case Json::value_t::array:
            packer.pack_array(static_cast<uint32_t>(node.size()));
            for (const auto& item : node) Pack(packer, item);
            break;
        case Json::value_t::object:
            packer.pack_map(static_cast<uint32_t>(node.size()));
            for (const auto& [key, item] : node.items()) {
                packer.pack_str(static_cast<uint32_t>(key.size()));
                packer.pack_str_body(key.data(), static_cast<uint32_t>(key.size()));
                Pack(packer, item);
            }
            break;
    }
}

Json Unpack(const msgpack::object& object) {
    switch (object.type) {
        case msgpack::type::NIL:
            return Json(nullptr);
        case msgpack::type::BOOLEAN:
            return Json(object.via.boolean);
        case msgpack::type::POSITIVE_INTEGER:
            return Json(object.via.u64);
        case msgpack::type::NEGATIVE_INTEGER:
            return Json(object.via.i64);
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            return Json(object.via.f64);
        case msgpack::type::STR:
            return Json(std::string(object.via.str.ptr, object.via.str.size));
        case msgpack::type::BIN: {
            const auto* data = reinterpret_cast<const uint8_t*>(object.via.bin.ptr);
            return Json::binary(std::vector<uint8_t>(data, data + object.via.bin.size));
        }
        case msgpack::type::ARRAY: {
            Json array = Json::array();
            for (uint32_t i = 0; i < object.via.array.size; ++i) array.push_back(Unpack(object.via.array.ptr[i]));
            return array;
        }
        case msgpack::type::MAP: {
            Json map = Json::object();
            for (uint32_t i = 0; i < object.via.map.size; ++i) {
                const msgpack::object_kv& entry = object.via.map.ptr[i];
                if (entry.key.type != msgpack::type::STR) throw ::Runtime::FormatException(InvalidFormat);
                map[std::string(entry.key.via.str.ptr, entry.key.via.str.size)] = Unpack(entry.val);
            }
            return map;
        }
        default:
            throw ::Runtime::FormatException(InvalidFormat);
    }
}

// Decodes the one value at the start of `data`; `used` gets its length.
msgpack::object_handle UnpackOne(const char* data, size_t size, size_t& used) {
    // No declared length may exceed what the input can hold, so a forged
    // header cannot make the decoder allocate more than the input's size.
    const msgpack::unpack_limit limit(size, size / 2, size, size, size, MaxDepth);
    used = 0;
    try {
        return msgpack::unpack(data, size, used, nullptr, nullptr, limit);
    } catch (const msgpack::unpack_error&) {
        throw ::Runtime::FormatException(InvalidFormat, std::current_exception());
    } catch (const msgpack::type_error&) {
        throw ::Runtime::FormatException(InvalidFormat, std::current_exception());
    }
}

}  // namespace

std::vector<uint8_t> BinarySerializer::SerializeToBytes(std::string_view typeName,
                                                        ::Runtime::Json::Detail::WriteFn write, const void* value) {
    std::ostringstream stream(std::ios::binary);
    SerializeToStream(typeName, write, value, stream);
    const std::string data = std::move(stream).str();
    return std::vector<uint8_t>(data.begin(), data.end());
}

void BinarySerializer::DeserializeFromBytes(std::span<const uint8_t> buffer, std::string_view typeName,
                                            ::Runtime::Json::Detail::ReadFn read, void* value) {
    std::istringstream stream(std::string(buffer.begin(), buffer.end()), std::ios::binary);
    DeserializeFromStream(stream, typeName, read, value);
}

void BinarySerializer::SerializeToStream(std::string_view typeName, ::Runtime::Json::Detail::WriteFn write,
                                         const void* value, std::ostream& stream) {
    Json graph;
    ::Runtime::Json::Detail::ToJsonCore(graph, GraphSettings(), write, value);
    msgpack::packer<std::ostream> packer(stream);
    packer.pack_array(2);
    packer.pack_str(static_cast<uint32_t>(typeName.size()));
    packer.pack_str_body(typeName.data(), static_cast<uint32_t>(typeName.size()));
    Pack(packer, graph);
    stream.flush();
    if (!stream) throw ::Runtime::IOException("Unable to write to the stream.");
}

void BinarySerializer::DeserializeFromStream(std::istream& stream, std::string_view typeName,
                                             ::Runtime::Json::Detail::ReadFn read, void* value) {
    const std::istream::pos_type start = stream.tellg();
    const std::string data{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    size_t used = 0;
    msgpack::object_handle handle = UnpackOne(data.data(), data.size(), used);
    if (start != std::istream::pos_type(-1)) {
        stream.clear();
        stream.seekg(start + static_cast<std::streamoff>(used));
    }

    const msgpack::object& root = handle.get();
    if (root.type != msgpack::type::ARRAY || root.via.array.size != 2 ||
        root.via.array.ptr[0].type != msgpack::type::STR) {
        throw ::Runtime::FormatException(InvalidFormat);
    }
    const msgpack::object& name = root.via.array.ptr[0];
    const std::string_view storedName(name.via.str.ptr, name.via.str.size);
    if (storedName != typeName) {
        throw ::Runtime::InvalidCastException("Unable to cast object of type '" + std::string(storedName) +
                                              "' to type '" + std::string(typeName) + "'.");
    }
    const Json graph = Unpack(root.via.array.ptr[1]);
    ::Runtime::Json::Detail::ReadIntoCore(graph, GraphSettings(), read, value);
}

}  // namespace Brask::Commons::System::Serialization::Binary
