/*
 * Turns a type reference, a name with nested type arguments, into a flat byte record and back.
 * Writing emits an argument count, the name's length, the name and then each argument in the same
 * form; reading walks the same order, consuming the span as it goes. Reading also checks each name
 * against a process-wide, mutex-guarded table, so a name must be registered before a record
 * holding it is read, whereas writing never consults the table.
 */
#include "ui/core/SerializableType.h"

#include <map>
#include <mutex>

#include "runtime/Exception.h"

namespace Brask::Tezra::UI {

namespace {

struct NameTable {
    std::mutex mutex;
    std::map<std::string, int32_t, std::less<>> arities;
};

NameTable& Names() {
    // Built on first use, so names can be registered even during static initialisation of other
    // files.
    static NameTable table;
    return table;
}

// Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
// 0x02.
void WriteVarint(std::vector<uint8_t>& writer, uint32_t value) {
    while (value >= 0x80) {
        writer.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    writer.push_back(static_cast<uint8_t>(value));
}

uint8_t ReadByte(std::span<const uint8_t>& reader) {
    if (reader.empty()) throw Runtime::FormatException("The stored type ends before its record does.");
    const uint8_t value = reader.front();
    reader = reader.subspan(1);
    return value;
}

// At most five bytes: the length of a name fits 32 bits.
uint32_t ReadVarint(std::span<const uint8_t>& reader) {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t byte = ReadByte(reader);
        // The fifth byte can add only bits 28 to 31; its higher payload bits would be lost in the
        // shift, so they are refused.
        if (shift == 28 && (byte & 0x70) != 0) break;
        value |= static_cast<uint32_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) return value;
    }
    throw Runtime::FormatException("The stored type has a name length that does not fit 32 bits.");
}

}  // namespace

// Arguments expand recursively, as in Map[Key,List[Item]].
std::string TypeRef::ToString() const {
    if (arguments.empty()) return name;
    std::string text = name + "[";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ",";
        text += arguments[i].ToString();
    }
    return text + "]";
}

bool operator==(const TypeRef& a, const TypeRef& b) { return a.name == b.name && a.arguments == b.arguments; }

void TypeRef::RegisterName(const std::string& name, int32_t genericArity) {
    if (name.empty()) throw Runtime::ArgumentException("A type needs a name.", "name");
    // Zero is accepted and marks a type that is not generic.
    if (genericArity < 0 || genericArity >= SerializableType::kNoType)
        throw Runtime::ArgumentOutOfRangeException("genericArity", "A generic type takes 1 to 254 type arguments.");
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    // An existing entry stays untouched, so repeating a registration with the same arity does
    // nothing.
    auto [entry, added] = table.arities.emplace(name, genericArity);
    if (!added && entry->second != genericArity)
        throw Runtime::InvalidOperationException("The type '" + name +
                                                 "' is registered with another number of type arguments.");
}

std::optional<int32_t> TypeRef::FindName(const std::string& name) {
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    auto found = table.arities.find(name);
    if (found == table.arities.end()) return std::nullopt;
    return found->second;
}

void SerializableType::OnBeforeSerialize() {
    // Write only appends; without the clear, an older record would stay in front and be the one
    // read back.
    data.clear();
    Write(data, type);
}

void SerializableType::OnAfterDeserialize() {
    std::span<const uint8_t> reader(data);
    // Argument records of a type that turned out not to be generic stay unread.
    type = Read(reader);
}

void SerializableType::Write(std::vector<uint8_t>& writer, const std::optional<TypeRef>& type) {
    if (!type) {
        writer.push_back(kNoType);
        return;
    }
    // The count shares its byte with the no-type marker, so it must stay below it.
    if (type->arguments.size() >= kNoType)
        throw Runtime::ArgumentException("A generic type takes at most 254 type arguments.", "type");
    writer.push_back(static_cast<uint8_t>(type->arguments.size()));
    WriteVarint(writer, static_cast<uint32_t>(type->name.size()));
    writer.insert(writer.end(), type->name.begin(), type->name.end());
    for (const TypeRef& argument : type->arguments) Write(writer, argument);
}

std::optional<TypeRef> SerializableType::Read(std::span<const uint8_t>& reader) { return Read(reader, 0); }

std::optional<TypeRef> SerializableType::Read(std::span<const uint8_t>& reader, int32_t depth) {
    // Counts from 0 at the outermost type and bounds the recursion that stored data can cause.
    if (depth > kMaxNesting) throw Runtime::FormatException("The stored type nests deeper than the reader allows.");
    const uint8_t count = ReadByte(reader);
    if (count == kNoType) return std::nullopt;
    const uint32_t length = ReadVarint(reader);
    // Must precede building the name and advancing the span, which both rely on that many bytes
    // being left.
    if (length > reader.size()) throw Runtime::FormatException("The stored type's name runs past its end.");
    std::string name(reinterpret_cast<const char*>(reader.data()), length);
    reader = reader.subspan(length);

    const std::optional<int32_t> arity = TypeRef::FindName(name);
    if (!arity) throw UnknownTypeException("Can't find type; '" + name + "'");
    TypeRef type{std::move(name), {}};
    // A generic name may stand without arguments: with arity 2, counts 0 and 2 are accepted and 1
    // throws below.
    if (count == 0 || *arity == 0) return type;
    if (count != *arity) {
        throw Runtime::FormatException("The generic type '" + type.name + "' takes " + std::to_string(*arity) +
                                       " type arguments, not " + std::to_string(count) + ".");
    }
    for (uint8_t i = 0; i < count; ++i) {
        std::optional<TypeRef> argument = Read(reader, depth + 1);
        // The no-type marker is valid only for the outermost record.
        if (!argument) throw Runtime::FormatException("A type argument of '" + type.name + "' is no type.");
        type.arguments.push_back(std::move(*argument));
    }
    return type;
}

}  // namespace Brask::Tezra::UI
