#pragma once
// The light face of the JSON record mapping: the settings, the entry points
// and the declaration that gives a record an out-of-line mapping. Record
// headers include this one only.
//
// A record declares its members once:
//
//     struct Reward {
//         std::string Id;
//         int32_t Amount = 0;
//         template <class V, class Self>
//         static void JsonFields(V& v, Self& s) { v("Id", s.Id); v("Amount", s.Amount); }
//     };
//     TEZRA_JSON_RECORD(Reward);          // optional, in the record's namespace
//
// and one source of the feature, including "runtime/json/JsonRecord.h", holds
// `TEZRA_JSON_RECORD_IMPL(Reward)` in the same namespace. A declared record is
// mapped by that source alone: code that only includes this header can
// Serialize and Deserialize it, and records holding it never instantiate its
// fields again. An undeclared record (a template, a small value) is mapped
// wherever it is used, which then needs "runtime/json/JsonRecord.h".
//
// Besides v(key, member), JsonFields may call v.ExtensionData(s.Extra) (a
// JsonValue that keeps the members the record does not declare) and
// v.Identifier(s.Value) (the record is an identifier wrapping one value
// member "Value"); see JsonSettings.
//
// Value kinds: bool; integers of every width (range-checked on reading);
// float (its shortest text: 0.1f as 0.1) and double, non-finite ones as
// "NaN", "Infinity", "-Infinity"; std::string; enumerations with a name table
// (runtime/Enum.h); Guid (lower-case 36 characters); DateTime and
// DateTimeOffset (ISO 8601, see JsonTime.h); TimeSpan ("c" form);
// std::vector<uint8_t> (Base64); JsonValue (as it is); std::optional;
// std::shared_ptr (polymorphic ones through JsonKinds.h); vectors and sets
// (arrays); maps and OrderedDictionary (objects, keys in their text form:
// enumerations by name, identifiers bare); pairs and tuples
// ({"Item1": ..., "Item2": ...}); records.
//
// The mapping keeps no state between calls: the entry points may run on any
// thread at once, as long as each record is not written while being read.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Runtime::Json {

// Writing: a member holding null (an empty optional or pointer, a null
// JsonValue) is left out or written as null. Reading: a JSON null leaves the
// member as the constructor made it under Ignore; under Include it empties an
// optional, a pointer or a JsonValue and leaves other members alone.
enum class JsonNullHandling { Ignore, Include };
// Enumerations written as member names (flag sets "A, B"; a value without a
// member as its number) or as numbers. Reading accepts both either way: a
// name (exactly, else ignoring case) or any number of the underlying type.
enum class JsonEnumHandling { Names, Numbers };
// How a JSON member is matched to a declared member on reading: by exact name
// first, then, under IgnoreCase, ignoring ASCII case.
enum class JsonMemberMatching { IgnoreCase, Exact };
// For records that declare extension data: Keep gathers the members the
// record does not declare into it and writes them back after the record's
// own; Ignore neither reads nor writes it. Records without extension data
// always ignore unknown members.
enum class JsonUnknownMembers { Keep, Ignore };
// What reading does with a value the member already holds: Replace clears a
// collection and builds a new record; Reuse appends to a collection (a map
// takes the entries, replacing equal keys) and fills the existing record.
enum class JsonObjectCreation { Replace, Reuse };
// How identifier records are written: {"Value": ...} or the bare value.
// Reading takes both forms under either setting (Bare takes, from an object,
// the last string before its first closing brace).
enum class JsonIdentifierForm { Object, Bare };
// Kind tables named by a type member ("$type", see JsonKinds.h): None never
// writes it and reads the declared kind; Auto writes it for a value whose
// kind differs from the declared one and honours it on reading. Kind tables
// named by a member of the records themselves work under both.
enum class JsonTypeNames { None, Auto };
// A record reached again through a pointer while it is being written: the
// member (or element) is left out, or JsonException is raised.
enum class JsonReferenceLoops { Ignore, Error };

