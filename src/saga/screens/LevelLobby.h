#pragma once
// The level lobby: the presenter-and-view screen before a saga level that the saga map opens in
// place of the pre-level popup for the level kinds whose lobby switch is on. It shows the level's
// kind and number, a score level's target, the stars and best score, the selected deck's flock
// power against the map's recommendation for the level's position, a level-up button that leads to
// the hat shop, the saga-energy badges, an advisor tip and play buttons that run the pre-level
// popup's play checks and start the level.
//
// The play press does not close the lobby: the run's loading screen follows. The close wait ends
// with the close button or when the view is destroyed (the run's start or the change to the start
// screen takes it down), and either way the bar the lobby kept open is released.
//
// Also the low-flock-power confirmation (continue or cancel), which no road of the map opens yet.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "flock/power/FlockPowerInfo.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI {
class IPopupView;
}
namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
}
namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::Profile {
class IEnergyBarView;
class ISagaEnergyBarView;
class IInfoBarView;
}  // namespace Brask::Tezra::Profile

namespace Brask::Tezra::Saga {

struct SagaMapConfiguration;
class LevelUpButtonAnalytics;

// The name the template gives the lobby's play button.
inline constexpr const char* kLevelLobbyPlayButtonName = "LevelLobbyPlayButton";

class LevelLobbyView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    static constexpr const char* NormalLayout = "Normal";
    static constexpr const char* ScoreLayout = "Score";

    // Keeps the popup side and enables every play button (animated).
    void Initialize(UI::IPopupView& popupView) override;
    Runtime::Task<void> ShowAsync();
    Runtime::Task<void> BackAfterTweenAsync();
    // `scoreText` is the score as the locale writes it; the stars block sends its event on `events`.
    void SetScore(int32_t score, const std::string& scoreText, int32_t stars,
                  const std::shared_ptr<GameStates::IEventManager>& events);
    // "{0} - {1}": the number first.
    void SetHeader(int32_t levelNumber, const std::string& title);
    void SetLayout(const std::string& layoutName);
    void SetTargetScore(const std::string& text);
    // The footers, the flock power info's value and the recommendation's label.
    void SetFlockPower(int32_t current, int32_t recommended);
    void SetLowFlockPowerWarning(bool low);
    void SetDisabledPlayGroupActive(bool active);
    void SetCloseButtonCallback(UI::ClickAsyncDelegate handler);
    void SetLevelUpButtonCallback(UI::ClickAsyncDelegate handler);
    void SetFlockPowerInfoButtonCallback(UI::ClickAsyncDelegate handler);
    void SetPlayButtonCallback(UI::ClickAsyncDelegate handler);
    // Called once when the view's object is destroyed; the view is gone when it runs.
    void SetDestroyedHandler(std::function<void()> handler) { m_destroyed = std::move(handler); }

    const std::vector<Engine::Ref<EnergyBadge>>& EnergyBadges() const noexcept { return m_energyBadges; }
    const std::vector<Engine::Ref<UI::GUI::Button>>& PlayButtons() const noexcept { return m_playButtons; }
    UI::GUI::Button* LevelUpButton() const { return m_levelUpButton.Get(); }
    UI::Components::LayoutSwitcher* LayoutSwitcher() const { return m_layoutSwitcher.Get(); }
    Engine::GameObject* DisabledPlayGroup() const { return m_disabledPlayGroup.Get(); }
    Engine::Widgets::Label* HeaderLabel() const { return m_headerLabel.Get(); }
    Engine::Widgets::Label* TargetScoreLabel() const { return m_targetScoreLabel.Get(); }
    Engine::Widgets::Label* RecommendedFlockPowerLabel() const { return m_recommendedFlockPowerLabel.Get(); }
    BuildYourDeck::FlockPowerInfo* FlockPowerInfo() const { return m_flockPowerInfo.Get(); }
    GUIPreLevelPopupBlockStars* Stars() const { return m_stars.Get(); }
    GUIPreLevelPopupBlockScore* Score() const { return m_score.Get(); }
    Engine::GameObject* FooterEnough() const { return m_footerBlockEnoughFlockPower.Get(); }
    Engine::GameObject* FooterNotEnough() const { return m_footerBlockNotEnoughFlockPower.Get(); }

