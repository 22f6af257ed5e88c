#pragma once
// The pre-run popups of a client without the popup screens: the UI subsystem replaces it with the
// screens of the intro, modifier, spell-select, branded-spell, guest-bird and terms popups. No
// popup opens, so every wait ends at once; the spell selection counts as closed without a choice.

#include "game/run/entry/PreRunPopups.h"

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
    Runtime::Task<void> ShowPopupAndWaitForClose(PreRunPopup) override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::GameStates
