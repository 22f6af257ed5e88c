#include "bootstrap/commons/reflection/TypeExtensions.h"

#include <algorithm>
#include <typeindex>

namespace Brask::Tezra::Commons::System {

namespace {

void Collect(const Runtime::TypeInfo& type, std::vector<const Runtime::TypeInfo*>& seen) {
    if (std::find(seen.begin(), seen.end(), &type) != seen.end()) return;
    seen.push_back(&type);
    for (const Runtime::TypeInfo* base : type.BaseTypes()) Collect(*base, seen);
}

}  // namespace

std::vector<const Runtime::TypeInfo*> TypeExtensions::SelfAndBases(const Runtime::TypeInfo& type) {
    std::vector<const Runtime::TypeInfo*> seen;
    Collect(type, seen);
    return seen;
}

bool TypeExtensions::HasAttribute(const Runtime::TypeInfo& targetType, const Runtime::TypeInfo& attributeType) {
    for (const Runtime::TypeInfo* type : SelfAndBases(targetType)) {
        for (const auto& annotation : type->Annotations()) {
            const Runtime::Annotation& value = *annotation;
            const std::type_index kind(typeid(value));
            if (kind == attributeType.Index()) return true;
            const Runtime::TypeInfo* known = Runtime::TypeRegistry::Find(kind);
            if (known != nullptr && known->IsAssignableTo(attributeType)) return true;
        }
    }
    return false;
}

}  // namespace Brask::Tezra::Commons::System
