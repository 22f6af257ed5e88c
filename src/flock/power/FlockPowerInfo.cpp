/*
 * Fills the flock power widgets and opens the popup that explains them. When the info page starts,
 * it gets a deck and a calculator from the registered factory, writes the total, then adds one
 * entry per deck bird that has a template and pads the grid with empty slots. The label and badge
 * hold no power of their own and show what their callers pass in. The launcher is separate from
 * the page: its factory finds the popup service, and each launch sends that service a new request.
 * Widget references are checked before use, so an unset one skips just its own part.
 */
#include "flock/power/FlockPowerInfo.h"

#include <string>
#include <utility>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/power/FlockPowerCalculators.h"
#include "flock/power/FlockPowerChange.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "runtime/Exception.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::BuildYourDeck {

// --- label ---

void FlockPowerInfo::SetFlockPower(int32_t power) {
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(std::to_string(power));
}

void FlockPowerInfo::SetLowFlockPowerWarning(bool lowFlockPower) {
    if (Engine::Widgets::Label* label = m_label.Get()) {
        // Both cases set a colour, so a later call with false clears an earlier warning.
        label->SetColor(lowFlockPower ? m_warningColor : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

void FlockPowerInfo::SetFlockPowerInfoCallback(std::shared_ptr<UI::UIInteractionLayer> layer,
                                               UI::ClickAsyncDelegate onButtonClick) {
    if (UI::GUI::Button* button = m_flockPowerInfoButton.Get()) {
        button->SetClickAsyncDelegate(std::move(layer), std::move(onButtonClick));
    }
}

// --- page ---

void GUIFlockPowerInfoBird::ShowBirdPower(const std::string& birdId, int32_t power, bool boosted) {
    m_birdId = birdId;
    if (Engine::Widgets::Label* text = label.Get()) text->SetText(std::to_string(power));
    SetCostumeSprite(boosted);
}

void GUIFlockPowerInfoBird::SetCostumeSprite(bool boosted) {
    if (Engine::Widgets::Sprite* sprite = flockPowerSprite.Get()) {
        sprite->SetSpriteName(UI::BirdPowerIconSpriteHelper::GetSpriteName(boosted));
    }
}

void GUIFlockPowerInfo::Start() {
    auto factory = ::ServiceLocator<FlockPowerCalculatorFactory>::Service();
    // Returning here skips Build altogether, so the page gets neither a total nor empty slots.
    if (!factory) {
        Engine::Debug::LogError("The flock power info page has no flock power calculator factory; it stays empty.");
        return;
    }
    // The same deck object goes to the calculator and to Build, so the total and the listed birds
    // are based on one selection.
    std::shared_ptr<IReadOnlyDeckRepository> deck = factory->CreateLocalSelectedDeckRepository();
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator =
        factory->CreateTotalFlockPowerCalculatorForDeck(deck);
    if (!deck || !calculator) {
        Engine::Debug::LogError("The flock power info page has no selected deck; it stays empty.");
        return;
    }
    Build(*deck, *calculator);
}

void GUIFlockPowerInfo::Build(IReadOnlyDeckRepository& deck, Flock::ITotalFlockPowerCalculator& calculator) {
    ShowTotalFlockPower(calculator);
    ShowBirds(deck, calculator);
}

void GUIFlockPowerInfo::ShowTotalFlockPower(Flock::ITotalFlockPowerCalculator& calculator) {
    // The total is asked of the calculator, not added up from the entries, so a bird that
    // ShowBirds leaves out does not change it.
    if (Engine::Widgets::Label* label = playerFlockPower.Get()) label->SetText(std::to_string(calculator.Calculate()));
}

std::vector<std::string> GUIFlockPowerInfo::GetOwnedBirds(IReadOnlyDeckRepository& deck) { return deck.Load().Ids(); }

void GUIFlockPowerInfo::ShowBirds(IReadOnlyDeckRepository& deck, Flock::ITotalFlockPowerCalculator& calculator) {
    const std::vector<std::string> ids = GetOwnedBirds(deck);
    int32_t shown = 0;
    for (const std::string& id : ids) {
        const FlockPowerInfoBird* visual = nullptr;
        // The first template with a matching id wins; a later duplicate is never reached.
        for (const FlockPowerInfoBird& candidate : flockPowerBirdVisuals) {
            if (candidate.id == id) {
                visual = &candidate;
                break;
            }
        }
        // A skipped bird does not raise the shown count, so an empty slot makes up for it at the
        // end of the grid, not at the bird's own place. With eight deck birds and one lacking a
        // template, seven entries are followed by one empty slot.
        if (visual == nullptr || visual->bird.Get() == nullptr) {
            Engine::Debug::LogError("The flock power info page has no template for bird " + id + "; it is not shown.");
            continue;
        }
        auto* entry = Engine::Object::Instantiate(visual->bird.Get(), birdGrid.Get());
        if (entry == nullptr) continue;
        entry->ShowBirdPower(id, calculator.Calculate(id), calculator.IsBirdPowerBoosted(id));
        // Activated after its power and icon are set, so the entry does not appear with the
        // template's values.
        entry->GameObject()->SetActive(true);
        ++shown;
    }
    CreateEmptySlots(shown);
}

void GUIFlockPowerInfo::CreateEmptySlots(int32_t count) {
    Engine::GameObject* empty = emptyBirdVisual.Get();
    if (empty == nullptr) return;
    // Starts at the number of birds shown: five birds give slots 5, 6 and 7, so three copies;
    // eight or more give none.
    for (int32_t slot = count; slot < kSlots; ++slot) {
        if (Engine::GameObject* copy = Engine::Object::Instantiate(empty, birdGrid.Get())) copy->SetActive(true);
    }
}

// --- badge ---

void GUIFlockpowerBadge::Activate(const std::string& costumeId, const std::string& flockpowerValue) {
    // A provider set on the badge takes precedence. The service locator's is looked up again on
    // each call and not stored, so one registered later is still picked up.
    std::shared_ptr<UI::IBirdPowerIconSpriteProvider> icons =
        m_icons ? m_icons : ::ServiceLocator<UI::IBirdPowerIconSpriteProvider>::Service();
    Show(icons ? icons->GetSpriteNameForCostume(costumeId) : UI::BirdPowerIconSpriteHelper::GetSpriteName(false),
         flockpowerValue);
}

void GUIFlockpowerBadge::Activate(bool boosted, const std::string& flockpowerValue) {
    Show(UI::BirdPowerIconSpriteHelper::GetSpriteName(boosted), flockpowerValue);
}

void GUIFlockpowerBadge::Show(const std::string& spriteName, const std::string& flockpowerValue) {
    if (Engine::Widgets::Sprite* sprite = m_flockpowerSprite.Get()) sprite->SetSpriteName(spriteName);
    if (Engine::Widgets::Label* label = m_flockpowerLabel.Get()) label->SetText(flockpowerValue);
    // Shared last step of both Activate overloads, which also brings back a badge hidden by
    // Deactivate.
    GameObject()->SetActive(true);
}

void GUIFlockpowerBadge::Deactivate() { GameObject()->SetActive(false); }

void GUIFlockpowerBadge::SetLocalScale(Engine::Vector3 scale) { Transform()->SetLocalScale(scale); }

// --- launcher ---

FlockPowerInfoPopupLauncher::FlockPowerInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups,
                                                         std::string entryPoint)
    : m_popups(std::move(popups)), m_entryPoint(std::move(entryPoint)) {
    // Tests the member because the parameter has already been moved from and would be null here.
    if (!m_popups) throw Runtime::ArgumentNullException("popups");
}

Runtime::Task<void> FlockPowerInfoPopupLauncher::Launch(bool isFtue) {
    // The values are matched by position, so their order must follow the request's. The entry
    // point is copied, which lets one launcher be used repeatedly.
    Social::MoreInfoPopupRequest request{Social::InfoPopupType::FlockpowerInfo,
                                         FlockPowerInfoPopupLauncherFactory::HeaderLocalizationKey,
                                         FlockPowerInfoPopupLauncherFactory::AnalyticsContext, isFtue, m_entryPoint};
    return m_popups->ShowAsync(std::move(request));
}

std::shared_ptr<Social::IInfoPopupLauncher> FlockPowerInfoPopupLauncherFactory::Create(
    const std::string& entryPoint, std::shared_ptr<Social::IMoreInfoPopups> popups) {
    // Resolved once, when the launcher is created; the launcher then shares ownership of the
    // service and does no lookup in Launch.
    if (!popups) popups = ::ServiceLocator<Social::IMoreInfoPopups>::Service();
    if (!popups) throw Runtime::InvalidOperationException("The more-info popups are not available.");
    return std::make_shared<FlockPowerInfoPopupLauncher>(std::move(popups), entryPoint);
}

void RegisterFlockPowerSceneComponents() {
    Engine::ComponentRegistry::Register<FlockPowerInfo>("FlockPowerInfo");
    Engine::ComponentRegistry::Register<GUIFlockPowerInfoBird>("GUIFlockPowerInfoBird");
    Engine::ComponentRegistry::Register<GUIFlockPowerInfo>("GUIFlockPowerInfo");
    Engine::ComponentRegistry::Register<GUIFlockpowerBadge>("GUIFlockpowerBadge");
    Engine::ComponentRegistry::Register<LowFlockPowerPopupView>("LowFlockPowerPopupView");
    RegisterFlockPowerChangeSceneComponents();
}

}  // namespace Brask::Tezra::BuildYourDeck
