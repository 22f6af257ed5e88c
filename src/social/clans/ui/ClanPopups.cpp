/*
 * Fills in, shows and closes the clan popups, and builds the texts they share with the join
 * request rows. In each popup Init passes the context to the base class and then calls Setup,
 * which resolves the services, stores a context that is never null, writes the labels and binds
 * the buttons. Services given beforehand through SetServices are kept, and the empty ones are
 * filled from the service locator. A button press ends in the popup's Close service or, for a
 * player being kicked out, in the loading screen followed by the start screen. Names of players
 * and clans pass through EscapeMarkup before they reach a label.
 */
#include "social/clans/ui/ClanPopups.h"

#include <exception>
#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/storage/HashedFileFormats.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanEvents.h"
#include "ui/core/Button.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Social {

namespace {

// U+200B in UTF-8, three bytes that draw nothing but part a '[' from the text after it.
constexpr const char* kZeroWidthSpace = "\xE2\x80\x8B";

// The pattern with its arguments; a pattern that does not format shows as it stands (logged).
template <class... Args>
std::string FormatText(const std::string& pattern, const Args&... args) {
    try {
        return Runtime::Format(pattern, args...);
    } catch (...) {
        // Catching everything here keeps a bad translation from breaking off a popup's Setup
        // halfway, which would leave its later buttons unbound.
        Engine::Debug::LogWarning("[ClanPopups] The text \"" + pattern + "\" does not format.");
        return pattern;
    }
}

// A label that is not assigned is skipped, so a template may lack one without the popup failing.
void SetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(text);
}

void SetActive(UI::AnimatedButton* button, bool active) {
    if (button) button->GameObject()->SetActive(active);
}

// The services every popup falls back on: the located localisation, its own tweened close, the
// UI core's loading screen and the state change to the start screen.
void FillPopupServices(ClanPopupServices& services, UI::GUIPopup* popup) {
    // Each slot is tested on its own, so a caller can replace a single function and keep the
    // defaults for the rest. Running this again on filled services changes nothing.
    if (!services.Localize) {
        services.Localize = [](const std::string& key) {
            // Looked up at each call, not when the popup is set up. With no localisation service
            // the key itself is shown.
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization ? localization->Get(key) : key;
        };
    }
    if (!services.Close) {
        // The function can be called after the popup is gone, so it holds a Ref and tests it
        // instead of keeping the bare pointer.
        const Engine::Ref<UI::GUIPopup> self(popup);
        services.Close = [self] {
            if (self) self.Get()->BackAfterTween();
        };
    }
    if (!services.ShowLoadingScreen) {
        services.ShowLoadingScreen = [](std::function<void()> onShown) {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            if (!core) {
                Engine::Debug::LogError("[ClanPopups] No UI core: no loading screen is shown.");
                // The callback still has to run: KickOutToStartScreen finishes its operation and
                // leaves for the start screen from inside it, so dropping it would leave both
                // undone.
                if (onShown) onShown();
                return;
            }
            core->ShowLoadingScreen(nullptr, std::move(onShown), false, true);
        };
    }
    if (!services.GoToStartScreen) {
        services.GoToStartScreen = [] {
            // The measure starts before the event is sent, so work done while the event is handled
            // falls inside it. Either service may be absent without stopping the other step.
            if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
                monitor->StartMeasure("ClanLobby");
            if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
                events->Send(::GameStateChangeEventArgs(::Code::System::GameState::StartScreen, nullptr));
        };
    }
}

// Shows the loading screen, then leaves for the start screen; `op` finishes once it is shown.
void KickOutToStartScreen(const ClanPopupServices& services, const std::shared_ptr<UI::AsyncOperation>& op) {
    // Copied out because the callback may run after the popup that owns the services is gone.
    auto goToStart = services.GoToStartScreen;
    // ShowLoadingScreen is called without a test, so FillPopupServices must have run first;
    // calling an empty std::function throws.
    services.ShowLoadingScreen([op, goToStart] {
        // Finished before the state change is asked for, so the operation does not depend on what
        // the change does to the popup.
        op->MarkAsFinished();
        if (goToStart) goToStart();
    });
}