    // For an owner that builds the view in code (a template sets the fields).
    struct Parts {
        UI::Components::LayoutSwitcher* LayoutSwitcher = nullptr;
        UI::GUI::Button* LevelUpButton = nullptr;
        std::vector<UI::GUI::Button*> PlayButtons;
        Engine::GameObject* DisabledPlayGroup = nullptr;
        Engine::Widgets::Label* HeaderLabel = nullptr;
        GUIPreLevelPopupBlockStars* Stars = nullptr;
        GUIPreLevelPopupBlockScore* Score = nullptr;
        BuildYourDeck::FlockPowerInfo* FlockPowerInfo = nullptr;
        Engine::Widgets::Label* RecommendedFlockPowerLabel = nullptr;
        Engine::Widgets::Label* TargetScoreLabel = nullptr;
        std::vector<EnergyBadge*> EnergyBadges;
        Engine::GameObject* FooterEnough = nullptr;
        Engine::GameObject* FooterNotEnough = nullptr;
    };
    void Bind(const Parts& parts);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_layoutSwitcher", s.m_layoutSwitcher);
        v("m_levelUpButton", s.m_levelUpButton);
        v("m_playButtons", s.m_playButtons);
        v("m_disabledPlayGroup", s.m_disabledPlayGroup);
        v("m_headerLabel", s.m_headerLabel);
        v("m_stars", s.m_stars);
        v("m_score", s.m_score);
        v("m_flockPowerInfo", s.m_flockPowerInfo);
        v("m_recommendedFlockPowerLabel", s.m_recommendedFlockPowerLabel);
        v("m_targetScoreLabel", s.m_targetScoreLabel);
        v("m_energyBadges", s.m_energyBadges);
        v("m_footerBlockEnoughFlockPower", s.m_footerBlockEnoughFlockPower);
        v("m_footerBlockNotEnoughFlockPower", s.m_footerBlockNotEnoughFlockPower);
    }

protected:
    void OnDestroy() override;

private:
    UI::IPopupView& PopupView() const;

    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
    Engine::Ref<UI::GUI::Button> m_levelUpButton;
    std::vector<Engine::Ref<UI::GUI::Button>> m_playButtons;
    Engine::Ref<Engine::GameObject> m_disabledPlayGroup;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<GUIPreLevelPopupBlockStars> m_stars;
    Engine::Ref<GUIPreLevelPopupBlockScore> m_score;
    Engine::Ref<BuildYourDeck::FlockPowerInfo> m_flockPowerInfo;
    Engine::Ref<Engine::Widgets::Label> m_recommendedFlockPowerLabel;
    Engine::Ref<Engine::Widgets::Label> m_targetScoreLabel;
    std::vector<Engine::Ref<EnergyBadge>> m_energyBadges;
    Engine::Ref<Engine::GameObject> m_footerBlockEnoughFlockPower;
    Engine::Ref<Engine::GameObject> m_footerBlockNotEnoughFlockPower;
    // The popup side on the same object; it lives as long as the view.
    UI::IPopupView* m_popupView = nullptr;
    std::function<void()> m_destroyed;
};

// What the lobby uses besides its data. `Common` serves as for the pre-level popup (its null
// members are the service locator's); the rest may be null: no configuration recommends 0, no
// calculator counts a flock power of 0, no analytics report nothing, no bars keep none open.
struct LevelLobbyServices {
    PreLevelPopupServices Common;
    std::shared_ptr<SagaMapConfiguration> Configuration;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> FlockPower;
    std::shared_ptr<LevelUpButtonAnalytics> LevelUpAnalytics;
    std::shared_ptr<Analytics::IPopupAnalytics> PopupAnalytics;
    Profile::IEnergyBarView* EnergyBar = nullptr;
    Profile::ISagaEnergyBarView* SagaEnergyBar = nullptr;
};

class LevelLobbyPresenter final : public std::enable_shared_from_this<LevelLobbyPresenter> {
public:
    enum class PopupResult : int32_t { Play = 0, Close = 1, LevelUp = 2 };

