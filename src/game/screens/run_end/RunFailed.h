#pragma once
// The run-failed screens: the full-screen popups the run state opens when a saga run ends without
// a win, and the one that closes a failed bonus-level (daily challenge) run. They name the level,
// show the boss that won and the lost gift, and offer back and replay. When the classic heart
// energy is in use (saga energy off) and the player has none left, the buttons stay inert for
// 3.5 s of real time, the out-of-energy popup opens, and the buttons come in as it starts to
// close. Back and replay disable every button and run the handle's OnClose or ReplayLevel, once
// for the screen (the gamepad and back key too); an unbound action leaves the buttons as they are. Gamepad A replays
// and B goes back once the buttons are in and while the screen is the top of the input stack; the screen removes its
// own input-stack entry when it goes, however it was closed.
//
// RunFailedBase holds the rules; RunFailedScreen adds the saga dressing (lost gift, wait-on-fail,
// energy badge and bar), BonusLevelRunFailedScreen the bonus-level one. The run state holds a
// RunFailedScreenHandle, which outlives the popup.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "game/screens/RunScreenContracts.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Audio {
class IMixerPresets;
}
namespace Brask::Tezra::Saga {
class IRunEndSagaParts;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RunScreens {

// Sent with the screen's object once its content is set up, and when it is torn down.
struct LoseScreenClosedEventArgs {
    Engine::GameObject* Screen = nullptr;
};

// A member left empty is a service that is not there: no bus, keys as texts, no run (level 0, no
// gift, boss 0), saga energy off, hearts left, no popup, no audio, no saga parts.
struct RunFailedServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::function<std::string(const std::string&)> Localize;
    std::function<int32_t()> TotalLevelNumber;
    std::function<std::vector<std::string>()> GiftsPickedUp;
    std::function<int32_t()> ActiveBossType;
    // The classic heart energy is used up.
    std::function<bool()> OutOfHearts;
    std::function<bool(const std::string&)> DirectorFlag;
    // Opens the out-of-energy popup; `onExitStarted` once it starts to close. False when it
    // cannot be opened.
    std::function<bool(bool freeRefillEnabled, std::function<void()> onExitStarted)> ShowOutOfEnergyPopup;
    std::shared_ptr<Audio::IMixerPresets> Presets;
    // Saga levels are played from the start screen; back then counts as an access of "Home".
    bool PlaySagaLevelsFromStartScreen = false;
    std::function<void()> HomeAccessed;
    std::shared_ptr<Saga::IRunEndSagaParts> Saga;
    // The daily challenge spends its own energy (bonus-level screen only).
    std::function<bool()> DailyChallengeUsesOwnEnergy;

    static RunFailedServices FromServiceLocator();
    std::string Text(const std::string& key) const { return Localize ? Localize(key) : key; }
    bool SagaEnergyEnabled() const;
};

class RunFailedBase;

// What the run state holds of an open screen: the callbacks it fills, outliving the popup; the
// screen's operations reach the popup while it exists.
class RunFailedScreenHandle final : public Run::IRunFailedScreen {
public:
    explicit RunFailedScreenHandle(RunFailedBase* screen);
    void BackAfterTween() override;
    void SetFTUEState(bool backToMenuEnabled) override;
    RunFailedBase* Screen() const;

private:
    Engine::Ref<RunFailedBase> m_screen;
};

// What both forms of the run-failed screen show and how it behaves: the template's back and replay
// buttons, the optional deck-building button, the title, the lose scenes and the button tween.
// Its owner (the classic popup, or the content of the flock-power view) binds it on its own
// interaction layer and hands it the actions to run. Back and replay run their action once for
// the screen; an unbound action leaves the buttons as they are.
class RunFailedContentParts {
public:
    static constexpr float OutOfEnergyDelaySeconds = 3.5f;
    static constexpr int32_t GuiRenderLayer = 8;
    using Click = std::function<std::shared_ptr<UI::UIOperation>()>;

