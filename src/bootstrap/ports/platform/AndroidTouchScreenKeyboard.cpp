/*
 * Drives one native keyboard object through the Android bridge. Init creates the object and stores
 * it with its bridge in a process-wide state, and the instance methods go through Call, which
 * looks the pair up each time and throws when it is absent. Answers come back as a variant that As
 * unpacks. Reset empties the pair, after which calls throw until another Init succeeds.
 */
#include "bootstrap/ports/platform/AndroidTouchScreenKeyboard.h"

#include <utility>
#include <variant>
#include <vector>

#include "runtime/Exception.h"

namespace Brask::Tezra::Platform {

namespace {

// The bridge and the object are set and cleared together; handle 0 means no object. Reset leaves
// the two flags as they are, so IsInitialized stays true after it.
struct KeyboardState {
    bool initialized = false;
    bool hideInput = false;
    std::shared_ptr<Engine::IAndroidBridge> bridge;
    Engine::JavaObjectHandle object = 0;
};

KeyboardState& State() {
    static KeyboardState s_state;
    return s_state;
}

// Takes only the exact alternative, with no conversion: a number where a bool is expected throws,
// naming the method.
template <class T>
T As(const Engine::JavaValue& value, const char* method) {
    if (const auto* result = std::get_if<T>(&value)) return *result;
    throw Runtime::InvalidCastException(std::string("The keyboard's ") + method + " answered an unexpected type.");
}

}  // namespace

void AndroidTouchScreenKeyboard::Init() {
    auto& state = State();
    state.initialized = true;
    // Comes before the creation, so a failure further down leaves no keyboard rather than the old
    // one.
    Reset();
    auto bridge = Engine::AndroidBridge::Current();
    if (!bridge) return;
    auto object = bridge->NewObject(JavaClass);
    // The state does not hold the new object yet, so Reset could not release it; a failed "init"
    // has to do so here.
    try {
        bridge->CallObject(object, "init", {});
    } catch (...) {
        bridge->ReleaseObject(object);
        throw;
    }
    state.bridge = std::move(bridge);
    state.object = object;
}

bool AndroidTouchScreenKeyboard::IsInitialized() noexcept { return State().initialized; }

void AndroidTouchScreenKeyboard::Reset() {
    auto& state = State();
    // The state is emptied before the release, so it holds no stale handle even if the release
    // throws.
    auto bridge = std::move(state.bridge);
    auto object = std::exchange(state.object, 0);
    state.bridge.reset();
    if (bridge && object != 0) bridge->ReleaseObject(object);
}

AndroidTouchScreenKeyboard AndroidTouchScreenKeyboard::Open(const std::string& text, int32_t keyboardType,
                                                            bool autocorrection, bool multiline, bool secure,
                                                            bool alert, const std::string& textPlaceholder) {
    return AndroidTouchScreenKeyboard(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
}

AndroidTouchScreenKeyboard::AndroidTouchScreenKeyboard(const std::string& text, int32_t keyboardType,
                                                       bool autocorrection, bool multiline, bool secure, bool alert,
                                                       const std::string& textPlaceholder) {
    (void)keyboardType;
    (void)secure;
    (void)alert;
    // The list follows the parameter order of the native method, where the placeholder comes
    // second, unlike in this constructor.
    Call("show", {text, textPlaceholder, autocorrection, multiline});
}

std::string AndroidTouchScreenKeyboard::text() const { return As<std::string>(Call("getText"), "getText"); }
void AndroidTouchScreenKeyboard::set_text(const std::string& value) { Call("setText", {value}); }
bool AndroidTouchScreenKeyboard::active() const { return As<bool>(Call("getActive"), "getActive"); }
void AndroidTouchScreenKeyboard::set_active(bool value) { Call("setActive", {value}); }
bool AndroidTouchScreenKeyboard::done() const { return As<bool>(Call("isDone"), "isDone"); }
bool AndroidTouchScreenKeyboard::wasCanceled() const { return As<bool>(Call("wasCanceled"), "wasCanceled"); }

bool AndroidTouchScreenKeyboard::hideInput() noexcept { return State().hideInput; }
void AndroidTouchScreenKeyboard::set_hideInput(bool value) noexcept { State().hideInput = value; }

Engine::JavaValue AndroidTouchScreenKeyboard::Call(const char* method, std::vector<Engine::JavaValue> args) {
    auto& state = State();
    if (!state.bridge || state.object == 0)
        throw Runtime::InvalidOperationException("The touch-screen keyboard is not initialized.");
    return state.bridge->CallObject(state.object, method, args);
}

}  // namespace Brask::Tezra::Platform
