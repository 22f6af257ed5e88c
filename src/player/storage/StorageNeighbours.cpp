#include "player/storage/StorageNeighbours.h"

#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "player/sections/costumes/CostumePatcher.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/saga/ILevelResources.h"
#include "player/storage/StorageProvider.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Storage {

namespace {

class StandInVersionInformation final : public IVersionInformation {
public:
    explicit StandInVersionInformation(std::string version) : m_version(std::move(version)) {}
    std::string AppVersion() const override { return m_version; }

private:
    std::string m_version;
};

// The saga's level resources as the service locator holds them (the saga's level catalogue puts
// them there while its container lives); none without them.
class LocatedLevels final : public Saga::ILevelResources {
public:
    std::vector<int32_t> GetChapters() const override {
        auto levels = ::ServiceLocator<Saga::ILevelResources>::Service();
        return levels ? levels->GetChapters() : std::vector<int32_t>{};
    }
    Saga::ChapterLevels GetLevels(int32_t chapter) const override {
        auto levels = ::ServiceLocator<Saga::ILevelResources>::Service();
        return levels ? levels->GetLevels(chapter) : Saga::ChapterLevels{};
    }
};

class NoCards final : public Cards::ICardProvider {
public:
    std::shared_ptr<Cards::Card> CreateCard(const std::string&, int32_t, int32_t) override { return nullptr; }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
};

// The costume controller's patch as the service locator holds it; nothing without one.
class LocatedCostumePatch final : public Costumes::ICostumePatcher {
public:
    void Patch(PlayerData& document) override {
        if (auto patcher = ::ServiceLocator<Costumes::ICostumePatcher>::Service()) patcher->Patch(document);
    }
};

class StandInPatchSources final : public IPlayerDataPatchSources {
public:
    const Saga::ILevelResources& LevelResources() override { return m_levels; }
    Cards::ICardProvider& CardProvider() override { return m_cards; }
    Costumes::ICostumePatcher& CostumePatcher() override { return m_costumes; }

private:
    LocatedLevels m_levels;
    NoCards m_cards;
    LocatedCostumePatch m_costumes;
};

class StandInStorageGateway final : public IStorageGatewayService {
public:
    Runtime::Task<GatewayResponse> GetPublicDataForPlayers(std::vector<std::string>) override { return Unreachable(); }
    Runtime::Task<GatewayResponse> PingStorageGateway() override { return Unreachable(); }
    Runtime::Task<GatewayResponse> PingSessionService() override { return Unreachable(); }

private:
    static Runtime::Task<GatewayResponse> Unreachable() {
        GatewayResponse response;
        response.ErrorCode = GatewayResponse::ServerUnreachable;
        return Runtime::FromResult(std::move(response));
    }
};

class StandInStoragePopups final : public IStoragePopups {
public:
    explicit StandInStoragePopups(std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_logger(std::move(logger)) {}
    void ShowBlockingError(std::string header, std::string body) override {
        if (m_logger) m_logger->LogError("[StoragePopups] " + header + ": " + body);
    }
    Runtime::Task<bool> ShowRetryAbortAsync(std::string header, std::string body) override {
        if (m_logger) m_logger->LogError("[StoragePopups] " + header + ": " + body + " (no player to ask: Abort)");
        return Runtime::FromResult(false);
    }

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class NoCustomerId final : public ICustomerIdSource {
public:
    std::string CustomerId() const override { return {}; }
};

class SessionCustomerId final : public ICustomerIdSource {
public:
    explicit SessionCustomerId(std::shared_ptr<Commons::Vantor::ISessionProvider> sessions)
        : m_sessions(std::move(sessions)) {}
    std::string CustomerId() const override {
        auto session = m_sessions ? m_sessions->Get() : nullptr;
        auto player = session ? session->GetCurrentPlayer() : nullptr;
        return player && player->IsPlayerValid() ? player->GetCustomerId() : std::string();
    }

private:
    std::shared_ptr<Commons::Vantor::ISessionProvider> m_sessions;
};

}  // namespace

std::shared_ptr<ICustomerIdSource> MakeStandInCustomerIdSource() { return std::make_shared<NoCustomerId>(); }
std::shared_ptr<ICustomerIdSource> MakeSessionCustomerIdSource(
    std::shared_ptr<Commons::Vantor::ISessionProvider> sessions) {
    return std::make_shared<SessionCustomerId>(std::move(sessions));
}

std::shared_ptr<IVersionInformation> MakeStandInVersionInformation(std::string appVersion) {
    return std::make_shared<StandInVersionInformation>(std::move(appVersion));
}
std::shared_ptr<IPlayerDataPatchSources> MakeStandInPatchSources() { return std::make_shared<StandInPatchSources>(); }
std::shared_ptr<IStorageGatewayService> MakeStandInStorageGateway() {
    return std::make_shared<StandInStorageGateway>();
}
std::shared_ptr<IStoragePopups> MakeStandInStoragePopups(std::shared_ptr<Commons::Logging::IDebugLogger> logger) {
    return std::make_shared<StandInStoragePopups>(std::move(logger));
}

}  // namespace Brask::Tezra::Player::Storage
