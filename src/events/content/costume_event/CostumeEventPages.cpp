/*
 * Fills the texts and cards that explain a costume event, reading everything through a small
 * bundle of callable services. A page is given its services first and its event second, because
 * InitWithEvent formats its texts at once from both. The base page stores the event and supplies
 * the set name, and each derived page then writes its own labels. The end page also clones a card
 * template twice to set the event's multiplier beside the lasting one. Unset labels and sprites
 * are skipped, and an absent service falls back to a plain value such as the set id.
 */
#include "events/content/costume_event/CostumeEventPages.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/events/EventConfigurationRecords.h"

namespace Brask::Tezra::Events::CostumeEvent {

CostumeEventPageServices CostumeEventPageServices::FromCostumeController(
    std::shared_ptr<Costumes::ICostumeController> costumes) {
    if (!costumes) costumes = ::ServiceLocator<Costumes::ICostumeController>::Service();
    if (!costumes) throw Runtime::InvalidOperationException("The costume event pages have no costume controller");
    CostumeEventPageServices services;
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    // The lambdas hold the shared pointer by value, so the controller lives as long as some copy
    // of these services does.
    services.SetName = [costumes](const std::string& setId, bool includeHat) {
        return costumes->GetLocalizedSetName(setId, includeHat);
    };
    services.LastingMultiplier = [costumes](const std::string& setId) {
        return costumes->GetScoreMultiplierForSet(setId, false);
    };
    // The tier colours are the costume service's own.
    if (auto concrete = std::dynamic_pointer_cast<Costumes::CostumeController>(costumes)) {
        services.CardColor = [concrete](const std::string& setId) {
            return concrete->CardColorForTier(concrete->GetTierIdByCostumeName(setId));
        };
    }
    return services;
}

std::string CostumeEventPageServices::Localize(const std::string& key) const {
    // Without an adapter the key itself is shown, which keeps the labels filled.
    return Localization ? Localization->Get(key) : key;
}

// Fills one card from values the caller has already worked out; only the background colour is
// looked up here. The depth shift is relative, so running this twice on one card would add the
// offset twice. CreateCostumeEventCards runs it once on each new clone.
void GUICompletedCostumeEventCard::Init(const std::string& setId, const CostumeEventPageServices& services,
                                        const std::string& header, const std::string& multiplierText, bool glow,
                                        int32_t depthOffset) {
    if (Engine::Widgets::Sprite* background = m_cardBackground.Get())
        if (services.CardColor) background->SetColor(services.CardColor(setId));
    if (Engine::Widgets::Label* label = m_headerLabel.Get()) label->SetText(header);
    if (Engine::Widgets::Label* label = m_multiplierLabel.Get()) label->SetText(multiplierText);
    if (Engine::GameObject* darken = m_darken.Get()) darken->SetActive(!glow);
    // Passing true also reaches widgets on inactive objects. That matters for the darkening, which
    // may just have been switched off above and must still move with the rest of the card.
    for (Engine::Widgets::Widget* widget : GetComponentsInChildren<Engine::Widgets::Widget>(true))
        widget->SetDepth(widget->Depth() + depthOffset);
}

void GUICompletedCostumeEventCard::SetFlockpowerSprite(bool boosted) {
    if (Engine::Widgets::Sprite* sprite = m_flockpowerSprite.Get())
        sprite->SetSpriteName(boosted ? BOOSTED_SPRITE : DEFAULT_SPRITE);
}

// Adds one new pair of cards per call and removes none that an earlier call made. The template is
// checked before anything is cloned, so a missing one leaves both roots untouched. Both cards
// share the header, which names the set without its hat.
void CreateCostumeEventCards(GUICompletedCostumeEventCard* cardTemplate, Engine::Transform* multipliedCardRoot,
                             Engine::Transform* defaultCardRoot, const std::string& setId,
                             const CostumeEventPageServices& services, float eventMultiplier,
                             int32_t lastingDepthOffset) {
    if (cardTemplate == nullptr) throw Runtime::InvalidOperationException("The costume event cards have no template");
    const std::string header = services.SetName ? services.SetName(setId, false) : setId;

    auto* eventCard = Engine::Object::Instantiate(cardTemplate, multipliedCardRoot, false);
    // The clone is switched on explicitly, so the card shows even when the template object is kept
    // inactive in the scene.
    eventCard->GameObject()->SetActive(true);
    eventCard->Init(setId, services, header, Runtime::ToString(eventMultiplier), false, 0);
    eventCard->SetFlockpowerSprite(true);

    // Without the multiplier service the lasting card reads 0.
    const float lasting = services.LastingMultiplier ? services.LastingMultiplier(setId) : 0.0f;
    auto* lastingCard = Engine::Object::Instantiate(cardTemplate, defaultCardRoot, false);
    lastingCard->GameObject()->SetActive(true);
    lastingCard->Init(setId, services, header, Runtime::ToString(lasting), true, lastingDepthOffset);
    lastingCard->SetFlockpowerSprite(false);
}

// Derived pages call this before anything else, since SetName reads m_event. Their own parameter
// has been moved from by then, so they go on with m_event.
void DuplicateCostumeInfoPageBase::InitWithEvent(TofCostumeEventPtr event) { m_event = std::move(event); }

std::string DuplicateCostumeInfoPageBase::SetName() const {
    // Without an event the name is empty, and the page texts are still formatted around it.
    if (!m_event) return {};
    const std::string& setId = m_event->Configuration()->HatSetId();
    return m_services.SetName ? m_services.SetName(setId, false) : setId;
}

void DuplicateCostumeInfoPageBase::SetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* target = label.Get()) target->SetText(text);
}

