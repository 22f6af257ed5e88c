#pragma once
// The options screen, a full-screen popup opened from the start screen's options button: the
// music, sound-effects, haptics and full-screen toggles, the cloud save, the platform
// achievements, credits, player support, the support and open-source links, terms of service,
// promo codes, the consent options and the (always hidden) data erasure, and, when news are
// allowed and the game is online, a news panel beside it.
//
// Every click handler returns the operation that keeps the options layer busy until its flow has
// ended; each flow finishes its operation on every path, its host's destruction included. While
// a sub-screen (credits, promo codes, cloud-save messages) is in front the news panel is removed
// (DisableNewsContentEventArgs true) and made again afterwards (false); it goes for good when the
// screen closes.
//
// Main thread only. Between Init and TearDown the screen listens for DisableNewsContentEventArgs
// and its button set for user changes of the network identity.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/haptics/HapticsPlayer.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/ports/shell/OptionsToggles.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine::Widgets {
class Grid;
class Sprite;
}  // namespace Engine::Widgets
namespace NetworkIdentity {
class INetworkIdentity;
}
namespace Brask::Tezra::Audio {
class IAudioStartupState;
}
namespace Brask::Tezra::Backend::UIPorts {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Backend::Compliance {
class ITcfService;
class TcfOptionButtonBehavior;
}  // namespace Brask::Tezra::Backend::Compliance
namespace Brask::Tezra::Commons::Vantor {
class EraserController;
}
namespace Brask::Tezra::Platform::News {
class INewsPanel;
class INewsPanelFactory;
}  // namespace Brask::Tezra::Platform::News
namespace Brask::Tezra::Player {
class IGameDataProvider;
class PlayerDataController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::UI {
class AsyncOperation;
class IUICore;
class UIOperation;
class UIInteractionLayer;
namespace GUI {
class AnimatedButton;
class Button;
class UrlButton;
}  // namespace GUI
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::StartScreen {

// Sent true when the options screen is initialised and false when the player leaves it.
struct GUIOptionsScreenEventArgs {
    bool OptionsIsOpen = false;
};

// True asks the open options screen to remove its news panel, false to make it again.
struct DisableNewsContentEventArgs {
    bool NewsContentShouldBeDisabled = false;
};

// What the cloud-save button uses of the player document.
class IOptionsCloudSave {
public:
    virtual ~IOptionsCloudSave() = default;
    // A sync (started anywhere) is running.
    virtual bool IsSyncInProgress() const = 0;
    virtual void SaveToLocalStorage() = 0;
    // The document's metadata says the local copy is the cloud's.
    virtual bool IsLocalSynchronizedWithCloud() const = 0;
    // `onFinished` runs when the sync has ended, failed or not.
    virtual void SynchronizeWithCloud(std::function<void()> onFinished) = 0;
};

// Over the player data controller.
class PlayerDataCloudSave final : public IOptionsCloudSave {
public:
    explicit PlayerDataCloudSave(std::shared_ptr<Player::PlayerDataController> controller)
        : m_controller(std::move(controller)) {}
    bool IsSyncInProgress() const override;
    void SaveToLocalStorage() override;
    bool IsLocalSynchronizedWithCloud() const override;
    void SynchronizeWithCloud(std::function<void()> onFinished) override;

private:
    std::shared_ptr<Player::PlayerDataController> m_controller;
};

// What the options screen and its toggles use: the service locator's OptionsServices (whoever
// serves the features not built here sets their hooks there), its empty members filled from the
// service locator. Without a hook its button does nothing visible (player support stays hidden,
// achievements and credits open nothing; promo codes open the promo-code popup).
struct OptionsServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<UI::IUICore> UICore;
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> OfflineMode;
    std::shared_ptr<Platform::News::INewsPanelFactory> News;
    std::shared_ptr<::NetworkIdentity::INetworkIdentity> Identity;
    std::shared_ptr<Player::IGameDataProvider> GameData;
    // None: the locator's player data controller.
    std::shared_ptr<IOptionsCloudSave> CloudSave;
    std::shared_ptr<Audio::IAudioStartupState> AudioState;
    std::shared_ptr<Frameworks::Haptics::HapticsPlayer> Haptics;
    std::shared_ptr<Frameworks::Haptics::HapticsPlayer::ConfigurationProvider> HapticsConfiguration;
    std::shared_ptr<Backend::Compliance::ITcfService> Tcf;
    std::shared_ptr<Commons::Vantor::EraserController> Eraser;
    std::function<bool()> PlayerSupportEnabled;
    std::function<std::shared_ptr<UI::UIOperation>()> StartPlayerSupport;
    std::function<void()> ShowAchievements;
    // Shows the credits popup on the popup stack (none: the shipped credits screen on the UI core's
    // stack); null: no credits.
    std::function<UI::GUIFullscreenPopup*()> ShowCredits;
    // Shows the promo-code popup; the task ends when its flow has. None: the promo-code factory's.
    std::function<Runtime::Task<void>()> ShowPromoCode;
    // Opens the privacy page at its erasure section.
    std::function<void()> OpenErasurePage;

    OptionsServices Resolved() const;
    static OptionsServices Current();
};

// The two mute toggles: the state is read from the audio handler at start; a press flips it,
// sends the toggle's event and swaps the sprite. The run's pause menu places them too.
class GUIOptionsMuteToggle : public KXBehaviour, public IOptionsToggle {
public:
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    std::shared_ptr<UI::UIOperation> OnSoundPressed();
    std::shared_ptr<UI::UIOperation> OnSoundClicked() { return OnSoundPressed(); }
    std::shared_ptr<UI::UIOperation> Toggle() override { return OnSoundPressed(); }
    bool IsMuted() const noexcept { return m_muted; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_sprite", s.m_sprite);
    }
    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Widgets::Sprite> m_sprite;

protected:
    GUIOptionsMuteToggle(const char* spriteOn, const char* spriteOff) noexcept
        : m_spriteOn(spriteOn), m_spriteOff(spriteOff) {}
    void Start() override;
    virtual bool ReadMuted(const Audio::IAudioStartupState& audio) const = 0;
    virtual void SendToggle(GameStates::IEventManager& events, bool muted) const = 0;

private:
    void UpdateSprite();
    const char* m_spriteOn;
    const char* m_spriteOff;
    bool m_muted = false;
};

class GUIOptionsMusicButton final : public GUIOptionsMuteToggle {
public:
    static constexpr const char* SPRITE_ON = "button_audio_music";
    static constexpr const char* SPRITE_OFF = "button_audio_music_off";
    GUIOptionsMusicButton() noexcept : GUIOptionsMuteToggle(SPRITE_ON, SPRITE_OFF) {}

protected:
    bool ReadMuted(const Audio::IAudioStartupState& audio) const override;
    void SendToggle(GameStates::IEventManager& events, bool muted) const override;
};

class GUIOptionsSfxButton final : public GUIOptionsMuteToggle {
public:
    static constexpr const char* SPRITE_ON = "button_audio";
    static constexpr const char* SPRITE_OFF = "button_audio_off";
    GUIOptionsSfxButton() noexcept : GUIOptionsMuteToggle(SPRITE_ON, SPRITE_OFF) {}

protected:
    bool ReadMuted(const Audio::IAudioStartupState& audio) const override;
    void SendToggle(GameStates::IEventManager& events, bool muted) const override;
};

// Hidden where the master configuration switches haptics off; the run's pause menu places the
// same toggle, with the same services.
class GUIOptionsHapticsButton final : public KXBehaviour, public IOptionsToggle {
public:
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    std::shared_ptr<UI::UIOperation> OnTogglePressed();
    std::shared_ptr<UI::UIOperation> Toggle() override { return OnTogglePressed(); }
    bool IsHapticsActive() const noexcept { return m_hapticsActive; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("button", s.button);
        v("sprite", s.sprite);
    }
    Engine::Ref<UI::GUI::Button> button;
    Engine::Ref<Engine::Widgets::Sprite> sprite;

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateSprite();
    bool m_hapticsActive = true;
    // Off, then on.
    const std::string m_spriteNames[2] = {"button_hapticoff", "button_hapticon"};
    std::shared_ptr<Frameworks::Haptics::HapticsPlayer> m_hapticsPlayer;
};

// Writes the device preference "FullScreen" (1 or 0); nothing reads it back.
class GUIOptionsFullScreenButton final : public KXBehaviour {
public:
    static constexpr const char* PREFERENCE_KEY = "FullScreen";

    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer);
    std::shared_ptr<UI::UIOperation> OnFullScreenTogglePressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_Button", s.m_Button);
        v("m_sprite", s.m_sprite);
    }
    Engine::Ref<UI::GUI::Button> m_Button;
    Engine::Ref<Engine::Widgets::Sprite> m_sprite;

protected:
    void Start() override;

private:
    void UpdateSprite();
};

class GUIOptionsCloudSyncButton final : public KXBehaviour {
public:
    static constexpr const char* ADVISOR_CHARACTER = "DarEzid";

    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer);
    // The options layer stays busy until the messages and the news have come back.
    std::shared_ptr<UI::UIOperation> OnSyncPressed();
    bool InProgress() const noexcept { return m_inProgress; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_checkbox", s.m_checkbox);
    }
    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Widgets::Sprite> m_checkbox;

protected:
    void Update() override;

private:
    Engine::Routine WaitForOperationAndShowAdvisorBird(std::shared_ptr<UI::AsyncOperation> uiOp,
                                                       std::shared_ptr<bool> syncDone);
    Engine::Routine ShowNewsAgain(float time, std::shared_ptr<UI::AsyncOperation> uiOp);
    void Advise(const std::string& key, float period);
    void SendNewsDisabled(bool disabled);

