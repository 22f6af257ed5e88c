/*
 * Carries a clan join request from a player record to a list row, and from a click on that row to
 * the server and back. Setup builds one record per requesting player and hands the records to the
 * list, whose rows draw them in Refresh. A pressed button sends an event holding its row and
 * player, and the popup's handler writes an operation into that event before Send returns. Decide
 * then awaits the server call, marks the row if the server agreed and finishes the operation in
 * every case. The handlers exist from Setup until TearDown, so a click outside that span finds no
 * listener here.
 */
#include "social/clans/ui/ClanRequestRows.h"

#include <exception>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/account/ProfileHelpers.h"
#include "player/config/TezraServerConfiguration.h"
#include "social/clans/ClanController.h"
#include "ui/core/UICoordinator.h"
#include "runtime/tasks/FireAndForget.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/GUIClanAvatar.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Social {

namespace {

// Six upper-case hex digits, two for each of the colour's channels.
std::string Hex6(Engine::Color colour) { return UI::GUIHelper::ToHexString(colour).substr(0, 6); }

// Switches the label's parent object, so everything under that parent shows and hides with the
// text; a label without a parent is switched itself. Two labels toggled in opposite ways need
// different parents, or the later call would override the earlier one.
void ShowLabel(const Engine::Ref<Engine::Widgets::Label>& label, bool shown) {
    Engine::Widgets::Label* widget = label.Get();
    if (!widget) return;
    Engine::Transform* parent = widget->Transform()->Parent();
    Engine::GameObject* holder = parent ? parent->GameObject() : widget->GameObject();
    holder->SetActive(shown);
}

}  // namespace

// ---- buttons ----

void GUIClanRequestDecisionButton::Init(GUIClanRequestRow* row, std::shared_ptr<UI::UIInteractionLayer> layer,
                                        const GameServer::Common::Models::Players::PublicPlayer& member, int32_t,
                                        int32_t) {
    // Row and player are replaced on every call, ahead of the early return below. The click
    // handler reads them when pressed, so a single binding serves each player the row shows later.
    m_guiClanRequestRow = row;
    m_member = member;
    // An event manager given through SetEvents beforehand is kept.
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    UI::AnimatedButton* button = m_button.Get();
    // Without a button or layer m_bound stays false, so a later Init can still bind. Once bound, a
    // different layer passed in has no effect.
    if (m_bound || !button || !layer) return;
    m_bound = true;
    const Engine::Ref<GUIClanRequestDecisionButton> self(this);
    UI::UIHelper::SetClickDelegate(std::move(layer), button, [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnPressed();
    });
}

