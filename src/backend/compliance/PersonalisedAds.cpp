/*
 * Runs the personalised-ads consent popup from the eligibility test to its closing animation. The
 * launcher has the factory build a presenter over a new view, awaits the presenter's Show and then
 * calls its Close. An answer arrives either from a click, which writes it through the consent
 * controller, or from a refresh, which reads it back after a focus change or once the options
 * browser is hidden. Both paths end in RegisterAnswer, which completes the wait behind Show. Work
 * that can outlive the presenter carries a copy of the shared m_alive flag and tests it before
 * touching the presenter.
 */
#include "backend/compliance/PersonalisedAds.h"

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/helpers/ConnectingPopupHandler.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Compliance {

using ::Vantor::ConsentsAnswer;

namespace {
// The events use two spellings for booleans: "True" and "False" in gdpr_consent_user, "1" and "0"
// from OneZero in gdpr_consent_closed. Swapping the helpers would change the values sent.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A popup that fails to show is logged, and its wait ends.
Runtime::Task<void> ObserveShowAsync(Runtime::Task<void> shown, PopupWait<bool> wait) {
    try {
        co_await shown;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        // Without this the task returned by the presenter's Show could stay pending with no popup
        // on screen to answer.
        wait.Cancel();
    }
}

// Drops the task on purpose, so the presenter's Show can go on and return its own wait while the
// popup is still appearing.
void ObserveShow(Runtime::Task<void> shown, PopupWait<bool> wait) { (void)ObserveShowAsync(std::move(shown), wait); }
const char* OneZero(bool value) { return value ? "1" : "0"; }
}  // namespace

PersonalisedAdsAnalytics::PersonalisedAdsAnalytics(
    Analytics::AnalyticsServices analytics, std::shared_ptr<Analytics::ITrackingAuthorizationAdapter> trackingAdapter,
    std::shared_ptr<IConsentController> consentController, std::string consentId)
    : m_analytics(std::move(analytics)),
      m_trackingAuthorizationAdapter(std::move(trackingAdapter)),
      m_consentController(std::move(consentController)),
      m_consentId(std::move(consentId)) {}

void PersonalisedAdsAnalytics::SendBeforePopup() {
    auto fields = m_analytics.NewFields();
    fields.Set("att_available", TrueFalse(m_trackingAuthorizationAdapter->IsAvailable()));
    fields.Set("att_status", Runtime::EnumToString(m_trackingAuthorizationAdapter->GetStatus()));
    // Tells whether the controller can supply the consent at this moment, not what the player
    // answered.
    fields.Set("consent_available", TrueFalse(m_consentController->TryGetConsent(m_consentId).has_value()));
    m_analytics.Logger->LogEvent("gdpr_consent_user", fields);
}

void PersonalisedAdsAnalytics::SendPopupShown(int32_t popupVersion) {
    auto fields = m_analytics.NewFields();
    fields.Set("popup_version", std::to_string(popupVersion));
    m_analytics.Logger->LogEvent("gdpr_consent_shown", fields);
}

void PersonalisedAdsAnalytics::SendPopupClosed(ConsentsAnswer answer) {
    auto fields = m_analytics.NewFields();
    // "Other" covers what is neither Yes nor No, such as the None a presenter holds when Close
    // runs before an answer was registered.
    fields.Set("response", answer == ConsentsAnswer::Yes ? "Yes" : answer == ConsentsAnswer::No ? "No" : "Other");
    fields.Set("response_from_options", OneZero(m_optionsViewed));
    fields.Set("options_viewed", OneZero(m_optionsViewed));
    fields.Set("privacy_viewed", OneZero(m_privacyViewed));
    m_analytics.Logger->LogEvent("gdpr_consent_closed", fields);
}

// m_popup is a borrowed pointer that stays null until Initialize. Show, closing, the button
// listeners, the close button status and the exit handler all use it unchecked, so Initialize must
// come first and the popup must outlive those calls.
Runtime::Task<void> PersonalisedAdsView::Show() { return UI::Ports::ShowPopupAsync(*m_popup); }

Runtime::Task<void> PersonalisedAdsView::BackAfterTweenAsync() { return m_popup->BackAfterTweenAsync(); }

void PersonalisedAdsView::AddButtonListeners() {
    auto bind = [this](const std::shared_ptr<UI::Ports::IButtonWidget>& button, bool accept) {
        // The delegate captures the view and reads m_presenter at click time, so a click after the
        // presenter has gone finds null and completes without effect. Otherwise the presenter's
        // task is returned, and the click lasts until the answer has been handled.
        button->SetClickAsyncDelegate([this, accept]() -> Runtime::Task<void> {
            if (!m_presenter) return Runtime::CompletedTask();
            return accept ? m_presenter->Accept() : m_presenter->Decline();
        });
    };
    bind(m_widgets.m_acceptButton, true);
    bind(m_widgets.m_declineButton, false);
    m_widgets.m_optionsButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
        if (m_presenter) m_presenter->ShowOptions();
        return Runtime::CompletedTask();
    });
    m_widgets.m_privacyNoticeButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
        if (m_presenter) m_presenter->ShowPrivacyNotice();
        return Runtime::CompletedTask();
    });
    m_popup->SetBackClickAsyncDelegate([this]() -> Runtime::Task<void> {
        if (!m_presenter) return Runtime::CompletedTask();
        return m_presenter->Decline();
    });
}

