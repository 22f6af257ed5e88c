#pragma once
// Which client version this is, whether it changed since the last start
// (device preference "LastKnownAppVersion"), and what the server scheduled:
// from which date on how many saga levels exist, and up to which card level
// cards may be raised. The schedules are the cached cloud assets
// "VersionInformation.txt" and "CardLevelConfiguration.txt", read once at
// start-up; a missing or unreadable asset gives its defaults.
//
// Threads: main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/TypeRegistry.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

class IObjectStore;

namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}

namespace Brask::Tezra::Commons::Vantor {

struct ScheduledReleaseInfo {
    std::optional<std::string> Date;
    int32_t NewTotalNumExistingLevels = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Date", s.Date);
        v("NewTotalNumExistingLevels", s.NewTotalNumExistingLevels);
    }
};
TEZRA_JSON_RECORD(ScheduledReleaseInfo);

struct ScheduledCardLevelInfo {
    std::optional<std::string> Date;
    int32_t NewHighestCardLevel = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Date", s.Date);
        v("NewHighestCardLevel", s.NewHighestCardLevel);
    }
};
TEZRA_JSON_RECORD(ScheduledCardLevelInfo);

struct ServerVersionInformation {
    static constexpr const char* AssetName = "VersionInformation.txt";

    std::string LatestVersion = "0.0.0";
    std::optional<std::string> LatestVersionInChina;
    std::optional<std::vector<std::string>> TargetAppVersions;
    int32_t RedemptionID = 0;
    int32_t RedemptionAmount = 0;
    std::vector<ScheduledReleaseInfo> ScheduledReleaseDates;

    // Of the latest release strictly before `time`; 0 (with a warning) when none has passed.
    int32_t GetTotalNumExistingLevels(Runtime::DateTime time) const;
    // Of the first entry as stored; 0 for an empty list.
    int32_t GetOldestLevelRelease() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LatestVersion", s.LatestVersion);
        v("LatestVersionInChina", s.LatestVersionInChina);
        v("TargetAppVersions", s.TargetAppVersions);
        v("RedemptionID", s.RedemptionID);
        v("RedemptionAmount", s.RedemptionAmount);
        v("ScheduledReleaseDates", s.ScheduledReleaseDates);
    }
};
TEZRA_JSON_RECORD(ServerVersionInformation);

struct ServerCardLevelInformation {
    static constexpr const char* AssetName = "CardLevelConfiguration.txt";

    std::vector<ScheduledCardLevelInfo> ScheduledCardLevelDates;

    int32_t GetHighestCardLevel(Runtime::DateTime time) const;
    int32_t GetOldestCardLevelRelease() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ScheduledCardLevelDates", s.ScheduledCardLevelDates);
    }
};
TEZRA_JSON_RECORD(ServerCardLevelInformation);

// Build facts; empty in this client.
class VersionInformationGameConfig {
public:
    std::string Commit() const { return Value("gitCommit", "-"); }
    std::string Branch() const { return Value("gitBranch", "unknown"); }
    std::string BuildDate() const { return Value("buildDate", "unknown"); }
    int32_t ConfigCount() const { return static_cast<int32_t>(m_values.size()); }

private:
    std::string Value(const std::string& key, const std::string& fallback) const;
    std::map<std::string, std::string> m_values;
};

class IVersionInformation {
public:
    virtual ~IVersionInformation() = default;
    virtual const Vantor::ServerVersionInformation& ServerVersionInformation() const = 0;
    virtual const Vantor::ServerCardLevelInformation& ServerCardLevelInformation() const = 0;
};

class IClientVersionInformation {
public:
    virtual ~IClientVersionInformation() = default;
    // The installed build's version text.
    virtual std::string AppVersion() const = 0;
    virtual bool IsNewClientVersion() const = 0;
};

class VersionInformation final : public IVersionInformation, public IClientVersionInformation {
public:
    static constexpr const char* LastKnownAppVersionKey = "LastKnownAppVersion";

    using Interfaces = std::tuple<IVersionInformation, IClientVersionInformation>;
    using Dependencies = std::tuple<std::shared_ptr<IObjectStore>>;

    // Over the engine's application version.
    explicit VersionInformation(std::shared_ptr<IObjectStore> objectStore);
    VersionInformation(std::shared_ptr<IObjectStore> objectStore, std::string appVersion);

    void Initialize(Platform::ICloudAssetLoader* cloudAssetLoader);

    const Vantor::ServerVersionInformation& ServerVersionInformation() const override {
        return m_serverVersionInformation;
    }
    const Vantor::ServerCardLevelInformation& ServerCardLevelInformation() const override {
        return m_serverCardLevelInformation;
    }
    std::string AppVersion() const override { return m_appVersion; }
    bool IsNewClientVersion() const override { return m_isNewClientVersion; }
    std::string Commit() const { return m_gameConfig.Commit(); }
    std::string Branch() const { return m_gameConfig.Branch(); }
    std::string BuildDate() const { return m_gameConfig.BuildDate(); }

    // Both read as dotted version numbers of two to four parts (missing parts
    // count as 0); true when the cloud's is greater, false when either does not read.
    static bool IsNewerVersionAvailable(const std::string& clientVersion, const std::string& cloudVersion);

private:
    std::shared_ptr<IObjectStore> m_objectStore;
    std::string m_appVersion;
    VersionInformationGameConfig m_gameConfig;
    Vantor::ServerVersionInformation m_serverVersionInformation;
    Vantor::ServerCardLevelInformation m_serverCardLevelInformation;
    bool m_isNewClientVersion = false;
};

}  // namespace Brask::Tezra::Commons::Vantor