// Turns a click into an operation that is never null: if Send gives none because no listener
// filled it in, or if there is no event manager or player, the caller gets one that is already
// finished.
std::shared_ptr<UI::UIOperation> GUIClanRequestDecisionButton::OnPressed() {
    if (m_events && m_member) {
        if (std::shared_ptr<UI::UIOperation> answer = Send(*m_events)) return answer;
    } else {
        Engine::Debug::LogError("[GUIClanRequestRow] No event bus or player: the decision is not sent.");
    }
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> GUIClanRequestAcceptButton::Send(GameStates::IEventManager& events) {
    // The arguments are a local object, so a listener has to set Operation while Send is still
    // running for it to be returned here.
    ClanRequestAcceptEventArgs args{*m_member, m_guiClanRequestRow, nullptr};
    events.Send(args);
    return args.Operation;
}

std::shared_ptr<UI::UIOperation> GUIClanRequestRejectButton::Send(GameStates::IEventManager& events) {
    // The reject event declares the row before the player, the reverse of the accept event, and
    // this positional initialisation has to follow that order.
    ClanRequestRejectEventArgs args{m_guiClanRequestRow, *m_member, nullptr};
    events.Send(args);
    return args.Operation;
}

// ---- row ----

GUIClanRequestRow::Services GUIClanRequestRow::Services::FromServiceLocator() {
    Services services;
    services.Localize = [](const std::string& key) {
        // The adapter is looked up on every call, so one registered later is picked up; until then
        // the key itself is shown as the text.
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    services.OpenProfile = [](const GameServer::Common::Models::Players::PublicPlayer& member,
                              Engine::Transform* origin,
                              GUIClanOverlayHandler* overlay) -> std::shared_ptr<UI::UIOperation> {
        // The same operation goes into the request and back to the caller, so whoever holds the
        // click's result sees the profile popup finish it.
        auto op = std::make_shared<UI::AsyncOperation>();
        const Engine::Ref<GUIClanOverlayHandler> shown(overlay);
        // The waiting state goes on before the launch and comes off in OnServerCallsComplete. That
        // callback tests its own reference because the overlay may be gone by then.
        if (overlay) overlay->ShowConnectionState();
        PlayerProfile::PlayerProfilePopupRequest request;
        request.PlayerId = member.PlayerId.value_or("");
        request.Operation = op;
        request.Origin = origin;
        request.ShowClanButtons = true;
        request.ShowConnectingPopupOnFetchingData = false;
        request.HideAdvisoryBirdIfVisible = true;
        request.OnServerCallsComplete = [shown] {
            if (shown) shown.Get()->HideConnectionState();
        };
        Runtime::Forget(PlayerProfile::ShowPlayerProfilePopupAndFinish(
            ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service(), std::move(request),
            "[GUIClanRequestRow] "));
        return op;
    };
    return services;
}

// Fills just the empty slots, so functions given through SetServices win over the located ones.
void GUIClanRequestRow::ResolveServices() {
    Services located = Services::FromServiceLocator();
    if (!m_services.Localize) m_services.Localize = std::move(located.Localize);
    if (!m_services.OpenProfile) m_services.OpenProfile = std::move(located.OpenProfile);
}

// Redraws the row from a record. Services and colours are set first because ShowText reads them,
// and the stored status then decides both the text and the buttons: a record marked Accepted comes
// back with its result text and no buttons.
void GUIClanRequestRow::Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) {
    ResolveServices();
    // A null record or one of another type clears m_data and leaves the widgets as they were.
    m_data = std::dynamic_pointer_cast<ClanRequestRowElementData>(data);
    if (!m_data) return;
    m_highlightedColour = Hex6(m_usernameColour);
    m_nonHighlightedColour = Hex6(m_messageColour);
    if (m_data->Member) {
        if (GUIClanAvatar* avatar = m_avatar.Get()) avatar->Init(*m_data->Member);
    }
    if (Engine::Widgets::Label* power = m_flockPowerLabel.Get()) power->SetText(std::to_string(m_data->FlockPower));
    ShowText(m_data->ActionStatus);
    if (m_data->ActionStatus == ClanRequestStatus::NotHandled) {
        EnableButtons();
    } else {
        DisableButtons();
    }
    if (m_data->Member) {
        if (GUIClanRequestAcceptButton* accept = m_acceptButton.Get())
            accept->Init(this, m_data->Layer, *m_data->Member);
        if (GUIClanRequestRejectButton* reject = m_rejectButton.Get())
            reject->Init(this, m_data->Layer, *m_data->Member);
    }
    // The avatar button is bound once per row object, the first time an overlay is there.
    UI::AnimatedButton* avatarButton = m_avatarButton.Get();
    if (!m_inited && m_data->ClanOverlayHandler && avatarButton && m_data->Layer) {
        m_inited = true;
        const Engine::Ref<GUIClanRequestRow> self(this);
        // The handler looks up m_data at click time instead of capturing the player, so after
        // recycling it opens the profile of the player now shown.
        UI::UIHelper::SetClickDelegate(m_data->Layer, avatarButton, [self]() -> std::shared_ptr<UI::UIOperation> {
            GUIClanRequestRow* row = self.Get();
            if (!row || !row->m_data || !row->m_data->Member || !row->m_services.OpenProfile)
                return std::make_shared<UI::FinishedOperation>();
            return row->m_services.OpenProfile(*row->m_data->Member, row->Transform(),
                                               row->m_data->ClanOverlayHandler.Get());
        });
    }
}

// Writes the text to one of two labels and hides the other. Any status but NotHandled counts as
// handled and uses the result label.
void GUIClanRequestRow::ShowText(ClanRequestStatus status) {
    const std::string name = m_data ? m_data->Name : std::string();
    const std::string text =
        ClanRequestRowText(status, name, m_highlightedColour, m_nonHighlightedColour, m_services.Localize);
    const bool handled = status != ClanRequestStatus::NotHandled;
    ShowLabel(m_userMessage, !handled);
    ShowLabel(m_resultMessage, handled);
    Engine::Widgets::Label* label = handled ? m_resultMessage.Get() : m_userMessage.Get();
    if (label) label->SetText(text);
}

// Storing the status in the record makes the answer last, since the next Refresh rebuilds text and
// buttons from it. The record marked is the one the row holds now, so the row must still show the
// player who was answered.
void GUIClanRequestRow::OnAcceptButtonPressed() {
    if (m_data) m_data->ActionStatus = ClanRequestStatus::Accepted;
    ShowAcceptText();
    DisableButtons();
}

void GUIClanRequestRow::OnRejectButtonPressed() {
    if (m_data) m_data->ActionStatus = ClanRequestStatus::Rejected;
    ShowRejectText();
    DisableButtons();
}

void GUIClanRequestRow::ShowAcceptText() { ShowText(ClanRequestStatus::Accepted); }
void GUIClanRequestRow::ShowRejectText() { ShowText(ClanRequestStatus::Rejected); }
void GUIClanRequestRow::ShowNotHandledText() { ShowText(ClanRequestStatus::NotHandled); }

void GUIClanRequestRow::EnableButtons() {
    if (Engine::GameObject* buttons = m_buttonsContainer.Get()) buttons->SetActive(true);
}

// Hides the shared container, which takes both buttons away in one step.
void GUIClanRequestRow::DisableButtons() {
    if (Engine::GameObject* buttons = m_buttonsContainer.Get()) buttons->SetActive(false);
}

// ---- requests popup ----

GUIClanRequestsPopup::Services GUIClanRequestsPopup::Services::FromServiceLocator() {
    Services services;
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    services.MaxRequesters = [] {
        // Read at each call; with no provider, the limit comes from a default-constructed
        // configuration.
        auto configuration = ::ServiceLocator<
            Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>>::Service();
        return configuration ? configuration->GetConfiguration().ClanMaxRequesters
                             : Configuration::TezraServerConfiguration{}.ClanMaxRequesters;
    };
    // Without a clan controller both answer functions stay empty, which OnDecision tests for
    // before calling.
    if (auto clans = ::ServiceLocator<ClanController>::Service()) {
        services.AcceptJoinRequest = [clans](const std::string& playerId) -> Runtime::Task<bool> {
            auto answer =
                co_await ::BraskTaskExtensions::ToTask(clans->AcceptJoinRequest(Runtime::Guid::Parse(playerId)));
            co_return answer.IsSuccessful();
        };
        services.RejectJoinRequest = [clans](const std::string& playerId) -> Runtime::Task<bool> {
            auto answer =
                co_await ::BraskTaskExtensions::ToTask(clans->RejectJoinRequest(Runtime::Guid::Parse(playerId)));
            co_return answer.IsSuccessful();
        };
    }
    return services;
}

// Fills the slots that are still empty, so a second Setup keeps what the first one found and can
// pick up a service registered since.
void GUIClanRequestsPopup::ResolveServices() {
    Services located = Services::FromServiceLocator();
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.Localize, located.Localize);
    fill(m_services.Events, located.Events);
    fill(m_services.Coordinator, located.Coordinator);
    fill(m_services.MaxRequesters, located.MaxRequesters);
    fill(m_services.AcceptJoinRequest, located.AcceptJoinRequest);
    fill(m_services.RejectJoinRequest, located.RejectJoinRequest);
}

void GUIClanRequestsPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                UI::FullScreenPopupStack& popupStack, std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast comes before the context is moved into the base Init. A context of another type
    // becomes null, which Setup treats as having no requests.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    // Runs after the base Init because Setup asks the popup for its interaction layer when none is
    // passed.
    Setup(std::move(own));
}

void GUIClanRequestsPopup::Setup(std::shared_ptr<InitContext> context, std::shared_ptr<UI::UIInteractionLayer> layer) {
    ResolveServices();
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    m_layer = layer ? std::move(layer) : GetInteractionLayer();
    CacheRowCount(static_cast<int32_t>(m_context->Players.size()));
    // Starts afresh so that a repeated Setup does not list players twice.
    m_rows.clear();
    for (size_t index = 0; index < m_context->Players.size(); ++index) {
        const auto& player = m_context->Players[index];
        auto data = std::make_shared<ClanRequestRowElementData>();
        // Matches the record's position in m_rows: the third player gets index 2. ActionStatus
        // keeps its default, so every record starts as NotHandled.
        data->DataListIndex = static_cast<int32_t>(index);
        data->Layer = m_layer;
        data->AvatarId = 1;
        data->Name = player.Name.value_or("");
        data->FlockPower = player.FlockPower;
        data->Member = player;
        data->LeaveCallBack = m_context->LeaveClanCallback;
        data->ClanOverlayHandler = m_context->ClanOverlayHandler;
        m_rows.push_back(std::move(data));
    }
    const bool hasRequests = m_numRows > 0;
    if (hasRequests) {
        // The populator is started only with at least one row; otherwise the message below takes
        // the list's place.
        if (UI::Widgets::InfiniteListPopulator* list = m_requestsViewPopulator.Get()) list->Init(m_rows, 0, false);
    }
    if (Engine::GameObject* container = m_hasRequestsContainer.Get()) container->SetActive(hasRequests);
    if (Engine::GameObject* message = m_noRequestsMessage.Get()) message->SetActive(!hasRequests);
    const int32_t limit = m_services.MaxRequesters ? m_services.MaxRequesters() : 20;
    // Localize needs no test here because ResolveServices always leaves it filled. The title gets
    // the row count and the limit, for example 3 and 20 with three players and no limit function.
    if (Engine::Widgets::Label* title = m_clanRequestsLabel.Get())
        title->SetText(ClanRequestsTitle(m_services.Localize(TitleKey), m_numRows, limit));

    // Drops the handlers of an earlier Setup first; with two registered, one click would call the
    // server twice.
    StopListening();
    if (!m_services.Events) return;
    const Engine::Ref<GUIClanRequestsPopup> self(this);
    m_acceptHandler =
        m_services.Events->RegisterHandler<ClanRequestAcceptEventArgs>([self](const ClanRequestAcceptEventArgs& args) {
            if (self) args.Operation = self.Get()->OnDecision(args.Member, args.ClanRequestRow, true);
        });
    m_rejectHandler =
        m_services.Events->RegisterHandler<ClanRequestRejectEventArgs>([self](const ClanRequestRejectEventArgs& args) {
            if (self) args.Operation = self.Get()->OnDecision(args.Member, args.ClanRequestRow, false);
        });
}