    bool m_inProgress = false;
};

// The options screen's buttons, a plain record of the screen.
class GUIOptionsButtonController {
public:
    static constexpr const char* ACHIEVEMENTS_SPRITE = "button_acheivements_android";

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const OptionsServices& services);
    // Stops listening for user changes.
    void Exit();

    std::shared_ptr<UI::UIOperation> OnCreditsPressed();
    std::shared_ptr<UI::UIOperation> OnShowAchievementsPressed();
    std::shared_ptr<UI::UIOperation> OnPlayerSupportPressed();
    std::shared_ptr<UI::UIOperation> OnTermsAndServicePressed();
    std::shared_ptr<UI::UIOperation> OnPromoCodePressed();
    Runtime::Task<void> OnTcfConsentPressed();
    Runtime::Task<void> OnEraseDataButtonPressed();
    void SetAchievementsButtonState();
    bool GetPromoCodeAvailability() const;
    bool GetPlayerSupportAvailability() const;
    bool GetEraseDataAvailability() const { return false; }
    // Set up in the background once the screen opens; ends at once offline.
    const std::optional<Runtime::Task<void>>& TcfSetUp() const noexcept { return m_tcfSetUp; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_creditsButton", s.m_creditsButton);
        v("m_gameCenterButton", s.m_gameCenterButton);
        v("m_gameCenterSprite", s.m_gameCenterSprite);
        v("musicButton", s.musicButton);
        v("sfxButton", s.sfxButton);
        v("hapticsButton", s.hapticsButton);
        v("m_playerSupportButton", s.m_playerSupportButton);
        v("m_cloudSyncButton", s.m_cloudSyncButton);
        v("m_grid", s.m_grid);
        v("m_rightGrid", s.m_rightGrid);
        v("m_eraseDataButton", s.m_eraseDataButton);
        v("m_promoCodeButton", s.m_promoCodeButton);
        v("m_termsAndServiceButton", s.m_termsAndServiceButton);
        v("m_tcfConsentButton", s.m_tcfConsentButton);
        v("m_fullScreenToggleButton", s.m_fullScreenToggleButton);
        v("m_supportButton", s.m_supportButton);
        v("m_ossButton", s.m_ossButton);
    }

    Engine::Ref<UI::GUI::Button> m_creditsButton;
    Engine::Ref<UI::GUI::Button> m_gameCenterButton;
    Engine::Ref<Engine::Widgets::Sprite> m_gameCenterSprite;
    Engine::Ref<GUIOptionsMusicButton> musicButton;
    Engine::Ref<GUIOptionsSfxButton> sfxButton;
    Engine::Ref<GUIOptionsHapticsButton> hapticsButton;
    Engine::Ref<UI::GUI::Button> m_playerSupportButton;
    Engine::Ref<GUIOptionsCloudSyncButton> m_cloudSyncButton;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::Grid> m_rightGrid;
    Engine::Ref<UI::GUI::AnimatedButton> m_eraseDataButton;
    Engine::Ref<UI::GUI::AnimatedButton> m_promoCodeButton;
    Engine::Ref<UI::GUI::AnimatedButton> m_termsAndServiceButton;
    Engine::Ref<UI::GUI::AnimatedButton> m_tcfConsentButton;
    Engine::Ref<GUIOptionsFullScreenButton> m_fullScreenToggleButton;
    Engine::Ref<UI::GUI::UrlButton> m_supportButton;
    Engine::Ref<UI::GUI::UrlButton> m_ossButton;
    // The open credits screen, or none.
    Engine::Ref<UI::GUIFullscreenPopup> m_creditsScreen;

