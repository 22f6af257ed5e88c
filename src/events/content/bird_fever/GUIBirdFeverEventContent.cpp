/*
 * Fills the bird fever popup once, when Init runs, and closes it when OK is pressed. Init
 * completes the services, refuses to go on without an active fever, and then runs a labels
 * presenter and a power presenter, which write through the views defined here into the scene's
 * widgets. Both presenters are temporary, so texts and numbers do not change afterwards. Widgets
 * the scene left unassigned are skipped.
 */
#include "events/content/bird_fever/GUIBirdFeverEventContent.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/IMultiplierLocalization.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/MultiplierLocalization.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "events/content/bird_fever/BirdFeverService.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "game/deck/birds/BirdHelpers.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::BirdFever {

namespace {

// Get gives null for an unassigned label, and the text is then dropped without an error.
void BirdFeverContentSetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* target = label.Get()) target->SetText(text);
}

}  // namespace

void BirdFeverLabelsView::SetHeader(const std::string& text) { BirdFeverContentSetText(m_header, text); }
void BirdFeverLabelsView::SetTopMessage(const std::string& text) { BirdFeverContentSetText(m_topMessage, text); }
void BirdFeverLabelsView::SetDisclaimer(const std::string& text) { BirdFeverContentSetText(m_disclaimerMessage, text); }

void BirdPowerView::SetPower(int32_t normal, int32_t boosted) {
    // to_string adds no digit grouping, so a power of 1000 reads "1000".
    BirdFeverContentSetText(m_normalPower, std::to_string(normal));
    BirdFeverContentSetText(m_boostedPower, std::to_string(boosted));
}

void BirdPowerView::SetTexture(std::shared_ptr<Engine::Texture2D> texture) {
    if (Engine::Widgets::Texture* sprite = m_birdSprite.Get()) sprite->SetMainTexture(std::move(texture));
}

void BirdPowerView::SetBirdSpriteDisabled() {
    // This changes the tint and leaves the texture alone, so it can come before or after
    // SetTexture.
    if (Engine::Widgets::Texture* sprite = m_birdSprite.Get()) sprite->SetColor(m_cagedColor);
}

void BirdsContainerView::SetVisibility(bool visible) { GameObject()->SetActive(visible); }

// Null for an index outside the cards and for an unassigned card, which the three setters below
// ignore. With two cards, 0 and 1 are looked up while -1 and 2 give null; the negative test must
// precede the cast to size_t.
BirdPowerView* BirdsContainerView::ViewAt(int32_t index) const {
    if (index < 0 || index >= Capacity()) return nullptr;
    return m_birdPowerViews[static_cast<size_t>(index)].Get();
}

void BirdsContainerView::SetPower(int32_t index, int32_t normal, int32_t boosted) {
    if (BirdPowerView* view = ViewAt(index)) view->SetPower(normal, boosted);
}

void BirdsContainerView::SetTexture(int32_t index, std::shared_ptr<Engine::Texture2D> texture) {
    if (BirdPowerView* view = ViewAt(index)) view->SetTexture(std::move(texture));
}

void BirdsContainerView::SetBirdSpriteDisabled(int32_t index) {
    if (BirdPowerView* view = ViewAt(index)) view->SetBirdSpriteDisabled();
}

// Fills just the empty entries, so whatever SetServices supplied is kept.
void GUIBirdFeverEventContent::ResolveServices() {
    Services& s = m_services;
    // The presenters need the concrete class, while the locator knows the service by its
    // interface. A different implementation makes the cast null, which Init treats like a missing
    // fever.
    if (!s.BirdFever)
        s.BirdFever = std::dynamic_pointer_cast<BirdFeverService>(::ServiceLocator<IBirdFeverService>::Service());
    if (!s.UnlockedBirds) s.UnlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    if (!s.FlockPower) s.FlockPower = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    // Must be set before the multiplier text, whose fallback below is built over this adapter.
    if (!s.Localization.LocalizationAdapter)
        s.Localization.LocalizationAdapter = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    if (!s.Localization.MultiplierLocalization)
        s.Localization.MultiplierLocalization =
            ::ServiceLocator<Frameworks::Localization::IMultiplierLocalization>::Service();
    if (!s.Localization.MultiplierLocalization)
        s.Localization.MultiplierLocalization =
            std::make_shared<Frameworks::Localization::MultiplierLocalization>(s.Localization.LocalizationAdapter);
    // Without the bird names the texts name the birds by id.
    if (!s.Localization.BirdLocalizationAdapter)
        s.Localization.BirdLocalizationAdapter = ::ServiceLocator<Birds::IBirdLocalizationAdapter>::Service();
    if (!s.Analytics) s.Analytics = ::ServiceLocator<ILiveEventAnalytics>::Service();
}

void GUIBirdFeverEventContent::Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
                                    Content::IEventContentContainerView& popup) {
    ResolveServices();
    // Checked before any presenter is built, because GetBirdIds and GetBirdMultiplier raise
    // without an active fever.
    if (!m_services.BirdFever || !m_services.BirdFever->IsEventActive())
        throw Runtime::InvalidOperationException("Don't spawn a pop-up if the guest bird fever event is not active!");
    if (!m_services.UnlockedBirds) throw Runtime::InvalidOperationException("The bird fever popup has no bird queries");
    if (!m_services.FlockPower)
        throw Runtime::InvalidOperationException("The bird fever popup has no flock power calculators");
    // Stored for OnOkPressed, which runs later from the button's delegate.
    m_popup = &popup;

    if (BirdFeverLabelsView* labels = m_labelsView.Get())
        BirdFeverLabelsPresenterFactory(m_services.BirdFever, m_services.Localization, m_services.UnlockedBirds)
            .Create(*labels, m_services.BirdFever->GetBirdIds())
            ->Initialize();
    std::vector<IBirdsContainerView*> containers;
    // The scene's order is passed on unchanged, and the power presenter expects the container for
    // one bird first, then the one for two, and so on.
    for (const auto& container : m_birdsContainers) containers.push_back(container.Get());
    BirdFeverPowerPresenterFactory(m_services.BirdFever, m_services.FlockPower, m_services.UnlockedBirds)
        .Create(*m_config, std::move(containers))
        ->Initialize();

    if (UI::GUI::Button* ok = m_okButton.Get()) {
        // With go-to enabled the OK button is hidden and the back button stays as it was.
        // Otherwise back is disabled and OK closes the popup.
        if (context.IsGoToEnabled) {
            ok->GameObject()->SetActive(false);
        } else {
            popup.DisableBackButton();
            // The delegate holds a bare this, so the content has to outlive the button's clicks.
            ok->SetClickDelegate(std::move(layer), [this] { return OnOkPressed(); });
        }
    }
    // Reporting is optional: without analytics the popup is already filled and usable, and a
    // warning is logged.
    if (m_services.Analytics)
        m_services.Analytics->TrySendEvent(
            LiveEventAction::Start, GameServer::Common::Models::Events::EventType::BirdFever, Runtime::DateTime());
    else Engine::Debug::LogWarning("There are no live-event analytics; the bird fever popup's start is not reported.");
}

std::shared_ptr<UI::UIOperation> GUIBirdFeverEventContent::OnOkPressed() {
    // Before Init there is no popup to close, so the caller gets an operation that is already
    // finished.
    if (m_popup == nullptr) return std::make_shared<UI::FinishedOperation>();
    return m_popup->CloseWithAnalytics();
}

}  // namespace Brask::Tezra::Events::BirdFever
