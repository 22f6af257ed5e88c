#pragma once
// A collection kept in memory for as long as its owner keeps the repository.
// Get answers the repository's own list, not a copy: a sequence obtained
// earlier shows the values of later Set calls.
//
// Threads: none of its own; one thread at a time.

#include <memory>
#include <tuple>
#include <vector>

#include "commons/persistence/ICollectionRepository.h"

namespace Brask::Tezra::Commons::Repositories::Collections {

template <class T>
class InMemoryCollectionRepository : public virtual ICollectionRepository<T> {
public:
    using Interfaces = std::tuple<ICollectionRepository<T>, IReadOnlyCollectionRepository<T>>;

    InMemoryCollectionRepository() : m_birdIds(std::make_shared<std::vector<T>>()) {}

    // The values are taken before the list is emptied, so storing the
    // repository's own sequence keeps it.
    void Set(CollectionSequence<T> values) override {
        std::vector<T> taken = values.ToList();
        m_birdIds->clear();
        m_birdIds->insert(m_birdIds->end(), taken.begin(), taken.end());
    }

    CollectionSequence<T> Get() override { return CollectionSequence<T>::Shared(m_birdIds); }

private:
    std::shared_ptr<std::vector<T>> m_birdIds;
};

}  // namespace Brask::Tezra::Commons::Repositories::Collections
