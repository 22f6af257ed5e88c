#pragma once
// The UI core: the root service of the UI. Initialize (once, early in start-up)
// creates the UI root, which survives scene loads and holds the widget
// toolkit's event system, the UI camera and the font controller, and the
// full-screen popup stack; the UI core owns the input switch of the whole UI.
//
// Ownership: the root is a scene object; the UI core holds a handle that reads
// empty once the root is destroyed. The popup stack lives as long as the UI
// core.
//
// Main thread only, with an engine loop.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/ui/IUICoreInitializer.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/rewards/RewardVisualizationScreen.h"
#include "ui/ports/saga/PreLevelPopup.h"

namespace Engine {
class Camera;
class GameObject;
namespace Widgets {
class EventSystem;
}
}  // namespace Engine
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
enum class SupportedLanguage : int32_t;
}  // namespace Brask::Tezra::Frameworks::Localization

namespace Brask::Tezra::UI {

class FontController;
class FullScreenPopupStack;
class GUILoadingScreen;
class InputActivationContextHandler;
class UserInputHold;

class UICore final : public IUICore,
                     public IUIObjectCreator,
                     public IUIInteractionProvider,
                     public IUICoreInitializer,
                     public IUIRootProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<UICoordinator>, std::shared_ptr<Frameworks::Localization::ILocale>>;
    using Interfaces =
        std::tuple<IUICore, IUIObjectCreator, IUIInteractionProvider, IUICoreInitializer, IUIRootProvider>;

    // The locale may be null (the fonts then stay as they are).
    UICore(std::shared_ptr<UICoordinator> uiCoordinator, std::shared_ptr<Frameworks::Localization::ILocale> locale);
    ~UICore() override;

    bool IsInitialized() const override { return m_initialized; }
    // The start-up steps, once; later calls do nothing.
    void Initialize() override;

    GUIAdvisorCharacter* Advisor() const override;
    Profile::IGUIPlayerInfo* PlayerInfo() const override;
    Engine::Transform* UIRoot() const override;
    ISplashOverlay* CreateSplashOverlay() override;
    IFullScreenPopupStack* GetFullScreenPopupStack() const override;
    const std::shared_ptr<FullScreenPopupStack>& PopupStack() const noexcept { return m_fullScreenPopupStack; }
    const std::shared_ptr<UICoordinator>& Coordinator() const override { return m_coordinator; }
    Engine::Widgets::EventSystem* PanewareEventSystem() const;
    Engine::Camera* PanewareCamera() const;

    bool IsGUIInteractionOn() const override;
    // For game states: sets the back-key suppression to the opposite, then the
    // toolkit's input.
    void EnableUserInput(bool enable);
    std::unique_ptr<InputActivationContext> DisableUserInput() override;
    void RestoreUserInput(InputActivationContext& context) override;
    // Keeps the toolkit's input on while the hold lives, whatever is asked meanwhile; afterwards
    // the input is as last asked. Not before Initialize.
    std::unique_ptr<UserInputHold> HoldUserInput();

    // Null before Initialize.
    GUILoadingScreen* LoadingScreen() const;
    // Without animateProgress the callback runs at once and nothing is shown;
    // otherwise input is off and the callback runs once the screen is in.
    void ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                           std::function<void()> animationCompleteCallback, bool isArena,
                           bool animateProgress) override;
    Runtime::Task<void> ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                                               bool isArena) override;
    // Fills the bar, hides the screen, then turns input on.
    void HideLoadingScreen(std::function<void()> animationCompleteCallback = {});
    bool IsLoadingScreenShowing() const override;

    // Makes the panel through the bound factory; none without one. An earlier panel stays
    // until DestroyPlayerInfo.
    void CreatePlayerInfo(Profile::GUIPlayerInfoState state, std::shared_ptr<UIInteractionLayer> layer) override;
    void DestroyPlayerInfo() override;
    // The composition root binds how the player info panel is made (it lives above the UI core).
    void SetPlayerInfoFactory(Profile::PlayerInfoFactory factory) { m_playerInfoFactory = std::move(factory); }
    // The popup keeps the player info bar's energy bars open while it is; without a bar it keeps none.
    void CreatePreLevelPopup();
    void DestroyPreLevelPopup();
    Saga::GUIPreLevelPopupBase* PreLevelPopup() const;
    Profile::PlayerProfilePopupBase* GetPlayerProfilePopup() const;
    void CreateSharedPopups();
    // The first handout screen of the pool, made when the pool is empty.
    void CreateRewardVisualizationScreen();
    Rewards::IGUIRewardVisualizationScreen* GetOrSpawnRewardVisualizationScreen() override;

    // The template at the path built under the UI root with an identity pose.
    Engine::GameObject* CreateInUiRoot(const std::string& resourcePath);
    using IUIObjectCreator::CreateInUiRoot;

    // True when the primary pointer went down after any press held at the
    // start and before `secondsTimeout` (unscaled); ends no sooner than
    // `minWaitTime`. Cancellation ends the wait with what was seen so far.
    Runtime::Task<bool> WaitForTapAsync(float secondsTimeout = std::numeric_limits<float>::max(),
                                        float minWaitTime = 0.0f, Runtime::CancellationToken cancellationToken = {});

    void RemoveHandlers();
    void SetLanguage(Frameworks::Localization::SupportedLanguage language);

protected:
    Engine::Transform* RootTransform() const override { return UIRoot(); }

private:
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<FullScreenPopupStack> m_fullScreenPopupStack;
    Engine::Ref<Engine::GameObject> m_root;
    std::shared_ptr<UICoordinator> m_coordinator;
    Engine::Ref<Engine::Widgets::EventSystem> m_eventSystem;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<FontController> m_fontController;
    std::shared_ptr<InputActivationContextHandler> m_inputActivationContextHandler;
    Engine::Ref<GUIAdvisorCharacter> m_advisor;
    Engine::Ref<Profile::PlayerProfilePopupBase> m_playerProfilePopup;
    Engine::Ref<Saga::GUIPreLevelPopupBase> m_preLevelPopup;
    std::vector<Engine::Ref<Rewards::GUIRewardVisualizationScreen>> m_rewardVisualizationScreens;
    Engine::Ref<GUILoadingScreen> m_loadingScreen;
    Engine::Ref<Engine::Component> m_playerInfoComponent;
    Profile::IGUIPlayerInfo* m_playerInfo = nullptr;
    Profile::PlayerInfoFactory m_playerInfoFactory;
    bool m_initialized = false;
};

}  // namespace Brask::Tezra::UI
