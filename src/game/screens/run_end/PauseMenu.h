#pragma once
// The pause menu: the full-screen popup the run state opens from the HUD's pause button. It shows
// the level's title and the music, sound and haptics toggles; its back button resumes the run
// (with the closing tween, then Cancelled), its back-to-menu button leaves at once (no tween, then
// BackToMenu). Its opening and closing go out on the bus (PauseMenuToggledEventArgs pauses the
// game; PauseMenuAnimatingEventArgs moves the HUD's pause button). It takes gamepad keys while it
// is the top of the input stack, and removes its own entry from that stack when it goes, however
// it was closed. The back key does nothing.
//
// The presenter holds the rules over a view; PauseMenuScreen is the popup that is both.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/ports/shell/OptionsToggles.h"
#include "game/screens/RunScreenContracts.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Backend::UIPorts {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Platform::News {
class INewsPanel;
class INewsPanelFactory;
}  // namespace Brask::Tezra::Platform::News
namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
class IFullScreenPopupStack;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RunScreens {

// What the pause menu's rules ask of its widgets.
class IPauseMenuView {
public:
    virtual ~IPauseMenuView() = default;
    virtual void SetTitle(const std::string& text) = 0;
    // 0 music, 1 sound, 2 back to menu: the gamepad's buttons in order.
    virtual void SetButtonScale(int32_t index, float scale) = 0;
    virtual void ToggleMusic() = 0;
    virtual void ToggleSound() = 0;
    // Hide, tear down and destroy, without the closing tween.
    virtual void CloseAtOnce() = 0;
    // The popup's own resume: exit-started, closing tween, then close.
    virtual std::shared_ptr<UI::UIOperation> CloseAfterTween() = 0;
    // The object the menu stacks on the input stack.
    virtual Engine::GameObject* InputObject() = 0;
    virtual Engine::Transform* NewsParent() = 0;
    virtual std::shared_ptr<UI::UIInteractionLayer> Layer() = 0;
};

// A member left empty is a service that is not there: no bus, no news, no advisor, keys as texts.
struct PauseMenuServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::function<::Code::System::GameState()> CurrentGameState;
    std::function<std::string(const std::string&)> Localize;
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> OfflineMode;
    // The ads configuration allows both video ads and video news.
    std::function<bool()> VideoNewsAllowed;
    std::shared_ptr<Platform::News::INewsPanelFactory> News;
    std::function<UI::GUIAdvisorCharacter*()> Advisor;

    static PauseMenuServices FromServiceLocator();
    std::string Text(const std::string& key) const { return Localize ? Localize(key) : key; }
};

class PauseMenuPresenter {
public:
    static constexpr float AnimationTime = 0.5f;
    static constexpr float SelectedScale = 1.3f;
    static constexpr int32_t ButtonCount = 3;

    PauseMenuPresenter(IPauseMenuView& view, PauseMenuServices services);
    // Unregisters the keys, removes the menu's input-stack entry wherever it stands and removes
    // the news panel (not animated).
    ~PauseMenuPresenter();
    PauseMenuPresenter(const PauseMenuPresenter&) = delete;
    PauseMenuPresenter& operator=(const PauseMenuPresenter&) = delete;

    // `totalLevelNumber` of the run (-1 for an arena match).
    void Init(int32_t totalLevelNumber);
    // Leaves the run: no tween; the menu closes at once.
    std::shared_ptr<UI::UIOperation> OnBackToMenuPressed();
    // Resumes: the closing tween, then close.
    std::shared_ptr<UI::UIOperation> BackAfterTween();
    // At the menu's final close; true when the player chose to leave.
    bool TearDown();
    void OnInputEvent(const StartScreen::OnOutInputEvent& input);

    int32_t CurrentSelectButton() const noexcept { return m_currentSelectButton; }
    bool HasNewsPanel() const noexcept { return m_newsContent != nullptr; }

private:
    void SendAnimating(bool animatingIn, float time);
    void RemoveNews(bool animated);
    void Select(int32_t index);
    void RemoveInputEntry();

