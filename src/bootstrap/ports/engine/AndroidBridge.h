#pragma once
// The few Java calls the client makes on Android: package-manager features,
// static integer fields and the default locale. Off Android there is no Java
// runtime and Current() is null; an Android host installs its bridge before
// start-up. A call the Java side refuses throws a Runtime::Exception.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    // currentActivity.getPackageManager().hasSystemFeature(feature).
    virtual bool HasSystemFeature(const std::string& feature) = 0;
    // The static int field of a Java class ("android.os.Build$VERSION", "SDK_INT").
    virtual int32_t GetStaticInt(const std::string& className, const std::string& fieldName) = 0;
    // java.util.Locale.getDefault().toString(), such as en_US or zh_TW_#Hant.
    virtual std::string DefaultLocale() = 0;
    // java.util.Locale.getDefault().getCountry(), such as US.
    virtual std::string DefaultLocaleCountry() = 0;
};

class AndroidBridge {
public:
    AndroidBridge() = delete;

    static std::shared_ptr<IAndroidBridge> Current() { return Slot(); }
    static void SetCurrent(std::shared_ptr<IAndroidBridge> bridge) { Slot() = std::move(bridge); }

private:
    static std::shared_ptr<IAndroidBridge>& Slot() {
        static std::shared_ptr<IAndroidBridge> s_bridge;
        return s_bridge;
    }
};

}  // namespace Engine