struct JsonSettings {
    JsonNullHandling Nulls = JsonNullHandling::Ignore;
    JsonEnumHandling Enums = JsonEnumHandling::Names;
    JsonMemberMatching Members = JsonMemberMatching::IgnoreCase;
    JsonUnknownMembers UnknownMembers = JsonUnknownMembers::Keep;
    JsonObjectCreation ObjectCreation = JsonObjectCreation::Replace;
    JsonIdentifierForm Identifiers = JsonIdentifierForm::Object;
    JsonTypeNames TypeNames = JsonTypeNames::None;
    JsonReferenceLoops ReferenceLoops = JsonReferenceLoops::Ignore;
    // Serialize: compact, or indented by two spaces with this line break.
    bool Indented = false;
    std::string_view NewLine = "\n";
    // Deserialize refuses text nested deeper than this (arrays and objects).
    int32_t MaxDepth = 64;
};

class JsonWriter;
class JsonReader;
class JsonValue;

// The mapping of one value. The templates cover every built-in kind and every
// undeclared record (defined in JsonRecord.h); TEZRA_JSON_RECORD declares the
// non-template overloads of one record, which take precedence. A type with a
// JSON form of its own may declare both overloads in its namespace the same
// way and define them by hand.
template <class T>
void JsonWriteValue(JsonWriter& writer, nlohmann::ordered_json& out, const T& value);
template <class T>
void JsonReadValue(JsonReader& reader, const nlohmann::ordered_json& in, T& value);

namespace Detail {

using WriteFn = void (*)(JsonWriter&, nlohmann::ordered_json&, const void*);
using ReadFn = void (*)(JsonReader&, const nlohmann::ordered_json&, void*);

void ToJsonCore(nlohmann::ordered_json& out, const JsonSettings& settings, WriteFn write, const void* value);
void ReadIntoCore(const nlohmann::ordered_json& in, const JsonSettings& settings, ReadFn read, void* value);
std::string SerializeCore(const JsonSettings& settings, WriteFn write, const void* value);
void DeserializeCore(std::string_view text, const JsonSettings& settings, ReadFn read, void* value);

template <class T>
void WriteThunk(JsonWriter& writer, nlohmann::ordered_json& out, const void* value) {
    JsonWriteValue(writer, out, *static_cast<const T*>(value));
}
template <class T>
void ReadThunk(JsonReader& reader, const nlohmann::ordered_json& in, void* value) {
    JsonReadValue(reader, in, *static_cast<T*>(value));
}

}  // namespace Detail

// The JSON tree of a value. (Json is a parameter only so that this header
// need not see the complete tree type; callers leave it as it is.)
template <class T, class Json = nlohmann::ordered_json>
Json ToJson(const T& value, const JsonSettings& settings = {}) {
    Json out;
    Detail::ToJsonCore(out, settings, &Detail::WriteThunk<T>, &value);
    return out;
}

// Reads the tree into an existing value: a record keeps what the JSON does
// not mention; its members follow settings.ObjectCreation. JsonException on a
// mismatch, naming the member path.
template <class T>
void ReadInto(const nlohmann::ordered_json& json, T& value, const JsonSettings& settings = {}) {
    Detail::ReadIntoCore(json, settings, &Detail::ReadThunk<T>, &value);
}

// A new T (default-constructed, then read).
template <class T>
T FromJson(const nlohmann::ordered_json& json, const JsonSettings& settings = {}) {
    T value{};
    ReadInto(json, value, settings);
    return value;
}

// JSON text: compact, or indented per settings.
template <class T>
std::string Serialize(const T& value, const JsonSettings& settings = {}) {
    return Detail::SerializeCore(settings, &Detail::WriteThunk<T>, &value);
}

// Reads JSON text into a new T. Empty (or all white-space) text and "null"
// give T as constructed. Malformed text raises JsonException.
template <class T>
T Deserialize(std::string_view text, const JsonSettings& settings = {}) {
    T value{};
    Detail::DeserializeCore(text, settings, &Detail::ReadThunk<T>, &value);
    return value;
}

}  // namespace Runtime::Json

// Declares the out-of-line mapping of a record; place it in the record's
// namespace (after the record, or after the class enclosing it).
#define TEZRA_JSON_RECORD(Type)                                                                                 \
    void JsonWriteValue(::Runtime::Json::JsonWriter& writer, ::nlohmann::ordered_json& out, const Type& value); \
    void JsonReadValue(::Runtime::Json::JsonReader& reader, const ::nlohmann::ordered_json& in, Type& value)
