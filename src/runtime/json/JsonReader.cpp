#include "runtime/json/JsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/text/Base64.h"
#include "runtime/text/StringUtil.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/DateTimeOffset.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime::Json {

namespace {

using Json = nlohmann::ordered_json;

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
            char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
            if (x != y) return false;
        }
        return true;
    }
    return EqualsOrdinalIgnoreCase(a, b);
}

// Walks the tokens of a value as a streaming reader meets them, remembering
// the last string value; true once the first closing brace is reached.
bool LastStringBeforeClose(const Json& node, const Json*& last) {
    if (node.is_string()) {
        last = &node;
        return false;
    }
    if (node.is_array()) {
        for (const Json& item : node.get_ref<const Json::array_t&>()) {
            if (LastStringBeforeClose(item, last)) return true;
        }
        return false;
    }
    if (node.is_object()) {
        for (const auto& member : node.get_ref<const Json::object_t&>()) {
            if (LastStringBeforeClose(member.second, last)) return true;
        }
        return true;
    }
    return false;
}

bool ParseInteger(std::string_view text, bool& negative, uint64_t& magnitude) {
    text = Trim(text);
    negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// --- Frames.

JsonReader::FrameScope::FrameScope(JsonReader& reader, const Json& in)
    : m_reader(reader), m_frame{&in, reader.m_matched.size(), 0, nullptr, false}, m_outer(reader.m_frame) {
    if (in.is_object()) {
        const Json::object_t::Container& object = in.get_ref<const Json::object_t&>();
        reader.m_matched.resize(m_frame.matchedBase + object.size(), 0);
        if (reader.m_pendingSkip != nullptr) {
            for (size_t i = 0; i < object.size(); ++i) {
                if (object[i].first == *reader.m_pendingSkip) reader.m_matched[m_frame.matchedBase + i] = 1;
            }
        }
    }
    reader.m_pendingSkip = nullptr;
    reader.m_frame = &m_frame;
}

JsonReader::FrameScope::~FrameScope() {
    m_reader.m_frame = m_outer;
    m_reader.m_matched.resize(m_frame.matchedBase);
}

void JsonReader::FrameScope::Finish() {
    const Json& node = *m_frame.node;
    if (!node.is_object()) {
        if (!m_frame.identifier) m_reader.FailShape(node, "an object");
        return;
    }
    if (m_frame.extension == nullptr || m_reader.Settings().UnknownMembers != JsonUnknownMembers::Keep) return;
    const Json::object_t::Container& object = node.get_ref<const Json::object_t&>();
    const uint8_t* matched = m_reader.m_matched.data() + m_frame.matchedBase;
    Json* kept = nullptr;
    for (size_t i = 0; i < object.size(); ++i) {
        if (matched[i]) continue;
        if (kept == nullptr) {
            kept = &m_frame.extension->Get();
            if (!kept->is_object()) *kept = Json::object();
        }
        (*kept)[object[i].first] = object[i].second;
    }
}

const Json* JsonReader::FindMember(const char* key) {
    Frame& frame = *m_frame;
    if (!frame.node->is_object()) FailShape(*frame.node, "an object");
    const Json::object_t::Container& object = frame.node->get_ref<const Json::object_t&>();
    uint8_t* matched = m_matched.data() + frame.matchedBase;
    const size_t count = object.size();
    // Members usually arrive in declaration order: look after the last match first.
    for (size_t i = frame.cursor; i < count; ++i) {
        if (object[i].first == key) {
            matched[i] = 1;
            frame.cursor = i + 1;
            return &object[i].second;
        }
    }
    for (size_t i = 0; i < frame.cursor && i < count; ++i) {
        if (object[i].first == key) {
            matched[i] = 1;
            return &object[i].second;
        }
    }
    if (Settings().Members == JsonMemberMatching::IgnoreCase) {
        for (size_t i = 0; i < count; ++i) {
            if (!matched[i] && EqualsIgnoreCase(object[i].first, key)) {
                matched[i] = 1;
                return &object[i].second;
            }
        }
    }
    return nullptr;
}

const Json* JsonReader::IdentifierNode() {
    const Json& node = *m_frame->node;
    if (!node.is_object()) return node.is_null() ? nullptr : &node;
    if (Settings().Identifiers == JsonIdentifierForm::Bare) {
        const Json* last = nullptr;
        LastStringBeforeClose(node, last);
        return last;
    }
    const Json* member = FindMember("Value");
    return member != nullptr && !member->is_null() ? member : nullptr;
}

// --- Errors.

void JsonReader::FailShape(const Json& in, const char* expected) {
    Fail(std::string("Unexpected JSON ") + in.type_name() + " where " + expected + " was expected.");
}

void JsonReader::FailNullElement(const std::type_info& type) {
    Fail("Error converting value {null} to type '" + Detail::TypeName(type) + "'.");
}

void JsonReader::FailDate(const Json& in) {
    Fail(std::string("Unexpected token parsing date. Expected a string, got ") + in.type_name() + ".");
}

// --- Scalars.

bool JsonReader::ReadBool(const Json& in) {
    if (in.is_boolean()) return in.get<bool>();
    if (in.is_number_integer()) return in.get<int64_t>() != 0;
    if (in.is_string()) {
        std::string_view text = Trim(in.get_ref<const std::string&>());
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
        Fail("Could not convert string to boolean: " + in.get<std::string>() + ".");
    }
    FailShape(in, "a boolean");
}

int64_t JsonReader::ReadSigned(const Json& in, int64_t min, int64_t max, const char* typeName) {
    auto outOfRange = [&](const std::string& text) {
        Fail("JSON integer " + text + " is too large or small for " + typeName + ".");
    };
    if (in.is_number_unsigned()) {
        uint64_t value = in.get<uint64_t>();
        if (value > static_cast<uint64_t>(max)) outOfRange(in.dump());
        return static_cast<int64_t>(value);
    }
    if (in.is_number_integer()) {
        int64_t value = in.get<int64_t>();
        if (value < min || value > max) outOfRange(in.dump());
        return value;
    }
    if (in.is_number_float()) Fail("Input string '" + in.dump() + "' is not a valid integer.");
    if (in.is_string()) {
        const std::string& text = in.get_ref<const std::string&>();
        bool negative = false;
        uint64_t magnitude = 0;
        if (!ParseInteger(text, negative, magnitude)) Fail("Could not convert string to integer: " + text + ".");
        if (negative) {
            if (magnitude > static_cast<uint64_t>(-(min + 1)) + 1) outOfRange(text);
            return magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1;
        }
        if (magnitude > static_cast<uint64_t>(max)) outOfRange(text);
        return static_cast<int64_t>(magnitude);
    }
    FailShape(in, "an integer");
}

uint64_t JsonReader::ReadUnsigned(const Json& in, uint64_t max, const char* typeName) {
    auto outOfRange = [&](const std::string& text) {
        Fail("JSON integer " + text + " is too large or small for " + typeName + ".");
    };
    if (in.is_number_unsigned()) {
        uint64_t value = in.get<uint64_t>();
        if (value > max) outOfRange(in.dump());
        return value;
    }
    if (in.is_number_integer()) outOfRange(in.dump());  // negative: unsigned values are stored as such
    if (in.is_number_float()) Fail("Input string '" + in.dump() + "' is not a valid integer.");
    if (in.is_string()) {
        const std::string& text = in.get_ref<const std::string&>();
        bool negative = false;
        uint64_t magnitude = 0;
        if (!ParseInteger(text, negative, magnitude)) Fail("Could not convert string to integer: " + text + ".");
        if ((negative && magnitude != 0) || magnitude > max) outOfRange(text);
        return negative ? 0 : magnitude;
    }
    FailShape(in, "an integer");
}

double JsonReader::ReadDouble(const Json& in) {
    if (in.is_number()) return in.get<double>();
    if (in.is_string()) {
        const std::string& raw = in.get_ref<const std::string&>();
        std::string_view text = Trim(raw);
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            Fail("Could not convert string to double: " + raw + ".");
        }
        return value;
    }
    FailShape(in, "a number");
}

