#pragma once
// The pre-run popups of a client without the popup screens: the UI subsystem replaces it with the
// screens of the intro, modifier, spell-select, branded-spell, guest-bird and terms popups. No
// popup opens, so every wait ends at once; the spell selection counts as closed without a choice.

#include "engine/Debug.h"
#include "game/run/entry/PreRunPopups.h"
#include "game/run/entry/RunBirdLists.h"

namespace Brask::Tezra::GameStates {

class UnshownPreRunPopupViews final : public IPreRunPopupViews {
public:
    Runtime::Task<void> ShowNewThingsAsync(int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(SpellSelectPopupInitContext) override {
        return Runtime::FromResult(std::optional<Run::SpellSelection>());
    }
    Runtime::Task<void> ShowAndWaitForCloseAsync(PreRunPopup) override { return Runtime::CompletedTask(); }
};

// The flock picker of a client without the flock screens: the flock subsystem replaces it with its
// picker popup. The popup cannot be shown, so the run keeps the birds of the wrapped provider.
class UnshownFlockPicker final : public IFlockPicker {
public:
    Runtime::Task<std::optional<std::vector<std::shared_ptr<Cards::Card>>>> PickAsync(int32_t,
                                                                                      Run::EventRunType) override {
        Engine::Debug::LogError("The flock picker cannot be shown; the run keeps its own birds.");
        return Runtime::FromResult(std::optional<std::vector<std::shared_ptr<Cards::Card>>>());
    }
};

}  // namespace Brask::Tezra::GameStates
