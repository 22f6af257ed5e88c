#pragma once
// The on-screen text keyboard of the Android app's own keyboard plugin: every
// call goes over the Android bridge to one native keyboard object, created by
// Init at start-up and kept for the life of the process. Instances hold no
// state: they all talk to the same native keyboard. Off Android there is no
// bridge and no plugin to start: Init only records that start-up asked for it,
// and opening a keyboard throws. Bridge failures reach the caller.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/engine/AndroidBridge.h"

namespace Brask::Tezra::Platform {

class AndroidTouchScreenKeyboard {
public:
    static constexpr const char* JavaClass = "com.brask.tezra.StagebindKeyboardWrapper";

    // Creates the native keyboard object and calls its "init". A second call
    // releases the object the first one made.
    static void Init();
    static bool IsInitialized() noexcept;

    // Shows the keyboard. keyboardType, secure and alert are accepted and not passed on.
    static AndroidTouchScreenKeyboard Open(const std::string& text, int32_t keyboardType = 0,
                                           bool autocorrection = true, bool multiline = false, bool secure = false,
                                           bool alert = false, const std::string& textPlaceholder = "");

    AndroidTouchScreenKeyboard(const std::string& text, int32_t keyboardType, bool autocorrection, bool multiline,
                               bool secure, bool alert, const std::string& textPlaceholder);

    std::string text() const;
    void set_text(const std::string& value);
    bool active() const;
    void set_active(bool value);
    bool done() const;
    bool wasCanceled() const;

    // Stored only; nothing reads it on the native side.
    static bool hideInput() noexcept;
    static void set_hideInput(bool value) noexcept;

    // Lets go of the native object (for tests and shutdown).
    static void Reset();

private:
    static Engine::JavaValue Call(const char* method, std::vector<Engine::JavaValue> args = {});
};

}  // namespace Brask::Tezra::Platform