private:
    Runtime::Task<void> CreateAndInitializeTcfOptionButtonBehavior();
    Engine::Routine CreditsRoutine(std::shared_ptr<UI::AsyncOperation> op);
    Engine::Routine AchievementsRoutine(std::shared_ptr<UI::AsyncOperation> op);
    Engine::Routine PromoCodeRoutine(std::shared_ptr<UI::AsyncOperation> op);
    void SendNewsDisabled(bool disabled);
    void RepositionGrids();

    OptionsServices m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<Runtime::Connection> m_userChanged;
    std::shared_ptr<Backend::Compliance::TcfOptionButtonBehavior> m_tcfOptionButtonBehavior;
    std::optional<Runtime::Task<void>> m_tcfSetUp;
    // Read by the flows on the shared runner, which may outlive the screen: false once this set
    // is gone. A copy has a flag of its own.
    struct AliveFlag {
        AliveFlag() = default;
        AliveFlag(const AliveFlag&) {}
        AliveFlag& operator=(const AliveFlag&) { return *this; }
        ~AliveFlag() { *flag = false; }
        std::shared_ptr<bool> flag = std::make_shared<bool>(true);
    };
    AliveFlag m_alive;
};

class GUIOptions final : public UI::GUIFullscreenPopup {
public:
    struct InitContext final : InitContextBase {
        explicit InitContext(bool useNews) : InitContextBase(nullptr, false, true), UseNews(useNews) {}
        const bool UseNews;
    };

