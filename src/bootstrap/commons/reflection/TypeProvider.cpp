#include "bootstrap/commons/reflection/TypeProvider.h"

namespace Brask::Tezra::Commons::System {

TypeProvider::TypeProvider() : TypeProvider(Reflection::LoadedTypes::Current()) {}

TypeProvider::TypeProvider(const Reflection::LoadedTypes& appDomain) : m_appDomain(&appDomain) {}

std::vector<const Runtime::TypeInfo*> TypeProvider::GetAll() {
    std::vector<const Runtime::TypeInfo*> result;
    for (const Reflection::LoadedTypes::Assembly& assembly : m_appDomain->GetAssemblies()) {
        if (assembly.FullName.rfind("Brask", 0) != 0) continue;
        result.insert(result.end(), assembly.Types.begin(), assembly.Types.end());
    }
    return result;
}

}  // namespace Brask::Tezra::Commons::System
