#pragma once
// Annotation queries over the type registry. A type carries an annotation
// when it or one of its declared bases (directly or not) does.

#include <memory>
#include <vector>

#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Commons::System {

class TypeExtensions {
public:
    TypeExtensions() = delete;

    // Whether the type carries at least one annotation of the kind
    // `attributeType` (TypeOf<InitializeInGroup>()), or of a kind that
    // declares it as a base, inherited annotations included.
    static bool HasAttribute(const Runtime::TypeInfo& targetType, const Runtime::TypeInfo& attributeType);

    // The annotations of kind A, the type's own first, then its bases' in
    // declaration order (each base once).
    template <class A>
    static std::vector<const A*> GetAttributes(const Runtime::TypeInfo& targetType) {
        std::vector<const A*> result;
        for (const Runtime::TypeInfo* type : SelfAndBases(targetType)) {
            for (const A* annotation : type->GetAnnotations<A>()) result.push_back(annotation);
        }
        return result;
    }

    // The type, then its declared bases, depth first, each once.
    static std::vector<const Runtime::TypeInfo*> SelfAndBases(const Runtime::TypeInfo& type);
};

}  // namespace Brask::Tezra::Commons::System
