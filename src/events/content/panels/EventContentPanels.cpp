/*
 * Writes the texts and multipliers of the event panels and sets up the ok button on those that
 * have one. Most panels first fetch their typed configuration, which throws if the popup was
 * opened for another kind of event, then resolve the localization and hand finished texts to the
 * labels. Multipliers appear in two forms, as a number behind an x and as a localized word, and
 * the word falls back to the number where there is none. The rainbow feather panel reads no
 * configuration and only sets up its button.
 */
#include "events/content/panels/EventContentPanels.h"

#include <cmath>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/IMultiplierLocalization.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/MultiplierLocalization.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Events::Panels {

namespace PanelsModels = ::Brask::Tezra::GameServer::Common::Models::Events;

namespace {

// Labels the scene leaves unassigned are skipped, so panels can share this code without having
// every label.
void EventContentPanelsSetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* target = label.Get()) target->SetText(text);
}

// The event's configuration as T; InvalidOperationException naming the panel when the popup was
// opened for another kind.
template <class T>
std::shared_ptr<T> EventContentPanelsConfiguration(const GUIEventPopupInitContext& context, const char* panel) {
    // The null test comes first because Is is called through the same pointer.
    if (!context.Event || !context.Event->template Is<T>())
        throw Runtime::InvalidOperationException(std::string(panel) + " was opened without its event");
    // An event of the right kind may still carry no configuration, so it is tested separately;
    // callers can use the result without checking it.
    std::shared_ptr<T> configuration = context.Event->template ToEvent<T>().Configuration();
    if (!configuration) throw Runtime::InvalidOperationException(std::string(panel) + " has no configuration");
    return configuration;
}

}  // namespace

// Fills only what is missing, so injected services survive and repeated calls change nothing.
// Localization comes first because the multiplier words are built on it.
void EventPanelLocalization::Resolve() {
    if (!Localization) Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    if (!Multiplier) Multiplier = std::make_shared<Frameworks::Localization::MultiplierLocalization>(Localization);
}

// Before Resolve has run, or without an injected localization, the key itself is returned, so the
// panel shows the key.
std::string EventPanelLocalization::Localize(const std::string& key) const {
    return Localization ? Localization->Get(key) : key;
}

// Words are looked up from 2 upwards. For 1 or less, or without the multiplier service, a warning
// is logged and the caller's text is returned. A multiplier of 1 gives x1 when shown is empty, and
// x1.5 when the caller passed that text.
std::string EventPanelLocalization::MultiplierWord(int32_t multiplier, const std::string& shown) const {
    if (multiplier <= 1 || !Multiplier) {
        std::string number = shown.empty() ? "x" + std::to_string(multiplier) : shown;
        Engine::Debug::LogWarning("There is no multiplier word for a multiplier of " + std::to_string(multiplier) +
                                  "; the panel shows " + number + " in its place.");
        return number;
    }
    return Multiplier->GetMultiplierString(multiplier);
}

std::string ShortestMultiplierText(float multiplier) { return Runtime::Format("{0}", multiplier); }

int32_t GetHatchlingFeverMultiplier(float scoreMultiplier) {
    // Widening a float to double is exact, so the comparison with 0.5 below sees the true
    // fraction.
    const double floor = std::floor(static_cast<double>(scoreMultiplier));
    const double fraction = static_cast<double>(scoreMultiplier) - floor;
    double rounded = floor;
    // For 3.5 the floor is 3, which is odd, so it goes up to 4; for 2.5 the floor 2 is even and
    // stays. Testing the remainder against zero also works for negative floors, where fmod gives
    // -1 for odd values.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    return static_cast<int32_t>(rounded);
}

// Leaves the panel in one of three states: no button at all, a hidden button when the popup offers
// its go-to action, or a live button with the back button disabled.
void EventPanelOkButton::SetUp(UI::GUI::Button* button, const GUIEventPopupInitContext& context,
                               std::shared_ptr<UI::UIInteractionLayer> layer,
                               Content::IEventContentContainerView& popup,
                               std::function<std::shared_ptr<UI::UIOperation>()> onPressed) {
    // Stored before the early returns, so Press can close the popup even if the button is missing
    // or hidden. The pointer does not own the popup, which must outlive any later Press.
    m_popup = &popup;
    if (button == nullptr) return;
    if (context.IsGoToEnabled) {
        button->GameObject()->SetActive(false);
        return;
    }
    // Reached only with a visible ok button. On the two paths above the back button is left alone,
    // so a panel without its ok button does not lose that way out.
    popup.DisableBackButton();
    button->SetClickDelegate(std::move(layer), std::move(onPressed));
}

