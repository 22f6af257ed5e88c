/*
 * Adapts the service locator, the game server's REST services, the UI popups and the player
 * session to the small interfaces the storage code works against. The concrete classes stay in an
 * unnamed namespace, so other code reaches them through the Make functions at the end, which hand
 * them out as shared pointers to the interface. The adapters keep no copy of what their sources
 * answer: locator, session and client version are asked again at each call. A missing service
 * mostly becomes an empty value, a null pointer or a logged line, while the factories throw for
 * dependencies that are used without a further check.
 */
#include "player/storage/StorageNeighbours.h"

#include "backend/config/VersionInformation.h"
#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "server/client/rest/PlayerServices.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "player/sections/costumes/CostumePatcher.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/saga/ILevelResources.h"
#include "player/storage/StorageProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Storage {

namespace {

// Answers the same text for its whole life, whatever the client itself reports.
class FixedVersionInformation final : public IVersionInformation {
public:
    explicit FixedVersionInformation(std::string version) : m_version(std::move(version)) {}
    std::string AppVersion() const override { return m_version; }

private:
    std::string m_version;
};

class ClientVersionInformation final : public IVersionInformation {
public:
    explicit ClientVersionInformation(std::shared_ptr<Commons::Vantor::IClientVersionInformation> version)
        : m_version(std::move(version)) {}
    // Dereferences without a check because MakeClientVersionInformation refuses a null source.
    // Code that constructs this class directly has to keep that rule.
    std::string AppVersion() const override { return m_version->AppVersion(); }

private:
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> m_version;
};

// The saga's level resources as the service locator holds them (the saga's level catalogue puts
// them there while its container lives); none without them.
class LocatedLevels final : public Saga::ILevelResources {
public:
    // Looks the service up on every call instead of holding it, so this object may be created
    // before the levels are registered and follows a later change of registration.
    std::vector<int32_t> GetChapters() const override {
        auto levels = ::ServiceLocator<Saga::ILevelResources>::Service();
        return levels ? levels->GetChapters() : std::vector<int32_t>{};
    }
    // The lookup is separate from the one in GetChapters. If the service goes away between the two
    // calls, a chapter that was just listed answers a default ChapterLevels, so callers must cope
    // with an empty one.
    Saga::ChapterLevels GetLevels(int32_t chapter) const override {
        auto levels = ::ServiceLocator<Saga::ILevelResources>::Service();
        return levels ? levels->GetLevels(chapter) : Saga::ChapterLevels{};
    }
};

// The card provider as the service locator holds it (the deck's services put it there, and the
// game data provider hands out the same); no cards without one.
class LocatedCards final : public Cards::ICardProvider {
public:
    // The result is null when no provider is registered, so a caller has to test the card before
    // using it.
    std::shared_ptr<Cards::Card> CreateCard(const std::string& identifier, int32_t maximumLevel,
                                            int32_t tokens) override {
        auto cards = ::ServiceLocator<Cards::ICardProvider>::Service();
        return cards ? cards->CreateCard(identifier, maximumLevel, tokens) : nullptr;
    }
    // Without a provider this answers a default-constructed description for whatever level is
    // asked, which a caller cannot tell apart from a provider that returns the same values.
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t level) override {
        auto cards = ::ServiceLocator<Cards::ICardProvider>::Service();
        return cards ? cards->GetBirdLevelDesc(level) : Cards::BirdLevelDescription{};
    }
};

// The costume controller's patch as the service locator holds it; nothing without one.
class LocatedCostumePatch final : public Costumes::ICostumePatcher {
public:
    void Patch(PlayerData& document) override {
        if (auto patcher = ::ServiceLocator<Costumes::ICostumePatcher>::Service()) patcher->Patch(document);
    }
};