void PersonalisedAdsView::SetLabelsText(const PersonalisedAdsViewData& viewData) {
    m_widgets.m_titleLabel->SetText(viewData.TitleText);
    m_widgets.m_bodyLabel->SetText(viewData.BodyText);
    m_widgets.m_acceptButtonLabel->SetText(viewData.AcceptButtonText);
    m_widgets.m_declineButtonLabel->SetText(viewData.DeclineButtonText);
    m_widgets.m_optionsButtonLabel->SetText(viewData.OptionsButtonText);
    m_widgets.m_privacyNoticeLabel->SetText(viewData.PrivacyButtonText);
}

void PersonalisedAdsView::SetCloseButtonStatus(bool enabled) { m_popup->SetBackButtonActive(enabled); }

void PersonalisedAdsView::OnApplicationFocus(bool hasFocus) {
    if (m_presenter) m_presenter->OnApplicationFocus(hasFocus);
}

PersonalisedAdsPresenter::PersonalisedAdsPresenter(std::shared_ptr<IPersonalisedAdsView> view,
                                                   PersonalisedAdsViewData viewData,
                                                   std::shared_ptr<IPersonalisedAdsAnalytics> analytics,
                                                   std::shared_ptr<IConsentController> controller,
                                                   std::shared_ptr<UI::IConnectingPopupStack> fullScreenPopupStack,
                                                   std::shared_ptr<Analytics::IVantorBrowserAdapter> vantorBrowser,
                                                   const ConsentConfiguration& configuration)
    : m_view(std::move(view)),
      m_viewData(std::move(viewData)),
      m_analytics(std::move(analytics)),
      m_controller(std::move(controller)),
      m_fullScreenPopupStack(std::move(fullScreenPopupStack)),
      m_vantorBrowser(std::move(vantorBrowser)),
      m_popupVersion(configuration.PersonalisedAdsPopupVersion),
      m_consentId(configuration.PersonalisedAdsId) {
    // The view holds this as a plain pointer, which the destructor has to take back.
    m_view->SetPresenter(this);
    // Captures a copy of the wait instead of this, so the popup may report its exit after the
    // presenter has gone. This relies on copies of the wait sharing one state.
    m_view->SetExitedHandler([wait = m_showCompletionSource]() mutable { wait.Exited(); });
}

PersonalisedAdsPresenter::~PersonalisedAdsPresenter() {
    *m_alive = false;
    m_view->SetPresenter(nullptr);
    // Cancelled last, so code that resumes from the wait already finds the alive flag cleared and
    // the view detached.
    m_showCompletionSource.Cancel();
}

Runtime::Task<bool> PersonalisedAdsPresenter::Show(bool newUser) {
    m_analytics->SendPopupShown(m_popupVersion);
    m_view->AddButtonListeners();
    m_view->SetLabelsText(m_viewData);
    // A new player gets no close button; when newUser is false it is active and counts as a
    // decline.
    m_view->SetCloseButtonStatus(!newUser);
    // Listeners, texts and the close button are set before this point, so the popup does not
    // appear half prepared.
    ObserveShow(m_view->Show(), m_showCompletionSource);
    // This is the wait for an answer, not the popup's own show task, which may finish much
    // earlier.
    return m_showCompletionSource.Task();
}

Runtime::Task<void> PersonalisedAdsPresenter::Accept() { return UpdateAnswer(ConsentsAnswer::Yes); }

Runtime::Task<void> PersonalisedAdsPresenter::Decline() { return UpdateAnswer(ConsentsAnswer::No); }

