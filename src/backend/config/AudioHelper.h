#pragma once
// AudioHelper: installs the audio manager. The full manager comes from the object template in the
// bundle "AudioManagerDefaultBundle", its extra content from the template in
// "AudioManagerComponentsBundle" (both in their platform form, found through the game asset
// downloader's bundle look-up: a bundle already loaded, or a local file loaded here). A manager
// can also come from a built-in template, or be the silent manager.
//
// While a bundle or a template loads, the crash metadata get its progress every 5 s of unscaled
// time ("LoadAudioBundle", "LoadAudioAsset": the real time since start, ",", the progress).
//
// The routines fail (raise) with "Failed to load AudioManager bundle" or "Failed to load
// AudioManagerComponents bundle" when a bundle cannot be had or loaded, with an error naming the
// template when the bundle lacks it, and with an error naming the template when it has no audio
// manager (the built object is then destroyed again).
//
// Main thread only; the routines are frame routines.

#include <memory>
#include <string>

#include "engine/routines/Routine.h"

namespace Engine {
class AsyncOperation;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::Audio {
class AudioManager;
}

namespace Brask::Tezra::Commons::Vantor {

class AudioHelper {
public:
    static constexpr const char* DefaultBundleName = "AudioManagerDefaultBundle";
    static constexpr const char* ComponentsBundleName = "AudioManagerComponentsBundle";
    // The templates' names in their bundles.
    static constexpr const char* DefaultTemplateName = "AudioManagerDefault";
    static constexpr const char* ComponentsTemplateName = "AudioManagerComponents";
    // The name the installed manager's object gets.
    static constexpr const char* ManagerObjectName = "AudioManager";
    static constexpr const char* BundleBlobName = "LoadAudioBundle";
    static constexpr const char* AssetBlobName = "LoadAudioAsset";
    static constexpr float ProgressReportSeconds = 5.0f;

    AudioHelper() = delete;

    // Set once the default audio manager was installed from its bundle.
    static inline bool bLoadedTutorial = false;

    // Ends at once when a real (not silent) manager is installed; otherwise installs the default
    // manager from its bundle unless that was done before; then waits one frame. The flag changes
    // nothing.
    static Engine::Routine InstallAudioManager(bool isLevelZeroTutorial);
    // Instantiates the default manager's template as "AudioManager", kept across scene loads, and
    // makes its audio manager the installed one.
    static Engine::Routine InstallAudioManagerFromBundle();
    // Unless the installed manager's components are in place: loads the components template
    // from its bundle and installs it.
    static Engine::Routine InstallAudioManagerComponentsRoutine();
    // Nothing when the installed manager's components are in place. Otherwise every record of the
    // template's AudioManagerComponents that has content and a path: a copy of the content,
    // named like it, without a parent, goes to the manager's hierarchy under the path; then the
    // components count as installed. Raises "Failed to load AudioManagerComponents
    // (audioManagerComponents == null)" for a template without the component.
    static void InstallAudioManagerComponents(Engine::GameObject* componentsTemplate);
    // Installs the manager from a built-in template (through the asset loader), its components
    // counting as installed; raises an error naming the path when there is no such template.
    static void InstallAudioManagerFromResources(const std::string& path);
    // A scene object "AudioManager" with an audio listener, the silent manager (installed) and the
    // destruction sound manager, kept across scene loads.
    static void InstallNullAudioManager();

    // Waits for `load`, adding its progress to the crash metadata under `blobName` each time more
    // than 5 s of unscaled time have passed.
    static Engine::Routine WaitForLoad(std::shared_ptr<Engine::AsyncOperation> load, std::string blobName);

private:
    // The text of the template `templateName` of the bundle `bundleName` (platform form added).
    static Engine::Routine LoadTemplateFromBundle(std::string bundleName, std::string templateName,
                                                  std::string bundleFailure, std::shared_ptr<std::string> text);
    static Audio::AudioManager* CreateManager(const std::string& templateText, const std::string& templateName);
};

}  // namespace Brask::Tezra::Commons::Vantor
