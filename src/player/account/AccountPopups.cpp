/*
 * Runs the logic behind three account popups: Init fills the texts and binds the buttons, and the
 * button handlers return an operation for the caller to wait on. The two server requests,
 * cancelling an erasure and accepting the terms, share one path: show a connecting popup, wait a
 * frame, start the request, poll for its callback, close the connecting popup, then act on the
 * result. A thrown exception is logged and handled like an error answer unless success was already
 * recorded. Init must run before a popup's buttons are used, and the popup must be owned by a
 * shared_ptr because the flows call shared_from_this.
 */
#include "player/account/AccountPopups.h"

#include <exception>

#include "backend/compliance/Consent.h"
#include "backend/compliance/Eraser.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Player::Account {

using Backend::Compliance::ConsentController;
using Backend::Compliance::ConsentExtensions;
using Commons::Async::Awaitable;
using Commons::Async::AwaitableExtensions;

namespace {

Runtime::Task<void> NextFrame() {
    Runtime::Task<> frame = AwaitableExtensions::GetAwaiter(Awaitable::NextFrameAsync());
    co_await frame;
}

// Calls `start` with the two callbacks and waits frame by frame until one was called; whether it
// was the success.
Runtime::Task<bool> WaitForCallbacks(std::function<void(std::function<void()>, std::function<void()>)> start) {
    // Shared with both callbacks, so a callback that arrives after this coroutine is gone still
    // writes to live memory. Empty means no answer yet.
    auto outcome = std::make_shared<std::optional<bool>>();
    // A callback may run inside this call; the loop below then ends without waiting a frame. If
    // neither is ever called, the wait does not end.
    start(
        [outcome] {
            // The first answer wins: an error reported after a success leaves the outcome true,
            // and the reverse leaves it false.
            if (!*outcome) *outcome = true;
        },
        [outcome] {
            if (!*outcome) *outcome = false;
        });
    while (!*outcome) co_await NextFrame();
    co_return **outcome;
}

// For handlers whose work is done on return, so the caller still gets an operation but has nothing
// to wait for.
std::shared_ptr<UI::UIOperation> Finished() { return std::make_shared<UI::FinishedOperation>(); }

}  // namespace

EraserControllerActions::EraserControllerActions(std::shared_ptr<Commons::Vantor::EraserController> eraser)
    : m_eraser(std::move(eraser)) {}

void EraserControllerActions::CancelErasure(std::function<void()> onSuccess, std::function<void()> onError) {
    m_eraser->CancelErasure(std::move(onSuccess), std::move(onError));
}

void EraserControllerActions::OpenPrivacyWeb() { m_eraser->OpenPrivacyWeb(); }

// Not a coroutine: the popup counts as closed as soon as this is called, even when the caller
// drops the returned task.
Runtime::Task<void> AccountPopupBase::CloseAsync() {
    m_isOpen = false;
    return Runtime::CompletedTask();
}

// ---------------------------------------------------------------- erasure

GUIDataErasurePopup::GUIDataErasurePopup(std::shared_ptr<Backend::Compliance::IConsentController> consent,
                                         std::shared_ptr<IErasureActions> erasure,
                                         std::shared_ptr<UI::Ports::IAccountPopups> popups,
                                         std::shared_ptr<UI::Ports::IAdvisor> advisor,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                         std::string storeName)
    : m_consent(std::move(consent)),
      m_erasure(std::move(erasure)),
      m_popups(std::move(popups)),
      m_advisor(std::move(advisor)),
      m_localization(std::move(localization)),
      m_storeName(std::move(storeName)) {}

void GUIDataErasurePopup::Init(InitContext context) {
    // A permanent erasure can no longer be cancelled here, so its popup offers no abort button.
    m_abortButton.Active = !context.Permanent;
    // Captures the bare pointer because the button is a member of the popup; a shared_ptr here
    // would make the popup own itself and never be freed.
    m_abortButton.SetOnClick([this] { return OnAbortPressed(); });
    m_termsOfServiceButton.SetOnClick([this] { return OnTermsOfServicePressed(); });
    if (context.Permanent) {
        m_header.Text = m_localization->Get("GDPR-Account-Deleted-Header");
        m_topMessage.Text = m_localization->Get("GDPR-Account-Deleted-Header2");
        m_infoMessage1.Text = m_localization->Get("GDPR-Account-Deleted-Message3");
        m_infoMessage2.Text = m_localization->Format("GDPR-Account-Deleted-Message4", {m_storeName});
    } else {
        m_header.Text = m_localization->Get("GDPR-Erasure-Request-Header");
        m_topMessage.Text = m_localization->Get("GDPR-Erasure-Request-Header2");
        m_infoMessage1.Text = m_localization->Get("GDPR-Erasure-Request-Message3");
        m_infoMessage2.Text = m_localization->Get("GDPR-Erasure-Request-Message4");
    }
    std::optional<::Vantor::Consent> tos = m_consent->TryGetConsent(ConsentController::CONSENT_TOS_ID);
    // Without the consent the label keeps the value it had, and the speech bubble below is hidden.
    if (tos)
        TermsButtonLabel = ConsentExtensions::GetSectionText(*tos, ConsentController::CONSENT_SECTION_TOS_BUTTON_LINK);
    m_speachBubble.Active = tos.has_value() && !context.Permanent;
}