    IPauseMenuView& m_view;
    PauseMenuServices m_services;
    std::shared_ptr<Platform::News::INewsPanel> m_newsContent;
    bool m_backToMenu = false;
    bool m_shouldResumeAdvisorAfterClose = false;
    bool m_toggledOn = false;
    int32_t m_currentSelectButton = 0;
    uint64_t m_inputHandler = 0;
    bool m_inputRegistered = false;
    Engine::Ref<Engine::GameObject> m_inputObject;
};

class PauseMenuScreen;

// What the run state holds of an open menu: the callbacks it fills, outliving the popup (the
// popup keeps it alive until its teardown has run them); Hide reaches the popup while it exists.
class PauseMenuScreenHandle final : public Run::IPauseMenuScreen {
public:
    explicit PauseMenuScreenHandle(PauseMenuScreen* screen);
    void Hide() override;
    PauseMenuScreen* Screen() const;

private:
    Engine::Ref<PauseMenuScreen> m_screen;
};

class PauseMenuScreen final : public UI::GUIFullscreenPopup, public IPauseMenuView {
public:
    // The shipped template.
    static constexpr const char* TemplatePath = "UI/PauseMenuScreen";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        explicit InitContext(Run::IPauseMenuScreen::InitContext context)
            : InitContextBase(nullptr, false, true), Run(std::move(context)) {}
        Run::IPauseMenuScreen::InitContext Run;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) override {}

    // The view.
    void SetTitle(const std::string& text) override;
    void SetButtonScale(int32_t index, float scale) override;
    void ToggleMusic() override;
    void ToggleSound() override;
    void CloseAtOnce() override { Back(); }
    std::shared_ptr<UI::UIOperation> CloseAfterTween() override { return GUIFullscreenPopup::BackAfterTween(); }
    Engine::GameObject* InputObject() override { return GameObject(); }
    Engine::Transform* NewsParent() override;
    std::shared_ptr<UI::UIInteractionLayer> Layer() override { return GetInteractionLayer(); }

    PauseMenuPresenter* Presenter() const noexcept { return m_presenter.get(); }
    // The callbacks' owner; made at Init.
    const std::shared_ptr<PauseMenuScreenHandle>& Handle() const noexcept { return m_handle; }
    // What the template sets, for a menu built in code.
    void SetWidgets(Engine::Widgets::Label* levelName, UI::GUI::Button* backToMenu, StartScreen::IOptionsToggle* music,
                    StartScreen::IOptionsToggle* sfx, StartScreen::IOptionsToggle* haptics) {
        m_levelName = levelName;
        m_backToMenuButton = backToMenu;
        m_musicButton = music;
        m_sfxButton = sfx;
        m_hapticsButton = haptics;
    }
    // Replaces the services before Init (tests).
    void SetServices(PauseMenuServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_levelName", s.m_levelName);
        v("m_backToMenuButton", s.m_backToMenuButton);
        v("musicButton", s.m_musicButton);
        v("sfxButton", s.m_sfxButton);
        v("hapticsButton", s.m_hapticsButton);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Widgets::Label> m_levelName;
    Engine::Ref<UI::GUI::Button> m_backToMenuButton;
    // The options screen's toggles.
    Engine::Ref<StartScreen::IOptionsToggle> m_musicButton;
    Engine::Ref<StartScreen::IOptionsToggle> m_sfxButton;
    Engine::Ref<StartScreen::IOptionsToggle> m_hapticsButton;
    PauseMenuServices m_services;
    bool m_servicesSet = false;
    std::unique_ptr<PauseMenuPresenter> m_presenter;
    std::shared_ptr<PauseMenuScreenHandle> m_handle;
    Run::IPauseMenuScreen::InitContext m_context;
};

// Shows the menu on the stack; none (logged) when it cannot be made.
std::shared_ptr<Run::IPauseMenuScreen> ShowPauseMenu(UI::IFullScreenPopupStack& stack,
                                                     Run::IPauseMenuScreen::InitContext context);

// The run-end screens' components, for their templates.
void RegisterRunEndSceneComponents();

}  // namespace Brask::Tezra::RunScreens
