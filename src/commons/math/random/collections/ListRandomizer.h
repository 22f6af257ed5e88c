#pragma once
// Picks items from lists with a shared generator. GetRandom returns a
// sequence that can be walked again: each call of the returned callable
// makes a new generator, which draws nothing until it is walked and then
// one draw per item delivered, from the shared generator (so walking twice
// gives different picks). The generator is not thread-safe, so neither is
// a randomizer or its sequences.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "commons/math/random/IRandom.h"
#include "commons/system/ObjectExtensions.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Commons::System::Math::Random::Collections {

enum class RandomCondition : int32_t {
    AllowDuplicates = 0,
    Unique = 1,
};

// A lazy sequence to be walked any number of times.
template <class T>
using RandomSequence = std::function<Runtime::Generator<T>()>;

class ListRandomizer {
public:
    explicit ListRandomizer(std::shared_ptr<IRandom> random) : m_random(std::move(random)) {}

    // Unique: up to maxCount items of a copy of the source taken when the walk
    // starts, each picked item removed from the copy (the first element equal
    // to it, so with duplicates an earlier equal one may go instead). Any other
    // condition: maxCount picks from the live source, repeats allowed, nothing
    // for a source empty when the walk starts. A null source raises
    // ArgumentNullException on "source" at once.
    template <class T>
    RandomSequence<T> GetRandom(std::shared_ptr<const std::vector<T>> source, int32_t maxCount,
                                RandomCondition condition) const {
        ObjectExtensions::VerifyNotNull(source, "source");
        std::shared_ptr<IRandom> random = m_random;
        if (condition == RandomCondition::Unique) {
            return [random, source, maxCount] { return GetRandomUnique<T>(random, source, maxCount); };
        }
        return [random, source, maxCount] { return GetTrulyRandom<T>(random, source, maxCount); };
    }

private:
    template <class T>
    static Runtime::Generator<T> GetRandomUnique(std::shared_ptr<IRandom> random,
                                                 std::shared_ptr<const std::vector<T>> source, int32_t maxCount) {
        std::vector<T> remaining(source->begin(), source->end());
        for (int32_t delivered = 0; delivered < maxCount && !remaining.empty(); ++delivered) {
            T item = GetRandomItem(*random, remaining);
            remaining.erase(std::find(remaining.begin(), remaining.end(), item));
            co_yield item;
        }
    }

    template <class T>
    static Runtime::Generator<T> GetTrulyRandom(std::shared_ptr<IRandom> random,
                                                std::shared_ptr<const std::vector<T>> source, int32_t maxCount) {
        if (source->empty()) co_return;
        for (int32_t delivered = 0; delivered < maxCount; ++delivered) {
            T item = GetRandomItem(*random, *source);
            co_yield item;
        }
    }

    template <class T>
    static T GetRandomItem(IRandom& random, const std::vector<T>& source) {
        const auto index = static_cast<size_t>(random.Next(0, static_cast<int32_t>(source.size())));
        // Only a source emptied during a walk gets here with nothing to pick.
        if (index >= source.size()) {
            throw Runtime::ArgumentOutOfRangeException(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return source[index];
    }

    std::shared_ptr<IRandom> m_random;
};

}  // namespace Brask::Commons::System::Math::Random::Collections