float JsonReader::ReadFloat(const Json& in) { return static_cast<float>(ReadDouble(in)); }

void JsonReader::ReadString(const Json& in, std::string& value) {
    switch (in.type()) {
        case Json::value_t::string:
            value = in.get_ref<const std::string&>();
            return;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            value = in.dump();
            return;
        case Json::value_t::boolean:
            value = in.get<bool>() ? "True" : "False";
            return;
        default:
            FailShape(in, "a string");
    }
}

void JsonReader::ReadGuid(const Json& in, Guid& value) {
    if (!in.is_string()) FailShape(in, "a string");
    const std::string& text = in.get_ref<const std::string&>();
    try {
        value = Guid::Parse(text);
    } catch (const Runtime::Exception&) {
        Fail("Error converting value \"" + text + "\" to type 'Guid'.", std::current_exception());
    }
}

void JsonReader::ReadDateTime(const Json& in, DateTime& value) {
    if (!in.is_string()) FailDate(in);
    const std::string& text = in.get_ref<const std::string&>();
    try {
        value = DateTime::Parse(text);
    } catch (const Runtime::Exception&) {
        Fail("Could not convert string to DateTime: " + text + ".", std::current_exception());
    }
}

void JsonReader::ReadDateTimeOffset(const Json& in, DateTimeOffset& value) {
    if (!in.is_string()) FailDate(in);
    const std::string& text = in.get_ref<const std::string&>();
    try {
        value = DateTimeOffset::Parse(text);
    } catch (const Runtime::Exception&) {
        Fail("Could not convert string to DateTimeOffset: " + text + ".", std::current_exception());
    }
}

