#pragma once
// What the crash diagnostics read of the tuning section of the master configuration; the master
// configuration serves it, read anew at every call.

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

class IRunActionRecorderSettings {
public:
    virtual ~IRunActionRecorderSettings() = default;
    // Crash reports carry the action recording of the current run.
    virtual bool UseRunActionRecorder() = 0;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
