#pragma once
// Binds every live-event kind to its configuration class. Event binds the
// default registry on its first lookup (Event::Registry()); code that reads
// EventConfigurationRegistry::Default() directly calls
// RegisterDefaultEventConfigurations() first. Registration is explicit
// because a static library would drop self-registering objects.

namespace Brask::Tezra::GameServer::Common::Models::Events {

class EventConfigurationRegistry;

// Binds all kinds in `registry`; InvalidOperationException when one of them
// is bound already.
void RegisterEventConfigurations(EventConfigurationRegistry& registry);

// Binds all kinds in EventConfigurationRegistry::Default(), once per process;
// later calls, from any thread, do nothing.
void RegisterDefaultEventConfigurations();

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
