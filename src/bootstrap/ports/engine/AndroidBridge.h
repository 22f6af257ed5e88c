#pragma once
// The few Java calls the client makes on Android: package-manager features,
// static integer fields, the default locale, the package and external storage,
// and static methods of helper classes. Off Android there is no Java
// runtime and Current() is null; an Android host installs its bridge before
// start-up. A call the Java side refuses throws a Runtime::Exception.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/Exception.h"

namespace Engine {

// A Java object held by the bridge; 0 is no object.
using JavaObjectHandle = uint64_t;
// A held Java object passed to or answered by a call (an answered one is held until ReleaseObject).
struct JavaObject {
    JavaObjectHandle handle = 0;
};
// A value passed to or answered by a Java instance method: none, a boolean
// (passed boxed, as an object), an int, a string or an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, std::string, JavaObject>;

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

    // The calls below have bodies that refuse, for bridges that do not offer them.
    // currentActivity.getPackageName().
    virtual std::string PackageName() { throw Unsupported("PackageName"); }
    // getPackageManager().getPackageInfo(PackageName(), 0).versionCode.
    virtual int32_t PackageVersionCode() { throw Unsupported("PackageVersionCode"); }
    // Environment.getExternalStorageState(), such as "mounted".
    virtual std::string ExternalStorageState() { throw Unsupported("ExternalStorageState"); }
    // Environment.getExternalStorageDirectory().getPath().
    virtual std::string ExternalStorageDirectory() { throw Unsupported("ExternalStorageDirectory"); }
    // Whether the engine has a current activity.
    virtual bool HasCurrentActivity() { throw Unsupported("HasCurrentActivity"); }
    // Whether the Java class can be loaded.
    virtual bool HasClass(const std::string& className) {
        (void)className;
        throw Unsupported("HasClass");
    }
    // The static method `method` of `className` called with the current activity
    // followed by `texts`; the boolean it answers.
    virtual bool CallStaticBoolWithActivity(const std::string& className, const std::string& method,
                                            const std::vector<std::string>& texts) {
        (void)className;
        (void)method;
        (void)texts;
        throw Unsupported("CallStaticBoolWithActivity");
    }
    // The same for a method that answers nothing.
    virtual void CallStaticVoidWithActivity(const std::string& className, const std::string& method) {
        (void)className;
        (void)method;
        throw Unsupported("CallStaticVoidWithActivity");
    }
    // The text a static method without arguments answers.
    virtual std::string CallStaticString(const std::string& className, const std::string& method) {
        (void)className;
        (void)method;
        throw Unsupported("CallStaticString");
    }

    // new className() with the no-argument constructor; the object is held until ReleaseObject.
    virtual JavaObjectHandle NewObject(const std::string& className) {
        (void)className;
        throw Unsupported("NewObject");
    }
    // The instance method `method` of a held object called with `args`; what it answers.
    virtual JavaValue CallObject(JavaObjectHandle object, const std::string& method,
                                 const std::vector<JavaValue>& args) {
        (void)object;
        (void)method;
        (void)args;
        throw Unsupported("CallObject");
    }
    // Lets go of a held object or class.
    virtual void ReleaseObject(JavaObjectHandle object) { (void)object; }
    // The Java class of that name, held until ReleaseObject.
    virtual JavaObjectHandle OpenClass(const std::string& className) {
        (void)className;
        throw Unsupported("OpenClass");
    }
    // The engine's Java player class, held until ReleaseObject.
    virtual JavaObjectHandle OpenPlayerClass() { throw Unsupported("OpenPlayerClass"); }
    // The current activity kept by a held player class, held until ReleaseObject.
    virtual JavaObjectHandle CurrentActivity(JavaObjectHandle playerClass) {
        (void)playerClass;
        throw Unsupported("CurrentActivity");
    }
    // The static method `method` of a held class (or of the class of a held object) called with `args`.
    virtual JavaValue CallStatic(JavaObjectHandle target, const std::string& method,
                                 const std::vector<JavaValue>& args) {
        (void)target;
        (void)method;
        (void)args;
        throw Unsupported("CallStatic");
    }

private:
    static Runtime::NotSupportedException Unsupported(const char* call) {
        return Runtime::NotSupportedException(std::string("This Android bridge does not offer ") + call + ".");
    }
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
