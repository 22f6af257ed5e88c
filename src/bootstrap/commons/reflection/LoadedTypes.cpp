/*
 * Keeps the ordered table that type discovery walks. Load extends it and the getters copy it under
 * the same mutex, so a reader walks its copy without the lock and must ask again to see later
 * loads.
 */
#include "bootstrap/commons/reflection/LoadedTypes.h"

#include <algorithm>

namespace Brask::Tezra::Commons::Reflection {

LoadedTypes& LoadedTypes::Current() {
    // Built on the first call; the language runs this initialisation once even when threads arrive
    // together.
    static LoadedTypes current;
    return current;
}

void LoadedTypes::Load(std::string_view assemblyName, const std::vector<const Runtime::TypeInfo*>& types) {
    std::lock_guard lock(m_mutex);
    auto assembly = std::find_if(m_assemblies.begin(), m_assemblies.end(),
                                 [&](const Assembly& loaded) { return loaded.FullName == assemblyName; });
    if (assembly == m_assemblies.end()) {
        m_assemblies.push_back({std::string(assemblyName), {}});
        // The push may move the vector's storage and invalidate the iterator, so it is taken anew.
        assembly = std::prev(m_assemblies.end());
    }
    for (const Runtime::TypeInfo* type : types) {
        // The check covers this assembly alone: loading {A, B} and then {B, C} under one name
        // leaves A, B, C.
        if (std::find(assembly->Types.begin(), assembly->Types.end(), type) == assembly->Types.end()) {
            assembly->Types.push_back(type);
        }
    }
}

std::vector<LoadedTypes::Assembly> LoadedTypes::GetAssemblies() const {
    std::lock_guard lock(m_mutex);
    return m_assemblies;
}

std::vector<const Runtime::TypeInfo*> LoadedTypes::GetTypes() const {
    std::lock_guard lock(m_mutex);
    std::vector<const Runtime::TypeInfo*> types;
    for (const Assembly& assembly : m_assemblies)
        types.insert(types.end(), assembly.Types.begin(), assembly.Types.end());
    return types;
}

}  // namespace Brask::Tezra::Commons::Reflection
