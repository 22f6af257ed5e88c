#pragma once
// The dialog base: a full-screen popup that assembles itself at initialisation
// from interchangeable templates (a container that carries the open and close
// animation, the render depth and the popup sound; a background; a button
// layout and a text layout whose entries are found by id). Texts come from
// localisation keys kept per popup, the dialog gets a small random tilt, and
// every Hide sends a popup-closed analytics event. It is also the popup side
// (IPopupView) that presenter-based views are handed.
//
// Unlike the full-screen base, an error in Hide or TearDown leaves Back with
// the popup not destroyed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "runtime/Enum.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/IPopupView.h"

#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"

namespace Brask::Tezra::UI {

enum class PopupSound : int32_t {
    Default = 0,
    ZoomFromEdge = 1,
    ZoomFromCenter = 2,
    GlideIn = 3,
    FallIn = 4,
    Silent = 5
};
TEZRA_ENUM(PopupSound, Default, ZoomFromEdge, ZoomFromCenter, GlideIn, FallIn, Silent)

struct PopupAudioEventArgs {
    const PopupSound popupSound;
    const bool AnimatingIn;
    const std::string EventArgsTest;
};

// Extra analytics values an event carries (none when it carries none).
using PopupEventMetadata = std::optional<std::unordered_map<std::string, std::string>>;

// Analytics of a popup that closed.
struct PopupClosedEvent {
    PopupClosedEvent(std::string popupId, std::string popupState, std::string lastEventId, std::string origin = {},
                     std::string status = {}, PopupEventMetadata metadata = std::nullopt)
        : AnalyticsPopupId(std::move(popupId)),
          AnalyticsPopupState(std::move(popupState)),
          AnalyticsLastEventId(std::move(lastEventId)),
          AnalyticsOrigin(std::move(origin)),
          AnalyticsStatus(std::move(status)),
          m_metadata(std::move(metadata)) {}
    const PopupEventMetadata& Get() const noexcept { return m_metadata; }
    std::string AnalyticsPopupId;
    std::string AnalyticsPopupState;
    std::string AnalyticsLastEventId;
    std::string AnalyticsOrigin;
    std::string AnalyticsStatus;

private:
    PopupEventMetadata m_metadata;
};

// Analytics of a popup that a feature showed.
struct PopupShownEvent {
    PopupShownEvent(std::string popupId, std::string popupState, std::string entryPoint,
                    PopupEventMetadata metadata = std::nullopt)
        : AnalyticsPopupId(std::move(popupId)),
          AnalyticsPopupState(std::move(popupState)),
          AnalyticsEntryPoint(std::move(entryPoint)),
          m_metadata(std::move(metadata)) {}
    const PopupEventMetadata& Get() const noexcept { return m_metadata; }
    std::string AnalyticsPopupId;
    std::string AnalyticsPopupState;
    std::string AnalyticsEntryPoint;

private:
    PopupEventMetadata m_metadata;
};

// The animated frame of a dialog.
class GUIPopupContainer : public KXBehaviour {
public:
    Engine::Transform* PopupParent() const { return m_popupParent.Get(); }
    Engine::PlayTween* OpenTween() const { return m_openTween.Get(); }
    PopupSound Sound() const noexcept { return m_popupSound; }
    Engine::Widgets::Panel* Panel() const;
    // The transform tween and end transform of the container's animation.
    const PopupTweenController& TweenController() const noexcept { return m_tweenController; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_popupParent", s.m_popupParent);
        v("m_openTween", s.m_openTween);
        PopupTweenController::SceneFields(v, s.m_tweenController);
        v("m_popupSound", s.m_popupSound);
    }

private:
    Engine::Ref<Engine::Transform> m_popupParent;
    Engine::Ref<Engine::PlayTween> m_openTween;
    PopupTweenController m_tweenController;
    PopupSound m_popupSound = PopupSound::Default;
};

class GUIPopupBackground : public KXBehaviour {};

// Buttons by id: the entries are the same index of the three lists.
class GUIButtonLayout : public KXBehaviour {
public:
    struct GUIButton {
        std::string Id;
        GUI::Button* Button = nullptr;
        Engine::Widgets::Label* Text = nullptr;

