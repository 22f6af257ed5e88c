#pragma once
// A feature's analytics handler: subscribes to what it reports when start-up
// initializes it, once.

namespace Brask::Tezra::Analytics {

class IAnalyticsEventHandler {
public:
    virtual ~IAnalyticsEventHandler() = default;
    virtual void Initialize() = 0;
};

}  // namespace Brask::Tezra::Analytics
