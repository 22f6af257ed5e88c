/*
 * Picks the entry in force at a given time from dated server schedules, and compares the running
 * version with the one stored at the previous start. Initialize fills both schedules from the
 * cloud asset cache and then overwrites the stored version; until it has run, the schedules hold
 * their defaults and the new-version flag is false. The schedule queries share one search, which
 * keeps no state between calls.
 */
#include "backend/config/VersionInformation.h"

#include "backend/VersionInformation.h"
#include "bootstrap/AppVersion.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Commons::Vantor {

TEZRA_JSON_RECORD_IMPL(ScheduledReleaseInfo)
TEZRA_JSON_RECORD_IMPL(ScheduledCardLevelInfo)
TEZRA_JSON_RECORD_IMPL(ServerVersionInformation)
TEZRA_JSON_RECORD_IMPL(ServerCardLevelInformation)

namespace {

// The entry with the latest date strictly before `now` (the first of equal
// dates); a new entry, with a warning, when none has passed. The search starts
// at the minimum date and only a strictly later date replaces it, so an entry
// whose date does not read (taken as the minimum date) never counts.
template <class Entry>
Entry LookForPassedScheduledReleases(const std::vector<Entry>& entries, Runtime::DateTime now,
                                     const char* unreadableDate) {
    Runtime::DateTime latest = Runtime::DateTime::MinValue();
    const Entry* found = nullptr;
    for (const Entry& entry : entries) {
        Runtime::DateTime date = Runtime::DateTime::MinValue();
        // The missing date is tested first, so an absent optional is never dereferenced. Either
        // failure logs the same error and the loop goes on, so one bad entry does not hide the
        // others.
        if (!entry.Date || !Runtime::DateTime::TryParse(*entry.Date, date)) {
            Engine::Debug::LogError(unreadableDate);
            date = Runtime::DateTime::MinValue();
        }
        // The list need not be sorted: for 1 July, 1 May and 1 June asked at 15 June, July fails
        // the first test, May is taken, then June replaces it.
        if (date < now && date > latest) {
            latest = date;
            found = &entry;
        }
    }
    if (found != nullptr) return *found;
    Engine::Debug::LogWarning("Couldn't find a scheduled release, returning a dummy.");
    return Entry();
}

}  // namespace

int32_t ServerVersionInformation::GetTotalNumExistingLevels(Runtime::DateTime time) const {
    return LookForPassedScheduledReleases(
               ScheduledReleaseDates, time,
               "ScheduledReleaseDates in VersionInformation contains a date that can't be read. Someone wrote a "
               "incorrect syntax of a date.")
        .NewTotalNumExistingLevels;
}

int32_t ServerVersionInformation::GetOldestLevelRelease() const {
    return ScheduledReleaseDates.empty() ? 0 : ScheduledReleaseDates.front().NewTotalNumExistingLevels;
}

// Gives 0, the number of a new entry, both for an empty schedule and for one that lies wholly in
// the future.
int32_t ServerCardLevelInformation::GetHighestCardLevel(Runtime::DateTime time) const {
    return LookForPassedScheduledReleases(ScheduledCardLevelDates, time,
                                          "ScheduledCardLevelDates in CardLevelConfiguration contains a date that "
                                          "can't be read. Syntax incorrect .")
        .NewHighestCardLevel;
}

// Reads no date, so the answer is the oldest level only if the schedule is stored oldest first.
int32_t ServerCardLevelInformation::GetOldestCardLevelRelease() const {
    return ScheduledCardLevelDates.empty() ? 0 : ScheduledCardLevelDates.front().NewHighestCardLevel;
}

std::string VersionInformationGameConfig::Value(const std::string& key, const std::string& fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

VersionInformation::VersionInformation(std::shared_ptr<IObjectStore> objectStore)
    : VersionInformation(std::move(objectStore), Engine::Application::Version()) {}

VersionInformation::VersionInformation(std::shared_ptr<IObjectStore> objectStore, std::string appVersion)
    : m_objectStore(std::move(objectStore)), m_appVersion(std::move(appVersion)) {
    // Tests the member because the parameter has been moved from and is null by now.
    if (!m_objectStore) throw Runtime::ArgumentNullException("objectStore");
}

void VersionInformation::Initialize(Platform::ICloudAssetLoader* cloudAssetLoader) {
    if (cloudAssetLoader != nullptr) {
        m_serverVersionInformation = cloudAssetLoader->LoadFromCache<Vantor::ServerVersionInformation>(
            Vantor::ServerVersionInformation::AssetName);
        m_serverCardLevelInformation = cloudAssetLoader->LoadFromCache<Vantor::ServerCardLevelInformation>(
            Vantor::ServerCardLevelInformation::AssetName);
    } else {
        m_serverVersionInformation = {};
        m_serverCardLevelInformation = {};
    }

    // The fallback lets a first start count as a version change. Only inequality is tested, so
    // going from 1.5.0 back to 1.4.0 raises the flag too; a text that does not parse leaves it as
    // it was.
    const std::string lastKnown = m_objectStore->GetString(LastKnownAppVersionKey, "0.0.0");
    Bootstrap::AppVersion installed;
    Bootstrap::AppVersion previous;
    if (Bootstrap::AppVersionFactory::TryParseAppVersion(m_appVersion, installed) &&
        Bootstrap::AppVersionFactory::TryParseAppVersion(lastKnown, previous) && !(installed == previous)) {
        m_isNewClientVersion = true;
    }
    // Must come after the comparison, or the installed version would be compared with itself. It
    // is stored even when it did not parse.
    m_objectStore->SetString(LastKnownAppVersionKey, m_appVersion);
    m_gameConfig = VersionInformationGameConfig();
}

// The full qualification is needed: the bare class name would mean this class, and the call would
// recurse without end.
bool VersionInformation::IsNewerVersionAvailable(const std::string& clientVersion, const std::string& cloudVersion) {
    return ::Brask::Tezra::Backend::VersionInformation::IsNewerVersionAvailable(clientVersion, cloudVersion);
}

}  // namespace Brask::Tezra::Commons::Vantor