// Hands out references to its own members, so whoever keeps one must keep this object alive as
// well. Creating it touches no service; the lookups happen when the adapters are used.
class LocatedPatchSources final : public IPlayerDataPatchSources {
public:
    const Saga::ILevelResources& LevelResources() override { return m_levels; }
    Cards::ICardProvider& CardProvider() override { return m_cards; }
    Costumes::ICostumePatcher& CostumePatcher() override { return m_costumes; }

private:
    LocatedLevels m_levels;
    LocatedCards m_cards;
    LocatedCostumePatch m_costumes;
};

// The game server's storage gateway and session service. A request that fails answers its error
// code; one that raises answers the server as unreachable.
class GameServerStorageGateway final : public IStorageGatewayService {
public:
    GameServerStorageGateway(std::shared_ptr<Online::IStorageGatewayService> gateway,
                             std::shared_ptr<Online::IBackendSessionService> sessions)
        : m_gateway(std::move(gateway)), m_sessions(std::move(sessions)) {}

    // The ids are taken by value so that the coroutine frame owns them and the caller's list need
    // not outlive the wait.
    Runtime::Task<GatewayResponse> GetPublicDataForPlayers(std::vector<std::string> playerIds) override {
        StorageGateway::Common::Http::GetPublicPlayerDataRequest request;
        request.PlayerIds = std::move(playerIds);
        GatewayResponse response;
        try {
            // Creating the task and awaiting it both sit inside the try, so an exception from
            // either step ends in the same answer. The request is a local of the coroutine and
            // therefore stays alive across the wait.
            Runtime::Task<Online::HttpResponse<StorageGateway::Common::Http::GetPublicPlayerDataResponse>> sent =
                ::BraskTaskExtensions::ToTask(m_gateway->GetPublicDataForPlayers(request));
            auto answer = co_await sent;
            if (answer.IsSuccessful()) {
                response.PlayerIdToDataDict = std::move(answer.Response.PlayerIdToDataDict);
            } else {
                // Error is read only on the unsuccessful branch. The dictionary then stays as
                // GatewayResponse initialises it, so callers should look at the error code before
                // the data.
                response.ErrorCode = static_cast<int32_t>(answer.Error->errorCode);
            }
        } catch (const std::exception&) {
            response.ErrorCode = GatewayResponse::ServerUnreachable;
        }
        co_return response;
    }
    Runtime::Task<GatewayResponse> PingStorageGateway() override { return Ping(m_gateway->Ping()); }
    Runtime::Task<GatewayResponse> PingSessionService() override { return Ping(m_sessions->Ping()); }

private:
    // Shared by both pings. It is static and takes the task by value, so the running coroutine
    // depends on neither this adapter nor the caller's copy.
    static Runtime::Task<GatewayResponse> Ping(Online::RestTask<std::string> ping) {
        GatewayResponse response;
        try {
            Runtime::Task<Online::HttpResponse<std::string>> sent = ::BraskTaskExtensions::ToTask(ping);
            auto answer = co_await sent;
            if (answer.IsSuccessful()) {
                response.Response = std::move(answer.Response);
            } else {
                response.ErrorCode = static_cast<int32_t>(answer.Error->errorCode);
            }
        } catch (const std::exception&) {
            response.ErrorCode = GatewayResponse::ServerUnreachable;
        }
        co_return response;
    }

    std::shared_ptr<Online::IStorageGatewayService> m_gateway;
    std::shared_ptr<Online::IBackendSessionService> m_sessions;
};