        // The button's object on or off (nothing without a button).
        void SetActive(bool value) const;
        // Through the button's own enabling, animated (nothing without a button).
        void SetEnabled(bool value) const;
    };
    std::vector<GUIButton> Buttons() const;
    // The first entry of that id; none when there is no such entry.
    std::optional<GUIButton> operator[](const std::string& id) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_ids", s.m_ids);
        v("m_buttons", s.m_buttons);
        v("m_texts", s.m_texts);
    }

private:
    std::vector<std::string> m_ids;
    std::vector<Engine::Ref<GUI::Button>> m_buttons;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_texts;
};

class GUITextLayout : public KXBehaviour {
public:
    struct GUIText {
        std::string Id;
        Engine::Widgets::Label* Text = nullptr;
        std::function<std::string(const std::string&)> Format;
    };
    std::vector<GUIText> Texts() const;
    std::optional<GUIText> operator[](const std::string& id) const;
    // Gives the entry of that id a format function (when there is one).
    void SetTextFormat(const std::string& id, std::function<std::string(const std::string&)> format);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_ids", s.m_ids);
        v("m_texts", s.m_texts);
    }

private:
    std::vector<std::string> m_ids;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_texts;
    std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> m_formats;
};

class GUIPopup : public GUIFullscreenPopup, public IPopupView {
public:
    static constexpr float RANDOM_ROTATION_MAX = 2.0f;

    struct InitContextBase : GUIFullscreenPopup::InitContextBase {
        explicit InitContextBase(Engine::Transform* popupOrigin = nullptr) : PopupOrigin(popupOrigin) {}
        Engine::Ref<Engine::Transform> PopupOrigin;
    };

