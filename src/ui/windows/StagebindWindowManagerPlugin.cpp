/*
 * Turns the manager's create, show, hide and close requests into operations on scene objects.
 * Creation awaits an instance from the factory and hands it out only if it carries a
 * StagebindWindowBase with a RootCanvas; a rejected instance goes back to the factory. Later calls
 * cast the IWindow back to that component, then switch the canvas object or release the whole
 * instance. Failures in those later calls travel in the returned task.
 */
#include "ui/windows/StagebindWindowManagerPlugin.h"

#include <exception>

#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "ui/windows/StagebindWindowBase.h"

namespace Brask::Tezra::UI::Windows {

StagebindWindowManagerPlugin::StagebindWindowManagerPlugin(
    std::shared_ptr<AddressableWindowFactory> addressableWindowFactory)
    : m_addressableWindowFactory(std::move(addressableWindowFactory)) {
    if (!m_addressableWindowFactory) throw Runtime::ArgumentNullException("addressableWindowFactory");
}

Runtime::Task<IWindow*> StagebindWindowManagerPlugin::CreateWindowAsync(const Runtime::TypeInfo& windowType) {
    Engine::GameObject* instance = co_await m_addressableWindowFactory->CreateWindowTask(windowType);
    auto* window = instance->GetComponent<StagebindWindowBase>();
    if (window == nullptr) {
        // Nothing else would ever release an instance that is no window.
        m_addressableWindowFactory->ReleaseInstance(instance);
        throw Runtime::NotSupportedException("Only windows with StagebindWindowBase component are supported.");
    }
    if (window->RootCanvas() == nullptr) {
        // Released before the throw because the caller gets no window through which it could close
        // the instance.
        m_addressableWindowFactory->ReleaseInstance(instance);
        throw Runtime::MissingFieldException("RootCanvas is missing for window TWindow, RootCanvas can't be null.");
    }
    co_return window;
}

// A null window ends here too: dynamic_cast of a null pointer yields null, so it raises
// InvalidCastException just like a window of another type.
StagebindWindowBase& StagebindWindowManagerPlugin::AsStagebindWindow(IWindow* window) {
    auto* stagebindWindow = dynamic_cast<StagebindWindowBase*>(window);
    if (stagebindWindow == nullptr) throw Runtime::InvalidCastException();
    return *stagebindWindow;
}

namespace {

// The canvas was present at creation but is checked again, since the reference may have been
// emptied since then.
Engine::GameObject& RootCanvasObject(StagebindWindowBase& window) {
    Engine::UI::Canvas* canvas = window.RootCanvas();
    if (canvas == nullptr) throw Runtime::NullReferenceException("The window's RootCanvas is gone.");
    return *canvas->GameObject();
}

}  // namespace

Runtime::Task<> StagebindWindowManagerPlugin::ShowWindowAsync(IWindow* window) {
    // This is no coroutine, so an exception would leave the call itself; catching it makes
    // failures appear when the task is awaited. Hiding and closing do the same.
    try {
        RootCanvasObject(AsStagebindWindow(window)).SetActive(true);
    } catch (...) {
        return Runtime::FromException(std::current_exception());
    }
    return Runtime::CompletedTask();
}

Runtime::Task<> StagebindWindowManagerPlugin::HideWindowAsync(IWindow* window) {
    try {
        RootCanvasObject(AsStagebindWindow(window)).SetActive(false);
    } catch (...) {
        return Runtime::FromException(std::current_exception());
    }
    return Runtime::CompletedTask();
}

Runtime::Task<> StagebindWindowManagerPlugin::CloseWindowAsync(IWindow* window) {
    try {
        StagebindWindowBase& stagebindWindow = AsStagebindWindow(window);
        // Releases the object that holds the window component, which is the instance the factory
        // returned, and not the canvas object, which may be a child of it.
        m_addressableWindowFactory->ReleaseInstance(stagebindWindow.GameObject());
    } catch (...) {
        return Runtime::FromException(std::current_exception());
    }
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::UI::Windows
