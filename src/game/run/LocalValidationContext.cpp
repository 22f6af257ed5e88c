/*
 * Looks a requested type up in the fixed object list by asking each entry for a view of itself.
 */
#include "game/run/LocalValidationContext.h"

#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Code::System {

std::shared_ptr<void> LocalValidationContext::ResolveService(const std::type_info& type) {
    for (const Object& object : m_resolvedTypeObjects) {
        // The view shares ownership with the stored object, so it stays valid even after the
        // context is gone.
        if (auto view = object.As(type)) return view;
    }
    throw Runtime::InvalidOperationException("Could not resolve type " +
                                             Runtime::TypeRegistry::FullNameOf(std::type_index(type)) +
                                             ". Pass it to LocalValidationContext constructor.");
}

}  // namespace Brask::Tezra::Code::System
