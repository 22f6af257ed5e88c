#pragma once
// The level services the composition root registers: the two terrain loaders
// (the overridable one also as ILevelTerrainLoader) and the levels
// downloader, all single instances.

namespace Runtime::DI {
class IContainerBuilder;
}

namespace Brask::Tezra::Level {

void InstallLevelServices(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Level