    // The tween's finish callback holds this object: it stays where its owner made it.
    RunFailedContentParts() = default;
    RunFailedContentParts(const RunFailedContentParts&) = delete;
    RunFailedContentParts& operator=(const RunFailedContentParts&) = delete;

    void SetWidgets(UI::GUI::Button* backToMenu, Engine::Widgets::Sprite* backToMenuSprite, UI::GUI::Button* replay,
                    Engine::Widgets::Label* title, Engine::PlayTween* buttonTween) {
        m_backToMenuButton = backToMenu;
        m_backToMenuButtonSprite = backToMenuSprite;
        m_replayLevelButton = replay;
        m_runNumberLabel = title;
        m_buttonAchorTweenController = buttonTween;
    }
    void SetBossScenes(Engine::GameObject* loseScreen, Engine::GameObject* singleBoss, Engine::Transform* location) {
        m_loseScreen = loseScreen;
        m_loseScreenSingleBoss = singleBoss;
        m_bossLocation = location;
    }

    // The replay button shows per the flag; back and replay are bound on `layer`, and the
    // deck-building button (if any) moves to it.
    void BindButtons(const std::shared_ptr<UI::UIInteractionLayer>& layer,
                     const std::shared_ptr<UI::UICoordinator>& coordinator, bool showReplayButton, Click onBack,
                     Click onReplay);
    // The title names the level; the back button gets its sprite.
    void NameLevel(const RunFailedServices& services);
    void SetFTUEState(bool backToMenuButtonEnabled, bool showReplayButton);
    // Disables the buttons and runs `action`, once for the screen; false when the exit was taken
    // already or `action` is unbound.
    bool TakeExit(Run::ScreenAction* action);
    bool ExitTaken() const noexcept { return m_exitTaken; }
    // The lose scene of the active boss (one scene for boss types 1 to 3, the single-boss one for
    // the others) under the boss location on the GUI render layer, active. None when a template or
    // the location is missing.
    Engine::GameObject* SpawnLoseScene(int32_t activeBossType);
    Engine::GameObject* SpawnedBossScene() const { return m_spawnedBosses.Get(); }
    // Marks the buttons in when the tween finishes (once, however often asked).
    void WatchButtonTween();
    // Plays the tween forward; without one the buttons count as in at once.
    void PlayButtonsIn();
    bool IsAnimFinished() const noexcept { return m_isAnimFinish; }
    // Before the owner goes.
    void Unhook();
    UI::GUI::Button* BackToMenuButton() const { return m_backToMenuButton.Get(); }

    // Only the first picked-up gift shows; none hides the box. A pack id without a reward type
    // hides it too (logged) rather than leave the failed run without its screen.
    static void ShowLostGift(UI::GUIGiftBox* box, const std::vector<std::string>& giftsPickedUp);
    // Locks `layer` for 3.5 s of real time, opens the out-of-energy popup, and once that starts to
    // close runs `buttonsIn` and unlocks; at once (logged) when the popup cannot be opened.
    static Engine::Routine OutOfEnergyRoutine(const RunFailedServices& services,
                                              std::shared_ptr<UI::UICoordinator> coordinator,
                                              std::shared_ptr<UI::UIInteractionLayer> layer,
                                              std::function<void()> buttonsIn);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_backToMenuButton", s.m_backToMenuButton);
        v("m_backToMenuButtonSprite", s.m_backToMenuButtonSprite);
        v("m_replayLevelButton", s.m_replayLevelButton);
        v("m_buildYourDeckButton", s.m_buildYourDeckButton);
        v("m_loseScreen", s.m_loseScreen);
        v("m_loseScreenSingleBoss", s.m_loseScreenSingleBoss);
        v("m_bossLocation", s.m_bossLocation);
        v("m_lifeLostObject", s.m_lifeLostObject);
        v("m_runNumberLabel", s.m_runNumberLabel);
        v("m_buttonAchorTweenController", s.m_buttonAchorTweenController);
    }

private:
    void DisableButtons();