// Starts the server call and returns at once with an operation that stays open until the answer is
// in.
std::shared_ptr<UI::UIOperation> GUIClanRequestsPopup::OnDecision(
    const GameServer::Common::Models::Players::PublicPlayer& member, const Engine::Ref<GUIClanRequestRow>& row,
    bool accept) {
    auto op = std::make_shared<UI::AsyncOperation>();
    if (m_services.Coordinator && m_layer) m_services.Coordinator->TrackOperation(*m_layer, op);
    const auto& call = accept ? m_services.AcceptJoinRequest : m_services.RejectJoinRequest;
    // The operation may already be tracked, so it has to be finished here too, or its layer would
    // go on waiting. The row keeps its buttons.
    if (!call) {
        Engine::Debug::LogError("[GUIClanRequestsPopup] No clan controller: the request is not answered.");
        op->MarkAsFinished();
        return op;
    }
    Runtime::Forget(Decide(call(member.PlayerId.value_or("")), row, accept, op));
    return op;
}

// Static and given its own row reference and operation, so it does not depend on the popup while
// it waits.
Runtime::Task<void> GUIClanRequestsPopup::Decide(Runtime::Task<bool> call, Engine::Ref<GUIClanRequestRow> row,
                                                 bool accept, std::shared_ptr<UI::AsyncOperation> op) {
    bool agreed = false;
    std::exception_ptr fault;
    // An exception must not leave this function before the operation is finished, so it is kept,
    // logged below and treated like a refusal.
    try {
        agreed = co_await std::move(call);
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) {
        Engine::Debug::LogError("[GUIClanRequestsPopup] Answering the join request failed:");
        Engine::Debug::LogException(fault);
    }
    if (agreed) {
        // A refusal or failure leaves the row open with its buttons on. The row is fetched after
        // the wait because it may have gone in the meantime.
        if (GUIClanRequestRow* shown = row.Get()) {
            if (accept) {
                shown->OnAcceptButtonPressed();
            } else {
                shown->OnRejectButtonPressed();
            }
        }
    }
    op->MarkAsFinished();
}

void GUIClanRequestsPopup::StopListening() {
    if (m_services.Events) {
        if (m_acceptHandler) m_services.Events->RemoveHandler<ClanRequestAcceptEventArgs>(*m_acceptHandler);
        if (m_rejectHandler) m_services.Events->RemoveHandler<ClanRequestRejectEventArgs>(*m_rejectHandler);
    }
    // Clearing the keys makes a further call harmless, as when TearDown follows a Setup that had
    // no event manager.
    m_acceptHandler.reset();
    m_rejectHandler.reset();
}

void GUIClanRequestsPopup::TearDown() {
    // The handlers go before the base class takes the popup down, so no decision reaches it half
    // dismantled.
    StopListening();
    UI::GUIPopup::TearDown();
}

}  // namespace Brask::Tezra::Social
