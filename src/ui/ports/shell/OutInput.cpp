#include "ui/ports/shell/OutInput.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "bootstrap/localization/Locale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/ui/widgets/Localization.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::StartScreen {

const OnOutInputEvent& OnOutInputEvent::CreatePressEvent(OutInputType type) {
    // Node-based, so a handed-out reference stays valid as the map grows.
    static std::unordered_map<OutInputType, OnOutInputEvent> events;
    auto [entry, inserted] = events.try_emplace(type);
    if (inserted) entry->second.inputType = type;
    return entry->second;
}

bool OutInput::GetIsPop(const Engine::GameObject* sceneObject) {
    if (isExit || PopUpStack.empty()) return false;
    Engine::GameObject* top = PopUpStack.back().Get();
    return top != nullptr && top == sceneObject;
}

bool OutInput::TryGetOpenedPanel(Engine::GameObject*& panel) {
    panel = nullptr;
    if (isExit) return true;
    while (!PopUpStack.empty()) {
        if (Engine::GameObject* top = PopUpStack.back().Get()) {
            panel = top;
            return true;
        }
        PopUpStack.pop_back();
    }
    return false;
}

bool OutInput::GetHasOpenedPanel() {
    Engine::GameObject* panel = nullptr;
    return TryGetOpenedPanel(panel);
}

bool OutInput::isExitShow() {
    return std::ranges::any_of(PopUpStack, [](const Engine::Ref<Engine::GameObject>& entry) {
        const Engine::GameObject* object = entry.Get();
        return object != nullptr && object->Name() == ExitPopupName;
    });
}

void OutInput::KeepOnlySelfInStack() {
    std::erase_if(PopUpStack, [](const Engine::Ref<Engine::GameObject>& entry) {
        const Engine::GameObject* object = entry.Get();
        return object == nullptr || object->Name() != ExitPopupName;
    });
}

void OutInput::Vibrate(const std::vector<int64_t>&, const std::vector<int32_t>&, int32_t) {}

void OutInput::ResetForTests() {
    PopUpStack.clear();
    isExit = false;
}

std::string OutInput::ApplySystemLanguage() {
    using Frameworks::Localization::SupportedLanguage;
    Engine::SystemLanguage system = Engine::Application::GetSystemLanguage();
    std::string name = "Simplified Chinese";
    SupportedLanguage language = SupportedLanguage::SimplifiedChinese;
    bool setsFonts = true;
    if (system == Engine::SystemLanguage::English) {
        name = "English";
        language = SupportedLanguage::English;
        setsFonts = false;
    } else if (system == Engine::SystemLanguage::ChineseTraditional) {
        name = "Traditional Chinese";
        language = SupportedLanguage::TraditionalChinese;
    }
    Engine::Widgets::Localization::SetLanguage(name);
    if (auto locale = std::dynamic_pointer_cast<Frameworks::Localization::Locale>(
            ::ServiceLocator<Frameworks::Localization::ILocale>::Service())) {
        locale->SetLanguage(language);
    }
    if (setsFonts) {
        if (auto core = std::dynamic_pointer_cast<UI::UICore>(::ServiceLocator<UI::IUICore>::Service())) {
            core->SetLanguage(language);
        }
    }
    return name;
}

void OutInput::Start() {
    Engine::Object::DontDestroyOnLoad(GameObject());
    ApplySystemLanguage();
}

}  // namespace Brask::Tezra::StartScreen
