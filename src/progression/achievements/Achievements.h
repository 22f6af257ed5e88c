#pragma once
// The platform achievements. While a platform user is signed in, AchievementController keeps one
// live achievement per achievement the platform does not report completed; each is an instance of
// a kind that hears game events and, when its condition holds, reports the achievement unlocked
// once, announces AchievementReportedDoneEvent and stops listening (safe inside a dispatch: the
// bus walks a copy of its handlers). A sign-out shuts every live achievement down; another user
// gets a fresh set. The controller logs with the filter Achievements (256).
//
// The platform is reached through IAchievementService; PlatformAchievementSystem maps the game
// ids to the platform's and reports through the platform games port (none here: nobody signs in
// on this platform, so the controller stays idle).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"
#include "player/sections/progression/config/AchievementsConfiguration.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Progression {

struct AchievementInfo {
    std::string Id;
    float PercentCompleted = 0.0f;
    bool Completed = false;
};

class IAchievementService {
public:
    virtual ~IAchievementService() = default;
    virtual void ShowAchievementUI() = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress) = 0;
    virtual void ReportUnlocked(const std::string& achievementId) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementInfo>)> callback) = 0;
    virtual void ResetAchievements() = 0;
};

// The platform games service: a percentage reported for a platform id, and its achievements screen.
class IPlatformGames {
public:
    virtual ~IPlatformGames() = default;
    virtual void ReportProgress(const std::string& platformId, double progress) = 0;
    virtual void ShowAchievementsUI() = 0;
};

// Game ids mapped to platform ids; an unmapped id logs "No mapping defined for X." as an error
// and reports nothing. The load answers at once with nothing completed (the platform's state is
// not read), so every mapped achievement is live after each setup.
class PlatformAchievementSystem final : public IAchievementService {
public:
    PlatformAchievementSystem(std::shared_ptr<IPlatformGames> platform,
                              std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    void AddIdMapping(const std::string& gameId, const std::string& platformId);
    void ShowAchievementUI() override;
    void ReportProgress(const std::string& achievementId, double progress) override;
    void ReportUnlocked(const std::string& achievementId) override { ReportProgress(achievementId, 100.0); }
    void LoadAchievements(std::function<void(std::vector<AchievementInfo>)> callback) override;
    void ResetAchievements() override {}

private:
    std::shared_ptr<IPlatformGames> m_platform;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::map<std::string, std::string> m_gameToPlatform;
};

// The game's platform ids by achievement number (1 to 42; none for 39, 40 and 42).
std::optional<std::string> PlatformAchievementId(int32_t number);

// What the kinds read besides the bus. A missing reader counts as nothing.
struct AchievementServices {
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::function<std::shared_ptr<const Player::PlayerProgress>()> Progress;
    std::function<std::vector<std::shared_ptr<Cards::Card>>()> CoreBirdCards;
    // The boss state controller's active boss is Grunthar.
    std::function<bool()> ActiveBossIsGrunthar;
    // Per chapter in order: its number and, per level, the stars of the player's score (none
    // without a score).
    std::function<std::vector<std::pair<int32_t, std::vector<std::optional<int32_t>>>>()> ChapterStars;
    // The current room's index during a run.
    std::function<std::optional<int32_t>()> CurrentRoomIndex;
    std::function<bool()> IsConnectedToFacebook;
};

class GameAchievement {
public:
    // An achievement dropped while listening leaves no handler behind.
    virtual ~GameAchievement() { Shutdown(); }
    const std::string& Id() const { return m_id; }
    // Removes every handler the kind registered.
    void Shutdown();
    bool IsDone() const { return m_done; }

protected:
    GameAchievement(IAchievementService& service, const AchievementServices& services, std::string id,
                    int32_t rewardPoints, int32_t amount)
        : m_service(service),
          m_services(services),
          m_id(std::move(id)),
          m_rewardPoints(rewardPoints),
          m_totalAmount(amount) {}

    template <class T, class Handler>
    void Listen(Handler handler) {
        auto events = m_services.EventManager;
        const GameStates::EventHandlerKey key = events->RegisterHandler<T>(std::function<void(const T&)>(handler));
        m_removals.push_back([events, key] { events->RemoveHandler<T>(key); });
    }
    // Reports the achievement unlocked, announces it and stops listening.
    void ReportDone();
    // Done when the count reached the target.
    void ReportProgress() {
        if (m_completedAmount >= m_totalAmount) ReportDone();
    }

    IAchievementService& m_service;
    const AchievementServices& m_services;
    std::string m_id;
    int32_t m_completedAmount = 0;
    int32_t m_rewardPoints;
    int32_t m_totalAmount;

private:
    std::vector<std::function<void()>> m_removals;
    bool m_done = false;
};

// The signed-in platform user as the controller follows it.
class IAchievementUser {
public:
    virtual ~IAchievementUser() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserId() const = 0;
    // `onChanged` runs at every change of the user until Unsubscribe.
    virtual void Subscribe(std::function<void()> onChanged) = 0;
    virtual void Unsubscribe() = 0;
};

class AchievementController {
public:
    using Create = std::function<std::unique_ptr<GameAchievement>(IAchievementService&, const AchievementServices&,
                                                                  const AchievementSpecification&)>;

    // The kind table holds the 39 ids the game has kinds for, in order.
    AchievementController(std::function<std::vector<AchievementSpecification>()> specs,
                          std::shared_ptr<IAchievementUser> user, std::shared_ptr<IAchievementService> service,
                          AchievementServices services, std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    ~AchievementController();

    void Init();
    // Stops following the user; live achievements keep listening.
    void Shutdown();
    void Reset();
    void ShowUI() { m_service->ShowAchievementUI(); }

    // The live achievements of the current user (also those that reported done).
    const std::vector<std::unique_ptr<GameAchievement>>& LiveAchievements() const { return m_incompleteAchievements; }
    const std::vector<std::pair<std::string, Create>>& KindTable() const { return m_kinds; }

private:
    void UpdateUser();
    void SetupAchievements();
    void OnAchievementsLoaded(const std::vector<AchievementInfo>& existing);
    void ShutdownAchievements();
    void Log(const std::string& message);

    std::function<std::vector<AchievementSpecification>()> m_specs;
    std::shared_ptr<IAchievementUser> m_user;
    std::shared_ptr<IAchievementService> m_service;
    AchievementServices m_services;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::map<std::string, AchievementSpecification> m_specLookup;
    std::vector<std::pair<std::string, Create>> m_kinds;
    std::vector<std::unique_ptr<GameAchievement>> m_incompleteAchievements;
    std::string m_lastUserId;
    bool m_isInitialized = false;
    bool m_subscribed = false;
};

// In the late group (the master configuration is loaded): starts following the platform user.
class AchievementControllerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<AchievementController>>;

    explicit AchievementControllerInitializer(std::shared_ptr<AchievementController> controller)
        : m_controller(std::move(controller)) {}

    static void DescribeType(Runtime::TypeDescription<AchievementControllerInitializer>& type);
    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<AchievementController> m_controller;
};

}  // namespace Brask::Tezra::Progression
