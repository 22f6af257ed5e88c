#pragma once
// The clan climb's info popup: its asset explains the event; its go button closes it. Launching it
// opens a new popup and ends when the player has closed it with the go button.
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Events::ClanClimb::UI::Info {

// What the presenter asks of the popup's content.
class IClanClimbInfoView {
public:
    virtual ~IClanClimbInfoView() = default;
    // Binds the go button to the GoButtonClickedAsync handlers.
    virtual void Initialize() = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void AddGoButtonClickedAsync(::Brask::Tezra::UI::ClickAsyncDelegate handler) = 0;
    virtual void ClearGoButtonClickedAsync() = 0;
};

class ClanClimbInfoView final : public KXBehaviour,
                                public IClanClimbInfoView,
                                public ::Brask::Tezra::UI::IPopupViewInitializableOf<> {
public:
    // Called by the popup stack: the frame.
    void Initialize(::Brask::Tezra::UI::IPopupView& popupView) override { m_popupView = &popupView; }
    void Initialize() override;
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void AddGoButtonClickedAsync(::Brask::Tezra::UI::ClickAsyncDelegate handler) override;
    void ClearGoButtonClickedAsync() override { m_goButtonClickedAsync.clear(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("goButton", s.goButton);
    }

    Engine::Ref<::Brask::Tezra::UI::GUI::Button> goButton;

private:
    Runtime::Task<void> OnGoButtonClicked();

    ::Brask::Tezra::UI::IPopupView* m_popupView = nullptr;
    std::vector<::Brask::Tezra::UI::ClickAsyncDelegate> m_goButtonClickedAsync;
};

class ClanClimbInfoPresenter : public std::enable_shared_from_this<ClanClimbInfoPresenter> {
public:
    // The view must outlive the presenter's showing.
    explicit ClanClimbInfoPresenter(IClanClimbInfoView& view) : m_view(&view) {}

    void Initialize();
    // Shows the popup and ends when the go button has closed it (false).
    Runtime::Task<bool> ShowAsync();
    Runtime::Task<void> OnGoButtonClickedAsync();

private:
    IClanClimbInfoView* m_view;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
};

class ClanClimbInfoFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Tezra::UI::IPopupStack>>;
    // Without a popup stack, Create raises InvalidOperationException.
    explicit ClanClimbInfoFactory(std::shared_ptr<::Brask::Tezra::UI::IPopupStack> popupStack);
    // InvalidOperationException when the popup cannot be made.
    std::shared_ptr<ClanClimbInfoPresenter> Create();

private:
    std::shared_ptr<::Brask::Tezra::UI::IPopupStack> m_popupStack;
};

class ClanClimbInfoLauncher {
public:
    using Dependencies = std::tuple<std::shared_ptr<ClanClimbInfoFactory>>;
    explicit ClanClimbInfoLauncher(std::shared_ptr<ClanClimbInfoFactory> infoFactory);
    Runtime::Task<void> LaunchAsync();

private:
    std::shared_ptr<ClanClimbInfoFactory> m_infoFactory;
};

void RegisterClanClimbInfoSceneComponents();

}  // namespace Brask::Tezra::Events::ClanClimb::UI::Info