// Binds the button on the popup's layer; before the popup stack gave it one there is nothing to
// bind on.
void Bind(UI::GUIPopup* popup, UI::AnimatedButton* button, UI::ClickDelegate handler) {
    std::shared_ptr<UI::UIInteractionLayer> layer = popup->GetInteractionLayer();
    // Returning here leaves the button without a handler, and nothing tries again later. Setup has
    // to run once the layer exists for the buttons to work.
    if (!button || !layer) return;
    UI::UIHelper::SetClickDelegate(std::move(layer), button, std::move(handler));
}

// Turns a member function into a click handler. The handler keeps a Ref to the popup, and a click
// that arrives after the popup is gone gets an operation that is already finished, so the caller
// has nothing to wait for.
template <class Popup>
void BindButton(Popup* popup, UI::AnimatedButton* button, std::shared_ptr<UI::UIOperation> (Popup::*handler)()) {
    const Engine::Ref<Popup> self(popup);
    Bind(popup, button, [self, handler]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return (self.Get()->*handler)();
    });
}

}  // namespace

// ---- texts ----

std::string EscapeMarkup(const std::string& text) {
    // Working byte by byte is sound for UTF-8, since the byte of '[' never occurs inside a
    // multi-byte character. "a[b" becomes 'a', '[', the three bytes of the zero-width space, 'b':
    // six bytes from three. The reserve covers the text alone, so the string may grow when there
    // are brackets. Escaping twice adds a second space, so text should pass through once.
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped.push_back(c);
        if (c == '[') escaped += kZeroWidthSpace;
    }
    return escaped;
}

// The digits are not checked or escaped: "FF0000" gives "[FF0000]", and anything else is wrapped
// just the same. Pass colours here, not text from players.
std::string ColourTag(const std::string& hexColour) { return "[" + hexColour + "]"; }

std::string ClanRequestRowText(ClanRequestStatus status, const std::string& name, const std::string& highlighted,
                               const std::string& plain,
                               const std::function<std::string(const std::string&)>& localize) {
    // A status that is neither Accepted nor Rejected gets the requested text, including a number
    // outside the enum.
    const char* key = status == ClanRequestStatus::Accepted   ? "Clan-Hub-Flow-Message-Joined"
                      : status == ClanRequestStatus::Rejected ? "Clan-Join-Rejected"
                                                              : "Clan-Join-Requested";
    const std::string pattern = localize ? localize(key) : std::string(key);
    // The plain colour is set again after the name so that the rest of the sentence does not keep
    // the highlight. With plain "FFFFFF", highlighted "FFCC00", the name "Ann" and a pattern that
    // puts " joined" after its argument, the row reads "[FFFFFF][FFCC00]Ann[FFFFFF] joined".
    const std::string player = ColourTag(highlighted) + EscapeMarkup(name) + ColourTag(plain);
    return ColourTag(plain) + FormatText(pattern, player);
}

// Takes text that is already localised. "Requests" with 3 and 50 gives "Requests (3/50)"; the
// numbers are not clamped, so a count above the limit shows as it is.
std::string ClanRequestsTitle(const std::string& localizedKey, int32_t requesters, int32_t maxRequesters) {
    return localizedKey + " (" + std::to_string(requesters) + "/" + std::to_string(maxRequesters) + ")";
}

// ---- error popup ----

GUIClanErrorPopup::Services GUIClanErrorPopup::Services::FromServiceLocator() {
    // Popup is left empty here and is filled by FillPopupServices. Without a clan controller the
    // two name functions stay empty as well, and the message then uses an empty name.
    Services services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (auto clans = ::ServiceLocator<ClanController>::Service()) {
        services.OldClanName = [clans] { return clans->OldClanName(); };
        services.LastRequestedClanName = [clans] { return clans->LastRequestedClanName(); };
    }
    services.EnableUserInput = [](bool enable) {
        if (auto core = ::ServiceLocator<UI::UICore>::Service()) core->EnableUserInput(enable);
    };
    return services;
}

void GUIClanErrorPopup::ResolveServices() {
    // The located set is only a source for slots that are still empty, so a service given by
    // SetServices is not overwritten.
    Services located = Services::FromServiceLocator();
    if (!m_services.Events) m_services.Events = located.Events;
    if (!m_services.OldClanName) m_services.OldClanName = std::move(located.OldClanName);
    if (!m_services.LastRequestedClanName) m_services.LastRequestedClanName = std::move(located.LastRequestedClanName);
    if (!m_services.EnableUserInput) m_services.EnableUserInput = std::move(located.EnableUserInput);
    FillPopupServices(m_services.Popup, this);
}

