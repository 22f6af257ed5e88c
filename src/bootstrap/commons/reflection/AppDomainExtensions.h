#pragma once
// Queries over the loaded types (see LoadedTypes.h), in load order.

#include <vector>

#include "bootstrap/commons/reflection/LoadedTypes.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Commons::System {

class AppDomainExtensions {
public:
    AppDomainExtensions() = delete;

    // The loaded types whose values can be held as `type`: the type itself
    // and those that derive from it through declared bases.
    static std::vector<const Runtime::TypeInfo*> GetTypesAssignableFrom(const Reflection::LoadedTypes& appDomain,
                                                                        const Runtime::TypeInfo& type);
    template <class T>
    static std::vector<const Runtime::TypeInfo*> GetTypesAssignableFrom(const Reflection::LoadedTypes& appDomain) {
        return GetTypesAssignableFrom(appDomain, Runtime::TypeOf<T>());
    }

    // The loaded types for which TypeExtensions::HasAttribute holds.
    static std::vector<const Runtime::TypeInfo*> GetTypesWithAttribute(const Reflection::LoadedTypes& appDomain,
                                                                       const Runtime::TypeInfo& attributeType);
    template <class T>
    static std::vector<const Runtime::TypeInfo*> GetTypesWithAttribute(const Reflection::LoadedTypes& appDomain) {
        return GetTypesWithAttribute(appDomain, Runtime::TypeOf<T>());
    }
};

}  // namespace Brask::Tezra::Commons::System
