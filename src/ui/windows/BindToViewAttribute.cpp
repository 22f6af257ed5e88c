/*
 * Checks, at the moment a view binding is built, that the bound type is abstract and derives from
 * IView.
 */
#include "ui/windows/BindToViewAttribute.h"

#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI::Windows {

// Keeps only the address of viewType, so the type info must outlive the attribute. A concrete
// class derived from IView fails the first test; an abstract class without IView passes it and
// fails the second.
BindToViewAttribute::BindToViewAttribute(const Runtime::TypeInfo& viewType, bool isInterface, bool extendsView,
                                         ViewCheck isImplementedBy)
    : m_viewType(&viewType), m_isImplementedBy(isImplementedBy) {
    if (!isInterface) {
        throw Runtime::ArgumentException(
            Runtime::Format("View type must be an interface. Check the [BindToView] attribute on the presenter "
                            "bound to the type '{0}.",
                            viewType.FullName()),
            "viewType");
    }
    if (!extendsView) {
        throw Runtime::ArgumentException(Runtime::Format("View type '{0}' must implement IView", viewType.FullName()),
                                         "viewType");
    }
}

}  // namespace Brask::Tezra::UI::Windows
