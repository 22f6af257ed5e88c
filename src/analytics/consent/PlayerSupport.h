#pragma once
// Player support: the outside firm's support service, reached through its client library, shows
// help articles and a contact flow. HelpshiftHandler decides whether support is enabled (the
// tuning switch, an Android SDK level of 14 or more, not in the editor; read anew at every call),
// installs the service and logs the player in, and opens it for the support and report buttons.
// While support is off every operation does nothing and still answers a finished operation, so
// callers never wait. A session or article asked for before Initialize ran while enabled
// installs and logs in first.
//
// Threads: main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::Analytics {

struct PlayerSupportConfiguration;

class IPlayerSupportHandler {
public:
    virtual ~IPlayerSupportHandler() = default;
    virtual std::shared_ptr<UI::UIOperation> StartSession() = 0;
    virtual std::shared_ptr<UI::UIOperation> ShowArticle(const std::string& articleId) = 0;
    virtual bool IsDeviceSupported() = 0;
    virtual bool IsEnabled() = 0;
    virtual void Initialize() = 0;
};

// The support service's client library (outside this program); nothing it returns is relied on.
class IPlayerSupportService {
public:
    virtual ~IPlayerSupportService() = default;
    virtual void Install(const std::string& appId, const std::string& domainName,
                         const std::unordered_map<std::string, Runtime::Json::JsonValue>& configuration) = 0;
    virtual void Login(const std::unordered_map<std::string, std::string>& user) = 0;
    virtual void ShowFaqs(const std::unordered_map<std::string, Runtime::Json::JsonValue>& options) = 0;
    virtual void ShowSingleFaq(const std::string& articleId) = 0;
};

class IPlayerSupportLibrary {
public:
    virtual ~IPlayerSupportLibrary() = default;
    // The service instance; null when the library is not present.
    virtual std::shared_ptr<IPlayerSupportService> GetInstance() = 0;
    // The library's own key of its logging switch in the install's configuration.
    virtual std::string EnableLoggingKey() const = 0;
};

struct PlayerSupportServices {
    std::function<std::string()> PlayerId;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PlayerSupportConfiguration>> Configuration;
    std::shared_ptr<IPlayerSupportLibrary> Library;
    // The device's Android SDK level; 0 off Android.
    std::function<int32_t()> AndroidSdkLevel;
    std::function<bool()> IsEditor;
};

class HelpshiftHandler final : public IPlayerSupportHandler {
public:
    explicit HelpshiftHandler(PlayerSupportServices services);

    std::shared_ptr<UI::UIOperation> StartSession() override;
    std::shared_ptr<UI::UIOperation> ShowArticle(const std::string& articleId) override;
    bool IsDeviceSupported() override;
    bool IsEnabled() override;
    void Initialize() override;

private:
    // The installed, logged-in service; installs and logs in once. Null (logged) without a library.
    std::shared_ptr<IPlayerSupportService> Service();
    int32_t SdkLevel() const;

    PlayerSupportServices m_services;
    std::shared_ptr<IPlayerSupportService> m_helpshiftSdk;
};

}  // namespace Brask::Tezra::Analytics