    static constexpr const char* TEMPLATE_PATH = "UI/StartScreen/GUIOptions";

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    void Back() override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void RemoveNews(bool animate);
    bool HasNews() const noexcept { return m_newsContent != nullptr; }
    // The last news panel set-up, or none.
    const std::optional<Runtime::Task<void>>& NewsSetUp() const noexcept { return m_newsSetUp; }

    GUIOptionsButtonController& Buttons() noexcept { return m_buttonController; }

    // Run once, when the player starts leaving the screen.
    std::function<void()> OnBackStarted;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_buttonController", s.m_buttonController);
    }

    GUIOptionsButtonController m_buttonController;

protected:
    void OnDestroy() override;

private:
    void StopListening();
    Runtime::Task<void> CreateNews();
    void OnSubMenuActive(const DisableNewsContentEventArgs& args);
    void StartNews();
    void LeaveStarted();

    OptionsServices m_services;
    bool m_useNews = false;
    bool m_leaving = false;
    std::shared_ptr<Platform::News::INewsPanel> m_newsContent;
    std::optional<GameStates::EventHandlerKey> m_newsHandler;
    std::optional<Runtime::Task<void>> m_newsSetUp;
    // Whether the screen is still up, for the news set-up that outlives a wait.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Registers the options screen's components with the engine's and the UI's registries.
void RegisterOptionsSceneComponents();

}  // namespace Brask::Tezra::StartScreen