std::shared_ptr<UI::AsyncOperation> GUIDataErasurePopup::OnAbortPressed() {
    // The operation is handed back while the request is still running; CancelErasure marks it
    // finished, so the task itself need not be kept.
    auto operation = std::make_shared<UI::AsyncOperation>();
    CancelErasure(operation);
    return operation;
}

Runtime::Task<void> GUIDataErasurePopup::CancelErasure(std::shared_ptr<UI::AsyncOperation> operation) {
    // Holds the popup across the waits below, since the caller may let go of it while the request
    // runs.
    std::shared_ptr<GUIDataErasurePopup> self = shared_from_this();
    std::shared_ptr<UI::Ports::IClosablePopup> connecting =
        m_popups->ShowConnectingPopup(UI::ConnectionType::InternetConnection);
    // Stays false on an exception, which therefore ends in the same message as an error answer.
    bool cancelled = false;
    try {
        co_await NextFrame();
        std::shared_ptr<IErasureActions> erasure = m_erasure;
        // The lambda holds the actions themselves and not the popup, so the request does not
        // depend on the popup's members.
        std::function<void(std::function<void()>, std::function<void()>)> start =
            [erasure](std::function<void()> ok, std::function<void()> error) { erasure->CancelErasure(ok, error); };
        Runtime::Task<bool> answer = WaitForCallbacks(std::move(start));
        cancelled = co_await answer;
    } catch (...) {
        Commons::Logging::KXDebug::LogException(std::current_exception());
    }
    // Placed after the try block so that it runs for success, error and exception alike; co_await
    // is not allowed inside a catch handler.
    co_await connecting->CloseAsync();
    if (cancelled) {
        co_await self->CloseAsync();
    } else {
        m_advisor->SetText(m_localization->Get("Clan-Error-Message-Generic"), 2.0f, UI::Ports::AdvisorSide::Right,
                           UI::Ports::AdvisorCharacter);
    }
    // Comes last, so whoever waits on the operation finds the popup closed or the error message
    // already set.
    operation->MarkAsFinished();
}

std::shared_ptr<UI::UIOperation> GUIDataErasurePopup::OnTermsOfServicePressed() {
    m_erasure->OpenPrivacyWeb();
    return Finished();
}

DataErasurePopupFactory::DataErasurePopupFactory(Make make) : m_make(std::move(make)) {
    // Tests the member because the parameter has been moved from. An empty function is refused
    // here and not at the first Show.
    if (!m_make) throw Runtime::ArgumentNullException("make");
}

std::shared_ptr<GUIDataErasurePopup> DataErasurePopupFactory::Show(GUIDataErasurePopup::InitContext context) const {
    // The function must return a popup already owned by a shared_ptr; it is used without a null
    // check.
    std::shared_ptr<GUIDataErasurePopup> popup = m_make();
    popup->Init(context);
    popup->Show();
    return popup;
}

// ---------------------------------------------------------------- terms

GUITermsOfServicePopup::GUITermsOfServicePopup(std::shared_ptr<Backend::Compliance::IConsentController> consent,
                                               std::shared_ptr<UI::Ports::IAccountPopups> popups,
                                               std::shared_ptr<UI::Ports::IUrlOpener> urlOpener,
                                               std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_consent(std::move(consent)),
      m_popups(std::move(popups)),
      m_urlOpener(std::move(urlOpener)),
      m_eventManager(std::move(eventManager)) {}

void GUITermsOfServicePopup::Init(InitContext context) {
    m_context = context;
    m_acceptButton.SetOnClick([this] { return OnAcceptPressed(); });
    m_termsOfServiceButton.SetOnClick([this] { return OnTermsOfServicePressed(); });
    std::optional<::Vantor::Consent> tos = m_consent->TryGetConsent(ConsentController::CONSENT_TOS_ID);
    // Without the consent the labels keep their current texts and the address is unchanged, so on
    // a first Init the terms button opens nothing.
    if (!tos) return;
    m_headerLabel.Text = ConsentExtensions::GetSectionText(*tos, ConsentController::CONSENT_SECTION_TOS_TITLE);
    // The same consent carries two bodies: NewUser true picks the new player text, false the
    // existing player text.
    m_infoLabel.Text = ConsentExtensions::GetSectionText(
        *tos, context.NewUser ? ConsentController::CONSENT_SECTION_TOS_BODY_NEW_PLAYER
                              : ConsentController::CONSENT_SECTION_TOS_BODY_EXISTING_PLAYER);
    TermsButtonLabel = ConsentExtensions::GetSectionText(*tos, ConsentController::CONSENT_SECTION_TOS_BUTTON_LINK);
    m_privacyWebUrl = ConsentExtensions::GetSectionUrl(*tos, ConsentController::CONSENT_SECTION_TOS_BUTTON_LINK);
}

std::shared_ptr<UI::UIOperation> GUITermsOfServicePopup::OnTermsOfServicePressed() {
    // With no address or no opener the press does nothing, but still returns a finished operation.
    if (!m_privacyWebUrl.empty() && m_urlOpener != nullptr) {
        UI::Ports::OpenCheckedUrl(*m_urlOpener, m_privacyWebUrl, "[GUITermsOfServicePopup]");
    }
    return Finished();
}

std::shared_ptr<UI::AsyncOperation> GUITermsOfServicePopup::OnAcceptPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Accept(operation);
    return operation;
}

