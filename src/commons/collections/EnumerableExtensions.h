#pragma once
// Operations on sequences: any input range (containers, views, generators).
// "Absent" is a null pointer. Equality is the elements' operator==; the text
// of an element is what a "{0}" format item gives for it in the current
// culture, and the empty text for an absent one. Thread-safe, no state.

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "commons/system/ObjectExtensions.h"
#include "runtime/text/Format.h"

namespace Brask::Commons::System::Collections::Generic {

namespace EnumerableDetail {

template <class T>
std::string TextOf(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<U> && !std::is_convertible_v<U, const char*>) {
        return value == nullptr ? std::string() : TextOf(*value);
    } else if constexpr (ObjectDetail::IsSmartPointer<U>::value) {
        return value == nullptr ? std::string() : TextOf(*value);
    } else {
        return Runtime::Format("{0}", value);
    }
}

}  // namespace EnumerableDetail

class EnumerableExtensions {
public:
    // `source`, or one shared, immutable empty S when it is absent.
    template <class S>
    static std::shared_ptr<const S> NonNull(std::shared_ptr<S> source) {
        if (source) return source;
        static const std::shared_ptr<const S> empty = std::make_shared<const S>();
        return empty;
    }

    // Whether `source` has as many elements as `elements` and each equals
    // the element at the same place.
    template <std::ranges::input_range R, std::ranges::input_range E>
    static bool SequenceEqual(R&& source, const E& elements) {
        auto element = std::ranges::begin(elements);
        const auto elementsEnd = std::ranges::end(elements);
        for (auto&& value : source) {
            if (element == elementsEnd || !(value == *element)) return false;
            ++element;
        }
        return element == elementsEnd;
    }
    template <std::ranges::input_range R>
    static bool SequenceEqual(R&& source, std::initializer_list<std::ranges::range_value_t<R>> elements) {
        return SequenceEqual(std::forward<R>(source), std::span(elements.begin(), elements.end()));
    }

    // The elements' texts joined by `separator`.
    template <std::ranges::input_range R>
    static std::string JoinToString(R&& source, std::string_view separator) {
        std::string text;
        bool first = true;
        for (auto&& value : source) {
            if (!first) text += separator;
            first = false;
            text += EnumerableDetail::TextOf(value);
        }
        return text;
    }

    // Calls `act` on each element in order. An error of `act` ends the walk
    // (the elements before have been acted on) and reaches the caller.
    template <std::ranges::input_range R, class F>
        requires std::invocable<F&, std::ranges::range_reference_t<R>>
    static void ForEach(R&& source, F act) {
        for (auto&& value : source) act(value);
    }

    // The zero-based position of the first element equal to `value`; -1
    // when there is none.
    template <std::ranges::input_range R, class V>
        requires std::equality_comparable_with < std::ranges::range_reference_t<R>,
    const V& > static int32_t IndexOf(R&& source, const V& value) {
        return IndexOf(std::forward<R>(source), [&value](const auto& element) { return element == value; });
    }
    // The zero-based position of the first element for which `predicate`
    // holds; -1 when there is none.
    template <std::ranges::input_range R, class P>
        requires std::predicate<P&, std::ranges::range_reference_t<R>>
    static int32_t IndexOf(R&& source, P predicate) {
        int32_t index = 0;
        for (auto&& element : source) {
            if (std::invoke(predicate, element)) return index;
            ++index;
        }
        return -1;
    }
};

}  // namespace Brask::Commons::System::Collections::Generic
