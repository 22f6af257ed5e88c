#pragma once
// Finds the loaded types (see LoadedTypes.h) that carry annotations of one
// kind, inherited ones included.

#include <vector>

#include "bootstrap/commons/reflection/LoadedTypes.h"
#include "bootstrap/commons/reflection/TypeExtensions.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Commons::Reflection {

template <class T>
struct CustomAttributeTypeInfo {
    const Runtime::TypeInfo* Type = nullptr;
    // The type's own first, then its bases'.
    std::vector<const T*> Attributes;
};

class CustomAttributeTypeFinder {
public:
    CustomAttributeTypeFinder() = delete;

    // Lazy: each call walks the assemblies afresh as the sequence is walked,
    // assemblies in load order and types in load order, and yields the types
    // with at least one annotation of kind T (exactly T, as GetAnnotations
    // sees it, or a kind derived from it).
    template <class T>
    static Runtime::Generator<CustomAttributeTypeInfo<T>> FindTypesWithAttribute(
        const LoadedTypes& appDomain = LoadedTypes::Current()) {
        return Scan<T>(&appDomain);
    }

private:
    // The table outlives the walk: it is the program's or the caller's.
    template <class T>
    static Runtime::Generator<CustomAttributeTypeInfo<T>> Scan(const LoadedTypes* appDomain) {
        for (const LoadedTypes::Assembly& assembly : appDomain->GetAssemblies()) {
            for (const Runtime::TypeInfo* type : assembly.Types) {
                // A named element: g++ 12 destroys a temporary in a co_yield operand twice.
                CustomAttributeTypeInfo<T> info{type, System::TypeExtensions::GetAttributes<T>(*type)};
                if (!info.Attributes.empty()) co_yield info;
            }
        }
    }
};

}  // namespace Brask::Tezra::Commons::Reflection
