#pragma once
// The crash-reporting service as the trackers see it: a user id and custom keys that accompany
// every later report. No outside crash-reporting service is attached to this client;
// CrashServiceAdapter is the local one, chosen by the crash installer, and keeps what it is given
// so that the report's context can be read back. Values pass the crash report sanitizer first.
//
// Main thread only.

#include <string>
#include <tuple>
#include <vector>

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService {

class ICrashService {
public:
    virtual ~ICrashService() = default;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

class CrashServiceAdapter final : public ICrashService {
public:
    using Interfaces = std::tuple<ICrashService>;

    // A key set again keeps its place and takes the new value.
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& userId) override;

    // The keys in the order they were first set.
    const std::vector<std::pair<std::string, std::string>>& CustomKeys() const noexcept { return m_customKeys; }
    // The empty text until SetUserId.
    const std::string& UserId() const noexcept { return m_userId; }

private:
    std::vector<std::pair<std::string, std::string>> m_customKeys;
    std::string m_userId;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService
