/*
 * Launching a feature pod, the saga-map rules for pods and the played-once flags are handled here.
 * OpenFeatureRoutine picks the launcher for a feature, waits on its task and relies on a guard
 * object to finish the caller's operation. The flags go through Store, which picks between the
 * device preferences and one process-wide override on each call, so they are static and need no
 * service instance.
 */
#include "saga/screens/FeaturePodLaunchService.h"

#include "bootstrap/commons/async/TaskExtensions.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "engine/Debug.h"
#include "player/sections/saga/config/FeaturePodLaunchConfiguration.h"
#include "runtime/Exception.h"
#include "saga/ports/competitive/BootcampLauncher.h"
#include "saga/screens/HatchlingLauncher.h"
#include "saga/ports/tower_of_fortune/TowerOfFortuneLauncher.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {

namespace {

std::shared_ptr<::IObjectStore>& StoreOverride() {
    static std::shared_ptr<::IObjectStore> store;
    return store;
}

// Finishes the operation however the launch ends.
struct FeaturePodLaunchServiceFinishOnExit {
    std::shared_ptr<UI::AsyncOperation> operation;
    // Runs when the coroutine's frame is destroyed as well as on return or exception. A null
    // operation is allowed.
    ~FeaturePodLaunchServiceFinishOnExit() {
        if (operation) operation->MarkAsFinished();
    }
};

template <class T>
T& Require(const std::shared_ptr<T>& launcher, const char* what) {
    // Thrown inside the routine after the guard exists, so a missing launcher still finishes the
    // operation.
    if (!launcher) throw Runtime::InvalidOperationException(std::string("There is no ") + what + " for the pod.");
    return *launcher;
}

}  // namespace

FeaturePodLaunchService::FeaturePodLaunchService(
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<FeaturePodLaunchConfiguration>> configuration,
    Launchers launchers)
    : m_configuration(std::move(configuration)), m_launchers(std::move(launchers)) {}

::IObjectStore& FeaturePodLaunchService::Store() {
    static Commons::Persistence::PlayerPrefsObjectStore preferences;
    auto& store = StoreOverride();
    return store ? *store : preferences;
}

void FeaturePodLaunchService::SetPreferenceStoreForTesting(std::shared_ptr<::IObjectStore> store) {
    StoreOverride() = std::move(store);
}

bool FeaturePodLaunchService::IsConfigEnabled() {
    // A missing provider counts as switched off.
    return m_configuration && m_configuration->GetConfiguration().Enabled;
}

bool FeaturePodLaunchService::IsValidFromSagaMap(Feature feature) {
    // These four are the features OpenFeatureRoutine has a case for; one added here without a case
    // there would throw at launch.
    switch (feature) {
        case Feature::RezidEdUrereru:
        case Feature::DailyChallenge:
        case Feature::AquilorsBootcamp:
        case Feature::Hatchling:
            return true;
        default:
            return false;
    }
}

// The name is part of the stored key, so changing what ToString returns for a feature makes its
// earlier flag unreadable and the feature counts as not played.
std::string FeaturePodLaunchService::PlayedOnceKey(Feature feature) { return "HAS_PLAYED_ONCE" + ToString(feature); }

bool FeaturePodLaunchService::IsPlayedOnce(Feature feature) { return Store().GetInt(PlayedOnceKey(feature), 0) == 1; }

void FeaturePodLaunchService::SetPlayedOnceForFeature(Feature feature) { Store().SetInt(PlayedOnceKey(feature), 1); }

bool FeaturePodLaunchService::IsFirstDcLevelPlayedWithCompletion() {
    // IsConfigEnabled also covers the null provider, so an override of it must not return true
    // without one.
    return IsConfigEnabled() && m_configuration->GetConfiguration().FirstLevelCompletionOnlyDc;
}

bool FeaturePodLaunchService::IsFirstLevelPlayedWithoutCompletion() {
    return IsConfigEnabled() && m_configuration->GetConfiguration().LevelPlayedWithoutCompletionDc;
}

Engine::Routine FeaturePodLaunchService::OpenFeatureRoutine(std::shared_ptr<UI::AsyncOperation> operation,
                                                            Feature feature) {
    // Must come before the switch, so that each way out of it passes the guard's destructor.
    FeaturePodLaunchServiceFinishOnExit finish{operation};
    switch (feature) {
        case Feature::RezidEdUrereru:
            // The guard lives across the yield, so it acts only after the wait. This launcher is
            // also handed the operation itself; the other two are not.
            co_yield TaskExtensions::AsIEnumerator(
                Require(m_launchers.TowerOfFortune, "Tower of Fortune launcher").LaunchAsync(operation));
            break;
        case Feature::AquilorsBootcamp:
            co_yield TaskExtensions::AsIEnumerator(
                Require(m_launchers.Bootcamp, "bootcamp launcher").GoToDailyScoreChallengeAsync());
            break;
        case Feature::Hatchling:
            co_yield TaskExtensions::AsIEnumerator(
                Require(m_launchers.HatchlingScreen, "hatchling launcher").OpenHatchlingAsync(nullptr));
            break;
        case Feature::DailyChallenge:
            // With nothing to wait for, the operation finishes as soon as the routine ends.
            Engine::Debug::Log("A daily-challenge pod opens nothing from the start-level button.");
            break;
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "type", "No pod launches the feature " + std::to_string(static_cast<int>(feature)) + ".");
    }
}

}  // namespace Brask::Tezra::Saga
