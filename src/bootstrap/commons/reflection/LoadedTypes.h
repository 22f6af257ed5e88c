#pragma once
// The program's types that type discovery walks, in place of the platform's
// loaded assemblies: named assemblies in load order, each with its types in
// the order they were loaded. Nothing is discovered by itself: a feature
// loads the types it wants found (with their annotations and declared bases
// in the type registry), usually from its installer at start-up. No type is
// ever looked up or created from a name here.
//
// Threads: any thread; readers get snapshots.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Commons::Reflection {

class LoadedTypes {
public:
    struct Assembly {
        std::string FullName;
        std::vector<const Runtime::TypeInfo*> Types;
    };

    LoadedTypes() = default;
    LoadedTypes(const LoadedTypes&) = delete;
    LoadedTypes& operator=(const LoadedTypes&) = delete;

    // The table of the running program.
    static LoadedTypes& Current();

    // Appends the types to the named assembly, which is appended after the
    // others when it is new; a type the assembly holds already is skipped.
    template <class... T>
    void Load(std::string_view assemblyName) {
        Load(assemblyName, {&Runtime::TypeOf<T>()...});
    }
    void Load(std::string_view assemblyName, const std::vector<const Runtime::TypeInfo*>& types);

    std::vector<Assembly> GetAssemblies() const;
    // Every type of every assembly, assemblies in load order.
    std::vector<const Runtime::TypeInfo*> GetTypes() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Assembly> m_assemblies;
};

}  // namespace Brask::Tezra::Commons::Reflection