    // The context must be a GUIPopup::InitContextBase (else InvalidCastException).
    void Init(std::shared_ptr<GUIFullscreenPopup::InitContextBase> context, FullScreenPopupStack& popupStack) override;
    virtual void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack,
                      std::shared_ptr<UICoordinator> coordinator);
    // The same with another background and button-layout template (an empty
    // path keeps the popup's own).
    virtual void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack,
                      std::shared_ptr<UICoordinator> coordinator, const std::string& overrideBackground,
                      const std::string& overrideButtonLayout);

    void Show(std::function<void()> onDone = {}) override;
    void Hide() override;
    Engine::GameObject* PanelRoot() const override;
    void Back() override;
    void TearDown() override;
    std::shared_ptr<UIOperation> BackAfterTween() override;
    std::shared_ptr<UIOperation> HideAfterTween() override;

    void SetOrigin(Engine::Transform* origin);
    void AddButtonClickHandler(ClickDelegate handler, const std::string& buttonId);
    void AddAsyncButtonClickHandler(ClickAsyncDelegate handler, const std::string& buttonId);
    void SetButtonActive(const std::string& buttonId, bool value);
    void SetTextFormat(const std::string& textId, std::function<std::string(const std::string&)> format);
    // The localisation key of the entry of that id, or none.
    virtual std::optional<std::string> GetButtonText(const std::string& buttonId) const;
    virtual std::optional<std::string> GetLabelText(const std::string& textId) const;
    virtual std::optional<std::string> GetDynamicContentText(const std::string& id) const;
    // The view side (IPopupView): the full-screen popup's own operations.
    Runtime::Task<bool> ShowAsync() override { return GUIFullscreenPopup::ShowAsync(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return GUIFullscreenPopup::BackAfterTweenAsync(); }
    void SetBackClickAsyncDelegate(ClickAsyncDelegate handler) override;
    void SetBackButtonActive(bool active) override;
    void SetBackButtonEnabled(bool enable) override;
    int32_t GetRenderQueue() const override { return m_renderQueue; }
    std::shared_ptr<UICoordinator> GetUICoordinator() const override { return GUIFullscreenPopup::GetUICoordinator(); }
    std::shared_ptr<UIInteractionLayer> GetInteractionLayer() const override {
        return GUIFullscreenPopup::GetInteractionLayer();
    }

    // What the popup-closed event reports.
    void SetAnalyticsPopupId(std::string popupId) { m_analyticsPopupId = std::move(popupId); }
    void SetAnalyticsPopupState(std::string popupState) { m_analyticsPopupState = std::move(popupState); }
    void SetAnalyticsLastEventId(std::string lastEventId) { m_analyticsLastEventID = std::move(lastEventId); }
    const std::string& AnalyticsPopupId() const noexcept { return m_analyticsPopupId; }
    const std::string& AnalyticsPopupState() const noexcept { return m_analyticsPopupState; }
    const std::string& AnalyticsLastEventId() const noexcept { return m_analyticsLastEventID; }

    GUIPopupContainer* Container() const { return m_popupContainer.Get(); }
    GUIPopupBackground* PopupBackground() const { return m_popupBackgroundInstance.Get(); }
    GUIButtonLayout* ButtonLayout() const { return m_buttonLayout.Get(); }
    GUITextLayout* TextLayout() const { return m_textLayout.Get(); }
    // The tilt given at assembly, in degrees about the view axis.
    float Tilt() const noexcept { return m_tilt; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_popupContainerTemplate", s.m_popupContainerTemplate);
        v("m_popupBackgroundTemplate", s.m_popupBackgroundTemplate);
        v("m_buttonLayoutTemplate", s.m_buttonLayoutTemplate);
        v("m_textLayoutTemplate", s.m_textLayoutTemplate);
        v("m_buttonKeyIds", s.m_buttonKeyIds);
        v("m_buttonKeys", s.m_buttonKeys);
        v("m_textKeyIds", s.m_textKeyIds);
        v("m_textKeys", s.m_textKeys);
        v("m_dynamicContentTextKeyIds", s.m_dynamicContentTextKeyIds);
        v("m_dynamicContentTextKeys", s.m_dynamicContentTextKeys);
        v("m_renderQueue", s.m_renderQueue);
        v("m_allowRandomRotation", s.m_allowRandomRotation);
        v("m_analyticsPopupId", s.m_analyticsPopupId);
        v("m_analyticsPopupState", s.m_analyticsPopupState);
        v("m_analyticsLastEventID", s.m_analyticsLastEventID);
    }

protected:
    virtual void Assemble();
    // Each builds its piece from its template when the instance is missing:
    // the container under `parent`, the others under the popup parent.
    virtual void CreateContainer(Engine::Transform* parent);
    virtual void CreateBackground(Engine::Transform* popupParent);
    virtual void CreateButtonLayout(Engine::Transform* popupParent);
    virtual void CreateTextLayout(Engine::Transform* popupParent);
    virtual void SetupBackButton(bool hideBackButton, ClickDelegate handler);
    virtual void Disassemble();

private:
    void Setup(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack,
               std::shared_ptr<UICoordinator> coordinator);
    std::shared_ptr<UIOperation> CloseAfterTween(std::function<void()> endAction);

    std::string m_popupContainerTemplate;
    Engine::Ref<GUIPopupContainer> m_popupContainer;
    std::string m_popupBackgroundTemplate;
    Engine::Ref<GUIPopupBackground> m_popupBackgroundInstance;
    std::string m_buttonLayoutTemplate;
    Engine::Ref<GUIButtonLayout> m_buttonLayout;
    std::string m_textLayoutTemplate;
    Engine::Ref<GUITextLayout> m_textLayout;
    std::vector<std::string> m_buttonKeyIds, m_buttonKeys;
    std::vector<std::string> m_textKeyIds, m_textKeys;
    std::vector<std::string> m_dynamicContentTextKeyIds, m_dynamicContentTextKeys;
    int32_t m_renderQueue = 3000;
    bool m_allowRandomRotation = true;
    std::string m_analyticsPopupId;
    std::string m_analyticsPopupState;
    std::string m_analyticsLastEventID;
    float m_tilt = 0.0f;
};

}  // namespace Brask::Tezra::UI
