#pragma once
// The analytics service over the backend-services hub: events and
// post-install ids go to the backend binding's analytics service, created
// once over the backend session.
//
// Main thread only.

#include <memory>
#include <string>

#include "analytics/core/IAnalyticsService.h"

namespace Brask::Tezra::Commons::Vantor {
class TEZRACloud;
}

namespace Brask::Tezra::Analytics::Hub {

class PellickAnalyticsService final : public IAnalyticsService {
public:
    explicit PellickAnalyticsService(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud);

    void Initialize() override;
    // Null values are replaced by "" in `parameters` itself before sending.
    void Log(const std::string& eventName, AnalyticsFields& parameters) override;
    void LogPostInstallEvent(const std::string& eventName) override;

private:
    std::shared_ptr<Commons::Vantor::TEZRACloud> m_cloud;
};

}  // namespace Brask::Tezra::Analytics::Hub
