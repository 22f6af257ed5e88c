#pragma once
// Shape tests of the value kinds the mapping knows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime {
class Guid;
class DateTime;
class DateTimeOffset;
class TimeSpan;
}  // namespace Runtime

namespace Runtime::Json {
class JsonValue;
}

namespace Runtime::Json::Detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsTupleLike : std::false_type {};
template <class A, class B>
struct IsTupleLike<std::pair<A, B>> : std::true_type {};
template <class... T>
struct IsTupleLike<std::tuple<T...>> : std::true_type {};

template <class T>
inline constexpr bool IsBytes = std::is_same_v<T, std::vector<uint8_t>>;

// std::map, std::unordered_map, Runtime::OrderedDictionary.
template <class T>
concept MapLike = requires(T& map, typename T::key_type key, typename T::mapped_type value) {
    map.begin();
    map.clear();
    map.insert_or_assign(std::move(key), std::move(value));
};

// std::set, std::unordered_set.
template <class T>
concept SetLike = !MapLike<T> && !requires {
    typename T::mapped_type;
}
&&requires(T& set, typename T::key_type key) {
    set.begin();
    set.clear();
    set.insert(std::move(key));
};

// The kinds the writer and the reader handle themselves; every other type is
// a record or has a form of its own.
template <class T>
inline constexpr bool IsBuiltInKind =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Guid> ||
    std::is_same_v<T, DateTime> || std::is_same_v<T, DateTimeOffset> || std::is_same_v<T, TimeSpan> ||
    std::is_same_v<T, JsonValue> || IsOptional<T>::value || IsSharedPtr<T>::value || IsVector<T>::value || SetLike<T> ||
    MapLike<T> || IsTupleLike<T>::value;

}  // namespace Runtime::Json::Detail
