#pragma once
// The tutorial overlay that tutorial steps put over the game: it points at things (the pointing
// hand, the aim marker, the gamepad key tips), cuts a highlight hole into a darkened screen around
// a HUD element or a level object, shows a message and offers close and pause buttons. Its parts
// are components of the screen's template (UI/GUITutorialScreen); the fields named m_* in
// SceneFields come from the template.
//
// The components live in Tutorials; the game's port (game/ports/shell/TutorialScreen.h) reaches a
// screen through TutorialScreenProvider, whose handles read as destroyed once the screen's object
// is gone.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/ports/shell/TutorialScreen.h"
#include "runtime/time/DateTime.h"
#include "runtime/di/IInstaller.h"
#include "shell/tutorials/TutorialWidgets.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::StartScreen::Tutorials {

// The overlay's message: a text, a second label and a sprite, shown and hidden by a tween.
class GUITutorialScreenMessage final : public Engine::Behaviour {
public:
    // An empty text hides the message; a display time other than 0 hides it after that many
    // seconds of game time.
    void SetText(const std::string& text, float displayTime);
    void Hide();
    bool Visible() const;
    void SetVisible(bool visible);
    void SetColor(Engine::Color color);
    void ShowSecLabel(bool show, const std::string& text);
    void SetSprite(const std::string& spriteName);

    bool CurrentlyActive() const noexcept { return m_currentlyActive; }
    Engine::Widgets::Label* Text() const { return m_text.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_text", s.m_text);
        v("m_displayTween", s.m_displayTween);
        v("m_sprite", s.m_sprite);
        v("m_labelSec", s.m_labelSec);
    }

    // For templates built in code.
    void SetParts(Engine::Widgets::Label* text, Engine::Widgets::Label* second);

protected:
    void Awake() override;

private:
    Engine::Routine HideAfter(float seconds);

    Engine::Ref<Engine::Widgets::Label> m_text;
    Engine::Ref<Engine::PlayTween> m_displayTween;
    Engine::Ref<Engine::Widgets::Sprite> m_sprite;
    Engine::Ref<Engine::Widgets::Label> m_labelSec;
    bool m_currentlyActive = false;
    Engine::Coroutine m_pendingHide;
};

// The darkened screen behind a highlight.
class GUITutorialScreenDarkening final : public Engine::Behaviour {
public:
    void DarkenScreen(bool shown);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_darkenScreenTween", s.m_darkenScreenTween);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::PlayTween> m_darkenScreenTween;
};

// The hole cut into the darkening: a circle around a target object or a world rectangle, kept in
// place over the view every frame through a panel that clips by a texture mask.
class HighlightTextureClip final : public Engine::Behaviour {
public:
    enum class Type : int32_t { None = 0, Circle = 1, Rectangle = 2 };

    // The mask's short side in pixels, and the cap on its long side (a thin rectangle would
    // otherwise ask for a texture of hundreds of megabytes).
    static constexpr int32_t kMaskShortSide = 128;
    static constexpr int32_t kMaskMaxSide = 4096;

    void StartCircleClip(Engine::GameObject* target, float radius);
    // A size that is not positive in both axes starts no clip.
    void StartRectangleClip(Engine::Vector2 position, Engine::Vector2 size);

    // A mask of the rectangle's aspect (short side 128 pixels, long side at most 4096): transparent
    // white inside an opaque white frame, the source's four corner blocks copied into its corners.
    // Throws InvalidOperationException "CreateRectangleMask: Source texture is larger than target"
    // when the source does not fit, ArgumentException for a size that is not positive.
    static std::shared_ptr<Engine::Texture2D> CreateRectangleMask(const Engine::Texture2D& source,
                                                                  Engine::Vector2 size);

    Type ClipType() const noexcept { return m_clipType; }
    Engine::Vector2 Position() const noexcept { return m_position; }
    Engine::Vector2 Size() const noexcept { return m_size; }
    // The mask the panel clips with now.
    const std::shared_ptr<Engine::Texture2D>& ClipMask() const noexcept { return m_clipMask; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_clipPanel", s.m_clipPanel);
    }

    // For templates built in code.
    void SetParts(Engine::Widgets::Panel* panel, std::shared_ptr<Engine::Texture2D> circleMask,
                  std::shared_ptr<Engine::Texture2D> roundedRectangleMask);

