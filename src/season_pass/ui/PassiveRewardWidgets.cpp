/*
 * Turns the season's granted perks into label text, shown objects and destroyed popup pages. The
 * three components share no state; each asks the located provider through Perk, and only in its
 * own Start or Awake, so a provider located later has no effect on them. A provider that is not
 * located counts the same as a perk that is not granted.
 */
#include "season_pass/ui/PassiveRewardWidgets.h"

#include <optional>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ports/season_pass/SeasonPassServices.h"

namespace Brask::Tezra::SeasonPass::PassiveRewards {

namespace {

// Callers test for presence and not for the value, so an amount of 0 still counts as granted and
// the label would read "+0".
std::optional<int32_t> Perk(PassiveRewardTypes type) {
    auto provider = ::ServiceLocator<ISeasonPassPassiveRewardsProvider>::Service();
    return provider ? provider->TryGetAmountForPassiveReward(type) : std::nullopt;
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void SeasonPassAmountOfBirdsLabel::Start() {
    const std::optional<int32_t> amount = Perk(PassiveRewardTypes::OOBExtraCard);
    if (!amount) return;
    const std::string text = "+" + std::to_string(*amount);
    // The canvas text wins when the object carries both; the toolkit label is tried only without
    // one.
    if (auto* canvasText = GetComponent<Engine::UI::Text>()) {
        canvasText->SetText(text);
    } else if (auto* label = GetComponent<Engine::Widgets::Label>()) {
        label->SetText(text);
    }
}

void PassiveRewardsSceneObjectEnabler::Start() {
    const bool aiming = Perk(PassiveRewardTypes::AimingLine).has_value();
    const bool extra = Perk(PassiveRewardTypes::OOBExtraCard).has_value();
    // All three are hidden first, whatever the scene left active, so the early return below leaves
    // the two single objects hidden.
    SetActive(aimingLine, false);
    SetActive(extraBird, false);
    SetActive(aimingLineAndExtraBird, false);
    if (aimingLineAndExtraBird.Get() && aiming && extra) {
        SetActive(aimingLineAndExtraBird, true);
        return;
    }
    SetActive(aimingLine, aiming);
    SetActive(extraBird, extra);
}

void PassiveRewardsInfoPopup::Awake() {
    // Without a provider both pages are destroyed.
    if (!Perk(PassiveRewardTypes::OOBExtraCard))
        if (Engine::GameObject* page = outOfBirdsExtraCardPage.Get()) Engine::Object::Destroy(page);
    if (!Perk(PassiveRewardTypes::AimingLine))
        if (Engine::GameObject* page = aimingLinePage.Get()) Engine::Object::Destroy(page);
}

void RegisterPassiveRewardSceneComponents() {
    Engine::ComponentRegistry::Register<SeasonPassAmountOfBirdsLabel>("SeasonPass.SeasonPassAmountOfBirdsLabel");
    Engine::ComponentRegistry::Register<PassiveRewardsSceneObjectEnabler>(
        "SeasonPass.PassiveRewardsSceneObjectEnabler");
    Engine::ComponentRegistry::Register<PassiveRewardsInfoPopup>("SeasonPass.PassiveRewardsInfoPopup");
}

}  // namespace Brask::Tezra::SeasonPass::PassiveRewards
