#pragma once
// Navigator: opens windows of the framework by view type. The window manager
// creates the window; between the window's own initialisation and its
// Initialized event the navigator creates the window's presenter and one for
// each child widget (visible or not), so presenters may subscribe to those
// events in their constructors. The window's event lists keep its presenters:
// they go once the window has closed and is gone.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <type_traits>

#include "ui/windows/IView.h"
#include "ui/windows/PresenterFactory.h"
#include "ui/windows/WindowManager.h"

namespace Brask::Tezra::UI::Windows {

class Navigator {
public:
    using Dependencies = std::tuple<std::shared_ptr<WindowManager>, std::shared_ptr<PresenterFactory>>;

    Navigator(std::shared_ptr<WindowManager> windowManager, std::shared_ptr<PresenterFactory> presenterFactory);

    // Creates, initialises and shows a window of TView.
    template <class TView>
    Runtime::Task<IView*> NavigateToAsync() {
        TView* window = co_await CreateViewAsync<TView>();
        co_await window->ShowAsync();
        co_return window;
    }

    // Creates and initialises a window of TView with its presenters, not shown.
    template <class TView>
    Runtime::Task<TView*> CreateViewAsync() {
        static_assert(std::is_base_of_v<IWindow, TView> && std::is_base_of_v<IView, TView>,
                      "a navigable view is a window and a view");
        auto createPresenters = [this](IWindow* window) { CreatePresenter(window); };
        return m_windowManager->CreateWindowAsync<TView>(createPresenters);
    }

    // The window's presenter and its children's. InvalidCastException when
    // the window is no view; InvalidOperationException "Widget '{0}' must
    // implement '{1}' interface" for a child that is none.
    void CreatePresenter(IWindow* window);

private:
    std::shared_ptr<PresenterFactory> m_presenterFactory;
    std::shared_ptr<WindowManager> m_windowManager;
};

}  // namespace Brask::Tezra::UI::Windows
