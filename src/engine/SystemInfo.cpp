/*
 * Answers questions about the machine from one set of facts, gathered from /proc, /sys, sysconf
 * and uname. The getters go through Facts, which prefers a set installed by a test and otherwise
 * reads the system once and keeps the result. A source that cannot be read leaves an empty text or
 * 0 instead of raising an error. The refresh rate is kept apart from the facts, as a number set
 * from outside.
 */
#include "engine/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <thread>

#include "engine/ui/Screen.h"

namespace Engine {
namespace {

std::optional<DeviceFacts>& OverriddenFacts() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

int32_t& RefreshRate() {
    static int32_t hertz = 0;
    return hertz;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has no first character to keep; without this return, substr would be given npos
    // and throw.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (file) std::getline(file, line);
    return Trim(line);
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfoValue(std::string_view key) {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Trimming drops the padding around the key, which must then match in full, not as a
        // prefix.
        if (Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return {};
}

int32_t ProcessorMegahertz() {
    // The kernel's maximum frequency in kilohertz, else the current one of /proc/cpuinfo.
    const std::string maxKhz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // stoll and stod throw on text that is not a number or does not fit. The answer is then 0; an
    // unreadable maximum does not fall back to /proc/cpuinfo.
    try {
        // 3600000 kHz gives 3600.
        if (!maxKhz.empty()) return static_cast<int32_t>(std::stoll(maxKhz) / 1000);
        const std::string mhz = CpuInfoValue("cpu MHz");
        if (!mhz.empty()) return static_cast<int32_t>(std::lround(std::stod(mhz)));
    } catch (const std::exception&) {
    }
    return 0;
}

int32_t SystemMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the byte count does not overflow where long has 32 bits.
    // 4194304 pages of 4096 bytes give 16384.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024LL * 1024);
    return static_cast<int32_t>(std::min<long long>(megabytes, INT32_MAX));
}

std::string Model() {
    std::string model = FirstLine("/sys/class/dmi/id/product_name");
    if (!model.empty()) return model;
    utsname name{};
    // Without a product name the machine's architecture, such as x86_64, serves as the model.
    if (uname(&name) == 0) return name.machine;
    return {};
}

const DeviceFacts& Facts() {
    // Tested on every call, so a test's facts take effect even after the system's were read and
    // cached.
    if (OverriddenFacts()) return *OverriddenFacts();
    static const DeviceFacts system = SystemInfo::ReadSystemFacts();
    return system;
}

}  // namespace

DeviceFacts SystemInfo::ReadSystemFacts() {
    // The graphics fields keep their defaults, which describe a machine without a graphics device.
    DeviceFacts facts;
    facts.deviceModel = Model();
    facts.deviceType = DeviceType::Desktop;
    facts.processorCount = static_cast<int32_t>(std::thread::hardware_concurrency());
    facts.processorFrequency = ProcessorMegahertz();
    facts.processorType = CpuInfoValue("model name");
    facts.systemMemorySize = SystemMegabytes();
    return facts;
}

std::string SystemInfo::DeviceModel() { return Facts().deviceModel; }
DeviceType SystemInfo::GetDeviceType() { return Facts().deviceType; }
int32_t SystemInfo::GraphicsDeviceID() { return Facts().graphicsDeviceID; }
std::string SystemInfo::GraphicsDeviceName() { return Facts().graphicsDeviceName; }
GraphicsDeviceType SystemInfo::GetGraphicsDeviceType() { return Facts().graphicsDeviceType; }
std::string SystemInfo::GraphicsDeviceVendor() { return Facts().graphicsDeviceVendor; }
int32_t SystemInfo::GraphicsDeviceVendorID() { return Facts().graphicsDeviceVendorID; }
int32_t SystemInfo::GraphicsMemorySize() { return Facts().graphicsMemorySize; }
int32_t SystemInfo::ProcessorCount() { return Facts().processorCount; }
int32_t SystemInfo::ProcessorFrequency() { return Facts().processorFrequency; }
std::string SystemInfo::ProcessorType() { return Facts().processorType; }
int32_t SystemInfo::SystemMemorySize() { return Facts().systemMemorySize; }

void SystemInfo::SetFactsForTests(DeviceFacts facts) { OverriddenFacts() = std::move(facts); }
void SystemInfo::ResetForTests() {
    OverriddenFacts().reset();
    // The rate is not part of the facts, so it is cleared separately.
    RefreshRate() = 0;
}

Resolution SystemInfo::CurrentResolution() { return Resolution{Screen::Width(), Screen::Height(), RefreshRate()}; }
void SystemInfo::SetRefreshRate(int32_t hertz) noexcept { RefreshRate() = hertz; }

}  // namespace Engine
