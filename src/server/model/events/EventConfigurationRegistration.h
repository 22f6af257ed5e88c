#pragma once
// Binds every live-event kind to its configuration class. Called explicitly
// at start-up (and by tests) before events are read: a static library would
// drop self-registering objects.

namespace Brask::Tezra::GameServer::Common::Models::Events {

class EventConfigurationRegistry;

// Binds all kinds in `registry`; InvalidOperationException when one of them
// is bound already.
void RegisterEventConfigurations(EventConfigurationRegistry& registry);

// Binds all kinds in EventConfigurationRegistry::Default(), once per process;
// later calls, from any thread, do nothing.
void RegisterDefaultEventConfigurations();

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