void DuplicateCostumeToFPage::InitWithEvent(TofCostumeEventPtr event) {
    DuplicateCostumeInfoPageBase::InitWithEvent(std::move(event));
    SetText(m_infoText, Runtime::Format(m_services.Localize("Duplicate-Hat-Event-Info1"), SetName()));
}

void DuplicateCostumeBonusPage::InitWithEvent(TofCostumeEventPtr event) {
    DuplicateCostumeInfoPageBase::InitWithEvent(std::move(event));
    // The defaults stand for an absent event as well as for an event without duplication
    // information, so both cases go through the same label code below.
    std::optional<GameServer::Common::Models::Events::HatDuplicationInfo> duplication;
    float baseMultiplier = 0.0f;
    if (m_event) {
        auto config = m_event->Configuration();
        duplication = config->HatDuplicationInfo();
        baseMultiplier = config->TemporaryMultiplier();
    }
    const int32_t bonus = duplication ? duplication->DuplicationMultiplierBonus : 0;
    const int32_t maxDuplicates = duplication ? duplication->MaxNumberOfDuplicates : 0;
    SetText(m_infoText, Runtime::Format(m_services.Localize("Duplicate-Hat-Event-Info2"), SetName(), bonus));
    SetText(m_maxDuplicateLabel, Runtime::Format(m_services.Localize("Duplicate-Hat-Event-Info4"), maxDuplicates));
    // The base multiplier depends on the duplication information too: an event with multiplier 2.5
    // but no such information shows 0 here.
    SetText(m_basePowerLabel, duplication ? Runtime::ToString(baseMultiplier) : "0");
    // The sign is always written, so a missing bonus reads +0.
    SetText(m_bonusLabel, "+" + std::to_string(bonus));
}

void DuplicateCostumeEventEndPage::InitWithEvent(TofCostumeEventPtr event) {
    DuplicateCostumeInfoPageBase::InitWithEvent(std::move(event));
    SetText(m_infoText, Runtime::Format(m_services.Localize("Duplicate-Hat-Event-Info3"), SetName()));
    // The text above is set even without an event, but the cards need its configuration.
    if (!m_event) return;
    auto config = m_event->Configuration();
    CreateCostumeEventCards(m_cardTemplate.Get(), m_multipliedCardRoot.Get(), m_defaultCardRoot.Get(),
                            config->HatSetId(), m_services, config->TemporaryMultiplier(), LASTING_CARD_DEPTH_OFFSET);
}

void EvolutionEventInfoView::SetFlockpowerLabel(Engine::Widgets::Label* label) {
    m_flockpowerLabel = Engine::Ref<Engine::Widgets::Label>(label);
}

void EvolutionEventInfoView::InitializeFlockpowerLabel(float maxEvolutionMultiplier) {
    // Rounding comes before the cast because the cast alone would cut off the fraction: 2.6 has to
    // show as 3, while 2.5 goes to the even 2 and 3.5 to 4.
    if (Engine::Widgets::Label* label = m_flockpowerLabel.Get())
        label->SetText(Runtime::ToString(static_cast<int32_t>(Runtime::RoundToEven(maxEvolutionMultiplier))));
}

void EvolutionEventInfoView::InitializePageLabels(const std::string& setId) {
    // This page names the set with its hat, unlike the duplicate pages. The name is the same for
    // every label, so it is looked up once.
    const std::string setName = m_services.SetName ? m_services.SetName(setId, true) : setId;
    for (const PageLabelData& data : m_pageData) {
        Engine::Widgets::Label* label = data.label.Get();
        if (label == nullptr) continue;
        const std::string text = m_services.Localize(data.localizationKey);
        // Only entries that ask for the name go through Format; the others are shown exactly as
        // localised.
        label->SetText(data.useHatNameInLabel ? Runtime::Format(text, setName) : text);
    }
}

}  // namespace Brask::Tezra::Events::CostumeEvent