// Falls back to the key because GetPopupMessageFromErrorCode is public and can be called before
// Setup has filled the services.
std::string GUIClanErrorPopup::Localize(const std::string& key) const {
    return m_services.Popup.Localize ? m_services.Popup.Localize(key) : key;
}

void GUIClanErrorPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                             UI::FullScreenPopupStack& popupStack, std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast must come before the context is moved into the base. It shares ownership, so the
    // pointer stays valid afterwards. A context of another type, or none, gives null, and Setup
    // then uses a default one.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIClanErrorPopup::Setup(std::shared_ptr<InitContext> context) {
    // Services come first because the message below needs Localize, and the context comes before
    // ShouldShowOkButton, which answers false without one.
    ResolveServices();
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    const bool ok = ShouldShowOkButton();
    SetOkButtonActive(ok);
    if (ok) BindButton(this, m_okButton.Get(), &GUIClanErrorPopup::OnOkPressed);
    // The test is whether a forced message is present, not whether it has text; the error code is
    // turned into a message only when there is none.
    SetText(m_message, m_context->ForcedErrorMessage ? *m_context->ForcedErrorMessage : GetPopupMessageFromErrorCode());
    if (m_services.Events) {
        const Online::DetailedErrorResponse& error = m_context->ErrorResponse;
        // Sent on each Setup with the server's own code and message, also when the player is shown
        // a forced message instead.
        m_services.Events->Send(
            ::GenericDiagnosticsEventArgs(DiagnosticsType, Runtime::EnumToString(error.errorCode), error.message));
    }
}

// False before Setup, during server maintenance, and when the context disables the button.
bool GUIClanErrorPopup::ShouldShowOkButton() const {
    return m_context && m_context->ErrorResponse.errorCode != Online::ErrorCode::ServerMaintenance &&
           !m_context->DisableOkButton;
}

std::string GUIClanErrorPopup::GetPopupMessageFromErrorCode() const {
    using Online::ErrorCode;
    // BadArgument has no case of its own below, so a popup without a context shows the generic
    // message.
    const ErrorCode code = m_context ? m_context->ErrorResponse.errorCode : ErrorCode::BadArgument;
    switch (code) {
        case ErrorCode::TokenExpired:
            return Localize("Clan-Server-Session-Expired");
        case ErrorCode::PlayerNotInClan:
            // The clan name was chosen by a player, so it is escaped before it goes into the
            // pattern. The pattern itself is left alone and may carry markup.
            return FormatText(Localize("Clan-Kicked-Out-Header"),
                              EscapeMarkup(m_services.OldClanName ? m_services.OldClanName() : std::string()));
        case ErrorCode::ProfanityName:
            return Localize("Clan-Player-Name-Invalid");
        case ErrorCode::ProfanityMessage:
            return Localize("Clan-Creation-Clan-Description-Not-Allowed");
        case ErrorCode::MaxClanRequesters:
            return FormatText(
                Localize("Clan-Request-Full"),
                EscapeMarkup(m_services.LastRequestedClanName ? m_services.LastRequestedClanName() : std::string()));
        case ErrorCode::ClanIsFull:
            return Localize("Clan-Join-Clan-Full");
        case ErrorCode::ServerUnreachable:
            return Localize("No-Connection-Window-Message");
        case ErrorCode::ServerMaintenance:
            return Localize("Clan-Server-Maintenance");
        default:
            return Localize("Clan-Error-Message-Generic");
    }
}

void GUIClanErrorPopup::SetOkButtonActive(bool active) { SetActive(m_okButton.Get(), active); }

void GUIClanErrorPopup::Update() {
    UI::GUIPopup::Update();
    // Repeated on each update, so input that other code turns on during maintenance is turned off
    // again at the next one. This popup does not turn it back on.
    if (m_context && m_context->ErrorResponse.errorCode == Online::ErrorCode::ServerMaintenance &&
        m_services.EnableUserInput)
        m_services.EnableUserInput(false);
}

std::shared_ptr<UI::UIOperation> GUIClanErrorPopup::OnOkPressed() {
    if (m_context && m_context->KickOut) {
        auto op = std::make_shared<UI::AsyncOperation>();
        KickOutToStartScreen(m_services.Popup, op);
    }
    if (m_services.Popup.Close) m_services.Popup.Close();
    return std::make_shared<UI::FinishedOperation>();
}

void GUIClanErrorPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    UI::AnimatedButton* ok = m_okButton.Get();
    // The back key stands in for a tap on OK, so it works only while the button could be tapped.
    // When ShouldShowOkButton hid it, as in maintenance, the key does nothing.
    if (BlockAndroidBackButton() || !ok || !ok->GameObject()->ActiveInHierarchy() || !ok->IsEnabled()) return;
    ok->PerformClick();
}

// ---- leave popup ----

GUIClanLeaveClanPopup::Services GUIClanLeaveClanPopup::Services::FromServiceLocator() {
    Services services;
    if (auto clans = ::ServiceLocator<ClanController>::Service()) {
        services.LeaveClan = [clans]() -> Runtime::Task<bool> {
            // Read before the request goes out, so that the event names the clan being left even
            // if the controller forgets it on success. Without an id the event carries a default
            // Guid.
            const std::optional<Runtime::Guid> clanId = clans->ClanId();
            // If this throws, the event is not sent and the exception reaches the catch in Leave.
            auto answer = co_await ::BraskTaskExtensions::ToTask(clans->LeaveClan());
            if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
                events->Send(LeftClanEventArgs{clanId.value_or(Runtime::Guid{}), answer.IsSuccessful()});
            co_return answer.IsSuccessful();
        };
    }
    return services;
}

void GUIClanLeaveClanPopup::ResolveServices() {
    Services located = Services::FromServiceLocator();
    if (!m_services.LeaveClan) m_services.LeaveClan = std::move(located.LeaveClan);
    if (!m_services.Popup.Close) {
        // The close goes through the base's tweened back, not through the regret action again.
        const Engine::Ref<GUIClanLeaveClanPopup> self(this);
        m_services.Popup.Close = [self] {
            if (self) self.Get()->UI::GUIPopup::BackAfterTween();
        };
    }
    // Must follow the block above, because it fills only empty slots. Its default Close calls
    // BackAfterTween virtually, which would land in this class's override and run the regret
    // action a second time.
    FillPopupServices(m_services.Popup, this);
}

void GUIClanLeaveClanPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                 UI::FullScreenPopupStack& popupStack, std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIClanLeaveClanPopup::Setup(std::shared_ptr<InitContext> context) {
    ResolveServices();
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    // A leader with 3 members is refused with the first message. A leader who is alone (count 1)
    // is refused only when registered to an event and a clan battle has started. Everyone else
    // gets the question, including a lone leader with no battle in the way.
    if (m_context->IsClanLeader && m_context->MemberCount > 1) {
        SetUpLeaderPopup("Clan-Leave-Error-Header", "Clan-Leave-Error-Message");
    } else if (m_context->IsClanLeader && m_context->IsRegisteredToEvent && m_context->HasAnyClanBattleEventStarted) {
        SetUpLeaderPopup("Clan-Leave-Error-Header", "Clan-Battle-Cant-Leave");
    } else {
        SetUpMemberPopup();
    }
}

void GUIClanLeaveClanPopup::SetUpLeaderPopup(const std::string& headerKey, const std::string& infoKey) {
    // Both variants share the same labels and buttons, so each one sets the state of all three
    // buttons, not only of those it shows.
    m_leaderVariant = true;
    // Localize is called without a test here and in SetUpMemberPopup, so ResolveServices must have
    // run before either of them.
    SetText(headerLabel, m_services.Popup.Localize(headerKey));
    SetText(textLabel, m_services.Popup.Localize(infoKey));
    SetActive(m_leaveButton.Get(), false);
    SetActive(m_stayButton.Get(), false);
    SetActive(m_leaderButton.Get(), true);
    // Hidden but still enabled: the device back key closes the popup through it.
    SetBackButtonActive(false);
    const Engine::Ref<GUIClanLeaveClanPopup> self(this);
    // The refusal offers no way to leave: its one button closes the popup through ClosePopup,
    // regret action included.
    Bind(this, m_leaderButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (self) self.Get()->ClosePopup();
        return std::make_shared<UI::FinishedOperation>();
    });
}

