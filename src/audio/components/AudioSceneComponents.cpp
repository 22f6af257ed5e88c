/*
 * Ties the names used in content to the C++ component types, so that a template can ask for a
 * component by string. One call to RegisterAudioComponents covers the audio manager's scene
 * components, the engine's audio components and this subsystem's own. Each entry pairs a type with
 * its name, and the compiler does not check that the two agree.
 */
#include "audio/components/AudioSceneComponents.h"

#include "audio/components/MixerComponents.h"
#include "audio/components/PopupSounds.h"
#include "audio/components/SoundLinkedComponents.h"
#include "audio/components/SoundTriggers.h"
#include "audio/components/StereoSpreader.h"
#include "audio/components/ThemeAudioTrigger.h"
#include "audio/manager/MiddlewareAudioManager.h"
#include "engine/audio/AudioComponent.h"
#include "engine/content/ComponentRegistry.h"

namespace Brask::Tezra::Audio {

// The strings are what content refers to: a class can be renamed freely in C++, but changing its
// string here breaks the templates that use it. A new component needs its own entry before content
// can name it.
void RegisterAudioComponents() {
    using Engine::ComponentRegistry;
    RegisterAudioManagerSceneComponents();
    // The middleware's own components, which the audio manager's components template holds.
    ComponentRegistry::Register<Engine::AudioComponent>("AudioComponent");
    // Engine types are registered without their namespace, like the others.
    ComponentRegistry::Register<Engine::AudioLowPassFilter>("AudioLowPassFilter");
    ComponentRegistry::Register<Engine::AudioHighPassFilter>("AudioHighPassFilter");
    ComponentRegistry::Register<StereoSpreader>("StereoSpreader");
    ComponentRegistry::Register<StereoSpreaderAdder>("StereoSpreaderAdder");
    ComponentRegistry::Register<SwayVolume>("SwayVolume");
    ComponentRegistry::Register<HatchlingEggAudio>("HatchlingEggAudio");
    // The finder and DynamicMixerLookup work as a pair: the lookup searches its parents for a
    // finder, so content that relies on the lookup must place a finder above it.
    ComponentRegistry::Register<MasterGroupComponentFinder>("MasterGroupComponentFinder");
    ComponentRegistry::Register<DynamicMixerLookup>("DynamicMixerLookup");
    ComponentRegistry::Register<DynamicMixerCleanup>("DynamicMixerCleanup");
    ComponentRegistry::Register<MiddlewareComponentCallback>("MiddlewareComponentCallback");
    ComponentRegistry::Register<ThemeAudioTrigger>("ThemeAudioTrigger");
    ComponentRegistry::Register<PlayAudioWhenOnScreen>("PlayAudioWhenOnScreen");
    ComponentRegistry::Register<PigSongCallback>("PigSongCallback");
    ComponentRegistry::Register<ThunderCallback>("ThunderCallback");
    ComponentRegistry::Register<OrangeBirdCollisionAudio>("OrangeBirdCollisionAudio");
    ComponentRegistry::Register<KXAudioEventListener>("KXAudioEventListener");
    ComponentRegistry::Register<MixerCleanupLoader>("MixerCleanupLoader");
    ComponentRegistry::Register<BracketTournamentAnimationAudio>("BracketTournamentAnimationAudio");
    ComponentRegistry::Register<AudioClanChestCardSequence>("AudioClanChestCardSequence");
    ComponentRegistry::Register<FeatherFrenzyRewardAudio>("FeatherFrenzyRewardAudio");
    ComponentRegistry::Register<BringTheAngerPigsPopAudio>("BringTheAngerPigsPopAudio");
    ComponentRegistry::Register<AudioTrigger>("AudioTrigger");
    ComponentRegistry::Register<AnimationEventAudio>("AnimationEventAudio");
    ComponentRegistry::Register<ExtraCardAudio>("ExtraCardAudio");
    ComponentRegistry::Register<BirdCageAudioEventListener>("BirdCageAudioEventListener");
    ComponentRegistry::Register<AudioClipCleanup>("AudioClipCleanup");
    ComponentRegistry::Register<ChallengePopupAnimationEventListener>("ChallengePopupAnimationEventListener");
    // Registration covers the component name only. The method names that can be invoked on it,
    // such as "PlaySound", are registered by the component's own constructor.
    ComponentRegistry::Register<PlayClaimButtonSound>("PlayClaimButtonSound");
    ComponentRegistry::Register<RainbowFeatherEventPopupAudio>("RainbowFeatherEventPopupAudio");
    ComponentRegistry::Register<UIButtonAudio>("UIButtonAudio");
    ComponentRegistry::Register<StartScreenAudioEventListener>("StartScreenAudioEventListener");
    ComponentRegistry::Register<WinningStreakAudioEventListener>("WinningStreakAudioEventListener");
    ComponentRegistry::Register<SlingshotUpgradeAudioEventListener>("SlingshotUpgradeAudioEventListener");
    // This component and the two particle listeners act from their enable and update methods, so
    // they need no animation event to call them.
    ComponentRegistry::Register<MutePopupAudio>("MutePopupAudio");
    ComponentRegistry::Register<SeasonParticleAudioListener>("SeasonParticleAudioListener");
    ComponentRegistry::Register<ShopOfferBundleParticleAudioListener>("ShopOfferBundleParticleAudioListener");
}

}  // namespace Brask::Tezra::Audio
