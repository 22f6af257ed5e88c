#include "backend/vantor/SessionAdapters.h"

#include "backend/sdk/VantorServices.h"
#include "backend/vantor/VantorException.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

using ::Vantor::SessionErrorCode;

template <class T>
void HandleError(Runtime::TaskCompletionSource<T> source, SessionErrorCode code) {
    source.TrySetException(std::make_exception_ptr(VantorException<SessionErrorCode>(code)));
}

void HandleSuccess(Runtime::TaskCompletionSource<bool> source) { source.TrySetResult(true); }

template <class T>
::Vantor::ISession::FailureCallback ErrorTo(Runtime::TaskCompletionSource<T> source) {
    return [source](SessionErrorCode code) { HandleError(source, code); };
}

::Vantor::ISession::NewSessionSuccessCallback SuccessTo(Runtime::TaskCompletionSource<bool> source) {
    return [source] { HandleSuccess(source); };
}

}  // namespace

void PlayerAdapter::AddNetwork(::Vantor::NetworkCredentials credentials, bool acquireIfUsed,
                               ::Vantor::IPlayer::SuccessCallback onSuccess,
                               ::Vantor::IPlayer::FailureCallback onFailure) {
    Checked().AddNetwork(std::move(credentials), acquireIfUsed, std::move(onSuccess), std::move(onFailure));
}

void PlayerAdapter::AddNetwork(::Vantor::NetworkCredentials credentials, ::Vantor::IPlayer::SuccessCallback onSuccess,
                               ::Vantor::IPlayer::FailureCallback onFailure) {
    Checked().AddNetwork(std::move(credentials), std::move(onSuccess), std::move(onFailure));
}

void PlayerAdapter::RemoveNetwork(::Vantor::NetworkProvider provider, ::Vantor::IPlayer::SuccessCallback onSuccess,
                                  ::Vantor::IPlayer::FailureCallback onFailure) {
    Checked().RemoveNetwork(provider, std::move(onSuccess), std::move(onFailure));
}

std::string PlayerAdapter::GetPlayerId() const { return Checked().GetPlayerId(); }

std::string PlayerAdapter::GetCustomerId() const { return Checked().GetCustomerId(); }

std::unordered_map<::Vantor::NetworkProvider, std::string> PlayerAdapter::GetNetworks() const {
    return Checked().GetNetworks();
}

::Vantor::PlayerData PlayerAdapter::GetData() const { return Checked().GetData(); }

void PlayerAdapter::SetData(::Vantor::PlayerData data, ::Vantor::IPlayer::SuccessCallback onSuccess,
                            ::Vantor::IPlayer::FailureCallback onFailure) {
    Checked().SetData(std::move(data), std::move(onSuccess), std::move(onFailure));
}

bool PlayerAdapter::IsMigrated() const { return Checked().IsMigrated(); }

void PlayerAdapter::Dispose() {
    if (m_player) m_player->Dispose();
}

::Vantor::IPlayer& PlayerAdapter::Checked() const {
    if (!m_player) throw Runtime::InvalidOperationException("The session has no current player.");
    return *m_player;
}

SessionAdapter::SessionAdapter(std::shared_ptr<::Vantor::ISession> session) : m_session(std::move(session)) {
    if (!m_session) throw Runtime::ArgumentNullException("session");
}

void SessionAdapter::RegisterPlayer(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onError) {
    m_session->RegisterPlayer(std::move(onSuccess), std::move(onError));
}

void SessionAdapter::Login(::Vantor::NetworkCredentials credentials, Session::NewSessionSuccessCallback onSuccess,
                           Session::FailureCallback onError) {
    m_session->Login(std::move(credentials), std::move(onSuccess), std::move(onError));
}

void SessionAdapter::Restore(Session::NewSessionSuccessCallback onSuccess, Session::FailureCallback onError) {
    m_session->Restore(std::move(onSuccess), std::move(onError));
}

void SessionAdapter::Restore(std::string refreshToken, Session::NewSessionSuccessCallback onSuccess,
                             Session::FailureCallback onError) {
    m_session->Restore(std::move(refreshToken), std::move(onSuccess), std::move(onError));
}

void SessionAdapter::SetAttachRequestedCallback(Session::AttachRequestedCallback callback) {
    m_session->SetAttachRequestedCallback(std::move(callback));
}

void SessionAdapter::Attach(std::string payload) { m_session->Attach(std::move(payload)); }

std::shared_ptr<IPlayerAdapter> SessionAdapter::GetCurrentPlayer() const {
    return std::make_shared<PlayerAdapter>(m_session->GetCurrentPlayer());
}

void SessionAdapter::FindPlayers(::Vantor::SessionIdType idType, std::vector<std::string> ids,
                                 Session::FindPlayersSuccessCallback onSuccess, Session::FailureCallback onError) {
    m_session->FindPlayers(idType, std::move(ids), std::move(onSuccess), std::move(onError));
}

void SessionAdapter::FindPlayer(::Vantor::NetworkCredentials credentials, Session::FindPlayerSuccessCallback onSuccess,
                                Session::FailureCallback onError) {
    m_session->FindPlayer(std::move(credentials), std::move(onSuccess), std::move(onError));
}

