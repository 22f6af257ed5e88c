#pragma once
// The evolution steps of a costume on the event shop's confirmation popup (and on the hat shop's
// direct evolution purchase): one mannequin per evolution tier, in tier order, each with the arrow
// that leads to it. The target tier's mannequin glows and carries the upgrade badge, the tiers
// below it carry a checkmark, and the others are darkened: lightly the one just below the target,
// fully the rest.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::Events::Currency::Shop {

class EventShopConfirmationMannequin : public Engine::Behaviour {
public:
    void SetUpgradeBadgeActive(bool active);
    void SetGlowActive(bool active);
    void SetCheckMarkActive(bool active);
    // Shows the flock-power badge with the value, scaled by the big or the small badge scale.
    void SetFlockpowerActive(const std::string& costumeId, const std::string& flockpowerValue, bool bigSize);
    void SetFlockpowerInactive();
    // Darkens every child widget by 1 minus the maximum (or the minimum) darkener multiplier.
    void ApplyDarkener(bool maxDarkening);
    void SetActive(bool active);
    void SetMannequin(const Costumes::CostumePartId& costumePartId,
                      GameServer::Common::Models::Costumes::CostumeEvolutionTier evolution);

    // The darkening last applied (1 minus the multiplier used); none before any.
    std::optional<float> AppliedDarkening() const noexcept { return m_appliedDarkening; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_upgradeBadge", s.m_upgradeBadge);
        v("m_glow", s.m_glow);
        v("m_checkmark", s.m_checkmark);
        v("m_flockpowerBadge", s.m_flockpowerBadge);
        v("m_flockpowerLabel", s.m_flockpowerLabel);
        v("m_darkener", s.m_darkener);
        v("m_smallFlockpowerBadgeScale", s.m_smallFlockpowerBadgeScale);
        v("m_bigFlockpowerBadgeScale", s.m_bigFlockpowerBadgeScale);
        v("m_minDarkenerMultiplier", s.m_minDarkenerMultiplier);
        v("m_maxDarkenerMultiplier", s.m_maxDarkenerMultiplier);
    }

    Engine::Ref<Engine::GameObject> m_upgradeBadge;
    Engine::Ref<Engine::GameObject> m_glow;
    Engine::Ref<Engine::GameObject> m_checkmark;
    Engine::Ref<Engine::GameObject> m_flockpowerBadge;
    Engine::Ref<Engine::Widgets::Label> m_flockpowerLabel;
    Engine::Ref<UI::Toolkit::UIWidgetsDarkener> m_darkener;
    float m_smallFlockpowerBadgeScale = 1.0f;
    float m_bigFlockpowerBadgeScale = 1.0f;
    float m_minDarkenerMultiplier = 0.0f;
    float m_maxDarkenerMultiplier = 0.0f;

private:
    std::optional<float> m_appliedDarkening;
};

class EventShopEvolutionConfirmationView : public Engine::Behaviour {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    struct MannequinItem {
        Engine::Ref<EventShopConfirmationMannequin> MannequinContainer;
        Engine::Ref<Engine::GameObject> PreviousArrow;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("MannequinContainer", s.MannequinContainer);
            v("PreviousArrow", s.PreviousArrow);
        }
    };

    // Shows the mannequin of tier `mannequinEvolution` in its state towards the target and its
    // arrow; the multiplier text is not shown. A tier without an entry is logged and skipped.
    void ActivateMannequinComponent(const Costumes::CostumePartId& costumePartId, int32_t mannequinEvolution,
                                    const std::string& flockpowerMultiplier, CostumeEvolutionTier targetEvolution);
    void HideEvolutionFlockpower(int32_t evolution);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_mannequins", s.m_mannequins);
    }

    std::vector<MannequinItem> m_mannequins;

protected:
    // Every mannequin and arrow starts hidden.
    void Awake() override;
};

// Registers the currency screens' scene components by name.
void RegisterCurrencyShopSceneComponents();

}  // namespace Brask::Tezra::Events::Currency::Shop