// The storage's popups on the UI core's popup stack. A blocking error that cannot be shown (no
// initialised UI core, no template) is logged; Retry/Abort that cannot be shown answers Abort.
class UICoreStoragePopups final : public IStoragePopups {
public:
    explicit UICoreStoragePopups(std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_logger(std::move(logger)) {}
    void ShowBlockingError(std::string header, std::string body) override {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        auto context = std::make_shared<UI::GUIGenericHeaderBodyPopup::InitContext>();
        context->Header = header;
        context->Body = body;
        context->HideContinue = true;
        // Holds the reason for the log line and starts with the case where the core or its stack
        // is null. The later steps overwrite it when Show answers null or throws. With header "A",
        // body "B" and no stack, the line reads "[StoragePopups] A: B (no popup stack to show
        // it)".
        std::string missing = "no popup stack to show it";
        if (stack != nullptr) {
            try {
                // Only a popup that really exists returns early; each other path falls through to
                // the log.
                if (stack->Show<UI::GUIGenericHeaderBodyPopup>(context) != nullptr) return;
                missing = "the popup destroyed itself";
            } catch (const Runtime::Exception& error) {
                missing = "the popup could not be made: " + error.Message();
            }
        }
        if (m_logger) m_logger->LogError("[StoragePopups] " + header + ": " + body + " (" + missing + ")");
    }
    Runtime::Task<bool> ShowRetryAbortAsync(std::string header, std::string body) override {
        Runtime::Task<UI::GUIErrorPopup::ErrorPopupResult> shown = ::BraskTaskExtensions::ToTask(
            UI::GUIErrorPopup::Show(UI::GUIErrorPopup::ButtonConfiguration::Retry_Abort, header, std::nullopt, body));
        UI::GUIErrorPopup::ErrorPopupResult result = co_await shown;
        // Any result other than Retry counts as Abort, so loading is repeated only on an explicit
        // choice.
        co_return result == UI::GUIErrorPopup::ErrorPopupResult::Retry;
    }

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

// Answers an empty text when the provider, session or player is missing or the player is not
// valid, so callers can build their message without handling a null.
class SessionCustomerId final : public ICustomerIdSource {
public:
    explicit SessionCustomerId(std::shared_ptr<Commons::Vantor::ISessionProvider> sessions)
        : m_sessions(std::move(sessions)) {}
    std::string CustomerId() const override {
        // Each step guards the next, and nothing is cached: a sign-in after construction shows up
        // at the next call.
        auto session = m_sessions ? m_sessions->Get() : nullptr;
        auto player = session ? session->GetCurrentPlayer() : nullptr;
        return player && player->IsPlayerValid() ? player->GetCustomerId() : std::string();
    }

private:
    std::shared_ptr<Commons::Vantor::ISessionProvider> m_sessions;
};

}  // namespace

// A null provider is accepted here, since CustomerId tests it and answers an empty text.
std::shared_ptr<ICustomerIdSource> MakeSessionCustomerIdSource(
    std::shared_ptr<Commons::Vantor::ISessionProvider> sessions) {
    return std::make_shared<SessionCustomerId>(std::move(sessions));
}

std::shared_ptr<IVersionInformation> MakeFixedVersionInformation(std::string appVersion) {
    return std::make_shared<FixedVersionInformation>(std::move(appVersion));
}
std::shared_ptr<IVersionInformation> MakeClientVersionInformation(
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation) {
    // Fails at creation rather than at the first AppVersion call, where the pointer is used
    // unchecked.
    if (!versionInformation) throw Runtime::ArgumentNullException("versionInformation");
    return std::make_shared<ClientVersionInformation>(std::move(versionInformation));
}
std::shared_ptr<IPlayerDataPatchSources> MakeLocatedPatchSources() { return std::make_shared<LocatedPatchSources>(); }
std::shared_ptr<IStorageGatewayService> MakeGameServerStorageGateway(
    std::shared_ptr<Online::IStorageGatewayService> gateway, std::shared_ptr<Online::IBackendSessionService> sessions) {
    // Both services are checked before the gateway is built because its methods dereference them
    // directly. When both are null, the exception names "gateway".
    if (!gateway) throw Runtime::ArgumentNullException("gateway");
    if (!sessions) throw Runtime::ArgumentNullException("sessions");
    return std::make_shared<GameServerStorageGateway>(std::move(gateway), std::move(sessions));
}
// The logger may be null; a blocking error that could not be shown is then not logged.
std::shared_ptr<IStoragePopups> MakeUICoreStoragePopups(std::shared_ptr<Commons::Logging::IDebugLogger> logger) {
    return std::make_shared<UICoreStoragePopups>(std::move(logger));
}

}  // namespace Brask::Tezra::Player::Storage
