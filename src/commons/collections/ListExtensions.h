#pragma once
// Operations on indexable lists (random-access, sized ranges: vectors, deques,
// spans). "Absent" is a null pointer (raw, shared or unique) or an empty
// optional. Thread-safe, no state.
//
// Reverse and ZipTail are lazy: each returns a function that makes a new
// generator, so the sequence can be walked any number of times, each walk
// with its own position and reading the lists as they are then. The lists
// they read must outlive every walk (a shared pointer passed to ZipTail keeps
// its list alive).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include "commons/system/ObjectExtensions.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Commons::System::Collections::Generic {

namespace ListDetail {

// The list indexer's error: ArgumentOutOfRangeException("index").
[[noreturn]] void ThrowIndexOutOfRange();

template <class L>
concept IndexableList = std::ranges::random_access_range<L> && std::ranges::sized_range<L>;

// A pointer-like to an indexable list, or an optional one.
template <class P>
concept ListReference = requires(const P& source) {
    static_cast<bool>(source);
    requires IndexableList<std::remove_reference_t<decltype(*source)>>;
};

template <class L>
decltype(auto) At(L& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= std::ranges::size(list)) ThrowIndexOutOfRange();
    return std::ranges::begin(list)[index];
}

}  // namespace ListDetail

class ListExtensions {
public:
    template <ListDetail::IndexableList L>
    static bool IsEmpty(const L& source) {
        return std::ranges::empty(source);
    }
    // True for an absent list or one without elements.
    template <ListDetail::ListReference P>
    static bool IsNullOrEmpty(const P& source) {
        return !source || std::ranges::empty(*source);
    }

    // An empty list raises ArgumentException("<paramName> cannot be empty.",
    // paramName); answers `source`.
    template <ListDetail::IndexableList L>
    static const L& VerifyNotEmpty(const L& source, const std::string& paramName) {
        if (std::ranges::empty(source)) ThrowEmpty(paramName);
        return source;
    }
    // An absent list raises ArgumentNullException(paramName), an empty one
    // as VerifyNotEmpty does; answers `source`.
    template <ListDetail::ListReference P>
    static P VerifyNotNullOrEmpty(P source, const std::string& paramName) {
        if (!source) throw Runtime::ArgumentNullException(paramName);
        VerifyNotEmpty(*source, paramName);
        return source;
    }

    // The element at `index` when index < count, else the last element. An
    // absent list raises ArgumentNullException("source"); an empty list or
    // a negative index the list's index error.
    template <ListDetail::ListReference P>
    static decltype(auto) ElementAtOrLast(const P& source, int32_t index) {
        if (!source) throw Runtime::ArgumentNullException("source");
        const auto& list = *source;
        const auto count = static_cast<int32_t>(std::ranges::size(list));
        return ListDetail::At(list, index < count ? index : count - 1);
    }

    // The elements of `list` from the last to the first; the count is read
    // when a walk starts.
    template <ListDetail::IndexableList L>
    static auto Reverse(L& list) {
        using T = std::ranges::range_value_t<L>;
        L* source = &list;
        return std::function<Runtime::Generator<T>()>([source] { return ReverseOf<T>(source); });
    }

    // resultSelector(first[i], second[i]) for i below the larger count, the
    // shorter list repeating its last element. `first` and `second` are
    // pointer-likes to lists; absent ones (and an empty std::function as
    // selector) raise ArgumentNullException naming "first", "second" or
    // "resultSelector" when a walk starts, not here. An empty list beside a
    // non-empty one fails on the first element with the list's index error.
    template <ListDetail::ListReference P1, ListDetail::ListReference P2, class F>
    static auto ZipTail(P1 first, P2 second, F resultSelector) {
        using First = std::remove_reference_t<decltype(*first)>;
        using Second = std::remove_reference_t<decltype(*second)>;
        using R = std::remove_cvref_t<std::invoke_result_t<F&, std::ranges::range_reference_t<const First>,
                                                           std::ranges::range_reference_t<const Second>>>;
        return std::function<Runtime::Generator<R>()>(
            [first = std::move(first), second = std::move(second), resultSelector = std::move(resultSelector)] {
                return ZipTailOf<R>(first, second, resultSelector);
            });
    }

private:
    [[noreturn]] static void ThrowEmpty(const std::string& paramName);

    template <class T, class L>
    static Runtime::Generator<T> ReverseOf(L* list) {
        for (auto i = static_cast<int32_t>(std::ranges::size(*list)) - 1; i >= 0; --i) {
            co_yield ListDetail::At(*list, i);
        }
    }

    template <class R, class P1, class P2, class F>
    static Runtime::Generator<R> ZipTailOf(P1 first, P2 second, F resultSelector) {
        if (!first) throw Runtime::ArgumentNullException("first");
        if (!second) throw Runtime::ArgumentNullException("second");
        if constexpr (ObjectDetail::Nullable<F>) {
            if (resultSelector == nullptr) throw Runtime::ArgumentNullException("resultSelector");
        }
        const auto length = std::max(std::ranges::size(*first), std::ranges::size(*second));
        for (int32_t i = 0; static_cast<size_t>(i) < length; ++i) {
            R result = std::invoke(resultSelector, ElementAtOrLast(first, i), ElementAtOrLast(second, i));
            co_yield result;
        }
    }
};

}  // namespace Brask::Commons::System::Collections::Generic
