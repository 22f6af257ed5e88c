/*
 * Opens the support service on demand, behind the IsEnabled check. Initialize, StartSession and
 * ShowArticle each ask IsEnabled first and then go through Service, which installs and logs in on
 * first use and keeps the result for later calls.
 */
#include "analytics/consent/PlayerSupport.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/Debug.h"
#include "player/sections/analytics/config/PlayerSupportConfiguration.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Analytics {

namespace {
// The same bound as the "> 13" in IsDeviceSupported, since levels are whole numbers: 14 passes
// both and 13 fails both. Change the two together.
constexpr int32_t kMinimumSdkLevel = 14;
}

HelpshiftHandler::HelpshiftHandler(PlayerSupportServices services) : m_services(std::move(services)) {}

// A missing source counts as level 0, which fails both device checks.
int32_t HelpshiftHandler::SdkLevel() const { return m_services.AndroidSdkLevel ? m_services.AndroidSdkLevel() : 0; }

bool HelpshiftHandler::IsDeviceSupported() { return SdkLevel() > 13; }

bool HelpshiftHandler::IsEnabled() {
    // The device first: off Android the configuration is not read at all.
    if (SdkLevel() < kMinimumSdkLevel || (m_services.IsEditor && m_services.IsEditor())) return false;
    return m_services.Configuration && m_services.Configuration->GetConfiguration().ActivateHelpShift;
}

void HelpshiftHandler::Initialize() {
    if (IsEnabled()) Service();
}

std::shared_ptr<IPlayerSupportService> HelpshiftHandler::Service() {
    if (m_helpshiftSdk) return m_helpshiftSdk;
    std::shared_ptr<IPlayerSupportService> service = m_services.Library ? m_services.Library->GetInstance() : nullptr;
    // A failure is not remembered, so the next call asks the library again and logs again.
    if (!service) {
        Engine::Debug::LogError("[PlayerSupport] The support service is not present; support stays closed.");
        return nullptr;
    }
    // Configuration needs no null check because every caller has passed IsEnabled, which is false
    // without one. A new caller must keep to that.
    const PlayerSupportConfiguration configuration = m_services.Configuration->GetConfiguration();
    std::unordered_map<std::string, Runtime::Json::JsonValue> installConfiguration;
    installConfiguration.emplace(m_services.Library->EnableLoggingKey(),
                                 Runtime::Json::JsonValue(nlohmann::ordered_json(true)));
    service->Install(configuration.AndroidAppId.value_or(""), configuration.DomainName.value_or(""),
                     installConfiguration);
    service->Login({{"userId", m_services.PlayerId ? m_services.PlayerId() : std::string()}});
    // Stored after both Install and Login have returned; if either throws, the next call starts
    // over instead of using a half-prepared service.
    m_helpshiftSdk = std::move(service);
    return m_helpshiftSdk;
}

std::shared_ptr<UI::UIOperation> HelpshiftHandler::StartSession() {
    if (IsEnabled()) {
        if (std::shared_ptr<IPlayerSupportService> service = Service()) service->ShowFaqs({});
    }
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> HelpshiftHandler::ShowArticle(const std::string& articleId) {
    if (IsEnabled()) {
        if (std::shared_ptr<IPlayerSupportService> service = Service()) service->ShowSingleFaq(articleId);
    }
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::Analytics
