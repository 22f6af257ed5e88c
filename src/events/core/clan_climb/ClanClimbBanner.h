#pragma once
// The clan climb's banner, a panel placed in a scene: the time left until the event's end, a
// button that opens the event popup and one that opens the Tower of Fortune. The countdown's end
// destroys the banner; its destruction unbinds the presenter.
//
// Main thread only.

#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}

namespace Brask::Tezra::Events::ClanClimb {
class ClanClimbProvider;
}
namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {
class ClanClimbEventPopupFactory;
}

namespace Brask::Tezra::Events::ClanClimb::UI::Banner {

// What the presenter asks of the banner.
class IClanClimbBannerView {
public:
    virtual ~IClanClimbBannerView() = default;
    virtual void SetButtonListeners(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    Runtime::Event<> OnRezidEdUrereruButtonPressed;
    Runtime::Event<> OnOpenPopupButtonPressed;
    Runtime::Event<> OnViewDisposed;
};

class ClanClimbBannerView final : public KXBehaviour, public IClanClimbBannerView {
public:
    void SetButtonListeners(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer) override;
    void Show() override;
    void Destroy() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rezidEdUrereruButton", s.rezidEdUrereruButton);
        v("leaderBoardButton", s.leaderBoardButton);
    }

    Engine::Ref<::Brask::Tezra::UI::GUI::Button> rezidEdUrereruButton;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> leaderBoardButton;

protected:
    void OnDestroy() override;
};

class ClanClimbBannerPresenter : public std::enable_shared_from_this<ClanClimbBannerPresenter> {
public:
    // The view must outlive the presenter or be destroyed first (which unbinds it).
    ClanClimbBannerPresenter(IClanClimbBannerView& view, std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer,
                             std::shared_ptr<::Brask::Tezra::UI::Components::ITimeLabelPresenter> timeLabelPresenter,
                             std::shared_ptr<ClanClimbProvider> provider,
                             std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupFactory> eventPopupFactory);
    ~ClanClimbBannerPresenter();

    void Initialize();
    void Show();
    void RegisterListeners();
    void UnregisterListeners();
    void Dispose() { UnregisterListeners(); }
    void OnPopupButtonPressed();
    void OnGoToRezidEdUrereruPressed();

private:
    IClanClimbBannerView* m_view;
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> m_layer;
    std::shared_ptr<::Brask::Tezra::UI::Components::ITimeLabelPresenter> m_timeLabelPresenter;
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupFactory> m_eventPopupFactory;
    Runtime::Connection m_popupSubscription;
    Runtime::Connection m_towerSubscription;
    Runtime::Connection m_disposedSubscription;
};

class ClanClimbBannerLauncher {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<ClanClimbProvider>, std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupFactory>>;
    ClanClimbBannerLauncher(std::shared_ptr<ClanClimbProvider> provider,
                            std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupFactory> eventPopupFactory);

    // Before the grace period or in it.
    bool ShouldLaunch();
    // Binds and shows the first banner of the loaded scenes; without one, or while no clan climb
    // runs, logs and does nothing.
    void Launch(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer);
    // The presenter of the last launch while its banner lives.
    std::shared_ptr<ClanClimbBannerPresenter> Presenter() const { return m_presenter; }

private:
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupFactory> m_eventPopupFactory;
    std::shared_ptr<ClanClimbBannerPresenter> m_presenter;
};

void RegisterClanClimbBannerSceneComponents();

}  // namespace Brask::Tezra::Events::ClanClimb::UI::Banner
