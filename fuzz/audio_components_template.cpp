// The audio manager's components template as it arrives in a downloaded bundle: built under a
// switched-off holder and installed into a manager that drops what it is given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "QuietLog.h"
#include "backend/config/AudioHelper.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/EngineLoop.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

namespace {

class DroppingAudioManager final : public Brask::Tezra::Audio::AudioManager {
public:
    void AddAssetToAudioHierarchy(Engine::GameObject* asset, const std::string&) override {
        Engine::Object::DestroyImmediate(asset);
    }
    void RemovePreset(const std::string&) override {}
};

DroppingAudioManager* Manager() {
    static Engine::EngineLoop loop;
    static DroppingAudioManager* manager = [] {
        Brask::Tezra::Audio::RegisterAudioSceneComponents();
        auto* created = Engine::GameObject::Create("Manager")->AddComponent<DroppingAudioManager>();
        Brask::Tezra::Audio::AudioManager::SetInstance(created);
        return created;
    }();
    return manager;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    Manager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DroppingAudioManager* manager = Manager();
    manager->SetAudioManagerComponentsInstalled(false);
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->SetActive(false);
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        Brask::Tezra::Commons::Vantor::AudioHelper::InstallAudioManagerComponents(
            Engine::Templates::InstantiateText(text, "fuzz", holder->Transform()));
    } catch (const Runtime::Exception&) {
        // A template that is not one, or has no components list, is refused.
    }
    Engine::Object::DestroyImmediate(holder);
    return 0;
}
