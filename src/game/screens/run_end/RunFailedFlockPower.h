#pragma once
// The flock-power form of the run-failed screen: the classic content (title, boss scene, back and
// replay, the out-of-energy wait) hosted by a popup view that also shows the lost gift, the
// player's flock power against the level's recommendation with its info button, and a level-up
// button that leaves the run for the hat shop on the start screen.
//
// RunFailedScreenFactory makes the view hidden on the UI core's popup stack and a
// RunFailedScreenPresenter over it; the run state drives the presenter as its IRunFailedScreen.
// The level-up button leaves without OnClose and without closing the screen. The view's
// destruction finishes the presenter's pending close and drops the saga energy bar dependency the
// presenter held, so that nothing waits on a screen that is gone; and a presenter let go while its
// view is open and was never asked to close (the run state ends on the way to the hat shop) closes
// it at once, so that the screen does not stay over the start screen.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/power/FlockPowerInfo.h"
#include "game/screens/RunScreenContracts.h"
#include "game/screens/run_end/RunFailed.h"
#include "player/sections/game/run/RunType.h"
#include "runtime/tasks/Task.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
}
namespace Brask::Tezra::Saga {
class ILevelUpButtonAnalytics;
}
namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
}
namespace Brask::Tezra::UI {
class GUIGiftBox;
class IPopupView;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RunScreens {

// The classic screen's content as a plain component of the popup view that hosts it. Its back and
// replay run the presenter's OnClose and ReplayLevel, once for the screen; an unbound action
// leaves the buttons as they are.
class RunFailedGenericContent final : public KXBehaviour {
public:
    // Binds the buttons on the popup view's layer, names the level, sends the lose screen, takes
    // the back key and the result audio, then brings the buttons in (after the out-of-energy wait
    // when the classic hearts are used up).
    void Show(UI::IPopupView& popupView, bool showLifeBar, bool showReplayButton);
    // The lose scene of the active boss, at once; none when a template or the location is missing.
    void SpawnBosses();
    void SetFTUEState(bool backToMenuButtonEnabled);
    // The actions the buttons invoke; they belong to the presenter, which unbinds them when it goes.
    void BindActions(Run::ScreenAction* onClose, Run::ScreenAction* replayLevel) {
        m_onClose = onClose;
        m_replayLevel = replayLevel;
    }
    void SetServices(RunFailedServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }
    const RunFailedServices& Services();
    bool IsAnimFinished() const noexcept { return m_parts.IsAnimFinished(); }
    Engine::GameObject* SpawnedBossScene() const { return m_parts.SpawnedBossScene(); }
    void SetWidgets(UI::GUI::Button* backToMenu, Engine::Widgets::Sprite* backToMenuSprite, UI::GUI::Button* replay,
                    Engine::Widgets::Label* title, Engine::PlayTween* buttonTween) {
        m_parts.SetWidgets(backToMenu, backToMenuSprite, replay, title, buttonTween);
    }
    void SetBossScenes(Engine::GameObject* loseScreen, Engine::GameObject* singleBoss, Engine::Transform* location) {
        m_parts.SetBossScenes(loseScreen, singleBoss, location);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        RunFailedContentParts::SceneFields(v, s.m_parts);
    }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<UI::UIOperation> OnBackToMapButtonPressed();
    std::shared_ptr<UI::UIOperation> OnReplayLevelClicked();
    void OnAndroidBackButtonPressed();

    RunFailedContentParts m_parts;

    RunFailedServices m_services;
    bool m_servicesSet = false;
    Run::ScreenAction* m_onClose = nullptr;
    Run::ScreenAction* m_replayLevel = nullptr;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    // Carried; nothing shows it.
    bool m_showLifeBar = false;
    bool m_showReplayButton = true;
    bool m_backKeyRegistered = false;
    uint64_t m_backKeyHandler = 0;
    bool m_presetHeld = false;
};

// The presenter's side of the view.
class IRunFailedScreenView {
public:
    virtual ~IRunFailedScreenView() = default;
    virtual void SetLayout(const std::string& name) = 0;
    virtual void SetFlockPower(int32_t power, bool isLowFlockPower) = 0;
    // Both bound on the view's interaction layer.
    virtual void SetLevelUpButtonCallback(UI::ClickAsyncDelegate onClick) = 0;
    virtual void SetFlockPowerInfoCallback(UI::ClickAsyncDelegate onClick) = 0;
    // The boss scene, the popup's show, then the content.
    virtual Runtime::Task<void> ShowAsync(bool showLifeBar, bool showReplayButton) = 0;
    // Ends when the popup has closed (at once when it is gone).
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void SetFTUEState(bool backToMenuButtonEnabled) = 0;
    virtual void BindActions(Run::ScreenAction* onClose, Run::ScreenAction* replayLevel) = 0;
    // Runs once when the view is destroyed.
    virtual void SetDestroyedListener(std::function<void()> listener) = 0;
    // Closes the popup at once, without its tween, and ends the view's life.
    virtual void Close() = 0;
    virtual std::shared_ptr<UI::UIInteractionLayer> Layer() = 0;
    // The object the saga's energy badge is found under.
    virtual Engine::GameObject* ScreenObject() = 0;
    // Null when the template has none.
    virtual UI::GUIGiftBox* GiftsLost() = 0;
};

class RunFailedScreenView final : public KXBehaviour, public IRunFailedScreenView, public UI::IPopupViewInitializable {
public:
    static constexpr const char* TemplatePath = "UI/RunFailedScreenView";

    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }
    void SetLayout(const std::string& name) override;
    void SetFlockPower(int32_t power, bool isLowFlockPower) override;
    void SetLevelUpButtonCallback(UI::ClickAsyncDelegate onClick) override;
    void SetFlockPowerInfoCallback(UI::ClickAsyncDelegate onClick) override;
    Runtime::Task<void> ShowAsync(bool showLifeBar, bool showReplayButton) override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetFTUEState(bool backToMenuButtonEnabled) override;
    void BindActions(Run::ScreenAction* onClose, Run::ScreenAction* replayLevel) override;
    void SetDestroyedListener(std::function<void()> listener) override { m_destroyed = std::move(listener); }
    void Close() override;
    std::shared_ptr<UI::UIInteractionLayer> Layer() override;
    Engine::GameObject* ScreenObject() override;
    UI::GUIGiftBox* GiftsLost() override { return m_giftsLost.Get(); }
    BuildYourDeck::FlockPowerInfo* FlockPowerInfo() { return m_flockPowerInfo.Get(); }
    RunFailedGenericContent* Content() { return m_content.Get(); }

