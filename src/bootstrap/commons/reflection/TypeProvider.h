#pragma once
// The system's own loaded types: those of the assemblies whose full name
// begins with "Brask", assemblies in load order (the runtime's and the
// engine's are left out).
//
// Threads: any thread.

#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/commons/reflection/LoadedTypes.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Commons::System {

class ITypeProvider {
public:
    virtual ~ITypeProvider() = default;
    virtual std::vector<const Runtime::TypeInfo*> GetAll() = 0;
};

class TypeProvider final : public ITypeProvider {
public:
    using Interfaces = std::tuple<ITypeProvider>;

    // Over LoadedTypes::Current().
    TypeProvider();
    explicit TypeProvider(const Reflection::LoadedTypes& appDomain);

    std::vector<const Runtime::TypeInfo*> GetAll() override;

private:
    const Reflection::LoadedTypes* m_appDomain;
};

}  // namespace Brask::Tezra::Commons::System