// Before SetUp there is no popup to close, so the caller gets a finished operation instead of
// null.
std::shared_ptr<UI::UIOperation> EventPanelOkButton::Press() {
    if (m_popup == nullptr) return std::make_shared<UI::FinishedOperation>();
    return m_popup->CloseWithAnalytics();
}

// Shows the multiplier twice, as a word inside the top message and as a number on its own label.
// For 2.5 the word is the one for 2, while the label reads x2.5.
void FeatherFrenzyVisualContent::Init(const std::string& headerKey, const std::string& topKey, float multiplier) {
    m_localization.Resolve();
    EventContentPanelsSetText(m_header, m_localization.Localize(headerKey));
    const auto whole = static_cast<int32_t>(std::floor(multiplier));
    const std::string shown = "x" + ShortestMultiplierText(multiplier);
    // The exact text goes along as the fallback. For 1.5 the whole part is 1, which has no word,
    // so the message shows x1.5 rather than x1.
    EventContentPanelsSetText(
        m_topMessage, Runtime::Format(m_localization.Localize(topKey), m_localization.MultiplierWord(whole, shown)));
    EventContentPanelsSetText(m_bottomMessage, m_localization.Localize("Feather-Frenzy-Action-Call"));
    EventContentPanelsSetText(m_multiplierLabel, shown);
    if (Engine::Animator* animator = m_animator.Get()) animator->SetSpeed(1.0f);
}

// Returns 0 when no animator is assigned, the same value a stopped animator would give.
float FeatherFrenzyVisualContent::AnimationSpeed() const {
    const Engine::Animator* animator = m_animator.Get();
    return animator != nullptr ? animator->Speed() : 0.0f;
}

void GUIFeatherFrenzyEventContent::Init(GUIEventPopupInitContext& context,
                                        std::shared_ptr<UI::UIInteractionLayer> layer,
                                        Content::IEventContentContainerView& popup) {
    auto configuration = EventContentPanelsConfiguration<PanelsModels::FeatherFrenzyEventConfiguration>(
        context, "The feather frenzy panel");
    // The texts belong to a second component on the same game object. Its absence throws here,
    // before any label is written or the sound is posted.
    auto* visual = GameObject()->GetComponent<FeatherFrenzyVisualContent>();
    if (visual == nullptr)
        throw Runtime::InvalidOperationException("The feather frenzy panel has no visual content on its object");
    if (!m_services.LocalEvents) m_services.LocalEvents = ::ServiceLocator<ILocalEventScheduler>::Service();

    std::string headerKey;
    std::string topKey;
    // A locally scheduled event uses fixed keys and ignores the header of its configuration.
    // Without a scheduler the event is treated as an ordinary one, with the configured header or,
    // if that is empty, the default title.
    if (m_services.LocalEvents && m_services.LocalEvents->IsLocalScheduledEvent(context.Event->Id())) {
        headerKey = "Local-FeatherFrenzy-Description2";
        topKey = "Local-FeatherFrenzy-Description";
    } else {
        headerKey = configuration->HeaderLocalizationKey().empty() ? std::string("Feather-Frenzy-Title")
                                                                   : configuration->HeaderLocalizationKey();
        topKey = "Feather-Frenzy-Description";
    }
    // Must come before the visual's Init, which resolves its localization and writes the texts
    // straight away.
    visual->SetLocalization(m_services.Localization);
    visual->Init(headerKey, topKey, configuration->TemporaryMultiplier);
    Audio::AudioManagerPort::PostEvent(WelcomePopupSound);
    m_ok.SetUp(m_okButton.Get(), context, std::move(layer), popup, [this] { return OnOkPressed(); });
}

// The header is passed as a key and localized here, with the default used when it is empty. The
// top and bottom texts are written as they are, so callers localize and format them first.
void EventPanelLabels::WriteTexts(const std::string& headerKey, const std::string& defaultHeader,
                                  const std::string& top, const std::string& bottom) {
    m_localization.Resolve();
    EventContentPanelsSetText(m_header, m_localization.Localize(headerKey.empty() ? defaultHeader : headerKey));
    EventContentPanelsSetText(m_topMessage, top);
    EventContentPanelsSetText(m_bottomMessage, bottom);
}

