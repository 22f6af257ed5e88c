/*
 * Holds the non-template half of the writer: the frame of the object being filled, the member and
 * key helpers, and the scalar forms. A FrameScope makes the output an object and becomes the
 * writer's current frame; JsonFields then adds members through AddMember, and Finish merges the
 * kept extension data. The scope's destructor restores the outer frame, so nested records each
 * fill their own object.
 */
#include "runtime/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/Guid.h"
#include "runtime/json/JsonTime.h"
#include "runtime/text/Base64.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/DateTimeOffset.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime::Json {

namespace {

// Non-finite numbers have no JSON number form; they travel as these texts.
const char* NonFiniteText(double value) {
    // NaN has to be tested first: it compares false with 0 and would otherwise come out as
    // "-Infinity".
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

JsonWriter::FrameScope::FrameScope(JsonWriter& writer, Json& out)
    : m_writer(writer), m_frame{&out, nullptr, false}, m_outer(writer.m_frame) {
    out = Json::object();
    if (writer.m_pendingTypeMember != nullptr) {
        // The type member goes in before the declared members, so it stands first in the object.
        // The pending pointers are then cleared, or the next nested record would repeat them.
        out.get_ref<Json::object_t&>().emplace_back(*writer.m_pendingTypeMember, *writer.m_pendingTypeName);
        writer.m_pendingTypeMember = nullptr;
        writer.m_pendingTypeName = nullptr;
    }
    writer.m_frame = &m_frame;
}

void JsonWriter::FrameScope::Finish() {
    const JsonValue* extension = m_frame.extension;
    // A bare identifier has replaced the object with a plain value, so there is nothing to append
    // to.
    if (m_frame.bare || extension == nullptr || m_writer.Settings().UnknownMembers != JsonUnknownMembers::Keep) return;
    const Json& members = extension->Get();
    if (!members.is_object()) return;
    Json::object_t::Container& object = m_frame.out->get_ref<Json::object_t&>();
    // Counted before appending, so kept members are compared with the declared ones (and the type
    // member) but not with each other.
    const size_t declared = object.size();
    for (const auto& [key, value] : members.get_ref<const Json::object_t&>()) {
        // A declared member always wins over a kept one of the same name.
        bool taken = false;
        for (size_t i = 0; i < declared && !taken; ++i) taken = object[i].first == key;
        if (!taken) object.emplace_back(key, value);
    }
}

JsonWriter::Json& JsonWriter::AddMember(const char* key) {
    auto& object = m_frame->out->get_ref<Json::object_t&>();
    // Appends without looking for an equal key, which keeps declaration order. The returned
    // reference holds only until the next append to this object, as growth may move the members;
    // the caller writes the slot before adding another.
    object.emplace_back(key, nullptr);
    return object.back().second;
}

std::string JsonWriter::KeyText(const Json& key) {
    if (key.is_string()) return key.get<std::string>();
    // A number or boolean key takes its JSON text: 42 becomes "42" and true becomes "true". Null,
    // arrays and objects fail below.
    if (key.is_number() || key.is_boolean()) return key.dump();
    Fail("A dictionary key must have a text form; got a JSON " + std::string(key.type_name()) + ".");
}

void JsonWriter::FailLoop(const char* key, const std::type_info& type) {
    std::string message = "Self referencing loop detected";
    if (key != nullptr) message += std::string(" for property '") + key + "'";
    // SkipLoop runs before the key or index is pushed, so the path in the error names the holder
    // and the message itself names the property.
    Fail(message + " with type '" + Detail::TypeName(type) + "'.");
}

void JsonWriter::WriteFloat(Json& out, float value) {
    if (!std::isfinite(value)) {
        out = NonFiniteText(value);
        return;
    }
    // The shortest text that reads back as this float, held as the double of
    // that text: the tree then prints it as written (0.1f as 0.1).
    char text[32];
    // Assigning the float directly would widen 0.1f to 0.10000000149011612. The text "0.1" is
    // parsed as a double instead; to_chars writes no terminator, so printed.ptr marks its end.
    auto printed = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, printed.ptr, shortest);
    out = shortest;
}

void JsonWriter::WriteDouble(Json& out, double value) {
    if (std::isfinite(value)) out = value;
    else out = NonFiniteText(value);
}

void JsonWriter::WriteGuid(Json& out, const Guid& value) { out = value.ToString(); }

void JsonWriter::WriteDateTime(Json& out, const DateTime& value) { out = Detail::FormatJsonDateTime(value); }

void JsonWriter::WriteDateTimeOffset(Json& out, const DateTimeOffset& value) {
    out = Detail::FormatJsonDateTimeOffset(value);
}

void JsonWriter::WriteTimeSpan(Json& out, const TimeSpan& value) { out = value.ToString(); }

void JsonWriter::WriteBytes(Json& out, const std::vector<uint8_t>& value) { out = ToBase64(value); }

// The const Get gives null for an empty holder, and the assignment copies the tree, leaving the
// holder unchanged.
void JsonWriter::WriteJsonValue(Json& out, const JsonValue& value) { out = value.Get(); }

void JsonWriter::WriteEnum(Json& out, const EnumTable& table, uint64_t raw) {
    if (Settings().Enums == JsonEnumHandling::Names || HasOption(table.Options(), EnumOptions::JsonAsName)) {
        std::string name;
        // A value without a name falls through to its number, even when names are asked for.
        if (table.TryGetName(raw, name)) {
            out = std::move(name);
            return;
        }
    }
    // The raw bits are reinterpreted by signedness: with all 64 bits set, a signed enumeration
    // writes -1 and an unsigned one 18446744073709551615.
    if (table.IsSigned()) out = static_cast<int64_t>(raw);
    else out = raw;
}

// The scalar kinds are mapped here once for every unit: a unit that writes one through
// runtime/json/JsonFwd.h alone sees only the template's declaration and links against these.
template void JsonWriteValue<bool>(JsonWriter&, nlohmann::ordered_json&, const bool&);
// The 8-bit integers are types distinct from plain char, which Write refuses, so they come out as
// numbers.
template void JsonWriteValue<int8_t>(JsonWriter&, nlohmann::ordered_json&, const int8_t&);
template void JsonWriteValue<uint8_t>(JsonWriter&, nlohmann::ordered_json&, const uint8_t&);
template void JsonWriteValue<int16_t>(JsonWriter&, nlohmann::ordered_json&, const int16_t&);
template void JsonWriteValue<uint16_t>(JsonWriter&, nlohmann::ordered_json&, const uint16_t&);
template void JsonWriteValue<int32_t>(JsonWriter&, nlohmann::ordered_json&, const int32_t&);
template void JsonWriteValue<uint32_t>(JsonWriter&, nlohmann::ordered_json&, const uint32_t&);
template void JsonWriteValue<int64_t>(JsonWriter&, nlohmann::ordered_json&, const int64_t&);
template void JsonWriteValue<uint64_t>(JsonWriter&, nlohmann::ordered_json&, const uint64_t&);
template void JsonWriteValue<float>(JsonWriter&, nlohmann::ordered_json&, const float&);
template void JsonWriteValue<double>(JsonWriter&, nlohmann::ordered_json&, const double&);
template void JsonWriteValue<std::string>(JsonWriter&, nlohmann::ordered_json&, const std::string&);

}  // namespace Runtime::Json
