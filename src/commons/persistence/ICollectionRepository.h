#pragma once
// A stored collection of values (identifiers, as a rule) that is read and
// replaced as a whole. Implementations stack: in memory, in the device's
// preferences, a composite that asks several in order, a concatenation.

#include "commons/persistence/CollectionSequence.h"

namespace Brask::Tezra::Commons::Repositories::Collections {

template <class T>
class IReadOnlyCollectionRepository {
public:
    virtual ~IReadOnlyCollectionRepository() = default;
    virtual CollectionSequence<T> Get() = 0;
};

template <class T>
class ICollectionRepository : public virtual IReadOnlyCollectionRepository<T> {
public:
    // Stores `values` as the whole collection.
    virtual void Set(CollectionSequence<T> values) = 0;
};

}  // namespace Brask::Tezra::Commons::Repositories::Collections
