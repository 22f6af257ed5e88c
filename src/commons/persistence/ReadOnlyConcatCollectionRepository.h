#pragma once
// The values of several read-only collections one after another, duplicates
// kept. The answer is lazy: each walk asks the repositories again, each one
// only when the walk reaches it.
//
// Threads: none of its own; as its repositories allow. The repositories are
// shared with the sequences handed out, which keep them alive.

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/persistence/ICollectionRepository.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Commons::Repositories::Collections {

template <class T>
class ReadOnlyConcatCollectionRepository : public virtual IReadOnlyCollectionRepository<T> {
    using RepositoryList = std::vector<std::shared_ptr<IReadOnlyCollectionRepository<T>>>;

public:
    using Interfaces = std::tuple<IReadOnlyCollectionRepository<T>>;

    explicit ReadOnlyConcatCollectionRepository(RepositoryList repositories)
        : m_repositories(std::make_shared<const RepositoryList>(std::move(repositories))) {}

    CollectionSequence<T> Get() override {
        std::shared_ptr<const RepositoryList> repositories = m_repositories;
        return CollectionSequence<T>::Lazy([repositories] { return Concat(repositories); });
    }

private:
    static Runtime::Generator<T> Concat(std::shared_ptr<const RepositoryList> repositories) {
        for (const auto& repository : *repositories) {
            const CollectionSequence<T> values = repository->Get();
            for (const T& value : values.Enumerate()) co_yield value;
        }
    }

    std::shared_ptr<const RepositoryList> m_repositories;
};

}  // namespace Brask::Tezra::Commons::Repositories::Collections
