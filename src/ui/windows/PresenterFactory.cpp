/*
 * Finds the presenter type for a view and builds the presenter. Create asks the binding provider
 * for the type, reads the constructor annotation through the cache, gathers the arguments and
 * calls the constructor with them. A missing binding or annotation throws before any argument is
 * resolved.
 */
#include "ui/windows/PresenterFactory.h"

#include <typeinfo>

#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI::Windows {

PresenterBindingProvider::PresenterBindingProvider(std::shared_ptr<Commons::System::ITypeProvider> typeProvider)
    : m_typeProvider(std::move(typeProvider)) {
    if (!m_typeProvider) throw Runtime::ArgumentNullException("typeProvider");
}

bool PresenterBindingProvider::TryGet(IView& view, PresenterBinding& binding) {
    // The first match ends the search: if a view implements two bound interfaces, the type loaded
    // earlier wins, even when the later one names a more derived interface.
    for (const Runtime::TypeInfo* type : m_typeProvider->GetAll()) {
        const auto* attribute = type->GetAnnotation<BindToViewAttribute>();
        if (attribute != nullptr && attribute->IsImplementedBy(view)) {
            // typeid on the reference gives the view's dynamic class, so ViewType is the concrete
            // class and not the interface named in the binding.
            binding = PresenterBinding{type, std::type_index(typeid(view))};
            return true;
        }
    }
    binding = PresenterBinding{};
    return false;
}

// The resolver is held by reference and must outlive the factory.
PresenterFactory::PresenterFactory(Runtime::DI::IObjectResolver& objectResolver,
                                   std::shared_ptr<PresenterBindingProvider> presenterBindingProvider)
    : m_objectResolver(objectResolver), m_presenterBindingProvider(std::move(presenterBindingProvider)) {
    if (!m_presenterBindingProvider) throw Runtime::ArgumentNullException("presenterBindingProvider");
}

std::shared_ptr<void> PresenterFactory::Create(IView& view) {
    PresenterBinding binding;
    if (!m_presenterBindingProvider->TryGet(view, binding)) {
        throw Runtime::InvalidOperationException(Runtime::Format("No presenter binding found for view type {0}",
                                                                 Runtime::TypeRegistry::FullNameOf(typeid(view))));
    }
    // An override of TryGet that returns true must also set PresenterType, which is dereferenced
    // here.
    return Create(view, *binding.PresenterType);
}

std::shared_ptr<void> PresenterFactory::Create(IView& view, const Runtime::TypeInfo& presenterType) {
    // This reference points into the cache. It stays valid even if resolving a parameter adds
    // another presenter type, because growing an unordered_map does not move its elements.
    const PresenterConstructorMetadata& metadata = GetConstructorMetadata(presenterType);
    return metadata.Info(ResolveParameters(view, metadata));
}

const PresenterConstructorMetadata& PresenterFactory::GetConstructorMetadata(const Runtime::TypeInfo& presenterType) {
    if (auto cached = m_presenterConstructors.find(&presenterType); cached != m_presenterConstructors.end()) {
        return cached->second;
    }
    const auto* constructor = presenterType.GetAnnotation<PresenterConstructor>();
    if (constructor == nullptr) {
        throw Runtime::InvalidOperationException(
            Runtime::Format("Presenter type {0} declares no constructor.", presenterType.FullName()));
    }
    // Only a found constructor is cached; a type without one is looked up and refused again on the
    // next call.
    return m_presenterConstructors.emplace(&presenterType, constructor->Metadata()).first->second;
}

std::vector<std::shared_ptr<void>> PresenterFactory::ResolveParameters(IView& view,
                                                                       const PresenterConstructorMetadata& metadata) {
    std::vector<std::shared_ptr<void>> arguments;
    arguments.reserve(metadata.Parameters.size());
    // The constructor call reads arguments by index, so each parameter must add exactly one entry,
    // in declaration order.
    for (const PresenterParameter& parameter : metadata.Parameters) {
        // A view passed this way has a non-null pointer but no owner. The test below looks at the
        // pointer, so a use count of 0 does not send it to the container.
        std::shared_ptr<void> fromView = parameter.FromView(view);
        arguments.push_back(fromView ? std::move(fromView) : ResolveParameter(*parameter.Type));
    }
    return arguments;
}

std::shared_ptr<void> PresenterFactory::ResolveParameter(const Runtime::TypeInfo& type) {
    return m_objectResolver.ResolveService(type);
}

}  // namespace Brask::Tezra::UI::Windows