void GUIClanLeaveClanPopup::SetUpMemberPopup() {
    m_leaderVariant = false;
    SetText(headerLabel, m_services.Popup.Localize("Clan-Leave-Question2"));
    SetText(textLabel, m_services.Popup.Localize("Clan-Settings-Leave-Message1"));
    SetActive(m_leaveButton.Get(), true);
    SetActive(m_stayButton.Get(), true);
    SetActive(m_leaderButton.Get(), false);
    const Engine::Ref<GUIClanLeaveClanPopup> self(this);
    Bind(this, m_stayButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (self) self.Get()->ClosePopup();
        return std::make_shared<UI::FinishedOperation>();
    });
    // Unlike the stay button, whose operation is finished at once, this one returns an operation
    // that lasts until the attempt to leave has ended.
    BindButton(this, m_leaveButton.Get(), &GUIClanLeaveClanPopup::LeaveClan);
}

// Nothing records that the callback has run, so each way of closing must come through here just
// once.
void GUIClanLeaveClanPopup::RunRegret() {
    if (m_context && m_context->RegretCallback) m_context->RegretCallback();
}

void GUIClanLeaveClanPopup::ClosePopup() {
    RunRegret();
    if (m_services.Popup.Close) m_services.Popup.Close();
}

std::shared_ptr<UI::UIOperation> GUIClanLeaveClanPopup::BackAfterTween() {
    RunRegret();
    // Calls the base directly and not the Close service, which may be replaced and by default ends
    // in the same base call.
    return UI::GUIPopup::BackAfterTween();
}

std::shared_ptr<UI::UIOperation> GUIClanLeaveClanPopup::LeaveClan() {
    auto op = std::make_shared<UI::AsyncOperation>();
    // Leave runs on after this returns, so it gets its own copies of the services and the context
    // and a Ref to the popup. The operation is shared: the caller waits on it and Leave finishes
    // it.
    Runtime::Forget(Leave(Engine::Ref<GUIClanLeaveClanPopup>(this), m_services, m_context, op));
    return op;
}

// Static, with its parameters by value, so that the coroutine does not touch the popup's fields
// after it resumes. The copy of the services also keeps the LeaveClan function object alive while
// its task runs; a coroutine lambda reads its captures from that object.
Runtime::Task<void> GUIClanLeaveClanPopup::Leave(Engine::Ref<GUIClanLeaveClanPopup> self, Services services,
                                                 std::shared_ptr<InitContext> context,
                                                 std::shared_ptr<UI::AsyncOperation> op) {
    bool left = false;
    std::exception_ptr fault;
    try {
        // Thrown inside the try so that a missing controller takes the same path as a failed
        // request: logged, and the popup stays open.
        if (!services.LeaveClan) throw Runtime::InvalidOperationException("There is no clan controller.");
        left = co_await services.LeaveClan();
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) {
        Engine::Debug::LogError("[GUIClanLeaveClanPopup] Leaving the clan failed:");
        Engine::Debug::LogException(fault);
    }
    // A refusal by the server gives false without a fault: nothing is logged and the popup stays
    // open for another try.
    if (left) {
        // The popup may have gone during the wait, so the Ref is tested. LeaveCallback comes from
        // the context and runs either way.
        if (self) self.Get()->ClosePopup();
        if (context && context->LeaveCallback) context->LeaveCallback();
    }
    // Reached after success, refusal and a caught fault alike; without it the button's operation
    // would stay pending.
    op->MarkAsFinished();
}

// ---- kicked-out popup ----

void GUIClanKickedOutPopup::ResolveServices() { FillPopupServices(m_services, this); }

void GUIClanKickedOutPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                 UI::FullScreenPopupStack& popupStack, std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIClanKickedOutPopup::Setup(std::shared_ptr<InitContext> context) {
    ResolveServices();
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    SetClanMessage(m_context->ClanName);
    BindButton(this, m_okButton.Get(), &GUIClanKickedOutPopup::OnOkPressed);
}

void GUIClanKickedOutPopup::SetClanMessage(const std::string& clanName) {
    // Uses Localize without a test, so call it only after ResolveServices; Setup keeps that order.
    SetText(m_clanNameMessage, FormatText(m_services.Localize("Clan-Kicked-Out-Header"), EscapeMarkup(clanName)));
}

std::shared_ptr<UI::UIOperation> GUIClanKickedOutPopup::OnOkPressed() {
    if (m_context && m_context->KickOut) {
        auto op = std::make_shared<UI::AsyncOperation>();
        KickOutToStartScreen(m_services, op);
        // The operation is still pending until the loading screen has been shown, and the popup is
        // not closed on this path. Without a UI core the callback runs at once, so the operation
        // is already finished here.
        return op;
    }
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

void GUIClanKickedOutPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    UI::AnimatedButton* ok = m_okButton.Get();
    // Asks only that the button exists, not that it is visible or enabled.
    if (BlockAndroidBackButton() || !ok) return;
    ok->PerformClick();
}

