/*
 * Takes a player's profile from first lookup to renaming. LoadAsync searches by backend id, then
 * either refreshes the offset and locale of the profile it found or hands over to CreateAsync,
 * which fills in a new profile and stores it between two notices. SetPlayerName is a separate,
 * synchronous path that checks the name before it touches the repository. The local-time helpers
 * only read a profile's UtcOffset and apply it to a moment.
 */
#include "backend/profiles/PlayerProfiles.h"

#include <utility>
#include <vector>

#include "commons/data_access/DataAccessException.h"
#include "commons/game/IProfanityChecker.h"
#include "commons/net/ForbiddenException.h"
#include "commons/notifications/NotificationService.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/system/GuidProvider.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Base64.h"

namespace Brask::Tezra::Backend::Profiles {

TEZRA_JSON_RECORD_IMPL(PlayerProfile)
TEZRA_JSON_RECORD_IMPL(PublicPlayerProfile)

namespace {

// UtcOffset counts minutes: with 120, a moment of 12:00 UTC becomes 14:00 at +02:00; with -300,
// 03:00 UTC becomes 22:00 on the previous day.
Runtime::DateTimeOffset LocalTimeAt(const std::shared_ptr<PlayerProfile>& player, Runtime::DateTime moment) {
    // The earliest date is returned unshifted, because a negative offset would move it below the
    // smallest date that can be represented.
    if (moment == Runtime::DateTime::MinValue()) return Runtime::DateTimeOffset(Runtime::DateTime::MinValue(), {});
    return Runtime::DateTimeOffset(moment).ToOffset(Runtime::TimeSpan::FromMinutes(player->UtcOffset));
}

// Returns the caller's own pointer by reference, so the check can sit inside an argument list
// without copying the pointer.
const std::shared_ptr<PlayerProfile>& Required(const std::shared_ptr<PlayerProfile>& player) {
    if (!player) throw Runtime::ArgumentNullException("player");
    return player;
}

}  // namespace

Runtime::DateTimeOffset PlayerProfileExtensions::GetLocalTimeOffset(const std::shared_ptr<PlayerProfile>& player) {
    return LocalTimeAt(Required(player), ::Brask::Commons::System::DateTimeProvider::UtcNow());
}

// An empty optional means now. A MinValue inside the optional is still a given moment and comes
// back unshifted.
Runtime::DateTimeOffset PlayerProfileExtensions::GetLocalTimeOffset(const std::shared_ptr<PlayerProfile>& player,
                                                                    std::optional<Runtime::DateTime> moment) {
    // Checked first, so a null player raises the same error whether or not a moment was given.
    Required(player);
    return LocalTimeAt(player, moment ? *moment : ::Brask::Commons::System::DateTimeProvider::UtcNow());
}

Runtime::DateTimeOffset PlayerProfileExtensions::GetLocalTimeOffset(const std::shared_ptr<PlayerProfile>& player,
                                                                    Runtime::DateTime moment) {
    return LocalTimeAt(Required(player), moment);
}

// The DateTime overloads drop the offset from the result, leaving the player's wall-clock time;
// the null check happens in GetLocalTimeOffset.
Runtime::DateTime PlayerProfileExtensions::GetLocalTime(const std::shared_ptr<PlayerProfile>& player) {
    return GetLocalTimeOffset(player).DateTime();
}

Runtime::DateTime PlayerProfileExtensions::GetLocalTime(const std::shared_ptr<PlayerProfile>& player,
                                                        std::optional<Runtime::DateTime> moment) {
    return GetLocalTimeOffset(player, moment).DateTime();
}

Runtime::DateTime PlayerProfileExtensions::GetLocalTime(const std::shared_ptr<PlayerProfile>& player,
                                                        Runtime::DateTime moment) {
    return GetLocalTimeOffset(player, moment).DateTime();
}

// Both parameters are taken by value so that they live in the coroutine's frame while the search
// is pending.
Runtime::Task<std::shared_ptr<PlayerProfile>> PlayerProfileRepositoryExtensions::GetByVantorIdAsync(
    std::shared_ptr<IPlayerProfileRepository> repository, std::string vantorId) {
    PlayerProfileCriteria criteria{std::move(vantorId)};
    Runtime::Task<std::vector<std::shared_ptr<PlayerProfile>>> search = repository->GetByCriteriaAsync(criteria);
    std::vector<std::shared_ptr<PlayerProfile>> found = co_await search;
    if (found.size() > 1) throw Runtime::InvalidOperationException("Sequence contains more than one element");
    co_return found.empty() ? nullptr : found.front();
}

// The initializer must fill all 16 places: a missing entry would be a null pointer, from which
// Build would then construct a string.
const std::array<const char*, 16> PlayerNameBuilder::DefaultNames{
    "Odin",  "Balder", "Bragi", "Freyr", "Forseti", "Heimdallr", "Hod",  "Thor",
    "Njord", "Loki",   "Tyr",   "Freya", "Frigga",  "Sif",       "Idun", "Sigyn"};

PlayerNameBuilder::PlayerNameBuilder() : m_random(std::random_device{}()) {}

// The 16 bytes encode to 24 characters, of which six carry the first 36 bits, so different ids can
// share a suffix. An id starting 00112233-4455 has the bytes 33 22 11 00 55 in front and gives
// "MyIRAF".
std::string PlayerNameBuilder::IdSuffix(const Runtime::Guid& profileId) {
    const std::array<uint8_t, 16> bytes = profileId.ToByteArray();
    return Runtime::ToBase64(bytes.data(), bytes.size()).substr(0, 6);
}

// A result such as "Thor#MyIRAF" could not be chosen through SetPlayerName, since the name rule
// refuses "#".
std::string PlayerNameBuilder::Build(Runtime::Guid profileId) {
    size_t index = 0;
    {
        // Drawing changes the generator's state, so concurrent calls must take turns; the string
        // is put together after the lock is released.
        std::lock_guard lock(m_randomLock);
        // The distribution includes both bounds, hence size minus one: 0 to 15 for the 16 names.
        index = std::uniform_int_distribution<size_t>(0, DefaultNames.size() - 1)(m_random);
    }
    return std::string(DefaultNames[index]) + "#" + IdSuffix(profileId);
}

// A null name builder is replaced by a default one, so CreateAsync can use it unchecked. The other
// two pointers are used as given.
PlayerProfileFactory::PlayerProfileFactory(
    std::shared_ptr<IPlayerProfileRepository> repository,
    std::shared_ptr<::Brask::Commons::System::Notifications::NotificationService> notificationService,
    std::shared_ptr<PlayerNameBuilder> nameBuilder)
    : m_repository(std::move(repository)),
      m_notificationService(std::move(notificationService)),
      m_nameBuilder(nameBuilder ? std::move(nameBuilder) : std::make_shared<PlayerNameBuilder>()) {}

Runtime::Task<std::shared_ptr<PlayerProfile>> PlayerProfileFactory::CreateAsync(std::string vantorId, int32_t utcOffset,
                                                                                std::string locale) {
    auto profile = std::make_shared<PlayerProfile>();
    // The id has to be set before the name is built, because the name's suffix is derived from it.
    profile->SetId(::Brask::Commons::System::GuidProvider::NewGuid());
    profile->VantorId = std::move(vantorId);
    profile->UtcOffset = utcOffset;
    profile->Locale = std::move(locale);
    profile->Level = 1;
    profile->Name = m_nameBuilder->Build(profile->Id());
    // This notice is made from the same pointer that is stored below, and it carries the profile
    // before the repository has seen it.
    auto creatingNotice = std::make_shared<PlayerProfileNotification>(
        PlayerProfileNotification{profile, PlayerProfileNotificationType::Creating});
    Runtime::Task<void> announcing = m_notificationService->NotifyAsync(creatingNotice);
    // Awaited before storing starts, so an error from this notice ends the creation with nothing
    // stored.
    co_await announcing;
    Runtime::Task<std::shared_ptr<PlayerProfile>> storing = m_repository->CreateAsync(profile);
    std::shared_ptr<PlayerProfile> stored = co_await storing;
    // From here on the repository's answer is used, not the object built above. If this second
    // notice fails, the caller gets the error although the profile is already stored.
    auto createdNotice = std::make_shared<PlayerProfileNotification>(
        PlayerProfileNotification{stored, PlayerProfileNotificationType::Created});
    Runtime::Task<void> announced = m_notificationService->NotifyAsync(createdNotice);
    co_await announced;
    co_return stored;
}

PlayerProfileLoader::PlayerProfileLoader(std::shared_ptr<IPlayerProfileRepository> repository,
                                         std::shared_ptr<PlayerProfileFactory> factory)
    : m_repository(std::move(repository)), m_factory(std::move(factory)) {}

// The lookup receives a copy of the backend id because the creation branch needs it again.
Runtime::Task<std::shared_ptr<PlayerProfile>> PlayerProfileLoader::LoadAsync(std::string vantorId, int32_t utcOffset,
                                                                             std::string locale) {
    Runtime::Task<std::shared_ptr<PlayerProfile>> finding =
        PlayerProfileRepositoryExtensions::GetByVantorIdAsync(m_repository, vantorId);
    std::shared_ptr<PlayerProfile> profile = co_await finding;
    std::shared_ptr<PlayerProfile> stored;
    if (!profile) {
        Runtime::Task<std::shared_ptr<PlayerProfile>> creating = m_factory->CreateAsync(vantorId, utcOffset, locale);
        stored = co_await creating;
    } else {
        // Only these two fields follow the caller's values; name and level stay as found. The
        // update is sent even when neither value has changed.
        profile->UtcOffset = utcOffset;
        profile->Locale = locale;
        Runtime::Task<std::shared_ptr<PlayerProfile>> updating = m_repository->UpdateAsync(profile);
        stored = co_await updating;
    }
    co_return stored;
}

PlayerProfileDispatcher::PlayerProfileDispatcher(
    std::shared_ptr<IPlayerProfileRepository> repository,
    std::shared_ptr<::Brask::Game::Commons::System::Profanity::IProfanityChecker> profanityChecker)
    : m_repository(std::move(repository)), m_profanityChecker(std::move(profanityChecker)) {}

// The whole name matches NameValidationRegex: 3 to 15 ASCII letters, digits
// and spaces, starting and ending with a letter or digit (checked by hand: no
// pattern engine needed for one fixed rule).
bool PlayerProfileDispatcher::MatchesNameRule(const std::string& name) {
    const auto letterOrDigit = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    // The length check comes first because front() and back() are undefined on an empty string.
    if (name.size() < 3 || name.size() > 15) return false;
    if (!letterOrDigit(name.front()) || !letterOrDigit(name.back())) return false;
    // Only inner characters may be spaces, and several in a row are accepted: "A  B" passes, "Al "
    // fails on its last character. Bytes of non-ASCII letters match no range and are refused.
    for (size_t i = 1; i + 1 < name.size(); ++i) {
        if (!letterOrDigit(name[i]) && name[i] != ' ') return false;
    }
    return true;
}

std::shared_ptr<PlayerProfile> PlayerProfileDispatcher::SetPlayerName(Runtime::Guid playerId, const std::string& name) {
    if (!MatchesNameRule(name) || !m_profanityChecker->IsUsernameValid(playerId, name)) {
        throw ::Brask::Commons::System::Security::ForbiddenException("Name '" + name + "' is not allowed.");
    }
    try {
        auto profile = m_repository->Get(playerId);
        // A missing profile is reported here, before the pointer is used to set the name.
        if (!profile) throw Runtime::ArgumentException("There is no profile " + playerId.ToString() + ".", "playerId");
        profile->Name = name;
        return m_repository->Update(profile);
    } catch (const ::Brask::Commons::System::DataAccess::DataAccessException&) {
        // The current exception is passed along so that the storage error stays attached to the
        // one the caller sees.
        throw Runtime::ArgumentException("Name '" + name + "' is already taken.", std::current_exception());
    }
}

}  // namespace Brask::Tezra::Backend::Profiles
