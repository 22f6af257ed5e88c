#pragma once
// The small panels the event popup shows for live events without a hub of their own: feather
// frenzy, big day, super streak, black-pearl party, hatchling fever and rainbow feather. Their
// texts are localisation keys; a multiplier word exists only for multipliers of 2 and above, so a
// multiplier that rounds to 1 or less shows "x{n}" without the word (logged once).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "events/content/popups/EventContent.h"
#include "ui/core/Button.h"

namespace Engine {
class Animator;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
class IMultiplierLocalization;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::Events {
class ILocalEventScheduler;
}

namespace Brask::Tezra::Events::Panels {

inline constexpr const char* WelcomePopupSound = "Interface/RezidEdUrereru/WelcomePopup";

// What the panels localise with. Left empty: the process's localisation and a multiplier text
// over it.
struct EventPanelLocalization {
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Frameworks::Localization::IMultiplierLocalization> Multiplier;

    void Resolve();
    std::string Localize(const std::string& key) const;
    // The multiplier word of a whole multiplier. One of 1 or less has no word: then `shown` (the
    // panel's own "x{n}" text, or "x{multiplier}" when empty) stands in its place, with a warning.
    std::string MultiplierWord(int32_t multiplier, const std::string& shown = {}) const;
};

// A float in its shortest decimal form: 2.5 as "2.5", 3 as "3".
std::string ShortestMultiplierText(float multiplier);

// The OK button of a panel: hidden when the popup offers its go-to; else the popup's back button
// is disabled and OK closes the popup with its analytics.
class EventPanelOkButton {
public:
    void SetUp(UI::GUI::Button* button, const GUIEventPopupInitContext& context,
               std::shared_ptr<UI::UIInteractionLayer> layer, Content::IEventContentContainerView& popup,
               std::function<std::shared_ptr<UI::UIOperation>()> onPressed);
    // Closes the popup; a finished operation before SetUp.
    std::shared_ptr<UI::UIOperation> Press();

private:
    Content::IEventContentContainerView* m_popup = nullptr;
};

class FeatherFrenzyVisualContent : public KXBehaviour {
public:
    void SetLocalization(EventPanelLocalization localization) { m_localization = std::move(localization); }
    void Init(const std::string& headerKey, const std::string& topKey, float multiplier);
    float AnimationSpeed() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_multiplierLabel", s.m_multiplierLabel);
        v("m_animator", s.m_animator);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    Engine::Ref<Engine::Widgets::Label> m_multiplierLabel;
    Engine::Ref<Engine::Animator> m_animator;
    EventPanelLocalization m_localization;
};

class GUIFeatherFrenzyEventContent : public Content::EventContent {
public:
    std::shared_ptr<UI::UIOperation> OnOkPressed() { return m_ok.Press(); }
    // Left empty: the service locator's; without a scheduler no frenzy counts as local.
    struct Services {
        std::shared_ptr<ILocalEventScheduler> LocalEvents;
        EventPanelLocalization Localization;
    };
    void SetServices(Services services) { m_services = std::move(services); }
    // InvalidOperationException without a feather frenzy event or the visual content on this
    // object.
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_okButton", s.m_okButton);
    }

private:
    Services m_services;
    Engine::Ref<UI::GUI::Button> m_okButton;
    EventPanelOkButton m_ok;
};

// The header, top and bottom messages of a panel; the shared fields of most panels.
class EventPanelLabels : public Content::EventContent {
public:
    void SetLocalization(EventPanelLocalization localization) { m_localization = std::move(localization); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
    }

protected:
    // The localised header key, or the localised default when the key is empty.
    void WriteTexts(const std::string& headerKey, const std::string& defaultHeader, const std::string& top,
                    const std::string& bottom);
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    EventPanelLocalization m_localization;
};

class GUIBigDayEventContent : public EventPanelLabels {
public:
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;
};

class GUISuperStreakEventContent : public EventPanelLabels {
public:
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;
};

class GUIBlackPearlPartyEventContent : public EventPanelLabels {
public:
    std::shared_ptr<UI::UIOperation> OnOkPressed() { return m_ok.Press(); }
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        EventPanelLabels::SceneFields(v, s);
        v("m_multiplierLabel", s.m_multiplierLabel);
        v("m_okButton", s.m_okButton);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_multiplierLabel;
    Engine::Ref<UI::GUI::Button> m_okButton;
    EventPanelOkButton m_ok;
};

class GUIHatchlingFeverEventContent : public EventPanelLabels {
public:
    static constexpr const char* DEFAULT_HEADER_KEY = "Hatchling-Fever-Event-Header";
    static constexpr const char* TOP_MESSAGE_KEY = "Hatchling-Fever-Event-Sub-Header";
    static constexpr const char* BOTTOM_MESSAGE_KEY = "Hatchling-Fever-Event-Description3";

    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        EventPanelLabels::SceneFields(v, s);
        v("m_multiplierBadgeText", s.m_multiplierBadgeText);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_multiplierBadgeText;
};

class GUIRainbowFeatherEventContent : public Content::EventContent {
public:
    std::shared_ptr<UI::UIOperation> OnOkPressed() { return m_ok.Press(); }
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_okButton", s.m_okButton);
    }

private:
    Engine::Ref<UI::GUI::Button> m_okButton;
    EventPanelOkButton m_ok;
};

// The hatchling fever's whole multiplier: the score multiplier rounded half to even.
int32_t GetHatchlingFeverMultiplier(float scoreMultiplier);

// Registers the panels' components that templates name.
void RegisterEventContentPanelComponents();

}  // namespace Brask::Tezra::Events::Panels
