/*
 * Gives a new window and its child widgets their presenters and ties those presenters to the
 * window's lifetime. The window manager receives CreatePresenter as a callback from
 * CreateViewAsync.
 */
#include "ui/windows/Navigator.h"

#include <typeinfo>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI::Windows {

Navigator::Navigator(std::shared_ptr<WindowManager> windowManager, std::shared_ptr<PresenterFactory> presenterFactory)
    : m_presenterFactory(std::move(presenterFactory)), m_windowManager(std::move(windowManager)) {
    if (!m_windowManager) throw Runtime::ArgumentNullException("windowManager");
    if (!m_presenterFactory) throw Runtime::ArgumentNullException("presenterFactory");
}

void Navigator::CreatePresenter(IWindow* window) {
    // A cast from null yields null, so a null window ends in the same InvalidCastException as a
    // window that is no view.
    auto* windowView = dynamic_cast<IView*>(window);
    if (windowView == nullptr) throw Runtime::InvalidCastException();
    std::vector<std::shared_ptr<void>> presenters;
    presenters.push_back(m_presenterFactory->Create(*windowView));
    // Children follow the window's own presenter, in list order. A throw part way releases the
    // references gathered so far, since the Closed handler that keeps them is added only after the
    // loop.
    for (IWidget* child : window->Children()) {
        auto* childView = dynamic_cast<IView*>(child);
        if (childView == nullptr) {
            // typeid on a dereferenced null pointer would throw std::bad_typeid, so a null child
            // gets a fixed name.
            std::string widgetType =
                child == nullptr ? std::string("null") : Runtime::TypeRegistry::FullNameOf(typeid(*child));
            throw Runtime::InvalidOperationException(Runtime::Format("Widget '{0}' must implement '{1}' interface",
                                                                     widgetType, Runtime::TypeOf<IView>().Name()));
        }
        presenters.push_back(m_presenterFactory->Create(*childView));
    }
    // The window's event lists keep its presenters; they go with the window's
    // proxy once it has closed.
    window->AddHandler(WindowEvent::Closed, [presenters](IWindow&, DeferrableEventArgs&) {});
}

}  // namespace Brask::Tezra::UI::Windows