    Engine::Ref<UI::GUI::Button> m_backToMenuButton;
    Engine::Ref<Engine::Widgets::Sprite> m_backToMenuButtonSprite;
    Engine::Ref<UI::GUI::Button> m_replayLevelButton;
    Engine::Ref<UI::GUI::Button> m_buildYourDeckButton;
    Engine::Ref<Engine::GameObject> m_loseScreen;
    Engine::Ref<Engine::GameObject> m_loseScreenSingleBoss;
    Engine::Ref<Engine::Transform> m_bossLocation;
    // Carried; nothing touches it.
    Engine::Ref<Engine::GameObject> m_lifeLostObject;
    Engine::Ref<Engine::Widgets::Label> m_runNumberLabel;
    Engine::Ref<Engine::PlayTween> m_buttonAchorTweenController;
    Engine::Ref<Engine::GameObject> m_spawnedBosses;
    bool m_isAnimFinish = false;
    bool m_exitTaken = false;
    int32_t m_tweenFinishedId = -1;
};

class RunFailedBase : public UI::GUIFullscreenPopup {
public:
    static constexpr float OutOfEnergyDelaySeconds = RunFailedContentParts::OutOfEnergyDelaySeconds;
    static constexpr int32_t GuiRenderLayer = RunFailedContentParts::GuiRenderLayer;

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        explicit InitContext(const Run::IRunFailedScreen::InitContext& run)
            : InitContextBase(nullptr, false, true),
              ShowLifeBar(run.ShowLifeBar),
              ShowReplayButton(run.ShowReplayButton) {}
        // Carried for the screen; nothing shows it.
        bool ShowLifeBar = false;
        bool ShowReplayButton = true;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void Show(std::function<void()> onDone = {}) override;
    void TearDown() override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    virtual void OnInputEvent(const StartScreen::OnOutInputEvent& input);
    virtual void SetFTUEState(bool backToMenuButtonEnabled);

    std::shared_ptr<UI::UIOperation> OnBackToMapButtonPressed();
    const std::shared_ptr<RunFailedScreenHandle>& Handle() const noexcept { return m_handle; }
    bool IsAnimFinished() const noexcept { return m_parts.IsAnimFinished(); }
    Engine::GameObject* SpawnedBossScene() const { return m_parts.SpawnedBossScene(); }

    // What the template sets, for a screen built in code.
    void SetWidgets(UI::GUI::Button* backToMenu, Engine::Widgets::Sprite* backToMenuSprite, UI::GUI::Button* replay,
                    Engine::Widgets::Label* title, Engine::PlayTween* buttonTween) {
        m_parts.SetWidgets(backToMenu, backToMenuSprite, replay, title, buttonTween);
    }
    void SetBossScenes(Engine::GameObject* loseScreen, Engine::GameObject* singleBoss, Engine::Transform* location) {
        m_parts.SetBossScenes(loseScreen, singleBoss, location);
    }
    // Replaces the services before Init (tests).
    void SetServices(RunFailedServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        RunFailedContentParts::SceneFields(v, s.m_parts);
    }

protected:
    virtual bool OpenOutOfEnergyPopupOnShow();
    virtual std::shared_ptr<UI::UIOperation> OnReplayLevelClicked();
    virtual void CreateEnergyBar() {}
    virtual Engine::Routine SpawnBosses();
    virtual bool CheckIfUserCanPlayLevel() { return true; }
    void OnDestroy() override;

    // The replay without the check: disables the buttons and invokes ReplayLevel once bound.
    void InvokeReplay();
    // From the service locator, unless they were set.
    void LoadServices();
    const RunFailedServices& Services() const noexcept { return m_services; }
    bool ShowReplayButton() const noexcept { return m_customContext ? m_customContext->ShowReplayButton : true; }

private:
    void RemoveInputEntry();

    RunFailedContentParts m_parts;

    RunFailedServices m_services;
    bool m_servicesSet = false;
    // None when the stack gave another kind: the defaults hold.
    std::shared_ptr<InitContext> m_customContext;
    std::shared_ptr<RunFailedScreenHandle> m_handle;
    bool m_inputRegistered = false;
    uint64_t m_inputHandler = 0;
    Engine::Ref<Engine::GameObject> m_inputObject;
};

