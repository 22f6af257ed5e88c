/*
 * Takes one reading of the device through the engine's system information, flattens it to text
 * pairs and logs them as a single analytics event. The reporter drives this: the provider fills a
 * record, the extension turns the record into a dictionary, and the reporter copies the pairs into
 * the event's fields. Nothing is kept between reports.
 */
#include "backend/telemetry/DeviceTelemetry.h"

#include "engine/SystemInfo.h"

namespace Brask::Tezra::Telemetry {

Runtime::OrderedDictionary<std::string, std::string> DeviceAttributesExtensions::ToDictionary(
    const DeviceAttributes& attributes) {
    // The insertion order below is the order in which the reporter adds the fields, so a new
    // attribute belongs at its place in the record.
    Runtime::OrderedDictionary<std::string, std::string> fields;
    fields.insert({"device_model", attributes.DeviceModel});
    fields.insert({"device_type", attributes.DeviceType});
    // Numbers become plain decimal text without separators or units: 4096 gives "4096" and 0 gives
    // "0".
    fields.insert({"graphics_device_id", std::to_string(attributes.GraphicsDeviceId)});
    fields.insert({"graphics_device_name", attributes.GraphicsDeviceName});
    fields.insert({"graphics_device_type", attributes.GraphicsDeviceType});
    fields.insert({"graphics_device_vendor", attributes.GraphicsDeviceVendor});
    fields.insert({"graphics_device_vendor_id", std::to_string(attributes.GraphicsDeviceVendorId)});
    // This key is shorter than the member's name, so renaming the member must not carry over to
    // the key.
    fields.insert({"graphics_memory_size", std::to_string(attributes.GraphicsDeviceMemorySize)});
    fields.insert({"processor_count", std::to_string(attributes.ProcessorCount)});
    fields.insert({"processor_frequency", std::to_string(attributes.ProcessorFrequency)});
    fields.insert({"processor_type", attributes.ProcessorType});
    fields.insert({"system_memory_size", std::to_string(attributes.SystemMemorySize)});
    fields.insert({"resolution_height", std::to_string(attributes.ResolutionHeight)});
    fields.insert({"resolution_width", std::to_string(attributes.ResolutionWidth)});
    fields.insert({"resolution_refresh_rate", std::to_string(attributes.ResolutionRefreshRate)});
    return fields;
}

DeviceAttributes DeviceInfoProvider::Get() const {
    using Engine::SystemInfo;
    DeviceAttributes attributes;
    attributes.DeviceModel = SystemInfo::DeviceModel();
    // The enum value is stored as its text, so the record holds no engine types.
    attributes.DeviceType = ToString(SystemInfo::GetDeviceType());
    attributes.GraphicsDeviceId = SystemInfo::GraphicsDeviceID();
    attributes.GraphicsDeviceName = SystemInfo::GraphicsDeviceName();
    attributes.GraphicsDeviceType = ToString(SystemInfo::GetGraphicsDeviceType());
    attributes.GraphicsDeviceVendor = SystemInfo::GraphicsDeviceVendor();
    attributes.GraphicsDeviceVendorId = SystemInfo::GraphicsDeviceVendorID();
    attributes.GraphicsDeviceMemorySize = SystemInfo::GraphicsMemorySize();
    attributes.ProcessorCount = SystemInfo::ProcessorCount();
    attributes.ProcessorFrequency = SystemInfo::ProcessorFrequency();
    attributes.ProcessorType = SystemInfo::ProcessorType();
    attributes.SystemMemorySize = SystemInfo::SystemMemorySize();
    attributes.ResolutionHeight = SystemInfo::CurrentResolution().height;
    attributes.ResolutionWidth = SystemInfo::CurrentResolution().width;
    attributes.ResolutionRefreshRate = SystemInfo::CurrentResolution().refreshRate;
    return attributes;
}

void DeviceReporter::Report(Analytics::IAnalyticsLogger& analyticsLogger) const {
    Analytics::AnalyticsFields fields;
    // The dictionary owns its strings and lives until the loop ends, though the record it was
    // built from is already gone by the first pass.
    for (const auto& [key, value] : DeviceAttributesExtensions::ToDictionary(m_deviceInfoProvider.Get())) {
        fields.Add(key, value);
    }
    analyticsLogger.LogEvent(EventName, fields);
}

}  // namespace Brask::Tezra::Telemetry