    static constexpr const char* DefaultLevelNumberKey = "Level-Number-Label";
    static constexpr const char* HardLevelNumberKey = "Hard-Level-Number-Label";
    static constexpr const char* BossLevelNumberKey = "Boss-Level-Number-Label";
    static constexpr const char* ScoreLevelNumberKey = "Score-Level-Number-Label";
    static constexpr const char* HuntLevelNumberKey = "Rescue-Level-Number-Label";
    static constexpr const char* TargetScoreKey = "Ingame-Target-Score";
    static constexpr const char* BossLayout = "Boss";
    static constexpr const char* HardLayout = "Hard";
    static constexpr const char* AnalyticsHasLevelUp = "LevelUp";
    static constexpr const char* PopupStatusLevelUp = "LevelUp";
    static constexpr const char* PopupName = "Saga_Lobby";
    static constexpr const char* EntryPoint = "Saga";
    // Seconds from the filling to the advisor's tip, and the tip's time on screen.
    static constexpr float AdvisorDelay = 0.35f;
    static constexpr float AdvisorPeriod = 3.0f;

    // Held by a shared_ptr: the view's buttons keep the presenter alive while the view lives.
    // ArgumentNullException without a view.
    LevelLobbyPresenter(LevelLobbyView* view, LevelLobbyServices services);
    ~LevelLobbyPresenter();

    void SetPopupData(PreLevelPopupData data) { m_data = std::move(data); }
    void SetStartLevelButtonCallback(std::function<void()> onStartLevel) { m_onStartLevel = std::move(onStartLevel); }

    // Fills and shows the lobby; ends once it is on screen, or at once when the view is destroyed
    // while it opens. InvalidOperationException without data or once the view is gone.
    Runtime::Task<void> ShowAsync();
    // Ends when the lobby is closed or its view destroyed; InvalidOperationException before ShowAsync.
    Runtime::Task<void> WaitUntilClosedAsync();

    int32_t FlockPower() const;
    int32_t RecommendedFlockPower() const;
    bool HasLevelUpButton() const { return FlockPower() < RecommendedFlockPower(); }

    Runtime::Task<void> OnPlayButtonClicked();
    Runtime::Task<void> OnCloseButtonClicked();
    Runtime::Task<void> OnFlockPowerInfoClicked();
    Runtime::Task<void> OnLevelUpButtonClicked();
    void HideAdvisor();

    LevelLobbyView* View() const { return m_view.Get(); }
    // InvalidOperationException "Unimplemented result {0}" for a value outside the three.
    static std::string PopupStatus(PopupResult result);

private:
    int32_t TotalLevelNumber() const { return m_data ? m_data->LevelData.TotalLevelNumber : 0; }
    void SetUpLayoutAndHeader();
    void UpdateEnergyBadges(int32_t totalLevelNumber);
    void UpdateDisabledPlayGroup(int32_t totalLevelNumber);
    void BindHandlers();
    Runtime::Task<void> RunAdvisorAsync(Runtime::CancellationToken cancellation);
    void ReleaseBar(bool animate);
    void OnViewDestroyed();
    std::string AnalyticsDescription() const;
    void LogPopupShown();
    void LogPopupClosed(PopupResult result);
    // A click handler that keeps the presenter alive for the click's whole run.
    UI::ClickAsyncDelegate Handler(Runtime::Task<void> (LevelLobbyPresenter::*method)());

    Engine::Ref<LevelLobbyView> m_view;
    LevelLobbyServices m_services;
    std::optional<PreLevelPopupData> m_data;
    std::function<void()> m_onStartLevel;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    std::shared_ptr<IEnergyProvider> m_energyProvider;
    Engine::Ref<Profile::IEnergyBarView> m_energyBar;
    Engine::Ref<Profile::ISagaEnergyBarView> m_sagaEnergyBar;
    // The bar asked to stay open while the lobby is open; null once released.
    Engine::Ref<Profile::IInfoBarView> m_keptBar;
    Engine::Ref<UI::GUIAdvisorCharacter> m_advisor;
    Runtime::CancellationTokenSource m_advisorRun;
    // Shared with the view's destroyed handler, which may outlive the presenter.
    std::shared_ptr<LevelLobbyPresenter*> m_self;
};

