/*
 * Tracks open panels as a stack of references whose last entry is the top one. Panels may be
 * destroyed without being removed, so readers must allow for null entries; only some of the
 * methods drop them. The isExit flag overrides the stack in the panel queries.
 */
#include "ui/ports/shell/OutInput.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/scene/Object.h"

namespace Brask::Tezra::StartScreen {

const OnOutInputEvent& OnOutInputEvent::CreatePressEvent(OutInputType type) {
    // Node-based, so a handed-out reference stays valid as the map grows.
    static std::unordered_map<OutInputType, OnOutInputEvent> events;
    auto [entry, inserted] = events.try_emplace(type);
    // Set once per type; later calls return the same shared event.
    if (inserted) entry->second.inputType = type;
    return entry->second;
}

bool OutInput::GetIsPop(const Engine::GameObject* sceneObject) {
    // Does not drop dead entries: with a destroyed panel on top, the live one beneath is not
    // reported as the top.
    if (isExit || PopUpStack.empty()) return false;
    Engine::GameObject* top = PopUpStack.back().Get();
    return top != nullptr && top == sceneObject;
}

bool OutInput::TryGetOpenedPanel(Engine::GameObject*& panel) {
    panel = nullptr;
    // Succeeds with a null panel, so callers must check the pointer even when the result is true.
    if (isExit) return true;
    while (!PopUpStack.empty()) {
        if (Engine::GameObject* top = PopUpStack.back().Get()) {
            panel = top;
            return true;
        }
        // Removes destroyed panels for good: a live A below two dead entries ends as the only
        // entry and is returned. GetHasOpenedPanel therefore changes the stack too.
        PopUpStack.pop_back();
    }
    return false;
}

bool OutInput::GetHasOpenedPanel() {
    Engine::GameObject* panel = nullptr;
    return TryGetOpenedPanel(panel);
}

bool OutInput::isExitShow() {
    // Searches at every depth, so the exit popup counts even when covered.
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

void OutInput::Start() { Engine::Object::DontDestroyOnLoad(GameObject()); }

}  // namespace Brask::Tezra::StartScreen
