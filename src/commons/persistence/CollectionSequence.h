#pragma once
// The sequence a collection repository hands out. It is one of two things:
//   - a collection: a list with a count. It may be shared with the list's
//     owner, in which case a walk shows the owner's changes made before it
//     (the owner must not change the list during a walk);
//   - a lazy sequence: a factory of generators, run anew on every walk, so
//     each walk asks its sources again.
// A default-made sequence is an empty collection.
//
// Threads: a plain value; copies refer to the same list or factory.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Commons::Repositories::Collections {

template <class T>
class CollectionSequence {
public:
    CollectionSequence() : m_list(std::make_shared<const std::vector<T>>()) {}
    // A collection of its own, holding `values`.
    explicit CollectionSequence(std::vector<T> values)
        : m_list(std::make_shared<const std::vector<T>>(std::move(values))) {}

    // A collection over `list`, shared with whoever changes it.
    static CollectionSequence Shared(std::shared_ptr<const std::vector<T>> list) {
        CollectionSequence sequence;
        if (list) sequence.m_list = std::move(list);
        return sequence;
    }
    // A lazy sequence: every walk calls `factory` for a new generator.
    // An empty factory raises ArgumentNullException("factory").
    static CollectionSequence Lazy(std::function<Runtime::Generator<T>()> factory) {
        if (!factory) throw Runtime::ArgumentNullException("factory");
        CollectionSequence sequence;
        sequence.m_list = nullptr;
        sequence.m_factory = std::move(factory);
        return sequence;
    }

    bool IsCollection() const noexcept { return m_list != nullptr; }
    // The count of a collection; a lazy sequence is walked to count it.
    size_t Count() const {
        if (m_list) return m_list->size();
        size_t count = 0;
        for (const T& value : Enumerate()) {
            static_cast<void>(value);
            ++count;
        }
        return count;
    }

    // One walk over the elements, in order.
    Runtime::Generator<T> Enumerate() const {
        if (m_list) return Walk(m_list);
        return m_factory();
    }

    // The elements of one walk, copied into a new list.
    std::vector<T> ToList() const {
        if (m_list) return *m_list;
        std::vector<T> values;
        for (const T& value : Enumerate()) values.push_back(value);
        return values;
    }

private:
    static Runtime::Generator<T> Walk(std::shared_ptr<const std::vector<T>> list) {
        for (const T& value : *list) co_yield value;
    }

    std::shared_ptr<const std::vector<T>> m_list;
    std::function<Runtime::Generator<T>()> m_factory;
};

}  // namespace Brask::Tezra::Commons::Repositories::Collections
