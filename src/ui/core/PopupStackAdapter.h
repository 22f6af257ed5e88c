#pragma once
// What presenters get in place of the full-screen popup stack: creation of a
// view hidden on the stack, handed its popup side (the IPopupView on the same
// object) so that it can show and close itself. One adapter holds the stack it
// was given; the lazy one takes the UI core's stack at each call, so that it
// can exist before the UI core has started.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::UI {

class IPopupView;

// A view that keeps the popup side it is given. `View` is the popup side's
// type.
template <class View = IPopupView>
class IPopupViewInitializableOf {
public:
    virtual ~IPopupViewInitializableOf() = default;
    virtual void Initialize(View& popupView) = 0;
};
using IPopupViewInitializable = IPopupViewInitializableOf<>;

// A view bound to its presenter.
template <class TPresenter>
class IMvpView {
public:
    virtual ~IMvpView() = default;
    virtual void SetPresenter(std::shared_ptr<TPresenter> presenter) = 0;
};

class IPopupStack {
public:
    virtual ~IPopupStack() = default;

    // T created from its template, initialised and hidden (closed, not on the
    // stack), its popup side handed to it. ArgumentException when T's object
    // has no popup side (the popup then stays initialised and hidden).
    template <class T, class View = IPopupView>
    T* CreateAndInit(Engine::GameObject* parent = nullptr) {
        T* view = Stack().template CreateAndInitButDontShow<T>(nullptr, parent);
        if (view == nullptr) return nullptr;
        View* popupView = view->GameObject()->template GetComponent<View>();
        if (popupView == nullptr) {
            throw Runtime::ArgumentException("No IPopupView component found when creating view with type " +
                                             Runtime::TypeOf<T>().FullName());
        }
        view->Initialize(*popupView);
        return view;
    }
    // Whether a popup whose object carries a T is on the stack.
    template <class T>
    bool IsOnStack() {
        return Stack().template HasPopupWith<T>();
    }

protected:
    // InvalidOperationException when there is none yet.
    virtual IFullScreenPopupStack& Stack() = 0;
};

class PopupStackAdapter final : public IPopupStack {
public:
    explicit PopupStackAdapter(std::shared_ptr<IFullScreenPopupStack> fullScreenPopupStack);

protected:
    IFullScreenPopupStack& Stack() override;

private:
    std::shared_ptr<IFullScreenPopupStack> m_fullScreenPopupStack;
};

// The UI core's popup stack of the moment (the service locator's UI core), or null while there is
// no initialised UI core.
IFullScreenPopupStack* CurrentFullScreenPopupStack();

class LazyPopupStackAdapter final : public IPopupStack {
public:
    using Interfaces = std::tuple<IPopupStack>;

protected:
    IFullScreenPopupStack& Stack() override;
};

}  // namespace Brask::Tezra::UI
