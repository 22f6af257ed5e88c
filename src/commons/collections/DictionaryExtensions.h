#pragma once
// Dictionaries that may be absent. Thread-safe, no state.

#include <memory>

namespace Brask::Commons::System::Collections::Generic {

class DictionaryExtensions {
public:
    // `dictionary`, or a new empty dictionary when it is absent: a new one
    // on every call, so that what a caller adds to it is its own. D may be
    // const for a read-only dictionary.
    template <class D>
    static std::shared_ptr<D> NonNull(std::shared_ptr<D> dictionary) {
        if (dictionary) return dictionary;
        return std::make_shared<D>();
    }
};

}  // namespace Brask::Commons::System::Collections::Generic