    void SetParts(RunFailedGenericContent* content, UI::Components::LayoutSwitcher* layouts,
                  BuildYourDeck::FlockPowerInfo* flockPowerInfo, UI::GUI::Button* levelUp, UI::GUIGiftBox* giftsLost) {
        m_content = content;
        m_layoutSwitcher = layouts;
        m_flockPowerInfo = flockPowerInfo;
        m_levelUpButton = levelUp;
        m_giftsLost = giftsLost;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_layoutSwitcher", s.m_layoutSwitcher);
        v("m_content", s.m_content);
        v("m_giftsLost", s.m_giftsLost);
        v("m_flockPowerInfo", s.m_flockPowerInfo);
        v("m_levelUpButton", s.m_levelUpButton);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
    Engine::Ref<RunFailedGenericContent> m_content;
    Engine::Ref<UI::GUIGiftBox> m_giftsLost;
    Engine::Ref<BuildYourDeck::FlockPowerInfo> m_flockPowerInfo;
    Engine::Ref<UI::GUI::Button> m_levelUpButton;
    // The popup side on the same object; it goes with the view.
    UI::IPopupView* m_popupView = nullptr;
    std::function<void()> m_destroyed;
};

// A member left empty is a service that is not there: no flock power (0), no analytics, no
// loading screen, no info popup, no state change.
struct RunFailedPresenterServices {
    RunFailedServices Screen;
    std::function<Run::RunType()> CurrentRunType;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> FlockPowerCalculator;
    std::shared_ptr<Saga::ILevelUpButtonAnalytics> LevelUpButtonAnalytics;
    std::function<Runtime::Task<void>()> ShowLoadingScreenAsync;
    std::shared_ptr<Social::IInfoPopupLauncher> FlockPowerInfoLauncher;
    // Requests the start screen opening the hat shop.
    std::function<void()> GoToHatShop;

    static RunFailedPresenterServices FromServiceLocator();
};

class RunFailedScreenPresenter final : public Run::IRunFailedScreen,
                                       public std::enable_shared_from_this<RunFailedScreenPresenter> {
public:
    static constexpr const char* LevelUpPopupName = "Saga_Loss";
    static constexpr const char* ScoreLayout = "Score";
    static constexpr const char* NormalLayout = "Normal";

    RunFailedScreenPresenter(std::shared_ptr<IRunFailedScreenView> view, RunFailedPresenterServices services);
    ~RunFailedScreenPresenter() override;

    // Ends when the screen is shown.
    Runtime::Task<void> ShowAsync(bool showLifeBar, int32_t recommendedFlockPower, bool showReplayButton);
    // Finishes when the screen has closed, or when the view is gone.
    std::shared_ptr<UI::UIOperation> BackAfterTweenOperation();
    void BackAfterTween() override { BackAfterTweenOperation(); }
    void SetFTUEState(bool backToMenuEnabled) override;

    int32_t FlockPower() const;
    int32_t RecommendedFlockPower() const noexcept { return m_recommendedFlockPower; }
    bool IsViewAlive() const noexcept { return m_view != nullptr; }
    bool HoldsEnergyBar() const noexcept { return m_energyBarHeld; }

    Runtime::Task<void> OnLevelUpButtonClicked();
    Runtime::Task<void> OnFlockPowerInfo();

private:
    void OnViewDestroyed();
    void DropEnergyBar();
    void Bind();
    int32_t Level() const;

    std::shared_ptr<IRunFailedScreenView> m_view;
    RunFailedPresenterServices m_services;
    int32_t m_recommendedFlockPower = 0;
    bool m_energyBarHeld = false;
    std::vector<std::shared_ptr<UI::UIOperation>> m_pendingCloses;
    bool m_closeRequested = false;
};

class RunFailedScreenFactory {
public:
    // A presenter over a view already made (the view stays the scene's).
    static std::shared_ptr<RunFailedScreenPresenter> CreateOver(RunFailedScreenView* view,
                                                                RunFailedPresenterServices services);
    // `stack` null: the UI core's stack. Null (logged) when the view cannot be made.
    static std::shared_ptr<RunFailedScreenPresenter> Create(
        std::shared_ptr<UI::IPopupStack> stack = nullptr,
        RunFailedPresenterServices services = RunFailedPresenterServices::FromServiceLocator());
};

// The flock-power form, made and shown as the run state asks; null (logged) when it cannot be made.
std::shared_ptr<Run::IRunFailedScreen> ShowFlockPowerRunFailed(const Run::IRunFailedScreen::InitContext& context);

void RegisterRunFailedFlockPowerSceneComponents();

}  // namespace Brask::Tezra::RunScreens
