/*
 * Derives an initializer's group and dependencies from its class declaration and caches them by
 * type. Create answers from the cache when it can; otherwise it checks the annotations and walks
 * the InitializeAfter classes recursively to find the highest group. The walk shares m_chain to
 * notice cycles and reads the same cache, which Create alone fills.
 */
#include "bootstrap/scheduling/InitializableMetadata.h"

#include <algorithm>

#include "bootstrap/InitializerMetadata.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// Keeps the first occurrence of each type, in order. The scheduler compares the size of this list
// with the number of registered matches, so a class named twice must count once.
std::vector<const Runtime::TypeInfo*> Distinct(const std::vector<const Runtime::TypeInfo*>& types) {
    std::vector<const Runtime::TypeInfo*> distinct;
    for (const Runtime::TypeInfo* type : types) {
        if (std::find(distinct.begin(), distinct.end(), type) == distinct.end()) distinct.push_back(type);
    }
    return distinct;
}

}  // namespace

InitializableMetadata InitializableMetadataFactory::Create(const std::shared_ptr<IAsyncInitializable>& initializable) {
    if (!initializable) throw Runtime::ArgumentNullException("initializable");
    InitializerDeclaration declaration = DeclarationOf(*initializable);
    InitializableMetadata metadata;
    metadata.Initializable = initializable;
    metadata.Type = declaration.Type;
    metadata.TypeName = declaration.TypeName;
    if (declaration.Type != nullptr) {
        // A second object of the same class takes the stored result; the annotation check and the
        // walk already succeeded for that type.
        auto known = m_metadata.find(declaration.Type);
        if (known != m_metadata.end()) {
            metadata.Group = known->second.group;
            metadata.Dependencies = known->second.dependencies;
            return metadata;
        }
    }
    if (!declaration.IsAnnotated()) {
        throw Runtime::ArgumentException("Initializer " + declaration.TypeName +
                                         " does not have an InitializeInGroupAttribute or InitializeAfterAttribute");
    }
    metadata.Dependencies = Distinct(declaration.After);
    metadata.Group = GetInitializationGroupRecursive(*declaration.Type, *declaration.Type, 0);
    // Stored only after the walk succeeded, so a type caught in a cycle never enters the cache.
    m_metadata[declaration.Type] = Known{metadata.Group, metadata.Dependencies};
    return metadata;
}

InitializationGroup InitializableMetadataFactory::GetInitializationGroupRecursive(
    const Runtime::TypeInfo& type, const Runtime::TypeInfo& evaluatedType, int32_t depth) {
    bool onChain = std::find(m_chain.begin(), m_chain.end(), &type) != m_chain.end();
    // The depth test lets the evaluated class itself through at the start. The chain test also
    // finds loops that bypass that class: if A runs after B, B after C and C after B, evaluating A
    // meets B again at depth 3.
    if ((depth > 0 && &type == &evaluatedType) || onChain) {
        throw Runtime::InvalidOperationException("Circular dependency detected while evaluating " +
                                                 evaluatedType.Name() +
                                                 " group, stack count = " + std::to_string(depth));
    }
    auto known = m_metadata.find(&type);
    if (known != m_metadata.end()) return known->second.group;

    InitializerDeclaration declaration = DeclarationOf(type);
    InitializationGroup group = declaration.Group.value_or(InitializationGroup::None);
    m_chain.push_back(&type);
    // Popping in a destructor restores the chain even when a deeper call throws, so the factory
    // can still evaluate other types.
    struct Pop {
        std::vector<const Runtime::TypeInfo*>& chain;
        ~Pop() { chain.pop_back(); }
    } pop{m_chain};
    for (const Runtime::TypeInfo* dependency : declaration.After) {
        // A class declared in EarlyInitialization that runs after one in LateInitialization is
        // itself raised to LateInitialization.
        group = std::max(group, GetInitializationGroupRecursive(*dependency, evaluatedType, depth + 1));
    }
    return group;
}

}  // namespace Brask::Tezra::Bootstrap
