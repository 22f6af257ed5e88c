#pragma once
// Offered by a repository: the comparer of the records it holds, for others
// that must tell whether two of its records are the same (the repository
// itself does not use it).

#include <memory>

#include "commons/collections/IEqualityComparer.h"

namespace Brask::Commons::System::Collections::Generic {

class IEqualityComparerService {
public:
    virtual ~IEqualityComparerService() = default;
    // Absent when the repository has none.
    virtual std::shared_ptr<IEqualityComparer<>> EqualityComparer() = 0;
};

}  // namespace Brask::Commons::System::Collections::Generic
