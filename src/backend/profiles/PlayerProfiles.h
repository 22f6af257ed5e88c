#pragma once
// Finding, creating and naming a player's game profile: the loader finds the
// profile of a backend player or has the factory create one with a generated
// name (announced before and after it is stored), and the dispatcher lets the
// player choose a name under the name rule and the profanity checker.
//
// Threads: the asynchronous operations continue wherever their awaited work
// completes and take no locks.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "backend/profiles/PlayerProfile.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Commons::System::Notifications {
class NotificationService;
}
namespace Brask::Game::Commons::System::Profanity {
class IProfanityChecker;
}

namespace Brask::Tezra::Backend::Profiles {

struct PlayerProfileRepositoryExtensions {
    // The one profile of the backend id, or null; several fail with an
    // InvalidOperationException.
    static Runtime::Task<std::shared_ptr<PlayerProfile>> GetByVantorIdAsync(
        std::shared_ptr<IPlayerProfileRepository> repository, std::string vantorId);
};

class PlayerNameBuilder {
public:
    static const std::array<const char*, 16> DefaultNames;

    PlayerNameBuilder();
    virtual ~PlayerNameBuilder() = default;

    // A drawn table name, "#" and the first six Base64 characters of the id's
    // bytes in the GUID's mixed-endian layout.
    virtual std::string Build(Runtime::Guid profileId);
    // The part after "#".
    static std::string IdSuffix(const Runtime::Guid& profileId);

private:
    std::mutex m_randomLock;
    std::mt19937 m_random;
};

class PlayerProfileFactory {
public:
    PlayerProfileFactory(
        std::shared_ptr<IPlayerProfileRepository> repository,
        std::shared_ptr<::Brask::Commons::System::Notifications::NotificationService> notificationService,
        std::shared_ptr<PlayerNameBuilder> nameBuilder = nullptr);
    virtual ~PlayerProfileFactory() = default;

    // Announces the new profile (Creating), stores it, announces the stored
    // one (Created) and answers it. A failure fails the task; nothing is undone.
    virtual Runtime::Task<std::shared_ptr<PlayerProfile>> CreateAsync(std::string vantorId, int32_t utcOffset,
                                                                      std::string locale);

private:
    std::shared_ptr<IPlayerProfileRepository> m_repository;
    std::shared_ptr<::Brask::Commons::System::Notifications::NotificationService> m_notificationService;
    std::shared_ptr<PlayerNameBuilder> m_nameBuilder;
};

class PlayerProfileLoader {
public:
    PlayerProfileLoader(std::shared_ptr<IPlayerProfileRepository> repository,
                        std::shared_ptr<PlayerProfileFactory> factory);
    virtual ~PlayerProfileLoader() = default;

    // The stored profile with the given offset and locale; a new one when the
    // backend id has none.
    virtual Runtime::Task<std::shared_ptr<PlayerProfile>> LoadAsync(std::string vantorId, int32_t utcOffset,
                                                                    std::string locale);

private:
    std::shared_ptr<IPlayerProfileRepository> m_repository;
    std::shared_ptr<PlayerProfileFactory> m_factory;
};

class PlayerProfileDispatcher {
public:
    // 3 to 15 ASCII letters, digits and spaces, first and last a letter or digit.
    static constexpr const char* NameValidationRegex = "^[A-Za-z0-9][A-Za-z0-9 ]{1,13}[A-Za-z0-9]$";

    PlayerProfileDispatcher(
        std::shared_ptr<IPlayerProfileRepository> repository,
        std::shared_ptr<::Brask::Game::Commons::System::Profanity::IProfanityChecker> profanityChecker);
    virtual ~PlayerProfileDispatcher() = default;

    // A name that breaks the rule (the profanity checker is then not asked)
    // or that the checker refuses raises ForbiddenException "Name '<name>' is
    // not allowed."; a data-access error on storing raises ArgumentException
    // "Name '<name>' is already taken.".
    virtual std::shared_ptr<PlayerProfile> SetPlayerName(Runtime::Guid playerId, const std::string& name);

    static bool MatchesNameRule(const std::string& name);

private:
    std::shared_ptr<IPlayerProfileRepository> m_repository;
    std::shared_ptr<::Brask::Game::Commons::System::Profanity::IProfanityChecker> m_profanityChecker;
};

}  // namespace Brask::Tezra::Backend::Profiles
