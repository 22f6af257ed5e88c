// The parts of the tower screen that are not built yet: the floor flow, the intro and resume, the
// picks and the pig, leaving with the loot and autoplay. Each logs what it cannot do; the files of
// those parts replace this one.
#include <string>

#include "engine/Debug.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/UIOperation.h"

namespace {

void NotBuilt(const char* what) { Engine::Debug::LogError(std::string("The tower screen cannot yet ") + what + "."); }

}  // namespace

void EntryView::CreateCards() {}

void EntryView::CreateLootInfoTable() {}

Runtime::Task<void> EntryView::MoveLootTableToInitialItemAsync() { return Runtime::CompletedTask(); }

Runtime::Task<void> EntryView::FloorSetupRoutineAsync(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation) {
    NotBuilt("set up a floor");
    operation->MarkAsFinished();
    return Runtime::CompletedTask();
}

Runtime::Task<void> EntryView::MakeAllCardsDisappearAsync() { return Runtime::CompletedTask(); }

void EntryView::RemoveReward(const Brask::Tezra::Rewards::RewardPtr&) {}

void EntryView::MigrateTutorialSaveStateToPlayerState() {}

bool EntryView::HasPlayedToFTutorial() const {
    return m_services.HasSeenToFTutorial && m_services.HasSeenToFTutorial();
}

Engine::Routine EntryView::IntroRoutine() { co_return; }

Runtime::Task<void> EntryView::PracticeTowerIntroRoutineAsync(
    std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation) {
    NotBuilt("play the practice intro");
    operation->MarkAsFinished();
    return Runtime::CompletedTask();
}

void EntryView::CollectRewardsCheckingForPigDetector(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation) {
    NotBuilt("collect the loot");
    operation->MarkAsFinished();
}

void EntryView::EnableExitButton(bool, bool) {}

void EntryView::OnAutoPlayToggle() { NotBuilt("switch autoplay"); }

void EntryView::SetAutoplayButtonStates() {}

void EntryView::SetAutoPlayActive(bool) {}
