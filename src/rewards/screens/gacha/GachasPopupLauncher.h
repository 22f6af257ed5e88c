#pragma once
// Opens the gacha shop popup from a start-screen button (or any transform): it first lets the
// hatchling refresh its daily food, then shows GUIGachasPopup with the tutorial when the free
// chest is unclaimed and the gacha tutorial has not been shown, and finishes the caller's
// operation once the popup has exited (also when it cannot be opened or the launch fails, which is
// logged, so the caller's layer is never left busy). Each launch finishes its own operation.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {
class IHatchlingAdapter;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::Gacha::UI {

class IGachaShopController;

class GachasPopupLauncher {
public:
    using Dependencies = std::tuple<std::shared_ptr<IGachaShopController>>;
    // The shop popup's template.
    static constexpr const char* PopupTemplate = "UI/Gacha/GUIGachasPopup";
    static constexpr const char* TutorialShownFlag = "dailyGachaTutorialShown";

    // The controller is required (ArgumentNullException "controller"); the others come from the
    // service locator at Launch when null.
    GachasPopupLauncher(std::shared_ptr<IGachaShopController> controller,
                        std::shared_ptr<Hatchling::IHatchlingAdapter> hatchling = nullptr,
                        std::shared_ptr<Commons::Repositories::IRepository<bool>> flags = nullptr);

    virtual ~GachasPopupLauncher() = default;

    virtual void Launch(std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform* origin);
    // The same as a task that ends when the popup has exited.
    Runtime::Task<void> LaunchAsync(Engine::Ref<Engine::Transform> origin);

    const std::shared_ptr<IGachaShopController>& Controller() const noexcept { return m_controller; }
    // The stack the popup is shown on (the UI core's when none is set).
    void SetPopupStack(std::shared_ptr<Tezra::UI::IFullScreenPopupStack> stack) { m_popupStack = std::move(stack); }

private:
    std::shared_ptr<IGachaShopController> m_controller;
    std::shared_ptr<Hatchling::IHatchlingAdapter> m_hatchling;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_flags;
    std::shared_ptr<Tezra::UI::IFullScreenPopupStack> m_popupStack;
};

}  // namespace Brask::Tezra::Gacha::UI
