#pragma once
// Tests on collections that may be absent. "Absent" is a null pointer (raw,
// shared or unique) or an empty optional. Thread-safe, no state.

#include <ranges>

namespace Brask::Commons::System::Collections::Generic {

class CollectionExtensions {
public:
    // True for an absent collection or one without elements.
    template <class C>
        requires requires(const C& source) {
            static_cast<bool>(source);
            std::ranges::empty(*source);
        }
    static bool IsNullOrEmpty(const C& source) { return !source || std::ranges::empty(*source); }
};

}  // namespace Brask::Commons::System::Collections::Generic
