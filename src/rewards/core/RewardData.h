#pragma once
// Reward data: the string-keyed description that the reward factory builds a
// reward from, and that a reward gives back through ToDictionary. Entries keep
// their insertion order. Each value is a box (Object) whose exact type
// matters: "Amount" must hold an int32_t and nothing converts it; "RewardType"
// holds the reward type's name as text or a boxed RewardType; nested maps are
// boxed RewardData. An empty box stands for a null value.
//
// The JSON form (the player document keeps queued rewards in it) writes the
// boxes of the kinds below and refuses any other; reading gives text, bool,
// int32_t for integers that fit (int64_t beyond, double for numbers with a
// fraction or past 64 bits), nested RewardData for objects and
// RewardDataList for arrays. Enumeration boxes are written as their member
// names, so they read back as text, which the factory takes alike.
//
// A plain value; one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commons/collections/Object.h"
#include "runtime/Exception.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Rewards {

using Object = Brask::Commons::System::Collections::Object;
using RewardData = Runtime::OrderedDictionary<std::string, Object>;
// A boxed JSON array (a record of its own: boxes compare only by identity).
struct RewardDataList {
    std::vector<Object> Items;
};

// The keys that more than one part of the reward model reads or writes.
namespace RewardDataKeys {
inline constexpr const char* RewardType = "RewardType";
inline constexpr const char* Amount = "Amount";
inline constexpr const char* Identifier = "Identifier";
inline constexpr const char* ExcludeEvents = "ExcludeEvents";
inline constexpr const char* IgnoreReplacements = "IgnoreReplacements";
inline constexpr const char* ClaimIds = "ClaimIds";
inline constexpr const char* CostumePartId = "CostumePartId";
inline constexpr const char* RewardSource = "RewardSource";
}  // namespace RewardDataKeys

template <class T>
Object Box(T value) {
    return Object::From(std::make_shared<T>(std::move(value)));
}
inline Object Box(const char* text) { return Box(std::string(text)); }

// "Unable to cast object of type 'A' to type 'B'."
[[noreturn]] void ThrowInvalidCast(const Object& value, std::type_index target);

// The boxed value itself; nothing is converted. An empty box raises
// NullReferenceException, a box of another type InvalidCastException.
template <class T>
T Unbox(const Object& value) {
    if (!value) throw Runtime::NullReferenceException();
    std::shared_ptr<T> typed = value.As<T>();
    if (!typed) ThrowInvalidCast(value, typeid(T));
    return *typed;
}

// The value as a format item prints it: numbers in the invariant culture,
// "True"/"False", texts as they are, enumerations by name, the empty text for
// an empty box and the type name for anything else.
std::string ValueText(const Object& value);

class RewardDataJson {
public:
    RewardDataJson() = delete;

    // NotSupportedException "Not supported type. <type>" for a box of a kind
    // without a JSON form.
    static Runtime::Json::JsonValue ToJson(const RewardData& data);
    static std::string Serialize(const RewardData& data);
    // FormatException for a value that is not an object or nests deeper than
    // 64 levels.
    static RewardData FromJson(const Runtime::Json::JsonValue& json);
    // Runtime::Json::JsonException for malformed text, else as FromJson.
    static RewardData Deserialize(std::string_view text);
};

}  // namespace Brask::Tezra::Rewards
