#pragma once
// The clan-league and search-selection views that the clan lobby shows as popups: the clan
// league introduction (with or without a clan) and the pickers of a clan rating or a clan league
// used by the clan search. The pickers, the battle enlist popup, the bird swap and the promotion
// and demotion views exist as scene types; what they would show is not defined yet, so the
// pickers and the enlist popup raise NotImplementedException and their factories make no
// presenter.
//
// Main thread only; scene fields are set in the scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "server/model/clans/ClanLeague.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::UI {
class IPopupStack;
}

namespace Brask::Tezra::Social {

using ClanLeague = GameServer::Common::Models::Clans::ClanLeague;

// Handlers of an asynchronous click, called in the order they were added.
class AsyncClickHandlers {
public:
    using Handler = std::function<Runtime::Task<void>()>;
    void Add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    bool Empty() const { return m_handlers.empty(); }
    // Runs the handlers one after the other, each awaited.
    static Runtime::Task<void> Run(std::vector<Handler> handlers);
    const std::vector<Handler>& Handlers() const { return m_handlers; }

private:
    std::vector<Handler> m_handlers;
};

class BaseSelectionView : public Engine::Behaviour {
public:
    AsyncClickHandlers CloseButtonClicked;
    // Raised when the component is destroyed, when set.
    std::function<void()> Disposed;

    // Keeps the popup view and makes its back button raise CloseButtonClicked.
    virtual void Initialize(std::shared_ptr<UI::IPopupView> popupView);
    virtual void OnCenter(Engine::GameObject* centeredObject);
    // Raises CloseButtonClicked when someone listens; complete at once.
    Runtime::Task<void> OnCloseButtonClicked();
    // Lays out the grid, then the popup view's show.
    Runtime::Task<void> ShowAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("gridParent", s.gridParent);
        v("grid", s.grid);
        v("gridCenteredChild", s.gridCenteredChild);
        v("CurrentTransform", s.CurrentTransform);
    }

    Engine::Ref<Engine::Transform> gridParent;
    Engine::Ref<Engine::Widgets::Grid> grid;
    Engine::Ref<Engine::Widgets::CenterOnChild> gridCenteredChild;
    // The element centred at opening.
    Engine::Ref<Engine::Transform> CurrentTransform;

protected:
    // Repositions the grid, centres CurrentTransform and follows the centred child.
    void SetupGrid();
    void OnDestroy() override;

    std::shared_ptr<UI::IPopupView> m_popupView;
    Runtime::Connection m_centered;
};

class IRatingSelectionView {
public:
    virtual ~IRatingSelectionView() = default;
    virtual Runtime::Task<int32_t> ShowAsync() = 0;
};

class ILeagueSelectionView {
public:
    virtual ~ILeagueSelectionView() = default;
    virtual Runtime::Task<std::string> ShowAsync() = 0;
};

// Not defined yet: every operation raises NotImplementedException.
class RatingSelectionView final : public BaseSelectionView, public IRatingSelectionView {
public:
    using BaseSelectionView::Initialize;
    void Initialize(std::vector<ClanLeague> clanLeagues, int32_t currentRating);
    void OnCenter(Engine::GameObject* centeredObject) override;
    Runtime::Task<int32_t> ShowAsync() override;
    Runtime::Task<void> CloseAsync();
};

// Not defined yet: every operation raises NotImplementedException.
class LeagueSelectionView final : public BaseSelectionView, public ILeagueSelectionView {
public:
    using BaseSelectionView::Initialize;
    void Initialize(std::vector<ClanLeague> clanLeagues, std::string currentLeague);
    void OnCenter(Engine::GameObject* centeredObject) override;
    Runtime::Task<std::string> ShowAsync() override;
    Runtime::Task<void> CloseAsync();
};

class RatingSelectionPresenter;
class LeagueSelectionPresenter;

class RatingSelectionPresenterFactory {
public:
    explicit RatingSelectionPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack)
        : m_popupStack(std::move(popupStack)) {}
    // No presenter is defined yet: null.
    std::shared_ptr<RatingSelectionPresenter> Create() { return nullptr; }

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
};

class LeagueSelectionPresenterFactory {
public:
    explicit LeagueSelectionPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack)
        : m_popupStack(std::move(popupStack)) {}
    // No presenter is defined yet: null.
    std::shared_ptr<LeagueSelectionPresenter> Create() { return nullptr; }

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
};

class ClanLeagueIntroView final : public Engine::Behaviour {
public:
    static constexpr const char* ClanPartAnimationName = "Intro3Step";
    static constexpr const char* NotClanPartAnimationName = "Intro2Step";

    // The go button runs the handlers added before InitializeAsync.
    AsyncClickHandlers GoButtonClickedAsync;

    void Initialize(std::shared_ptr<UI::IPopupView> popupView) { m_popupView = std::move(popupView); }
    // Binds the go button on the popup's layer and coordinator and shows the part for
    // `isClanPart`; complete at once.
    Runtime::Task<void> InitializeAsync(bool isClanPart);
    // The popup's show, then the animator trigger of the shown part.
    Runtime::Task<void> ShowAsync();
    Runtime::Task<void> BackAfterTweenAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("layoutClanPart", s.layoutClanPart);
        v("layoutNotClanPart", s.layoutNotClanPart);
        v("animator", s.animator);
        v("clanPartAnimationName", s.clanPartAnimationName);
        v("notClanPartAnimationName", s.notClanPartAnimationName);
        v("goButton", s.goButton);
    }

    Engine::Ref<Engine::GameObject> layoutClanPart;
    Engine::Ref<Engine::GameObject> layoutNotClanPart;
    Engine::Ref<Engine::Animator> animator;
    std::string clanPartAnimationName = ClanPartAnimationName;
    std::string notClanPartAnimationName = NotClanPartAnimationName;
    Engine::Ref<UI::GUI::Button> goButton;

private:
    std::shared_ptr<UI::IPopupView> m_popupView;
    bool m_isClanPart = false;
};

// Placeholders of scene types whose behaviour is not defined yet.
class ClanLeagueRankInfoView final : public Engine::Behaviour {};
class GUIClanLeagueOverview final : public Engine::Behaviour {};
class SwapBirdView final : public Engine::Behaviour {};
class AnchorLayout final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> anchors;
};

class ClanBattleEnlistPopupView final : public Engine::Behaviour {
public:
    // Not defined yet: raises NotImplementedException.
    void Initialize();
};

// Not defined yet: every operation does nothing.
class ClanPromotionDemotionView final : public Engine::Behaviour {
public:
    void SetHeader(const std::string&) {}
    void SetPreviousTrophy(const std::string&, int32_t, int32_t) {}
    void SetTrophy(const std::string&, int32_t, int32_t) {}
    void SwitchToClanLobby() {}
};

// What the promotion and demotion view's analytics log with; no event of it is defined yet, so
// it logs nothing.
class ClanPromotionDemotionAnalytics final {
public:
    ClanPromotionDemotionAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                   std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics)
        : m_analyticsLogger(std::move(analyticsLogger)), m_sessionAnalytics(std::move(sessionAnalytics)) {}

private:
    [[maybe_unused]] std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    [[maybe_unused]] std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
};

}  // namespace Brask::Tezra::Social