    // The masks a clip uses when none was set: a round disc and a rounded corner block,
    // both 48 x 48.
    static std::shared_ptr<Engine::Texture2D> DefaultCircleMask();
    static std::shared_ptr<Engine::Texture2D> DefaultRoundedRectangleMask();

protected:
    void LateUpdate() override;

private:
    void UpdateCircle();
    void UpdateRectangle();
    // Maps a world point through the main camera's view into the panel's local space.
    bool MapToPanel(Engine::Vector3 world, Engine::Vector3& local) const;

    Engine::Ref<Engine::Widgets::Panel> m_clipPanel;
    std::shared_ptr<Engine::Texture2D> m_circleMask;
    std::shared_ptr<Engine::Texture2D> m_roundedRectangleMask;
    std::shared_ptr<Engine::Texture2D> m_clipMask;
    Type m_clipType = Type::None;
    Engine::Ref<Engine::GameObject> m_targetObject;
    float m_radius = 0.0f;
    Engine::Vector2 m_position;
    Engine::Vector2 m_size;
};

// The highlight: a message widget per highlight type and the clip.
class GUITutorialScreenHighlightFeature final : public Engine::Behaviour {
public:
    void Show(bool shown, TutorialHighlightType type);
    void ShowByFeature(TutorialHighlightType type);
    void PlaceScoreObjectHighlightAtObject(Engine::GameObject* object, float clipRadius);
    void PlaceColliderHighlight(Engine::GameObject* object);
    void PlaceSphereColliderHighlight(Engine::GameObject* object, float clipRadius);
    void PlaceBoundsHighlight(const Engine::Bounds& box);

    // The box around the 2D colliders of the object and its children (inactive ones included),
    // grown by 8 world units in every axis; false when there is none.
    static bool ColliderHighlightBox(Engine::GameObject* object, Engine::Bounds& box);

    HighlightTextureClip* Clip() const { return m_highlightTextureClip.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_showTween", s.m_showTween);
        v("m_roomIndicatorMessage", s.m_roomIndicatorMessage);
        v("m_destructoMeterMessage", s.m_destructoMeterMessage);
        v("m_bossBarMessage", s.m_bossBarMessage);
        v("m_scoreObjectMessage", s.m_scoreObjectMessage);
        v("m_scoreLevelMeterMessage", s.m_scoreLevelMeterMessage);
        v("m_fastForwardButtonMessage", s.m_fastForwardButtonMessage);
        v("m_birdPowerMessage", s.m_birdPowerMessage);
        v("m_highlightTextureClip", s.m_highlightTextureClip);
    }

    void SetClip(HighlightTextureClip* clip) { m_highlightTextureClip = Engine::Ref<HighlightTextureClip>(clip); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::PlayTween> m_showTween;
    Engine::Ref<Engine::Widgets::Widget> m_roomIndicatorMessage;
    Engine::Ref<Engine::Widgets::Widget> m_destructoMeterMessage;
    Engine::Ref<Engine::Widgets::Widget> m_bossBarMessage;
    Engine::Ref<Engine::Widgets::Widget> m_scoreObjectMessage;
    Engine::Ref<Engine::Widgets::Widget> m_scoreLevelMeterMessage;
    Engine::Ref<Engine::Widgets::Widget> m_fastForwardButtonMessage;
    Engine::Ref<Engine::Widgets::Widget> m_birdPowerMessage;
    Engine::Ref<HighlightTextureClip> m_highlightTextureClip;
};

// The overlay itself.
class GUITutorialScreen final : public KXBehaviour, public IOutInput {
public:
    enum class Step2NextCondition : int32_t { None = 0, TapA = 1, TapAny = 2, TapAorStart = 3 };

    static constexpr const char* kLayerName = "GUITutorialScreen";

    // blockInteraction pushes the screen's layer, so that only its buttons respond;
    // waitForTweenBeforeClose makes a close play the opening tween backwards first; until
    // minimumTimeShown seconds have passed a close request is refused. The tap area is not
    // initialised here: its first placement binds it.
    void Init(bool blockInteraction, bool waitForTweenBeforeClose, float minimumTimeShown, bool useTapArea);
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

