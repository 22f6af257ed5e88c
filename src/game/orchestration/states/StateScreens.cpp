/*
 * Passes the game states' screen calls on to the UI core through a thin adapter that keeps no
 * state besides its shared pointer to that core. The service locator is asked anew at every
 * Screens() call, and the player info closures likewise look up their service when they run, not
 * when they are made. A service bound or replaced in between is therefore the one they use.
 */
#include "game/orchestration/states/StateScreens.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::GameStates {

namespace {

class UICoreScreens final : public IStateScreens {
public:
    explicit UICoreScreens(std::shared_ptr<UI::UICore> core) : m_core(std::move(core)) {}

    void ShowLoadingScreen(std::function<void()> onShown) override {
        m_core->ShowLoadingScreen(nullptr, std::move(onShown), false, true);
    }
    void ShowRunLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapter, bool isArena,
                              std::function<void()> onShown) override {
        m_core->ShowLoadingScreen(std::move(chapter), std::move(onShown), isArena, true);
    }
    void HideLoadingScreen(std::function<void()> onHidden) override { m_core->HideLoadingScreen(std::move(onHidden)); }
    bool IsLoadingScreenShowing() const override { return m_core->IsLoadingScreenShowing(); }
    void DestroyPlayerInfo() override { m_core->DestroyPlayerInfo(); }
    void DestroyPreLevelPopup() override { m_core->DestroyPreLevelPopup(); }
    void PopLayer(const UI::UIInteractionLayer* layer) override {
        // Without a coordinator there is no stack to pop from, and the call does nothing.
        if (const auto& coordinator = m_core->Coordinator()) coordinator->PopLayer(layer);
    }
    // The desktop host is no low-end device.
    void GarbageCollectLowEndDevice() override {}

private:
    std::shared_ptr<UI::UICore> m_core;
};

}  // namespace

std::shared_ptr<IStateScreens> IStateScreens::Screens() {
    if (auto own = ::ServiceLocator<IStateScreens>::Service()) return own;
    // This adapter is not put into the locator, so two calls may return different objects over the
    // same core.
    if (auto core = ::ServiceLocator<UI::UICore>::Service()) return OverUICore(std::move(core));
    return nullptr;
}

std::shared_ptr<IStateScreens> IStateScreens::OverUICore(std::shared_ptr<UI::UICore> core) {
    // Refused here because the adapter's methods use m_core without a check.
    if (!core) throw Runtime::ArgumentNullException("core");
    return std::make_shared<UICoreScreens>(std::move(core));
}

std::function<void(std::shared_ptr<UI::UIInteractionLayer>)> PlayerInfoCreator(Profile::GUIPlayerInfoState state) {
    return [state](std::shared_ptr<UI::UIInteractionLayer> layer) {
        if (auto core = ::ServiceLocator<UI::IUICore>::Service()) core->CreatePlayerInfo(state, std::move(layer));
    };
}

std::function<void()> PlayerInfoDestroyer() {
    return [] {
        if (auto screens = IStateScreens::Screens()) screens->DestroyPlayerInfo();
    };
}

}  // namespace Brask::Tezra::GameStates
