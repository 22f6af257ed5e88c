#pragma once
// Feature pods: with the configuration switch on, features the saga map unlocks (the Tower of
// Fortune, the daily challenge, the eagle bootcamp, the hatchling) stand on the map as pods the
// player launches like levels. The service says which features may be pods, launches a pod's
// feature and keeps, on the device, whether each feature was played once (key "HAS_PLAYED_ONCE"
// followed by the feature's name, 1 once played).
//
// The preference store is shared by every instance. Main thread only.

#include <memory>
#include <string>

#include "player/document/FeatureUnlock.h"
#include "engine/routines/Routine.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
class IObjectStore;
namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruPodLauncher;
}
namespace Brask::Tezra::Competitive {
class IDailyScoreChallengePodLauncher;
}
namespace Brask::Tezra::Hatchling {
class IHatchlingLauncher;
}

namespace Brask::Tezra::Saga {

struct FeaturePodLaunchConfiguration;

class FeaturePodLaunchService {
public:
    using Feature = FeatureUnlock::FeatureUnlock;

    // The screens a pod opens; a launch whose screen is missing fails with an
    // InvalidOperationException (and still finishes its operation).
    struct Launchers {
        std::shared_ptr<RezidEdUrereru::IRezidEdUrereruPodLauncher> TowerOfFortune;
        std::shared_ptr<Competitive::IDailyScoreChallengePodLauncher> Bootcamp;
        std::shared_ptr<::Brask::Tezra::Hatchling::IHatchlingLauncher> HatchlingScreen;
    };

    FeaturePodLaunchService(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<FeaturePodLaunchConfiguration>>
            configuration,
        Launchers launchers);
    virtual ~FeaturePodLaunchService() = default;

    virtual bool IsConfigEnabled();
    static bool IsValidFromSagaMap(Feature feature);
    static bool IsPlayedOnce(Feature feature);
    static void SetPlayedOnceForFeature(Feature feature);
    bool IsFirstDcLevelPlayedWithCompletion();
    bool IsFirstLevelPlayedWithoutCompletion();

    // A frame routine that opens the feature's screen, waits until it has opened and finishes the
    // operation on every path, also when the routine is stopped. A daily-challenge pod opens
    // nothing; a feature that is no pod raises ArgumentOutOfRangeException ("type"), which ends
    // the routine.
    Engine::Routine OpenFeatureRoutine(std::shared_ptr<UI::AsyncOperation> operation, Feature feature);

    static std::string PlayedOnceKey(Feature feature);
    // The device preferences unless a test set another store; null puts them back.
    static void SetPreferenceStoreForTesting(std::shared_ptr<::IObjectStore> store);

private:
    static ::IObjectStore& Store();

    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<FeaturePodLaunchConfiguration>> m_configuration;
    Launchers m_launchers;
};

}  // namespace Brask::Tezra::Saga