// Keeps the connecting popup up while the answer is written. If the controller returns false,
// nothing is registered and the consent popup stays open for another try.
Runtime::Task<void> PersonalisedAdsPresenter::UpdateAnswer(ConsentsAnswer answer) {
    // A refresh may find an answer while this one is written: the popup then closes and the
    // presenter goes before the write completes.
    auto alive = m_alive;
    Commons::UI::ConnectingPopupHandler connecting(true, m_fullScreenPopupStack);
    bool updated = false;
    try {
        auto update = m_controller->UpdateAnswerAsync(m_consentId, answer);
        updated = co_await update;
    } catch (...) {
        // A co_await is not allowed inside a catch block, so the connecting popup is disposed of
        // here directly instead of through HidePopupAsync.
        connecting.Dispose();
        throw;
    }
    auto hiding = connecting.HidePopupAsync();
    co_await hiding;
    // The presenter may have been destroyed during either await, so only locals are used until the
    // flag has been tested.
    if (updated && *alive) RegisterAnswer(answer);
}

// Clicks and refreshes can race. If a refresh finds Yes while a decline is still being written,
// Yes is registered and reported by Close, and the later No is dropped.
void PersonalisedAdsPresenter::RegisterAnswer(ConsentsAnswer answer) {
    // The answer is in place before the completion runs the launcher's close.
    if (m_showCompletionSource.Task().IsCompleted()) return;
    m_answer = answer;
    m_showCompletionSource.Complete(true);
}

void PersonalisedAdsPresenter::ShowOptions() {
    m_analytics->SetOptionsViewed();
    auto alive = m_alive;
    m_vantorBrowser->Open(m_viewData.OptionsUrl, [this, alive](::Vantor::BrowserState state) {
        // The browser may keep this callback longer than the presenter lives, so the flag is
        // tested before this is used. Only Hidden starts a refresh, since an answer may have been
        // given on the options page by then.
        if (*alive && state == ::Vantor::BrowserState::Hidden) RefreshConsents();
    });
}

void PersonalisedAdsPresenter::ShowPrivacyNotice() {
    m_analytics->SetPrivacyViewed();
    // No state callback is passed, so closing the notice does not itself start a refresh.
    m_vantorBrowser->Open(m_viewData.PrivacyUrl, nullptr);
}

// The direction of the change is ignored: leaving the application and coming back starts two
// refreshes.
void PersonalisedAdsPresenter::OnApplicationFocus(bool) { RefreshConsents(); }

namespace {
// The refresh keeps its own handles, so the presenter may go while it runs.
Runtime::Task<void> RefreshInBackground(std::shared_ptr<IConsentController> controller,
                                        std::shared_ptr<UI::IConnectingPopupStack> popupStack, std::string consentId,
                                        std::shared_ptr<bool> alive,
                                        std::function<void(ConsentsAnswer)> registerAnswer) {
    Commons::UI::ConnectingPopupHandler connecting(true, popupStack);
    // A failed request leaves this value in place, and the test at the end then registers nothing.
    ConsentsAnswer answer = ConsentsAnswer::NotAnswered;
    try {
        auto request = controller->GetConsentAnswerAsync(consentId);
        answer = co_await request;
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[PersonalisedAds] The consent refresh failed: ") + error.what());
    }
    // Reached after success and after a logged failure alike, so the connecting popup is taken
    // down in both cases.
    auto hiding = connecting.HidePopupAsync();
    co_await hiding;
    // registerAnswer calls into the presenter, so the flag must be tested first. An answer other
    // than Yes or No leaves the consent popup open.
    if (*alive && (answer == ConsentsAnswer::Yes || answer == ConsentsAnswer::No)) registerAnswer(answer);
}
}  // namespace

// The callback captures this although the refresh may outlive the presenter; that holds only
// because RefreshInBackground tests the alive flag before calling it.
void PersonalisedAdsPresenter::RefreshConsents() {
    auto alive = m_alive;
    (void)RefreshInBackground(m_controller, m_fullScreenPopupStack, m_consentId, alive,
                              [this](ConsentsAnswer answer) { RegisterAnswer(answer); });
}

Runtime::Task<void> PersonalisedAdsPresenter::Close() {
    // Sent before the closing animation starts, so the event does not depend on the animation
    // finishing.
    m_analytics->SendPopupClosed(m_answer);
    return m_view->BackAfterTweenAsync();
}

