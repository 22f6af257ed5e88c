#pragma once
// The device's hardware as the game reads it. Headless on Linux there is no
// graphics device: its ids and memory read 0 and its texts are empty, and the
// graphics interface is Null. Processors and memory come from the system.
// A test may set any fact; ResetForTests goes back to the system's.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Enum.h"

namespace Engine {

enum class DeviceType : int32_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
TEZRA_ENUM(DeviceType, Unknown, Handheld, Console, Desktop)

enum class GraphicsDeviceType : int32_t { Null = 4, OpenGLES3 = 11, OpenGLCore = 17, Vulkan = 21 };
TEZRA_ENUM(GraphicsDeviceType, Null, OpenGLES3, OpenGLCore, Vulkan)

// The screen's current mode: its size in pixels and its refresh rate in hertz
// (0 without a display).
struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

struct DeviceFacts {
    std::string deviceModel;
    DeviceType deviceType = DeviceType::Desktop;
    int32_t graphicsDeviceID = 0;
    std::string graphicsDeviceName;
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    std::string graphicsDeviceVendor;
    int32_t graphicsDeviceVendorID = 0;
    // Megabytes.
    int32_t graphicsMemorySize = 0;
    int32_t processorCount = 0;
    // Megahertz; 0 when the system does not say.
    int32_t processorFrequency = 0;
    std::string processorType;
    // Megabytes.
    int32_t systemMemorySize = 0;
};

class SystemInfo {
public:
    static std::string DeviceModel();
    static Engine::DeviceType GetDeviceType();
    static int32_t GraphicsDeviceID();
    static std::string GraphicsDeviceName();
    static Engine::GraphicsDeviceType GetGraphicsDeviceType();
    static std::string GraphicsDeviceVendor();
    static int32_t GraphicsDeviceVendorID();
    static int32_t GraphicsMemorySize();
    static int32_t ProcessorCount();
    static int32_t ProcessorFrequency();
    static std::string ProcessorType();
    static int32_t SystemMemorySize();

    // The facts this machine gives, read anew.
    static DeviceFacts ReadSystemFacts();
    static void SetFactsForTests(DeviceFacts facts);
    static void ResetForTests();

    // The screen's size (Screen::Width and Height) and refresh rate.
    static Resolution CurrentResolution();
    static void SetRefreshRate(int32_t hertz) noexcept;
};

}  // namespace Engine
