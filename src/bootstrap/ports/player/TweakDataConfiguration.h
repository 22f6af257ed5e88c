#pragma once
// The tuning flags of the master configuration that the crash diagnostics read. The player-state
// subsystem owns the whole section and serves it through IConfigurationDataProvider; until it
// does, the built-in defaults apply.

namespace Brask::Tezra::Configuration {

struct TweakDataConfiguration {
    // Crash reports carry the action recording of the current run.
    bool UseRunActionRecorder = true;
};

}  // namespace Brask::Tezra::Configuration
