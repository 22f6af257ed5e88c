#pragma once
// A collection read from the first of several repositories that holds any
// values, and written to every writable one. The birds feature stacks it as
// [in memory, preferences, configuration]: after a restart the preferences
// answer, on a fresh install the configuration does, and once Set has run
// the in-memory list answers.
//
// Errors of the held repositories pass through: a Set that fails on one
// repository stops there, the ones before it keep the new values.
//
// Threads: none of its own; as its repositories allow.

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/persistence/ICollectionRepository.h"

namespace Brask::Tezra::Commons::Repositories::Collections {

template <class T>
class CompositeCollectionRepository : public virtual ICollectionRepository<T> {
public:
    using Interfaces = std::tuple<ICollectionRepository<T>, IReadOnlyCollectionRepository<T>>;

    CompositeCollectionRepository(
        std::vector<std::shared_ptr<IReadOnlyCollectionRepository<T>>> orderedReadableRepositories,
        std::vector<std::shared_ptr<ICollectionRepository<T>>> writableRepositories)
        : m_orderedReadableRepositories(std::move(orderedReadableRepositories)),
          m_writableRepositories(std::move(writableRepositories)) {}

    // The first non-empty answer, in the order of asking; the repositories
    // after it are not asked. All empty: the empty sequence.
    CollectionSequence<T> Get() override {
        for (const auto& repository : m_orderedReadableRepositories) {
            CollectionSequence<T> values = AsCollection(repository->Get());
            if (values.Count() > 0) return values;
        }
        return CollectionSequence<T>();
    }

    // A lazy sequence is walked once, then the same values go to each
    // writable repository in order.
    void Set(CollectionSequence<T> values) override {
        const CollectionSequence<T> collection = AsCollection(std::move(values));
        for (const auto& repository : m_writableRepositories) repository->Set(collection);
    }

    // `ids` itself when it is a collection, else a new list of one walk.
    static CollectionSequence<T> AsCollection(CollectionSequence<T> ids) {
        if (ids.IsCollection()) return ids;
        return CollectionSequence<T>(ids.ToList());
    }

private:
    std::vector<std::shared_ptr<IReadOnlyCollectionRepository<T>>> m_orderedReadableRepositories;
    std::vector<std::shared_ptr<ICollectionRepository<T>>> m_writableRepositories;
};

}  // namespace Brask::Tezra::Commons::Repositories::Collections
