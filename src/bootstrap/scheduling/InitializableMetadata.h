#pragma once
// What the scheduler knows of one registered initializer, and the factory
// that works it out from the class's declaration (see InitializerMetadata.h).
//
// The effective group of a class is the highest of its own group and the
// effective groups of every class it runs after, so a class that only names
// dependencies inherits the highest group among them. A factory lives for one
// scheduling run and computes each type once.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializationGroup.h"

namespace Runtime {
class TypeInfo;
}

namespace Brask::Tezra::Bootstrap {

struct InitializableMetadata {
    std::shared_ptr<IAsyncInitializable> Initializable;
    // The class of Initializable; never null in a record the factory made.
    const Runtime::TypeInfo* Type = nullptr;
    std::string TypeName;
    // The effective group.
    InitializationGroup Group = InitializationGroup::None;
    // The classes named by InitializeAfter, each once, in declaration order.
    std::vector<const Runtime::TypeInfo*> Dependencies;
};

class InitializableMetadataFactory {
public:
    // ArgumentException when the class declares neither a group nor a
    // dependency; InvalidOperationException for a dependency cycle.
    InitializableMetadata Create(const std::shared_ptr<IAsyncInitializable>& initializable);

    // The effective group of `type`. Depth is 0 for the class being
    // evaluated; a type met again on the current chain of recursion raises
    // "Circular dependency detected while evaluating {evaluated} group, stack
    // count = {depth}".
    InitializationGroup GetInitializationGroupRecursive(const Runtime::TypeInfo& type,
                                                        const Runtime::TypeInfo& evaluatedType, int32_t depth);

private:
    struct Known {
        InitializationGroup group;
        std::vector<const Runtime::TypeInfo*> dependencies;
    };

    std::unordered_map<const Runtime::TypeInfo*, Known> m_metadata;
    // The types between the evaluated class and the one being looked at.
    std::vector<const Runtime::TypeInfo*> m_chain;
};

}  // namespace Brask::Tezra::Bootstrap
