#pragma once
// A section of the master configuration (key "UnhandledExceptionServiceConfiguration"): the switches
// of the watch over exceptions nobody handled. All off by default.

namespace Brask::Tezra::StartScreen {

struct UnhandledExceptionServiceConfiguration {
    // An exception in the engine's log may open the error popup.
    bool IsPopupEnabled = false;
    // The error popup shows its OK button.
    bool IsPopupBackButtonEnabled = false;
    // Unobserved task exceptions are written to the engine's exception log.
    bool ShouldLogExceptionsFromTasks = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsPopupEnabled", s.IsPopupEnabled);
        v("IsPopupBackButtonEnabled", s.IsPopupBackButtonEnabled);
        v("ShouldLogExceptionsFromTasks", s.ShouldLogExceptionsFromTasks);
    }
};

}  // namespace Brask::Tezra::StartScreen
