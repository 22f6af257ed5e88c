/*
 * Puts the game's audio manager in place in stages: a null manager first, then a real one built
 * from a template text, then the component content added to its hierarchy. Templates come from an
 * asset bundle through polling routines, or directly from the asset loader. The stages share the
 * global manager instance and its components-installed flag, so an instance must be set before
 * components are added. Routines return loaded text through a shared string, which is filled only
 * once the inner routine has ended.
 */
#include "backend/config/AudioHelper.h"

#include "bootstrap/platform/PlatformHelper.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/audio/AudioManagerComponents.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"
#include "commons/assets/Asset.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/Templates.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Vantor {

using ::Brask::Frameworks::Assets::AssetType;
using ::Brask::Frameworks::Assets::TextAsset;
using ::Brask::Frameworks::Assets::AssetBundles::AssetBundle;

Engine::Routine AudioHelper::InstallAudioManager(bool) {
    // Only a null manager is replaced. With no instance at all the cast also gives null and the
    // routine ends, so InstallNullAudioManager has to run first.
    if (dynamic_cast<Audio::NullAudioManager*>(Audio::AudioManager::Instance()) == nullptr) co_return;
    if (!bLoadedTutorial) co_yield InstallAudioManagerFromBundle();
    co_yield nullptr;
}

Engine::Routine AudioHelper::InstallAudioManagerFromBundle() {
    auto text = std::make_shared<std::string>();
    co_yield LoadTemplateFromBundle(DefaultBundleName, DefaultTemplateName, "Failed to load AudioManager bundle", text);
    CreateManager(*text, DefaultTemplateName);
    // Set only after the manager was created, so a load that throws leaves the flag false and a
    // later call can try again.
    bLoadedTutorial = true;
}

Engine::Routine AudioHelper::InstallAudioManagerComponentsRoutine() {
    if (Audio::AudioManager::Instance()->IsAudioManagerComponentsInstalled()) co_return;
    auto text = std::make_shared<std::string>();
    co_yield LoadTemplateFromBundle(ComponentsBundleName, ComponentsTemplateName,
                                    "Failed to load AudioManagerComponents bundle", text);
    // The template is built under a switched-off holder, so nothing of it wakes; only the copies
    // of its content stay.
    Engine::GameObject* holder = Engine::GameObject::Create(std::string(ComponentsTemplateName) + " (template)");
    holder->SetActive(false);
    // The holder must go on both paths: if building the template or copying its content throws, it
    // would otherwise stay in the scene, switched off.
    try {
        InstallAudioManagerComponents(
            Engine::Templates::InstantiateText(*text, ComponentsTemplateName, holder->Transform()));
    } catch (...) {
        Engine::Object::DestroyImmediate(holder);
        throw;
    }
    Engine::Object::DestroyImmediate(holder);
}

void AudioHelper::InstallAudioManagerComponents(Engine::GameObject* componentsTemplate) {
    Audio::AudioManager* manager = Audio::AudioManager::Instance();
    // Checked again although the routine already did so, because loading spans several frames and
    // another install may have finished meanwhile.
    if (manager->IsAudioManagerComponentsInstalled()) return;
    auto* components =
        componentsTemplate != nullptr ? componentsTemplate->GetComponent<Audio::AudioManagerComponents>() : nullptr;
    if (components == nullptr) {
        throw Runtime::Exception("Failed to load AudioManagerComponents (audioManagerComponents == null)");
    }
    for (const Audio::AudioManagerComponent& record : components->Components()) {
        Engine::GameObject* content = record.Component.Get();
        // Records without content or without a target path are skipped and do not stop the rest.
        if (content == nullptr || record.ComponentPath.empty()) continue;
        Engine::GameObject* copy = Engine::Object::Instantiate(content);
        copy->SetName(content->Name());
        // The copy is detached before it joins the audio hierarchy, since anything still under the
        // template's holder is destroyed along with it.
        copy->Transform()->SetParent(nullptr);
        manager->AddAssetToAudioHierarchy(copy, record.ComponentPath);
    }
    // Marked last, so an exception while copying does not leave the manager reported as complete.
    manager->SetAudioManagerComponentsInstalled(true);
}