    void ShowMessage(const std::string& text, float displayTime);
    void AllowCloseTutorialAfterUserTap(bool allowed);
    void HighlightElement(TutorialHighlightType type);
    void HighlightElement(TutorialHighlightType type, Engine::GameObject* scoreObject, float clipRadius,
                          Engine::GameObject* targetObject, int32_t number);
    void SetScreenDarkeningEnabled(bool enabled);
    void PlacePointerAtTransform(Engine::Transform* target, float rotation, PointerAnimationState state, float scale,
                                 bool anim, bool showA);
    void PlacePointerAtCenterBottom(float rotation, PointerAnimationState state);
    void PlacePointerAtTransformAfterDelay(Engine::Transform* target, float rotation, PointerAnimationState state,
                                           float delay, const std::string& words = {}, int32_t animationMask = 0,
                                           float spritePos = 0.0f, float sprite2Pos = 0.0f, float sprite3Pos = 0.0f);
    void PlacePointerAtCenterBottomAfterDelay(float rotation, PointerAnimationState state, float delay, bool isShowA);
    void PlaceZivAtTransformState(Engine::Transform* target, float rotation, PointerAnimationState state,
                                  const std::string& words, float spritePos, float sprite2Pos, float sprite3Pos,
                                  int32_t animationMask);
    void SetWidgetAnchor(float x, float y);
    void SetTopLabelState(bool active, const std::string& text);
    void SetLabelState(bool active);
    void SetExtraAreaState(bool active);
    // Shows the tap area at the target (none: the bottom-centre marker) in place of the close
    // button. Its close button closes the screen as the close button does, its pause button pauses
    // as the pause button does; the key and the back key close through it while it shows. The first
    // placement after Init binds its buttons on the screen's layer.
    void PlaceTapAreaAtTransform(Engine::Transform* target, float rotation);
    void PositionPointer(Engine::Vector3 position, float rotation, PointerAnimationState state);
    void ShowPointer();
    void HidePointer();
    void PlaceAimAtObject(Engine::GameObject* object, float rotation, bool playPointingAnimation);
    void PositionAim(Engine::Vector3 position, float rotation, bool playPointingAnimation);
    void ShowAim();
    void HideAim();
    void PauseAfterDelayAfterDelay(float delay);

    std::shared_ptr<UI::UIOperation> CloseButton_Click();
    std::shared_ptr<UI::UIOperation> PauseButton_Click();
    std::shared_ptr<UI::UIOperation> CloseAfterTween();

    void OnInputEvent(const OnOutInputEvent& input) override;
    void OnBackButton();
    void ToggleActiveElements(bool hide);

    // Destroys the screen's object at the end of the frame; from then on the screen reads as gone.
    void DestroyScreen();
    bool DestroyRequested() const noexcept { return m_destroyRequested; }

    void SetIsSpellSelectTutorial(bool value) noexcept { m_isSpellSelectTutorial = value; }
    void SetIsSpellSelectShow(bool value) noexcept { m_isSpellSelectShow = value; }

    std::function<void()> Exited;
    std::function<void()> Close;
    std::function<void()> Pause;
    OutInputType PauseInputType = OutInputType::None;
    OutInputType CloseInputType = OutInputType::InputShortPressA;
    std::string sTutorialStepTo;
    Step2NextCondition nTutorialStepCondition = Step2NextCondition::None;

    TutorialPointer* Pointer() const { return m_pointer.Get(); }
    TutorialZIV* ZivTips() const { return m_zivTips.Get(); }
    GUITutorialScreenMessage* Message() const { return m_screenMessage.Get(); }
    GUITutorialScreenHighlightFeature* Highlight() const { return m_featureHighlight.Get(); }
    UI::GUI::Button* CloseButton() const { return m_closeButton.Get(); }
    TutorialTapArea* TapArea() const { return m_tapArea.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_openTween", s.m_openTween);
        v("m_closeButton", s.m_closeButton);
        v("m_pauseButton", s.m_pauseButton);
        v("m_bottomCenterMarker", s.m_bottomCenterMarker);
        v("m_pointer", s.m_pointer);
        v("m_aim", s.m_aim);
        v("m_zivTips", s.m_zivTips);
        v("m_tapArea", s.m_tapArea);
        v("m_featureHighlight", s.m_featureHighlight);
        v("m_screenDarkening", s.m_screenDarkening);
        v("m_screenMessage", s.m_screenMessage);
        v("m_openTweenZiv", s.m_openTweenZiv);
        v("ZIV_WorldMap_Key", s.ZIV_WorldMap_Key);
        v("ASprite", s.ASprite);
    }

    // For templates built in code.
    struct Parts {
        UI::GUI::Button* closeButton = nullptr;
        UI::GUI::Button* pauseButton = nullptr;
        Engine::GameObject* bottomCenterMarker = nullptr;
        TutorialPointer* pointer = nullptr;
        TutorialAim* aim = nullptr;
        TutorialZIV* zivTips = nullptr;
        TutorialTapArea* tapArea = nullptr;
        GUITutorialScreenHighlightFeature* featureHighlight = nullptr;
        GUITutorialScreenDarkening* screenDarkening = nullptr;
        GUITutorialScreenMessage* screenMessage = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnDestroy() override;

private:
    void CloseNow();
    // The close button when it shows, else the tap area's button when that shows, else none.
    UI::GUI::Button* ShownCloseButton() const;
    void StopRoutine();
    void StartRoutine(Engine::Routine routine);
    void SetActiveElementsVisible(bool visible);
    Engine::Routine AfterDelay(float delay, std::function<void()> action);
    Engine::Routine CloseWhenTweenEnds(float seconds, std::shared_ptr<UI::AsyncOperation> operation);