void JsonReader::ReadTimeSpan(const Json& in, TimeSpan& value) {
    if (!in.is_string()) FailShape(in, "a string");
    const std::string& text = in.get_ref<const std::string&>();
    try {
        value = TimeSpan::Parse(text);
    } catch (const Runtime::Exception&) {
        Fail("Error converting value \"" + text + "\" to type 'TimeSpan'.", std::current_exception());
    }
}

void JsonReader::ReadBytes(const Json& in, std::vector<uint8_t>& value) {
    if (in.is_string()) {
        try {
            value = FromBase64(in.get_ref<const std::string&>());
        } catch (const Runtime::Exception& error) {
            Fail("Could not read the string as Base64 bytes: " + error.Message(), std::current_exception());
        }
        return;
    }
    if (in.is_array()) {
        const auto& array = in.get_ref<const Json::array_t&>();
        std::vector<uint8_t> bytes;
        bytes.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) {
            PushIndex(i);
            bytes.push_back(static_cast<uint8_t>(ReadUnsigned(array[i], 255, "a Byte")));
            PopPath();
        }
        value = std::move(bytes);
        return;
    }
    FailShape(in, "a Base64 string");
}

void JsonReader::ReadJsonValue(const Json& in, JsonValue& value) { value.Get() = in; }

uint64_t JsonReader::ReadEnum(const Json& in, const EnumTable& table) {
    if (in.is_number_unsigned()) {
        uint64_t value = in.get<uint64_t>();
        if (!table.InRangeUnsigned(value)) {
            Fail("JSON integer " + in.dump() + " is too large or small for '" + std::string(table.TypeName()) + "'.");
        }
        return value;
    }
    if (in.is_number_integer()) {
        int64_t value = in.get<int64_t>();
        if (!table.InRange(value)) {
            Fail("JSON integer " + in.dump() + " is too large or small for '" + std::string(table.TypeName()) + "'.");
        }
        return static_cast<uint64_t>(value);
    }
    if (in.is_string()) {
        const std::string& text = in.get_ref<const std::string&>();
        uint64_t raw = 0;
        EnumTable::ParseStatus status = table.TryParse(text, false, raw);
        if (status == EnumTable::ParseStatus::NotFound) status = table.TryParse(text, true, raw);
        if (status == EnumTable::ParseStatus::Ok) return raw;
        Fail("Error converting value \"" + text + "\" to type '" + std::string(table.TypeName()) + "'.");
    }
    FailShape(in, "an enumeration name or number");
}

// The scalar kinds are mapped here once for every unit: a unit that reads one through
// runtime/json/JsonFwd.h alone (Deserialize<bool>, a typed HTTP call) sees only the template's
// declaration and links against these, whichever other units are built with it.
template void JsonReadValue<bool>(JsonReader&, const nlohmann::ordered_json&, bool&);
template void JsonReadValue<int8_t>(JsonReader&, const nlohmann::ordered_json&, int8_t&);
template void JsonReadValue<uint8_t>(JsonReader&, const nlohmann::ordered_json&, uint8_t&);
template void JsonReadValue<int16_t>(JsonReader&, const nlohmann::ordered_json&, int16_t&);
template void JsonReadValue<uint16_t>(JsonReader&, const nlohmann::ordered_json&, uint16_t&);
template void JsonReadValue<int32_t>(JsonReader&, const nlohmann::ordered_json&, int32_t&);
template void JsonReadValue<uint32_t>(JsonReader&, const nlohmann::ordered_json&, uint32_t&);
template void JsonReadValue<int64_t>(JsonReader&, const nlohmann::ordered_json&, int64_t&);
template void JsonReadValue<uint64_t>(JsonReader&, const nlohmann::ordered_json&, uint64_t&);
template void JsonReadValue<float>(JsonReader&, const nlohmann::ordered_json&, float&);
template void JsonReadValue<double>(JsonReader&, const nlohmann::ordered_json&, double&);
template void JsonReadValue<std::string>(JsonReader&, const nlohmann::ordered_json&, std::string&);

}  // namespace Runtime::Json