PersonalisedAdsFactory::PersonalisedAdsFactory(
    std::shared_ptr<UI::Ports::IPopupStack> popupStack, std::shared_ptr<IPersonalisedAdsAnalytics> analytics,
    std::shared_ptr<IConsentController> controller, std::shared_ptr<UI::IConnectingPopupStack> connectingPopupStack,
    std::function<std::shared_ptr<Analytics::IVantorBrowserAdapter>()> createBrowser,
    std::shared_ptr<ConfigurationProvider> configuration)
    : m_popupStack(std::move(popupStack)),
      m_analytics(std::move(analytics)),
      m_controller(std::move(controller)),
      m_connectingPopupStack(std::move(connectingPopupStack)),
      m_createBrowser(std::move(createBrowser)),
      m_configuration(std::move(configuration)) {}

// The privacy and options sections supply both a link and a button text; the other four supply
// text only.
PersonalisedAdsViewData PersonalisedAdsFactory::ViewDataOf(const ::Vantor::Consent& consent) {
    PersonalisedAdsViewData data;
    data.PrivacyUrl = ConsentExtensions::GetSectionUrl(consent, BUTTON_PRIVACY);
    data.PrivacyButtonText = ConsentExtensions::GetSectionText(consent, BUTTON_PRIVACY);
    data.OptionsUrl = ConsentExtensions::GetSectionUrl(consent, BUTTON_OPTIONS);
    data.OptionsButtonText = ConsentExtensions::GetSectionText(consent, BUTTON_OPTIONS);
    data.TitleText = ConsentExtensions::GetSectionText(consent, TITLE);
    data.BodyText = ConsentExtensions::GetSectionText(consent, BODY);
    data.AcceptButtonText = ConsentExtensions::GetSectionText(consent, BUTTON_ACCEPT);
    data.DeclineButtonText = ConsentExtensions::GetSectionText(consent, BUTTON_DECLINE);
    return data;
}

std::shared_ptr<IPersonalisedAdsPresenter> PersonalisedAdsFactory::Create() {
    // One configuration snapshot serves the whole call, so the texts and the presenter's later
    // reads and writes concern the same consent id.
    const ConsentConfiguration configuration = m_configuration->GetConfiguration();
    auto consent = m_controller->TryGetConsent(configuration.PersonalisedAdsId);
    // A missing consent does not stop the popup: it is created with empty texts and links.
    const PersonalisedAdsViewData data = consent.has_value() ? ViewDataOf(*consent) : PersonalisedAdsViewData{};
    // The view must come back with its popup already initialised, because the presenter's
    // constructor sets the exit handler on that popup.
    return std::make_shared<PersonalisedAdsPresenter>(m_popupStack->CreateAndInit<PersonalisedAdsView>(), data,
                                                      m_analytics, m_controller, m_connectingPopupStack,
                                                      m_createBrowser(), configuration);
}

// Forcing replaces only the IsAccepted test. With personalised ads in use and consent required, a
// player who has not accepted tracking gets false, or true once ForcePersonalisedAdsPopupShow is
// set. With UsePersonalizedAds off the result is false even when forced.
bool PersonalisedAdsVisibilityProvider::ShouldShowConsentPopup() {
    const ConsentConfiguration configuration = m_configuration->GetConfiguration();
    return configuration.UsePersonalizedAds && m_attStatus->ConsentRequired() &&
           (configuration.ForcePersonalisedAdsPopupShow || m_attStatus->IsAccepted());
}

namespace {
// Holds what it needs itself: a launcher is often dropped as soon as the launch starts.
Runtime::Task<void> RunPopup(std::shared_ptr<IPersonalisedAdsPresenter> presenter, bool newUser) {
    auto shown = presenter->Show(newUser);
    // The result is not needed here: the presenter keeps the registered answer, and Close reports
    // it.
    co_await shown;
    auto closing = presenter->Close();
    co_await closing;
}
}  // namespace

// Makes a new presenter and view for each call and does not test eligibility; a caller that needs
// the test must ask ShouldShowConsentPopup first.
Runtime::Task<void> PersonalisedAdsPopupLauncher::LaunchPopup(bool newUser) {
    return RunPopup(m_factory->Create(), newUser);
}

Runtime::Task<void> PersonalisedAdsPopupLauncher::ShowPopupWhenEligible() {
    // Sent before the eligibility test, so the event also covers players who are not shown the
    // popup.
    m_analytics->SendBeforePopup();
    if (!ShouldShowConsentPopup()) return Runtime::CompletedTask();
    return LaunchPopup(true);
}

}  // namespace Brask::Tezra::Backend::Compliance
