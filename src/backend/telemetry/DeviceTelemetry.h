#pragma once
// Device telemetry: the device's hardware and screen, read anew at every
// report and logged as "player_device_status". The analytics start-up step
// calls Report once per launch.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Telemetry {

struct DeviceAttributes {
    std::string DeviceModel;
    std::string DeviceType;
    int32_t GraphicsDeviceId = 0;
    std::string GraphicsDeviceName;
    std::string GraphicsDeviceType;
    std::string GraphicsDeviceVendor;
    int32_t GraphicsDeviceVendorId = 0;
    int32_t GraphicsDeviceMemorySize = 0;
    int32_t ProcessorCount = 0;
    int32_t ProcessorFrequency = 0;
    std::string ProcessorType;
    int32_t SystemMemorySize = 0;
    int32_t ResolutionHeight = 0;
    int32_t ResolutionWidth = 0;
    int32_t ResolutionRefreshRate = 0;
};

struct DeviceAttributesExtensions {
    // The 15 analytics fields in declaration order; integers as decimal text.
    static Runtime::OrderedDictionary<std::string, std::string> ToDictionary(const DeviceAttributes& attributes);
};

class DeviceInfoProvider {
public:
    // A new record read from the device now.
    DeviceAttributes Get() const;
};

class DeviceReporter {
public:
    static constexpr const char* EventName = "player_device_status";

    void Report(Analytics::IAnalyticsLogger& analyticsLogger) const;

private:
    DeviceInfoProvider m_deviceInfoProvider;
};

}  // namespace Brask::Tezra::Telemetry