// Synchronous route without a bundle. A missing loader and a missing asset end in the same
// exception. The components count as installed at once, so a later
// InstallAudioManagerComponentsRoutine returns without loading anything.
void AudioHelper::InstallAudioManagerFromResources(const std::string& path) {
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    auto text = loader ? loader->Load<TextAsset>(path) : nullptr;
    if (!text) throw Runtime::Exception("Failed to load the AudioManager template " + path);
    CreateManager(text->Text(), path)->SetAudioManagerComponentsInstalled(true);
}

// The placeholder carries its own audio listener and survives scene changes, so callers of the
// instance have a valid object until a real manager takes over.
void AudioHelper::InstallNullAudioManager() {
    Engine::GameObject* object = Engine::GameObject::Create(ManagerObjectName);
    object->AddComponent<Engine::AudioListener>();
    Audio::AudioManager::SetInstance(object->AddComponent<Audio::NullAudioManager>());
    Audio::AddDestructionSoundManager(*object);
    Engine::Object::DontDestroyOnLoad(object);
}

// Polls once per frame and returns without yielding when the load is already done. The operation
// and name are taken by value because the routine outlives the call expression that made them.
Engine::Routine AudioHelper::WaitForLoad(std::shared_ptr<Engine::AsyncOperation> load, std::string blobName) {
    float lastReport = Engine::Time::UnscaledTime();
    while (!load->IsDone()) {
        co_yield nullptr;
        // Unscaled time keeps the reports coming while game time is slowed or stopped. The
        // interval restarts at each report, even when no collector is registered.
        if (Engine::Time::UnscaledTime() - lastReport <= ProgressReportSeconds) continue;
        lastReport = Engine::Time::UnscaledTime();
        if (auto collector = ::ServiceLocator<Analytics::IGameStateMetadataCollector>::Service()) {
            // The invariant culture keeps the comma unambiguous: 12.5 seconds at progress 0.25
            // gives "12.5,0.25", while a culture with decimal commas would give "12,5,0,25".
            collector->AddBigDataBlob(blobName,
                                      Runtime::Format(Runtime::CultureInfo::InvariantCulture(), "{0},{1}",
                                                      Engine::Time::RealtimeSinceStartup(), load->Progress()));
        }
    }
}

Engine::Routine AudioHelper::LoadTemplateFromBundle(std::string bundleName, std::string templateName,
                                                    std::string bundleFailure, std::shared_ptr<std::string> text) {
    const std::string fileName = Bootstrap::PlatformHelper::PlatformifyAssetBundleName(bundleName);
    std::shared_ptr<AssetBundle> bundle;
    std::string path;
    // The resolver can answer with an open bundle, which skips the file load below, or with a path
    // to load from. Neither one means failure with the caller's message.
    if (auto resolver = ::ServiceLocator<Platform::LocalPathResolver>::Service())
        path = resolver->GetBundleContentOrLocalPathTo(fileName, bundle);
    if (!bundle) {
        if (path.empty()) throw Runtime::Exception(bundleFailure);
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleCreateRequest> bundleLoad =
            AssetBundle::LoadFromFileAsync(path);
        co_yield WaitForLoad(bundleLoad, BundleBlobName);
        bundle = bundleLoad->AssetBundle();
        if (!bundle) throw Runtime::Exception(bundleFailure);
    }
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleRequest> assetLoad =
        bundle->LoadAssetAsync(templateName, AssetType::Of<TextAsset>());
    co_yield WaitForLoad(assetLoad, AssetBlobName);
    // The cast gives null both for a missing asset and for one that is not text, so both raise the
    // same exception.
    auto asset = std::dynamic_pointer_cast<TextAsset>(assetLoad->Asset());
    if (!asset) throw Runtime::Exception("Failed to load the template " + templateName + " from " + fileName);
    *text = asset->Text();
}

// The instance is replaced only after the template has proved to hold a manager, so a bad template
// leaves the previous one in use. An object built without a manager is destroyed before the
// exception.
Audio::AudioManager* AudioHelper::CreateManager(const std::string& templateText, const std::string& templateName) {
    Engine::GameObject* object = Engine::Templates::InstantiateText(templateText, templateName);
    auto* manager = object != nullptr ? object->GetComponent<Audio::AudioManager>() : nullptr;
    if (manager == nullptr) {
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        throw Runtime::Exception("Failed to load AudioManager: the template " + templateName + " has no audio manager");
    }
    object->SetName(ManagerObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    Audio::AudioManager::SetInstance(manager);
    return manager;
}

}  // namespace Brask::Tezra::Commons::Vantor