Runtime::Task<void> GUITermsOfServicePopup::Accept(std::shared_ptr<UI::AsyncOperation> operation) {
    // Keeps the popup alive until the flow ends, whatever the caller does with its own pointer.
    std::shared_ptr<GUITermsOfServicePopup> self = shared_from_this();
    std::shared_ptr<UI::Ports::IClosablePopup> connecting =
        m_popups->ShowConnectingPopup(UI::ConnectionType::InternetConnection);
    bool accepted = false;
    try {
        co_await NextFrame();
        std::shared_ptr<Backend::Compliance::IConsentController> consent = m_consent;
        std::function<void(std::function<void()>, std::function<void()>)> start =
            [consent](std::function<void()> ok, std::function<void()> error) {
                consent->AcceptConsent(ConsentController::CONSENT_TOS_ID, ok, error);
            };
        Runtime::Task<bool> answer = WaitForCallbacks(std::move(start));
        accepted = co_await answer;
        // Sent only after a success. Should a listener throw, accepted is already true, so the
        // popup still closes as accepted.
        if (accepted && m_eventManager != nullptr)
            m_eventManager->Send(Backend::Compliance::OnPlayerConsentEventArgs{});
    } catch (...) {
        Commons::Logging::KXDebug::LogException(std::current_exception());
    }
    co_await connecting->CloseAsync();
    if (accepted) {
        co_await self->CloseAsync();
        operation->MarkAsFinished();
        co_return;
    }
    // This attempt ends before the offline popup is shown; a retry runs under a new operation, so
    // the first caller does not wait for it.
    operation->MarkAsFinished();
    // The offline popup's callback must not keep this popup alive; if it is gone by then, the
    // retry does nothing.
    std::weak_ptr<GUITermsOfServicePopup> weak = self;
    m_popups->ShowOfflinePopup([weak] {
        if (auto popup = weak.lock()) popup->OnAcceptPressed();
    });
}

// ---------------------------------------------------------------- Facebook

GUIFacebookConnectionPopup::GUIFacebookConnectionPopup(
    std::shared_ptr<Backend::Compliance::IConsentController> consent, std::shared_ptr<IErasureActions> erasure,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_consent(std::move(consent)), m_erasure(std::move(erasure)), m_localization(std::move(localization)) {}

void GUIFacebookConnectionPopup::Init() {
    // Cleared so that a popup initialised again does not report the previous answer.
    m_facebookConnectAccepted = false;
    m_connectButton.SetOnClick([this] { return OnConnectPressed(); });
    m_termsOfServiceButton.SetOnClick([this] { return OnTermsOfServicePressed(); });
    std::optional<::Vantor::Consent> tos = m_consent->TryGetConsent(ConsentController::CONSENT_TOS_ID);
    // Here a missing consent falls back to a localized text, so the link is not left blank.
    m_linkText.Text = tos ? ConsentExtensions::GetSectionText(*tos, ConsentController::CONSENT_SECTION_TOS_BUTTON_LINK)
                          : m_localization->Get("GDPR-Terms-Popup-Link");
    BackButtonActive = true;
}

void GUIFacebookConnectionPopup::SetupBackButton(bool, std::function<void()>) { BackButtonActive = true; }

Runtime::Task<void> GUIFacebookConnectionPopup::Start() {
    std::shared_ptr<GUIFacebookConnectionPopup> self = shared_from_this();
    Runtime::Task<> endOfFrame = AwaitableExtensions::GetAwaiter(Awaitable::EndOfFrameAsync());
    co_await endOfFrame;
    // Read after the wait, so an override replaces whatever header text was set earlier in the
    // frame; without one the header is untouched.
    if (m_headerLocalKeyOverride) m_header.Text = m_localization->Get(*m_headerLocalKeyOverride);
}

std::shared_ptr<UI::UIOperation> GUIFacebookConnectionPopup::OnConnectPressed() {
    // Set before closing, so code that sees the popup closed can already tell a connect from a
    // cancel.
    m_facebookConnectAccepted = true;
    (void)CloseAsync();
    return Finished();
}

std::shared_ptr<UI::UIOperation> GUIFacebookConnectionPopup::CancelAndClose() {
    // A static call: the flag is not held by this popup and outlives it. The accepted flag is left
    // as it is.
    Player::PlayerDataController::SetWasLoggedOnFacebook(false);
    (void)CloseAsync();
    return Finished();
}

std::shared_ptr<UI::UIOperation> GUIFacebookConnectionPopup::OnTermsOfServicePressed() {
    m_erasure->OpenPrivacyWeb();
    return Finished();
}

}  // namespace Brask::Tezra::Player::Account
