#include "client/FeatureInstallers.h"

#include "bootstrap/UICoreInitializer.h"
#include "client/FeatureInitializers.h"
#include "flock/FlockInitializers.h"
#include "runtime/di/IContainerBuilder.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::Bootstrap::Wirework {

using Runtime::DI::Lifetime;

void ArenaInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void AdsInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void DailyChallengeInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void DailyDealsInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void DailyQuestsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void LevelsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void LocalizationOverrideInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<LocalizationOverrideInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void BirdUnlockInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void GuestBirdInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void AvatarsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Flock::Initializers::AvatarAssetInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void EraserInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void AchievementsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<AchievementControllerInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void UICoreInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<UI::UICore>(Lifetime::Singleton).As<UI::UICore, UI::IUICore, UI::IUICoreInitializer>();
    builder.Register<UICoreInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void RunModificationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<RunModificationInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void VantorAssetsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void AudioInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<AudioInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Bootstrap::Wirework