class RunFailedScreen final : public RunFailedBase {
public:
    // The shipped template.
    static constexpr const char* TemplatePath = "UI/RunFailedScreen";
    // The shipped template's buttons.
    static constexpr const char* BackToMenuButtonName = "RunFailedBackToMenu";
    static constexpr const char* ReplayButtonName = "RunFailedReplay";

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;

    void SetGiftsLost(UI::GUIGiftBox* giftsLost) { m_giftsLost = giftsLost; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        RunFailedBase::SceneFields(v, s);
        v("m_giftsLost", s.m_giftsLost);
    }

protected:
    void OnDestroy() override;

private:
    void DropEnergyBar();

    Engine::Ref<UI::GUIGiftBox> m_giftsLost;
    bool m_energyBarHeld = false;
};

class BonusLevelRunFailedScreen final : public RunFailedBase {
public:
    static constexpr const char* AudioPreset = "RunPopup";

    struct BonusLevelRunFailedInitContext : RunFailedBase::InitContext {
        bool HasEventExpired = false;
        int32_t StreakIndexBeforeFailure = 0;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void Hide() override;
    // With the failed flow complete, back to the start screen as the back button would.
    void OnTimeExpired();

    bool HasEventExpired() const noexcept { return m_hasEventExpired; }
    void SetDressing(Engine::GameObject* normalBackground, Engine::GameObject* brandedBackground,
                     Engine::GameObject* bottomMessage, Engine::GameObject* proBottomMessage) {
        m_normalBackgroundContainer = normalBackground;
        m_brandedBackground = brandedBackground;
        m_bottomMessage = bottomMessage;
        m_proBottomMessage = proBottomMessage;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        RunFailedBase::SceneFields(v, s);
        v("m_normalBackgroundContainer", s.m_normalBackgroundContainer);
        v("m_dailyChallengeProgressContainer", s.m_dailyChallengeProgressContainer);
        v("m_brandedBackground", s.m_brandedBackground);
        v("m_dailyChallengeBackgroundTexture", s.m_dailyChallengeBackgroundTexture);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_proBottomMessage", s.m_proBottomMessage);
        v("m_timeLabel", s.m_timeLabel);
        v("m_kickOutWaitSecondsAfterCompletedFlow", s.m_kickOutWaitSecondsAfterCompletedFlow);
    }

protected:
    bool OpenOutOfEnergyPopupOnShow() override;
    std::shared_ptr<UI::UIOperation> OnReplayLevelClicked() override;
    Engine::Routine SpawnBosses() override;
    void OnDestroy() override;

private:
    void RemovePreset();

    // The branded background's holder is its parent, hidden at Init.
    Engine::Ref<Engine::GameObject> m_normalBackgroundContainer;
    Engine::Ref<Engine::GameObject> m_dailyChallengeProgressContainer;
    Engine::Ref<Engine::GameObject> m_brandedBackground;
    Engine::Ref<Engine::Widgets::Texture> m_dailyChallengeBackgroundTexture;
    Engine::Ref<Engine::GameObject> m_bottomMessage;
    Engine::Ref<Engine::GameObject> m_proBottomMessage;
    Engine::Ref<Engine::Widgets::Label> m_timeLabel;
    // Seconds.
    float m_kickOutWaitSecondsAfterCompletedFlow = 1.0f;
    std::shared_ptr<BonusLevelRunFailedInitContext> m_initContext;
    bool m_hasEventExpired = false;
    bool m_isFailedFlowCompleted = false;
    bool m_presetHeld = false;
};

// Shows the classic screen on the stack; none (logged) when it cannot be made.
std::shared_ptr<Run::IRunFailedScreen> ShowRunFailed(UI::IFullScreenPopupStack& stack,
                                                     const Run::IRunFailedScreen::InitContext& context);

// The run-failed screens' components, for their templates.
void RegisterRunFailedSceneComponents();

}  // namespace Brask::Tezra::RunScreens
