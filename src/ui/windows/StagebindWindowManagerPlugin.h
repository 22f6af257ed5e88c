#pragma once
// The window manager's back end over the engine: a window is the
// StagebindWindowBase on the root of an instantiated window template; it is
// shown and hidden by activating the object of its RootCanvas and closed by
// releasing the instance.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "ui/windows/AddressableWindowFactory.h"
#include "ui/windows/WindowInterfaces.h"

namespace Brask::Tezra::UI::Windows {

class StagebindWindowBase;

class StagebindWindowManagerPlugin final : public IWindowManagerPlugin {
public:
    using Interfaces = std::tuple<IWindowManagerPlugin>;
    using Dependencies = std::tuple<std::shared_ptr<AddressableWindowFactory>>;

    explicit StagebindWindowManagerPlugin(std::shared_ptr<AddressableWindowFactory> addressableWindowFactory);

    // NotSupportedException "Only windows with StagebindWindowBase component
    // are supported." when the template's root has none (the instance is
    // released); MissingFieldException when its RootCanvas is not set.
    Runtime::Task<IWindow*> CreateWindowAsync(const Runtime::TypeInfo& windowType) override;
    // InvalidCastException for a window that is no StagebindWindowBase.
    Runtime::Task<> ShowWindowAsync(IWindow* window) override;
    Runtime::Task<> HideWindowAsync(IWindow* window) override;
    Runtime::Task<> CloseWindowAsync(IWindow* window) override;

private:
    static StagebindWindowBase& AsStagebindWindow(IWindow* window);

    std::shared_ptr<AddressableWindowFactory> m_addressableWindowFactory;
};

}  // namespace Brask::Tezra::UI::Windows
