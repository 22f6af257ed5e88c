#pragma once
// What the launch calls of the analytics performance monitor, which builds on
// the game module: declared here, implemented there and put into the service
// locator. Without one nothing is measured.

#include <string>

namespace Brask::Tezra::Analytics {

class IPerformanceMonitor {
public:
    virtual ~IPerformanceMonitor() = default;
    virtual void StartMeasure(const std::string& name) = 0;
    virtual void StartIODiagnostics() = 0;
};

}  // namespace Brask::Tezra::Analytics
