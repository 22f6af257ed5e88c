/*
 * Shows the evolution tiers of a costume as a row of mannequins, using the tier number as the
 * index into the view's list. Awake hides the whole row, then one ActivateMannequinComponent call
 * per wanted tier reveals that mannequin and sets its marks. The view decides the state and the
 * mannequin applies it to the scene objects it refers to. The types must be registered by name
 * through the function at the end.
 */
#include "events/currency/shop/EventShopEvolutionConfirmation.h"
#include "events/currency/shop/EventShopView.h"

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::Events::Currency::Shop {

namespace {

// An empty reference is skipped, so a mannequin may lack a badge, glow, check mark or arrow.
void EvolutionConfirmationSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* held = object.Get()) held->SetActive(active);
}

}  // namespace

void EventShopConfirmationMannequin::SetUpgradeBadgeActive(bool active) {
    EvolutionConfirmationSetActive(m_upgradeBadge, active);
}

void EventShopConfirmationMannequin::SetGlowActive(bool active) { EvolutionConfirmationSetActive(m_glow, active); }

void EventShopConfirmationMannequin::SetCheckMarkActive(bool active) {
    EvolutionConfirmationSetActive(m_checkmark, active);
}

// A missing badge ends the call, while a missing label only leaves out the text. The scale is set
// outright on all three axes, so repeated calls do not add up.
void EventShopConfirmationMannequin::SetFlockpowerActive(const std::string& costumeId,
                                                         const std::string& flockpowerValue, bool bigSize) {
    (void)costumeId;
    Engine::GameObject* badge = m_flockpowerBadge.Get();
    if (!badge) return;
    badge->SetActive(true);
    if (Engine::Widgets::Label* label = m_flockpowerLabel.Get()) label->SetText(flockpowerValue);
    const float scale = bigSize ? m_bigFlockpowerBadgeScale : m_smallFlockpowerBadgeScale;
    badge->Transform()->SetLocalScale(Engine::Vector3{scale, scale, scale});
}

void EventShopConfirmationMannequin::SetFlockpowerInactive() {
    EvolutionConfirmationSetActive(m_flockpowerBadge, false);
}

// The multiplier is what remains, so a smaller one darkens more: 0.3 gives a darkening of 0.7, and
// the default of 0 gives 1.
void EventShopConfirmationMannequin::ApplyDarkener(bool maxDarkening) {
    const float darkening = 1.0f - (maxDarkening ? m_maxDarkenerMultiplier : m_minDarkenerMultiplier);
    // Recorded even when no darkener is attached, so AppliedDarkening tells what was asked for.
    m_appliedDarkening = darkening;
    if (UI::Toolkit::UIWidgetsDarkener* darkener = m_darkener.Get()) {
        darkener->SetAllChildrenWidgets();
        darkener->ApplyDarkening(darkening);
    }
}

void EventShopConfirmationMannequin::SetActive(bool active) { GameObject()->SetActive(active); }

void EventShopConfirmationMannequin::SetMannequin(const Costumes::CostumePartId&,
                                                  GameServer::Common::Models::Costumes::CostumeEvolutionTier) {}

void EventShopEvolutionConfirmationView::Awake() {
    for (const MannequinItem& item : m_mannequins) {
        if (EventShopConfirmationMannequin* mannequin = item.MannequinContainer.Get()) mannequin->SetActive(false);
        EvolutionConfirmationSetActive(item.PreviousArrow, false);
    }
}

void EventShopEvolutionConfirmationView::ActivateMannequinComponent(const Costumes::CostumePartId&,
                                                                    int32_t mannequinEvolution, const std::string&,
                                                                    CostumeEvolutionTier targetEvolution) {
    // The range is checked on the signed value, before the cast to size_t would hide a negative
    // tier.
    if (mannequinEvolution < 0 || mannequinEvolution >= static_cast<int32_t>(m_mannequins.size())) {
        Engine::Debug::LogError("[EventShopEvolutionConfirmationView] No mannequin for evolution tier " +
                                std::to_string(mannequinEvolution) + ".");
        return;
    }
    const MannequinItem& item = m_mannequins[static_cast<size_t>(mannequinEvolution)];
    EventShopConfirmationMannequin* mannequin = item.MannequinContainer.Get();
    const int32_t target = static_cast<int32_t>(targetEvolution);
    if (mannequin) {
        mannequin->SetActive(true);
        mannequin->SetGlowActive(mannequinEvolution == target);
        mannequin->SetUpgradeBadgeActive(mannequinEvolution == target);
        mannequin->SetCheckMarkActive(mannequinEvolution < target);
        // With target 3, tier 2 differs by 1 and gets the light darkening, while tier 1
        // (difference 2) and tier 4 (difference -1) get the full one. The target itself is left
        // undarkened.
        if (mannequinEvolution != target) mannequin->ApplyDarkener(target - mannequinEvolution != 1);
    }
    // Outside the mannequin check, so the arrow appears even if the entry has no mannequin.
    EvolutionConfirmationSetActive(item.PreviousArrow, true);
}

// A tier outside the list is ignored without a log entry, unlike in ActivateMannequinComponent.
void EventShopEvolutionConfirmationView::HideEvolutionFlockpower(int32_t evolution) {
    if (evolution < 0 || evolution >= static_cast<int32_t>(m_mannequins.size())) return;
    if (EventShopConfirmationMannequin* mannequin =
            m_mannequins[static_cast<size_t>(evolution)].MannequinContainer.Get()) {
        mannequin->SetFlockpowerInactive();
    }
}

// The strings are the lookup keys of the components, so renaming a class must not change them
// unless the scene data changes too. The last call adds the shop's other components, so callers
// need just this function.
void RegisterCurrencyShopSceneComponents() {
    Engine::ComponentRegistry::Register<EventShopConfirmationMannequin>("EventShopConfirmationMannequin");
    Engine::ComponentRegistry::Register<EventShopEvolutionConfirmationView>("EventShopEvolutionConfirmationView");
    RegisterEventShopSceneComponents();
}

}  // namespace Brask::Tezra::Events::Currency::Shop
