/*
 * Turns a costume event's configuration into label texts. Each InitWithEvent reads the
 * configuration, resolves the hat set's display name, puts it into localised templates and writes
 * the results through SetText, so a later call overwrites what an earlier one wrote. The lookups
 * go through the injected services, with fallbacks, so SetServices has to come before
 * InitWithEvent for injected ones to count. The duplicates panel also keeps the event for its
 * button, which can be clicked long after InitWithEvent has returned.
 */
#include "events/content/costume_info/CostumeEventInfoContent.h"

#include "bootstrap/localization/LocalizationAdapter.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Content {

namespace {

constexpr const char* kCostumeInfoTowerTitleKey = "Tower-Of-Fortune-Title";

}  // namespace

// The fallback adapter is created on the first lookup and kept in m_services, so later lookups
// reuse it until SetServices replaces the whole set.
std::string CostumeEventInfoContent::Localize(const std::string& key) {
    if (!m_services.Localization)
        m_services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    return m_services.Localization->Get(key);
}

// Without an injected SetName, the id "Pirate" is looked up under the key "SetName-Pirate".
std::string CostumeEventInfoContent::SetNameOf(const std::string& setId) {
    return m_services.SetName ? m_services.SetName(setId) : Localize("SetName-" + setId);
}

// A label that is not wired in the scene is skipped, so a panel may leave out some of them.
void CostumeEventInfoContent::SetText(Engine::Widgets::Label* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void CostumeEventInfoContent::InitWithEvent(const TofCostumeEvent& event, std::shared_ptr<UI::UIInteractionLayer>) {
    auto config = event.Configuration();
    const std::string setName = SetNameOf(config->HatSetId());
    SetText(m_topMessage.Get(), Runtime::Format(Localize("Seasonal-Hat-Event-Description5"), setName));
    SetText(m_multiplier.Get(), Runtime::ToString(config->TemporaryMultiplier()));
    // A configured key replaces the default sentence entirely, and its text is not formatted, so a
    // placeholder in it would show as written.
    const std::string& bottomKey = config->BottomMessageLocalizationKey();
    SetText(m_bottomMessage.Get(), !bottomKey.empty() ? Localize(bottomKey)
                                                      : Runtime::Format(Localize("Seasonal-Hat-Event-Description4"),
                                                                        setName, Localize(kCostumeInfoTowerTitleKey)));
}

void CostumeEventWithDuplicatesInfoContent::InitWithEvent(const TofCostumeEvent& event,
                                                          std::shared_ptr<UI::UIInteractionLayer> layer) {
    auto config = event.Configuration();
    const std::string setName = SetNameOf(config->HatSetId());
    SetText(m_topMessage.Get(), Runtime::Format(Localize("Duplicate-Hat-Event-Description1"), setName));
    SetText(m_multiplier.Get(), Runtime::ToString(config->TemporaryMultiplier()));
    SetText(m_bottomMessage.Get(), Runtime::Format(Localize("Duplicate-Hat-Event-Description2"), setName));
    // An event without duplication info still fills the bonus label, with "+0".
    const int32_t bonus = config->HatDuplicationInfo() ? config->HatDuplicationInfo()->DuplicationMultiplierBonus : 0;
    SetText(m_bonusLabel.Get(), "+" + std::to_string(bonus));
    // The panel keeps its own copy because the click handler runs after the caller's reference may
    // have ended.
    m_event = std::make_shared<const TofCostumeEvent>(event);
    if (UI::GUI::Button* info = m_infoButton.Get()) {
        info->SetClickDelegate(std::move(layer), [this]() -> std::shared_ptr<UI::UIOperation> {
            // The opener is read at click time, so it may be set after InitWithEvent. The click
            // answers with a finished operation whether or not an opener ran.
            if (m_openInfo && m_event) m_openInfo(*m_event);
            return std::make_shared<UI::FinishedOperation>();
        });
    }
}

void CostumeEvolutionEventInfoContent::InitWithEvent(const TofCostumeEvent& event,
                                                     std::shared_ptr<UI::UIInteractionLayer>) {
    // The conversion comes before any label is written, so an event of another kind throws and
    // leaves the panel's texts as they were.
    auto config =
        event.ToEvent<GameServer::Common::Models::Events::GameplayTOFEvolutionEventConfiguration>().Configuration();
    const std::string setName = SetNameOf(config->HatSetId());
    SetText(m_topMessage.Get(), Runtime::Format(Localize("Duplicate-Hat-Event-Description1"), setName));
    SetText(m_multiplier.Get(), Runtime::ToString(config->BasicTemporaryMultiplier));
    SetText(m_bottomMessage.Get(),
            Localize("Hat-Upgrade-Slingshot-Adventure") + "\n" + Localize("Evolution-Hat-Event-Description"));
    SetText(m_bonusLabel.Get(), Runtime::ToString(config->FinalTemporaryMultiplier));
}

}  // namespace Brask::Tezra::Events::Content