void GUIBigDayEventContent::Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer>,
                                 Content::IEventContentContainerView&) {
    auto configuration =
        EventContentPanelsConfiguration<PanelsModels::BigDayEventConfiguration>(context, "The big day panel");
    // WriteTexts resolves too, but its arguments are evaluated before it runs. Without this call
    // the first Init could show bare keys in the top and bottom messages.
    m_localization.Resolve();
    WriteTexts(configuration->HeaderLocalizationKey(), "Big-Day-Header",
               m_localization.Localize("Big-Day-Event-Description"),
               m_localization.Localize("Big-Day-Event-Description2"));
}

// Follows the big day panel with its own keys. The layer and the popup are unused, because no
// button is set up here.
void GUISuperStreakEventContent::Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer>,
                                      Content::IEventContentContainerView&) {
    auto configuration =
        EventContentPanelsConfiguration<PanelsModels::SuperStreakEventConfiguration>(context, "The super streak panel");
    m_localization.Resolve();
    WriteTexts(configuration->HeaderLocalizationKey(), "Streak-Week-Header",
               m_localization.Localize("Streak-Week-Event-Description"),
               m_localization.Localize("Streak-Week-Event-Description2"));
}

void GUIBlackPearlPartyEventContent::Init(GUIEventPopupInitContext& context,
                                          std::shared_ptr<UI::UIInteractionLayer> layer,
                                          Content::IEventContentContainerView& popup) {
    auto configuration = EventContentPanelsConfiguration<PanelsModels::BlackPearlPartyEventConfiguration>(
        context, "The black pearl party panel");
    m_localization.Resolve();
    const float multiplier = configuration->TemporaryMultiplier;
    // Only a multiplier of exactly 2 gets the dedicated subheader; 2.5 or 3 takes the generic one.
    // The exact comparison holds because a float represents 2 without rounding.
    WriteTexts(configuration->HeaderLocalizationKey(), "Black-Pearl-Party-Header",
               m_localization.Localize(multiplier == 2.0f ? "Black-Pearl-Party-Subheader"
                                                          : "Black-Pearl-Party-Subheader-Generic"),
               m_localization.Localize("Black-Pearl-Party-Subheader2"));
    EventContentPanelsSetText(m_multiplierLabel, "x" + ShortestMultiplierText(multiplier));
    Audio::AudioManagerPort::PostEvent(WelcomePopupSound);
    m_ok.SetUp(m_okButton.Get(), context, std::move(layer), popup, [this] { return OnOkPressed(); });
}

void GUIHatchlingFeverEventContent::Init(GUIEventPopupInitContext& context,
                                         std::shared_ptr<UI::UIInteractionLayer> layer,
                                         Content::IEventContentContainerView& popup) {
    // The base Init runs before the configuration is checked, so it has already happened if the
    // check throws. The layer is not needed afterwards and can be moved.
    Content::EventContent::Init(context, std::move(layer), popup);
    auto configuration = EventContentPanelsConfiguration<PanelsModels::HatchlingFeverEventConfiguration>(
        context, "The hatchling fever panel");
    m_localization.Resolve();
    // The word and the badge both use the rounded value, so they agree: a score multiplier of 2.5
    // gives the word for 2 and a badge of x2.
    const int32_t multiplier = GetHatchlingFeverMultiplier(configuration->ScoreMultiplier);
    WriteTexts(configuration->HeaderLocalizationKey(), DEFAULT_HEADER_KEY,
               Runtime::Format(m_localization.Localize(TOP_MESSAGE_KEY), m_localization.MultiplierWord(multiplier)),
               m_localization.Localize(BOTTOM_MESSAGE_KEY));
    EventContentPanelsSetText(m_multiplierBadgeText, Runtime::Format("x{0}", multiplier));
}

void GUIRainbowFeatherEventContent::Init(GUIEventPopupInitContext& context,
                                         std::shared_ptr<UI::UIInteractionLayer> layer,
                                         Content::IEventContentContainerView& popup) {
    // The layer is passed as a copy here because the ok button still needs it; the next line, its
    // last use, moves it.
    Content::EventContent::Init(context, layer, popup);
    m_ok.SetUp(m_okButton.Get(), context, std::move(layer), popup, [this] { return OnOkPressed(); });
}

}  // namespace Brask::Tezra::Events::Panels
