#pragma once
// The pages that explain a costume (hat) event with duplicates, the two cards that compare the
// event's multiplier with the set's lasting one, and the labels of the hat-evolution event's
// information page. They only read the event and the costume controller.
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
#include "server/model/events/Event.h"
#include "server/model/events/IEventConfiguration.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Costumes {
class ICostumeController;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Events::CostumeEvent {

using TofCostumeEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<
    GameServer::Common::Models::Events::ITOFCostumeEventConfiguration>>;

// What the pages and cards ask of the costume controller and the localisation.
struct CostumeEventPageServices {
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::function<std::string(const std::string& setId, bool includeHat)> SetName;
    // The card colour of the set's tier.
    std::function<Engine::Color(const std::string& setId)> CardColor;
    // The set's score multiplier without event bonuses.
    std::function<float(const std::string& setId)> LastingMultiplier;

    // Over the costume controller (the service locator's when none is given) and the process's
    // localisation; InvalidOperationException without a costume controller.
    static CostumeEventPageServices FromCostumeController(std::shared_ptr<Costumes::ICostumeController> costumes);
    std::string Localize(const std::string& key) const;
};

class GUICompletedCostumeEventCard : public KXBehaviour {
public:
    static constexpr const char* BOOSTED_SPRITE = "BirdPower_Icon_Boosted";
    static constexpr const char* DEFAULT_SPRITE = "BirdPower_Icon_Default";

    // The background takes the set's tier colour; the darkening shows without glow; every widget
    // under the card is drawn depthOffset higher.
    void Init(const std::string& setId, const CostumeEventPageServices& services, const std::string& header,
              const std::string& multiplierText, bool glow, int32_t depthOffset);
    void SetFlockpowerSprite(bool boosted);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardBackground", s.m_cardBackground);
        v("m_headerLabel", s.m_headerLabel);
        v("m_multiplierLabel", s.m_multiplierLabel);
        v("m_flockpowerSprite", s.m_flockpowerSprite);
        v("m_darken", s.m_darken);
    }

private:
    Engine::Ref<Engine::Widgets::Sprite> m_cardBackground;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_multiplierLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_flockpowerSprite;
    Engine::Ref<Engine::GameObject> m_darken;
};

// The event card (the event's multiplier, boosted) under one root and the lasting card (the
// set's own multiplier, glowing, drawn `lastingDepthOffset` higher) under the other.
void CreateCostumeEventCards(GUICompletedCostumeEventCard* cardTemplate, Engine::Transform* multipliedCardRoot,
                             Engine::Transform* defaultCardRoot, const std::string& setId,
                             const CostumeEventPageServices& services, float eventMultiplier,
                             int32_t lastingDepthOffset);

class DuplicateCostumeInfoPageBase : public KXBehaviour {
public:
    void SetServices(CostumeEventPageServices services) { m_services = std::move(services); }
    // Stores the event (none when the popup was opened without one); each page fills its texts.
    virtual void InitWithEvent(TofCostumeEventPtr event);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_infoText", s.m_infoText);
    }

protected:
    // The hat set's display name; the component's own name setter stays reachable beside it.
    using Engine::Component::SetName;
    std::string SetName() const;
    static void SetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text);

    TofCostumeEventPtr m_event;
    Engine::Ref<Engine::Widgets::Label> m_infoText;
    CostumeEventPageServices m_services;
};

class DuplicateCostumeToFPage : public DuplicateCostumeInfoPageBase {
public:
    void InitWithEvent(TofCostumeEventPtr event) override;
};

// Without duplication information every number reads 0.
class DuplicateCostumeBonusPage : public DuplicateCostumeInfoPageBase {
public:
    void InitWithEvent(TofCostumeEventPtr event) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        DuplicateCostumeInfoPageBase::SceneFields(v, s);
        v("m_basePowerLabel", s.m_basePowerLabel);
        v("m_bonusLabel", s.m_bonusLabel);
        v("m_maxDuplicateLabel", s.m_maxDuplicateLabel);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_basePowerLabel;
    Engine::Ref<Engine::Widgets::Label> m_bonusLabel;
    Engine::Ref<Engine::Widgets::Label> m_maxDuplicateLabel;
};

class DuplicateCostumeEventEndPage : public DuplicateCostumeInfoPageBase {
public:
    static constexpr int32_t LASTING_CARD_DEPTH_OFFSET = 310;
    void InitWithEvent(TofCostumeEventPtr event) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        DuplicateCostumeInfoPageBase::SceneFields(v, s);
        v("m_cardTemplate", s.m_cardTemplate);
        v("m_multipliedCardRoot", s.m_multipliedCardRoot);
        v("m_defaultCardRoot", s.m_defaultCardRoot);
    }

private:
    Engine::Ref<GUICompletedCostumeEventCard> m_cardTemplate;
    Engine::Ref<Engine::Transform> m_multipliedCardRoot;
    Engine::Ref<Engine::Transform> m_defaultCardRoot;
};

struct PageLabelData {
    Engine::Ref<Engine::Widgets::Label> label;
    bool useHatNameInLabel = false;
    std::string localizationKey;
};

struct MannequinData {
    int32_t evolutionTier = 0;
    bool showStars = false;
};

// The labels of the hat-evolution event's information page; driven by the scene.
class EvolutionEventInfoView : public KXBehaviour {
public:
    void SetServices(CostumeEventPageServices services) { m_services = std::move(services); }
    // The multiplier rounded to the nearest whole number, halves to even.
    void InitializeFlockpowerLabel(float maxEvolutionMultiplier);
    void InitializePageLabels(const std::string& setId);
    // The mannequins and the slingshot show nothing of their own.
    void InitializeMannequins(const std::string&, int32_t) {}
    void InitializeSlingshot() {}

    std::vector<PageLabelData>& PageData() { return m_pageData; }
    std::vector<MannequinData>& Mannequins() { return m_mannequins; }
    void SetFlockpowerLabel(Engine::Widgets::Label* label);

private:
    std::vector<PageLabelData> m_pageData;
    std::vector<MannequinData> m_mannequins;
    Engine::Ref<Engine::Widgets::Label> m_flockpowerLabel;
    CostumeEventPageServices m_services;
};

}  // namespace Brask::Tezra::Events::CostumeEvent
