/*
 * Passes analytics events and post-install ids on to the analytics service held by a shared cloud
 * session. The service is asked for again on each call rather than kept, and a call made without a
 * session or a service is dropped silently.
 */
#include "analytics_hub/hub/PellickAnalyticsService.h"

#include <utility>
#include <vector>

#include "backend/sdk/VantorServices.h"
#include "backend/session/TEZRACloud.h"

namespace Brask::Tezra::Analytics::Hub {

PellickAnalyticsService::PellickAnalyticsService(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud)
    : m_cloud(std::move(cloud)) {}

void PellickAnalyticsService::Initialize() {
    if (m_cloud) m_cloud->InitializeAnalyticsService();
}

void PellickAnalyticsService::Log(const std::string& eventName, AnalyticsFields& parameters) {
    // The keys are copied first so that Set does not change the collection while it is being
    // iterated.
    std::vector<std::string> keys;
    keys.reserve(parameters.size());
    for (const auto& [key, value] : parameters) keys.push_back(key);
    for (const auto& key : keys) {
        if (!parameters.Find(key)->has_value()) parameters.Set(key, std::string());
    }
    // Comes after the null replacement, so the caller's parameters end up the same whether or not
    // the event is sent.
    if (!m_cloud) return;
    auto service = m_cloud->GetAnalyticsService();
    if (!service) return;
    ::Vantor::EventParameters sent;
    sent.reserve(parameters.size());
    for (const auto& [key, value] : parameters) sent.emplace_back(key, value.value_or(std::string()));
    service->Log(eventName, sent);
}

void PellickAnalyticsService::LogPostInstallEvent(const std::string& eventName) {
    if (!m_cloud) return;
    if (auto service = m_cloud->GetAnalyticsService()) service->LogPostInstallEvent(eventName);
}

}  // namespace Brask::Tezra::Analytics::Hub