void SessionAdapter::UpdateAccessToken(Session::UpdateAccessTokenCallback onSuccess, Session::FailureCallback onError) {
    m_session->UpdateAccessToken(std::move(onSuccess), std::move(onError));
}

void SessionAdapter::SetProfileField(const std::string& field, const Runtime::Json::JsonValue& value) {
    m_session->SetProfileField(field, value);
}

void SessionAdapter::SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>& fields) {
    m_session->SetProfileFields(fields);
}

int64_t SessionAdapter::GetTime() const { return ::Vantor::Session::GetTime(); }

std::string SessionAdapter::GetEnvironment(const ::Vantor::IdentitySessionParameters& parameters) const {
    return ::Vantor::Session::GetEnvironment(parameters);
}

Runtime::Task<std::string> SessionAdapter::FindPlayerAsync(::Vantor::NetworkCredentials credentials) {
    return SessionExtensions::FindPlayerAsync(m_session, std::move(credentials));
}

Runtime::Task<std::unordered_map<std::string, ::Vantor::OtherPlayer>> SessionAdapter::FindPlayersAsync(
    ::Vantor::SessionIdType idType, std::vector<std::string> ids) {
    return SessionExtensions::FindPlayersAsync(m_session, idType, std::move(ids));
}

Runtime::Task<bool> SessionAdapter::LoginAsync(::Vantor::NetworkCredentials credentials) {
    return SessionExtensions::LoginAsync(m_session, std::move(credentials));
}

Runtime::Task<bool> SessionAdapter::RegisterPlayerAsync() { return SessionExtensions::RegisterPlayerAsync(m_session); }

Runtime::Task<bool> SessionAdapter::RestoreAsync() { return SessionExtensions::RestoreAsync(m_session); }

Runtime::Task<bool> SessionAdapter::RestoreAsync(std::string refreshToken) {
    return SessionExtensions::RestoreAsync(m_session, std::move(refreshToken));
}

Runtime::Task<::Vantor::AccessToken> SessionAdapter::UpdateAccessTokenAsync() {
    return SessionExtensions::UpdateAccessTokenAsync(m_session);
}

void PrivacyWebAdapter::Open(std::shared_ptr<::Vantor::ISession> session, const std::string& locale,
                             const ::Vantor::StringMap& arguments) {
    ::Vantor::PrivacyWeb::Open(session, locale, arguments);
}

Runtime::Task<std::string> SessionExtensions::FindPlayerAsync(std::shared_ptr<::Vantor::ISession> session,
                                                              ::Vantor::NetworkCredentials credentials) {
    Runtime::TaskCompletionSource<std::string> source;
    session->FindPlayer(
        std::move(credentials), [source](const std::string& id) mutable { source.TrySetResult(id); }, ErrorTo(source));
    return source.Task();
}

Runtime::Task<std::unordered_map<std::string, ::Vantor::OtherPlayer>> SessionExtensions::FindPlayersAsync(
    std::shared_ptr<::Vantor::ISession> session, ::Vantor::SessionIdType idType, std::vector<std::string> ids) {
    Runtime::TaskCompletionSource<std::unordered_map<std::string, ::Vantor::OtherPlayer>> source;
    session->FindPlayers(
        idType, std::move(ids),
        [source](const std::unordered_map<std::string, ::Vantor::OtherPlayer>& players) mutable {
            source.TrySetResult(players);
        },
        ErrorTo(source));
    return source.Task();
}

Runtime::Task<bool> SessionExtensions::LoginAsync(std::shared_ptr<::Vantor::ISession> session,
                                                  ::Vantor::NetworkCredentials credentials) {
    Runtime::TaskCompletionSource<bool> source;
    session->Login(std::move(credentials), SuccessTo(source), ErrorTo(source));
    return source.Task();
}

Runtime::Task<bool> SessionExtensions::RegisterPlayerAsync(std::shared_ptr<::Vantor::ISession> session) {
    Runtime::TaskCompletionSource<bool> source;
    session->RegisterPlayer(SuccessTo(source), ErrorTo(source));
    return source.Task();
}

Runtime::Task<bool> SessionExtensions::RestoreAsync(std::shared_ptr<::Vantor::ISession> session) {
    Runtime::TaskCompletionSource<bool> source;
    session->Restore(SuccessTo(source), ErrorTo(source));
    return source.Task();
}

Runtime::Task<bool> SessionExtensions::RestoreAsync(std::shared_ptr<::Vantor::ISession> session,
                                                    std::string refreshToken) {
    Runtime::TaskCompletionSource<bool> source;
    session->Restore(std::move(refreshToken), SuccessTo(source), ErrorTo(source));
    return source.Task();
}

Runtime::Task<::Vantor::AccessToken> SessionExtensions::UpdateAccessTokenAsync(
    std::shared_ptr<::Vantor::ISession> session) {
    Runtime::TaskCompletionSource<::Vantor::AccessToken> source;
    session->UpdateAccessToken([source](const ::Vantor::AccessToken& token) mutable { source.TrySetResult(token); },
                               ErrorTo(source));
    return source.Task();
}

std::shared_ptr<IConsent> ConsentFactory::Create(const std::shared_ptr<::Vantor::ISession>&) { return nullptr; }

}  // namespace Brask::Tezra::Commons::Vantor