// ---- yes/no popup ----

void GUIClanGenericYesNoPopup::ResolveServices() { FillPopupServices(m_services, this); }

void GUIClanGenericYesNoPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                    UI::FullScreenPopupStack& popupStack,
                                    std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIClanGenericYesNoPopup::Setup(std::shared_ptr<InitContext> context) {
    ResolveServices();
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    const auto& localize = m_services.Localize;
    // HeaderAndBody writes TextOne and TextTwo to two labels. Header writes TextOne alone, as a
    // localisation key, to the info label and ignores TextTwo.
    const bool headerAndBody = m_context->Layout == Layout::HeaderAndBody;
    if (headerAndBody) {
        SetText(m_headerLabel, m_context->Localised ? m_context->TextOne : localize(m_context->TextOne));
        SetText(m_bodyLabel, m_context->Localised ? m_context->TextTwo : localize(m_context->TextTwo));
    } else {
        SetText(m_infoLabel, localize(m_context->TextOne));
    }
    // Exactly one of the two containers is meant to show, so both are set each time and the result
    // does not depend on how the template left them.
    if (Engine::GameObject* container = m_headerAndBodyContainer.Get()) container->SetActive(headerAndBody);
    if (Engine::GameObject* container = m_headerContainer.Get()) container->SetActive(!headerAndBody);
    // The overrides are localisation keys, not finished texts, and Localised does not apply to
    // them. Left belongs to No and right to Yes.
    SetText(m_noButtonLabel, localize(m_context->LeftButtonStringOverride.value_or("Button-No")));
    SetText(m_yesButtonLabel, localize(m_context->RightButtonStringOverride.value_or("Button-Yes")));
    BindButton(this, m_yesButton.Get(), &GUIClanGenericYesNoPopup::OnYesPressed);
    BindButton(this, m_noButton.Get(), &GUIClanGenericYesNoPopup::OnNoPressed);
}

std::shared_ptr<UI::UIOperation> GUIClanGenericYesNoPopup::OnYesPressed() {
    // The action runs before the close, so it still gets an open popup to work with. The close
    // follows whatever the action did; it has no means to cancel it.
    if (m_context && m_context->YesAction) m_context->YesAction(*this);
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> GUIClanGenericYesNoPopup::OnNoPressed() {
    if (m_context && m_context->NoAction) m_context->NoAction(*this);
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

void GUIClanGenericYesNoPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    UI::AnimatedButton* no = m_noButton.Get();
    if (BlockAndroidBackButton() || !no) return;
    // The back key counts as No, so NoAction runs as it does for a tap.
    no->PerformClick();
}

// ---- join confirmation popup ----

void GUIClanRequestJoinConfirmationPopup::ResolveServices() { FillPopupServices(m_services, this); }

void GUIClanRequestJoinConfirmationPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                               UI::FullScreenPopupStack& popupStack,
                                               std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIClanRequestJoinConfirmationPopup::Setup(std::shared_ptr<InitContext> context) {
    ResolveServices();
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    // This popup has no back key handler of its own; with the key blocked, the player has to
    // answer with one of the two buttons.
    SetBlockAndroidBackButton(true);
    SetClanNameMessage(m_context->ClanName);
    BindButton(this, m_yesButton.Get(), &GUIClanRequestJoinConfirmationPopup::OnYesPressed);
    BindButton(this, m_noButton.Get(), &GUIClanRequestJoinConfirmationPopup::OnNoPressed);
}

void GUIClanRequestJoinConfirmationPopup::SetClanNameMessage(const std::string& clanName) {
    // The sentence is fixed text with its own line breaks and does not go through Localize; only
    // the clan name varies, and it is escaped.
    SetText(m_clanNameMessage, "Are you sure you\nwant to join\n" + EscapeMarkup(clanName) + "?");
}

std::shared_ptr<UI::UIOperation> GUIClanRequestJoinConfirmationPopup::OnYesPressed() { return OnNoPressed(); }

std::shared_ptr<UI::UIOperation> GUIClanRequestJoinConfirmationPopup::OnNoPressed() {
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::Social
