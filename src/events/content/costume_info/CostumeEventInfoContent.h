#pragma once
// The information panels of costume (hat) events: a top and a bottom message about the event's
// hat set and its temporary multiplier; the duplicates event adds its bonus and an information
// button, the evolution event its final multiplier. Multipliers show in the float's default text
// form.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "server/model/events/Event.h"
#include "server/model/events/IEventConfiguration.h"
#include "ui/core/Button.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Events::Content {

using TofCostumeEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::ITOFCostumeEventConfiguration>;

class CostumeEventInfoContent : public KXBehaviour {
public:
    // Left empty: the process's localisation, and "SetName-" + the set id localised.
    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::function<std::string(const std::string& setId)> SetName;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    virtual void InitWithEvent(const TofCostumeEvent& event, std::shared_ptr<UI::UIInteractionLayer> layer);

    Engine::Widgets::Label* TopMessage() const { return m_topMessage.Get(); }
    Engine::Widgets::Label* BottomMessage() const { return m_bottomMessage.Get(); }
    Engine::Widgets::Label* Multiplier() const { return m_multiplier.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_multiplier", s.m_multiplier);
    }

protected:
    std::string Localize(const std::string& key);
    std::string SetNameOf(const std::string& setId);
    static void SetText(Engine::Widgets::Label* label, const std::string& text);

    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    Engine::Ref<Engine::Widgets::Label> m_multiplier;

private:
    Services m_services;
};

class CostumeEventWithDuplicatesInfoContent : public CostumeEventInfoContent {
public:
    // The information button opens the duplicates popup with the event; until that popup is
    // built, `openInfo` may be given, and without one the button answers at once.
    using InfoOpener = std::function<void(const TofCostumeEvent& event)>;
    void SetInfoOpener(InfoOpener openInfo) { m_openInfo = std::move(openInfo); }

    void InitWithEvent(const TofCostumeEvent& event, std::shared_ptr<UI::UIInteractionLayer> layer) override;

    Engine::Widgets::Label* BonusLabel() const { return m_bonusLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        CostumeEventInfoContent::SceneFields(v, s);
        v("m_bonusLabel", s.m_bonusLabel);
        v("m_infoButton", s.m_infoButton);
    }

protected:
    Engine::Ref<Engine::Widgets::Label> m_bonusLabel;
    Engine::Ref<UI::GUI::Button> m_infoButton;

private:
    std::shared_ptr<const TofCostumeEvent> m_event;
    InfoOpener m_openInfo;
};

class CostumeEvolutionEventInfoContent : public CostumeEventInfoContent {
public:
    // The event must be a hat-evolution event (InvalidCastException otherwise).
    void InitWithEvent(const TofCostumeEvent& event, std::shared_ptr<UI::UIInteractionLayer> layer) override;

    Engine::Widgets::Label* BonusLabel() const { return m_bonusLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        CostumeEventInfoContent::SceneFields(v, s);
        v("m_bonusLabel", s.m_bonusLabel);
    }

protected:
    Engine::Ref<Engine::Widgets::Label> m_bonusLabel;
};

}  // namespace Brask::Tezra::Events::Content
