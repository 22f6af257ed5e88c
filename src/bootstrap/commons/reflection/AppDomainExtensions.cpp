/*
 * Filters the loaded types by base type or by annotation. GetTypes copies the table, and the tests
 * run on that copy, so types loaded meanwhile are absent from the answer.
 */
#include "bootstrap/commons/reflection/AppDomainExtensions.h"

#include "bootstrap/commons/reflection/TypeExtensions.h"

namespace Brask::Tezra::Commons::System {

std::vector<const Runtime::TypeInfo*> AppDomainExtensions::GetTypesAssignableFrom(
    const Reflection::LoadedTypes& appDomain, const Runtime::TypeInfo& type) {
    std::vector<const Runtime::TypeInfo*> result;
    // A type loaded into two assemblies is listed twice by GetTypes, and so appears twice in the
    // result.
    for (const Runtime::TypeInfo* loaded : appDomain.GetTypes()) {
        if (loaded->IsAssignableTo(type)) result.push_back(loaded);
    }
    return result;
}

std::vector<const Runtime::TypeInfo*> AppDomainExtensions::GetTypesWithAttribute(
    const Reflection::LoadedTypes& appDomain, const Runtime::TypeInfo& attributeType) {
    std::vector<const Runtime::TypeInfo*> result;
    for (const Runtime::TypeInfo* loaded : appDomain.GetTypes()) {
        if (TypeExtensions::HasAttribute(*loaded, attributeType)) result.push_back(loaded);
    }
    return result;
}

}  // namespace Brask::Tezra::Commons::System
