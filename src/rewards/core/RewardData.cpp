/*
 * Converts reward data to and from JSON and prints boxed values as text. Writing and reading are
 * each a pair of functions that call one another, one for maps and one for single values, and pass
 * the depth down so that both directions stop at the same limit. The box's type picks the JSON
 * form and the JSON kind picks the box, so a round trip may change the type: a float returns as
 * double, an int64_t of 5 as int32_t and an enumeration as text.
 */
#include "rewards/core/RewardData.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "runtime/Enum.h"
#include "runtime/json/JsonException.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {

namespace {

namespace Models = GameServer::Common::Models;
using Json = nlohmann::ordered_json;

// The root map counts as depth 0, so 64 containers may nest below it and a 65th throws. This also
// bounds the recursion.
constexpr int kMaxDepth = 64;

// The shortest text that reads back as the same float, as a double.
double ShortestDouble(float value) {
    char buffer[32];
    // A plain cast of 0.1f to double would be written as 0.10000000149011612; going through the
    // text "0.1" gives 0.1. to_chars writes no terminator, which strtod needs, hence the next
    // line.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

template <class E>
bool TryEnumName(const Object& value, std::string& name) {
    if (const auto typed = value.As<E>()) {
        name = Runtime::EnumToString(*typed);
        return true;
    }
    return false;
}

// A box of an enumeration type not tried here is refused by ValueToJson, and ValueText prints its
// type name instead of the member.
bool TryEnumText(const Object& value, std::string& name) {
    return TryEnumName<Models::Rewards::RewardType>(value, name) ||
           TryEnumName<Models::Rewards::RewardSource>(value, name) ||
           TryEnumName<Models::Costumes::CostumeEvolutionTier>(value, name);
}

Json ValueToJson(const Object& value, int depth);

Json MapToJson(const RewardData& data, int depth) {
    if (depth > kMaxDepth) throw Runtime::NotSupportedException("Reward data nests too deeply.");
    Json out = Json::object();
    for (const auto& [key, value] : data) out[key] = ValueToJson(value, depth + 1);
    return out;
}

Json ValueToJson(const Object& value, int depth) {
    if (!value) return Json();
    if (const auto v = value.As<std::string>()) return Json(*v);
    if (const auto v = value.As<bool>()) return Json(*v);
    if (const auto v = value.As<int32_t>()) return Json(*v);
    if (const auto v = value.As<int64_t>()) return Json(*v);
    if (const auto v = value.As<float>()) return Json(ShortestDouble(*v));
    if (const auto v = value.As<double>()) return Json(*v);
    std::string name;
    if (TryEnumText(value, name)) return Json(name);
    // The depth goes on unchanged, since MapToJson checks it and adds one for its own values.
    if (const auto v = value.As<RewardData>()) return MapToJson(*v, depth);
    if (const auto v = value.As<RewardDataList>()) {
        if (depth > kMaxDepth) throw Runtime::NotSupportedException("Reward data nests too deeply.");
        Json out = Json::array();
        for (const Object& element : v->Items) out.push_back(ValueToJson(element, depth + 1));
        return out;
    }
    throw Runtime::NotSupportedException("Not supported type. " + value.TypeName());
}

Object ValueFromJson(const Json& json, int depth);

RewardData MapFromJson(const Json& json, int depth) {
    if (depth > kMaxDepth) throw Runtime::FormatException("Reward data nests deeper than 64 levels.");
    RewardData data;
    for (const auto& [key, value] : json.items()) data.insert_or_assign(key, ValueFromJson(value, depth + 1));
    return data;
}

Object ValueFromJson(const Json& json, int depth) {
    switch (json.type()) {
        case Json::value_t::null:
            return Object();
        case Json::value_t::boolean:
            return Box(json.get<bool>());
        case Json::value_t::string:
            return Box(json.get<std::string>());
        case Json::value_t::number_integer: {
            const auto v = json.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                return Box(static_cast<int32_t>(v));
            return Box(v);
        }
        // The parser gives non-negative integers as unsigned, so an "Amount" of 5 comes through
        // here and must end as int32_t. 3000000000 becomes int64_t, and 9223372036854775808
        // becomes double.
        case Json::value_t::number_unsigned: {
            const auto v = json.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return Box(static_cast<int32_t>(v));
            if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Box(static_cast<int64_t>(v));
            return Box(static_cast<double>(v));
        }
        // A number written with a fraction stays double even when it is whole: 5.0 does not unbox
        // as int32_t.
        case Json::value_t::number_float:
            return Box(json.get<double>());
        case Json::value_t::object:
            return Box(MapFromJson(json, depth));
        case Json::value_t::array: {
            if (depth > kMaxDepth) throw Runtime::FormatException("Reward data nests deeper than 64 levels.");
            RewardDataList list;
            for (const Json& element : json) list.Items.push_back(ValueFromJson(element, depth + 1));
            return Box(std::move(list));
        }
        default:
            throw Runtime::FormatException("Reward data holds a value without a JSON form.");
    }
}

}  // namespace

void ThrowInvalidCast(const Object& value, std::type_index target) {
    throw Runtime::InvalidCastException(Runtime::Format("Unable to cast object of type '{0}' to type '{1}'.",
                                                        value.TypeName(), Object::SafeTypeName(target)));
}

std::string ValueText(const Object& value) {
    if (!value) return std::string();
    const Runtime::CultureInfo& invariant = Runtime::CultureInfo::InvariantCulture();
    if (const auto v = value.As<std::string>()) return *v;
    if (const auto v = value.As<bool>()) return *v ? "True" : "False";
    if (const auto v = value.As<int32_t>()) return Runtime::Format(invariant, "{0}", *v);
    if (const auto v = value.As<int64_t>()) return Runtime::Format(invariant, "{0}", *v);
    if (const auto v = value.As<float>()) return Runtime::Format(invariant, "{0}", *v);
    if (const auto v = value.As<double>()) return Runtime::Format(invariant, "{0}", *v);
    std::string name;
    if (TryEnumText(value, name)) return name;
    // Maps and lists end here too, so no kind of box is refused, unlike in ValueToJson.
    return value.TypeName();
}

Runtime::Json::JsonValue RewardDataJson::ToJson(const RewardData& data) {
    return Runtime::Json::JsonValue(MapToJson(data, 0));
}

// The text is compact, without indentation; dump throws the library's own type_error when a string
// is not valid UTF-8.
std::string RewardDataJson::Serialize(const RewardData& data) { return MapToJson(data, 0).dump(); }

RewardData RewardDataJson::FromJson(const Runtime::Json::JsonValue& json) {
    const Json& value = json.Get();
    // Without this check items() would turn an array into a map keyed "0", "1" and so on, and null
    // into an empty map.
    if (!value.is_object()) throw Runtime::FormatException("Reward data must be a JSON object.");
    return MapFromJson(value, 0);
}

RewardData RewardDataJson::Deserialize(std::string_view text) {
    // With parser exceptions off, malformed or empty text gives a discarded value, which the next
    // line turns into a JsonException. The text "null" does parse and is refused later by
    // FromJson.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw Runtime::Json::JsonException("Reward data is not valid JSON.", "");
    return FromJson(Runtime::Json::JsonValue(std::move(parsed)));
}

}  // namespace Brask::Tezra::Rewards