    Engine::Ref<Engine::PlayTween> m_openTween;
    Engine::Ref<UI::GUI::Button> m_closeButton;
    Engine::Ref<UI::GUI::Button> m_pauseButton;
    Engine::Ref<Engine::GameObject> m_bottomCenterMarker;
    Engine::Ref<TutorialPointer> m_pointer;
    Engine::Ref<TutorialAim> m_aim;
    Engine::Ref<TutorialZIV> m_zivTips;
    Engine::Ref<TutorialTapArea> m_tapArea;
    Engine::Ref<GUITutorialScreenHighlightFeature> m_featureHighlight;
    Engine::Ref<GUITutorialScreenDarkening> m_screenDarkening;
    Engine::Ref<GUITutorialScreenMessage> m_screenMessage;
    Engine::Ref<Engine::PlayTween> m_openTweenZiv;
    std::string ZIV_WorldMap_Key;
    Engine::Ref<Engine::GameObject> ASprite;

    std::map<Engine::GameObject*, bool> m_activeElements;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    // Where the screen's buttons answer: its own layer, or the global one when it does not block.
    std::shared_ptr<UI::UIInteractionLayer> m_buttonLayer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    bool m_blockInteraction = false;
    bool m_waitForTweenBeforeClose = false;
    Runtime::DateTime m_timeUntilInputBlocked;
    bool m_isSpellSelectTutorial = false;
    bool m_isSpellSelectShow = false;
    bool m_initialised = false;
    bool m_tapAreaBound = false;
    bool m_destroyRequested = false;
    Engine::Coroutine m_routine;
    Run::BusSubscriptions m_subscriptions;
};

// The game's port over one overlay: reads as destroyed once the overlay's object is gone, and then
// does nothing.
class TutorialScreenHandle final : public StartScreen::GUITutorialScreen {
public:
    explicit TutorialScreenHandle(Tutorials::GUITutorialScreen* screen) : m_screen(screen) {}

    Tutorials::GUITutorialScreen* Screen() const { return m_screen.Get(); }

    void Init(bool blockInteraction, bool waitForTweenBeforeClose, float minimumTimeShown, bool useTapArea) override;
    void SetCloseInputType(OutInputType type) override;
    void SetExtraAreaState(bool shown) override;
    void PlaceZivAtTransformState(Engine::Transform* target, float rotation, PointerAnimationState state,
                                  const std::string& textKey, Engine::Vector3 spritePositions,
                                  int32_t animationMask) override;
    void SetWidgetAnchor(float x, float y) override;
    void SetTopLabelState(bool shown, const std::string& text) override;
    void SetLabelState(bool shown) override;
    void SetClose(std::function<void()> onClose) override;
    void SetPause(std::function<void()> onPause) override;
    void CloseButton_Click() override;
    void HighlightElement(TutorialHighlightType type, Engine::GameObject* scoreObject, float highlightClipRadius,
                          Engine::GameObject* targetObject) override;
    void AllowCloseTutorialAfterUserTap(bool allow) override;
    void SetExited(std::function<void()> onExited) override;
    void CloseAfterTween() override;
    void Destroy() override;
    bool IsDestroyed() const override;
    void SetSpellSelect(bool spellSelect) override;
    void PlacePointerAt(Engine::Transform* target, float rotation, PointerAnimationState state, float scale) override;
    void ToggleActiveElements(bool hide) override;

private:
    Engine::Ref<Tutorials::GUITutorialScreen> m_screen;
};

// Finds the overlay in the loaded scenes, or creates one from its template under the UI root.
class TutorialScreenProvider final : public ITutorialScreenProvider {
public:
    std::shared_ptr<StartScreen::GUITutorialScreen> FindInScene() override;
    std::shared_ptr<StartScreen::GUITutorialScreen> CreateUnderUIRoot() override;
};

// Registers the entry point that puts a TutorialScreenProvider, the in-game action tutorial's
// presenter builder and the info popup launcher into the service locator while the container lives.
class TutorialScreenInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::StartScreen::Tutorials
