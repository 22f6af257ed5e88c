/*
 * Builds an InitializerDeclaration from the annotations of an initializer class. For a live
 * object, the run-time type is looked up in the type registry and the TypeInfo overload does the
 * reading; a type with no entry there yields a short name and nothing else. Each call builds a
 * fresh declaration.
 */
#include "bootstrap/InitializerMetadata.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "runtime/Exception.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// The last segment of the compiler's name of the type, as TypeInfo::Name()
// gives it for described types.
std::string ShortCompilerName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so its owner must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // For "A::B::Foo" the last separator is at 4, so the text from 6 on, "Foo", is returned.
    auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace

InitializerDeclaration DeclarationOf(const Runtime::TypeInfo& type) {
    InitializerDeclaration declaration;
    declaration.Type = &type;
    declaration.TypeName = type.Name();
    auto groups = type.GetAnnotations<InitializeInGroupAttribute>();
    if (groups.size() > 1) {
        throw Runtime::InvalidOperationException("Initializer " + type.Name() +
                                                 " declares more than one InitializeInGroupAttribute");
    }
    if (!groups.empty()) declaration.Group = groups.front()->Group();
    for (const auto* after : type.GetAnnotations<InitializeAfterAttribute>()) {
        declaration.After.push_back(&after->DependencyType());
    }
    return declaration;
}

InitializerDeclaration DeclarationOf(const IAsyncInitializable& initializer) {
    // IAsyncInitializable has a virtual destructor, so typeid on the reference gives the object's
    // dynamic class, not the interface.
    const std::type_info& runtimeType = typeid(initializer);
    if (const Runtime::TypeInfo* type = Runtime::TypeRegistry::Find(std::type_index(runtimeType))) {
        return DeclarationOf(*type);
    }
    InitializerDeclaration declaration;
    declaration.TypeName = ShortCompilerName(runtimeType);
    return declaration;
}

}  // namespace Brask::Tezra::Bootstrap