// Lobbies made on the UI core's full-screen popup stack from the template mapped to the view.
class LevelLobbyFactory {
public:
    // The services are the service locator's; the view stays hidden until ShowAsync.
    // InvalidOperationException without a UI core or a view.
    static std::shared_ptr<LevelLobbyPresenter> Create();
};

class LowFlockPowerConfirmationView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    // Keeps the popup side and colours the flock power label with the warning colour.
    void Initialize(UI::IPopupView& popupView) override;
    Runtime::Task<void> ShowAsync();
    Runtime::Task<void> BackAfterTweenAsync();
    void SetFlockPower(int32_t flockPower, int32_t recommendedFlockPower);
    void SetContinueButtonCallback(UI::ClickAsyncDelegate handler);
    void SetCancelButtonCallback(UI::ClickAsyncDelegate handler);

    Engine::Widgets::Label* FlockPowerLabel() const { return m_flockPowerLabel.Get(); }
    Engine::Widgets::Label* RecommendedFlockPowerLabel() const { return m_recommendedFlockPowerLabel.Get(); }
    UI::GUI::Button* ContinueButton() const { return m_continueButton.Get(); }
    UI::GUI::Button* CancelButton() const { return m_cancelButton.Get(); }
    Engine::Color WarningColor() const noexcept { return m_warningColor; }
    void Bind(Engine::Widgets::Label* flockPower, Engine::Widgets::Label* recommended, UI::GUI::Button* continueButton,
              UI::GUI::Button* cancelButton);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_flockPowerLabel", s.m_flockPowerLabel);
        v("m_recommendedFlockPowerLabel", s.m_recommendedFlockPowerLabel);
        v("m_continueButton", s.m_continueButton);
        v("m_cancelButton", s.m_cancelButton);
        v("m_warningColor", s.m_warningColor);
    }

private:
    UI::IPopupView& PopupView() const;

    Engine::Ref<Engine::Widgets::Label> m_flockPowerLabel;
    Engine::Ref<Engine::Widgets::Label> m_recommendedFlockPowerLabel;
    Engine::Ref<UI::GUI::Button> m_continueButton;
    Engine::Ref<UI::GUI::Button> m_cancelButton;
    Engine::Color m_warningColor{1.0f, 0.19f, 0.0f, 1.0f};
    UI::IPopupView* m_popupView = nullptr;
};

// Asks whether to start a level with a flock power below its recommendation: continue answers
// true, cancel and the back key false. Each answer hides the advisor and closes the view first.
class LowFlockPowerConfirmationPresenter final {
public:
    static constexpr const char* AdvisorTextKey = "ScoreLevel-LowFlockPower-Advistory";
    static constexpr const char* AdvisorCharacter = "DarEzid";

    // The presenter must outlive the view's clicks; localisation, advisor and event manager may be
    // null (the key itself, no advisor, no back key).
    LowFlockPowerConfirmationPresenter(LowFlockPowerConfirmationView* view,
                                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                       UI::GUIAdvisorCharacter* advisor,
                                       std::shared_ptr<GameStates::IEventManager> eventManager);
    ~LowFlockPowerConfirmationPresenter();

    Runtime::Task<void> ShowAsync(int32_t flockPower, int32_t recommendedFlockPower);
    // True for continue, false for cancel.
    Runtime::Task<bool> WaitForConfirmation() { return m_confirmationTask->Task(); }

    Runtime::Task<void> OnContinueClicked() { return AnswerAsync(true); }
    Runtime::Task<void> OnCancelClicked() { return AnswerAsync(false); }

private:
    Runtime::Task<void> AnswerAsync(bool answer);
    void RemoveBackButtonHandler();

    Engine::Ref<LowFlockPowerConfirmationView> m_view;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_confirmationTask;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    Engine::Ref<UI::GUIAdvisorCharacter> m_advisor;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::optional<uint64_t> m_backButtonHandler;
};

}  // namespace Brask::Tezra::Saga
