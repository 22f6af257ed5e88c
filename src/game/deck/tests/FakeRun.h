/*
 * Implements the whole run interface with inert answers, so code that needs a run can be tested
 * without a game. A test writes the public fields directly, and the matching getters return them
 * at the next call. The setters and notifications do nothing, so a value set through the interface
 * cannot be read back: state that a test wants to see has to go through the fields. Getters for
 * objects the fake does not have return null.
 */
#pragma once
// A run for the deck tests: its difficulty-spike flag, type, start information, metadata and
// dealer are set by the test; every other member answers a default.

#include <memory>
#include <string>
#include <type_traits>

#include "game/deck/dealers/ICardDealer.h"
#include "game/run/IRun.h"
#include "game/orchestration/events/GameEvents.h"

namespace Brask::Tezra::Run::Testing {

class FakeRun : public IRun {
public:
    bool DifficultySpike = false;
    // A plain pointer that the fake does not own: the test keeps the dealer alive for as long as
    // the run is used.
    Cardgame::ICardDealer* Dealer = nullptr;
    // Starts as a default-built object and not as null, so code may read the start information
    // without the test setting it.
    std::shared_ptr<Tezra::Run::StartRunInfo> Info = std::make_shared<Tezra::Run::StartRunInfo>();
    Tezra::Run::RunType Type = Tezra::Run::RunType::Normal;
    GameStates::Metadata Meta;
    // Only the answer of NumRooms. It does not affect the first-room and last-room questions,
    // which stay false.
    int32_t Rooms = 0;

    // Gives out a real event, so subscribing works, but nothing in this class raises it.
    Runtime::EventSource<GameStates::RunFinishedEventType>& End() override { return m_end; }
    IRoom* CurrentRoom() const override { return nullptr; }
    Room* QueuedRoom() const override { return nullptr; }
    Tezra::Run::RunState RunState() const override { return {}; }
    void SetRunState(Tezra::Run::RunState) override {}
    AbstractGameCamera* GameCamera() const override { return nullptr; }
    Tezra::Run::RunProgress* RunProgress() const override { return nullptr; }
    IRunPackHandler* RunPackHandler() const override { return nullptr; }
    int32_t NumRooms() const override { return Rooms; }
    Tezra::Run::JointKiller* JointKiller() const override { return nullptr; }
    Cardgame::ICardDealer* CardDealer() const override { return Dealer; }
    int32_t ScoreWhenLastShootableFired() const override { return 0; }
    Tezra::Run::RunType RunType() const override { return Type; }
    // Returns a reference to the field itself, so a reference kept by the caller follows when the
    // test assigns another Info.
    const std::shared_ptr<Tezra::Run::StartRunInfo>& StartRunInfo() const override { return Info; }
    Tezra::Run::SlowmotionController* SlowmotionController() const override { return nullptr; }
    // The interface wants a reference, so the value needs a lifetime beyond the call. The static
    // string provides it; it is shared by all fakes and stays as it was built, because the setter
    // below drops its argument.
    const std::string& PrioritizedExtraCardIdentifier() const override {
        static std::decay_t<std::string> value;
        return value;
    }
    void SetPrioritizedExtraCardIdentifier(std::string) override {}
    IShootableFactory* ShootableFactory() const override { return nullptr; }
    bool IsUsingSpellSwap() const override { return false; }
    void SetIsUsingSpellSwap(bool) override {}
    // A mutable reference to the field: what the tested code writes into the metadata can be read
    // from Meta afterwards, unlike anything passed to a setter.
    GameStates::Metadata& MetaData() override { return Meta; }
    bool IsRoomLockedFromEndingByPVPArena() const override { return false; }
    void SetIsRoomLockedFromEndingByPVPArena(bool) override {}
    bool IsRunLockedFromEndingByPVPArena() const override { return false; }
    void SetIsRunLockedFromEndingByPVPArena(bool) override {}
    int32_t FreeGoldenPigs() const override { return 0; }
    void SetFreeGoldenPigs(int32_t) override {}
    bool IsDifficultySpike() const override { return DifficultySpike; }
    bool IsTestRun() const override { return false; }
    bool ReloadingRoomInProgress() const override { return false; }
    void SetReloadingRoomInProgress(bool) override {}
    bool AquilorInProgress() const override { return false; }
    void SetAquilorInProgress(bool) override {}
    bool HasFiredNonSpell() const override { return false; }
    void SetHasFiredNonSpell(bool) override {}
    bool HasSpawnedExtraTNT() const override { return false; }
    void SetHasSpawnedExtraTNT(bool) override {}
    bool IsUsingEasierTowers() const override { return false; }
    void SetIsUsingEasierTowers(bool) override {}
    bool IsUsingEasyPigList() const override { return false; }
    void SetIsUsingEasyPigList(bool) override {}
    bool IsUsingFewerFloatingTowers() const override { return false; }
    void SetIsUsingFewerFloatingTowers(bool) override {}
    bool IsUsingConstantDestructoMeterLimits() const override { return false; }
    void SetIsUsingConstantDestructoMeterLimits(bool) override {}
    bool HasSpawnedGachaInRun() const override { return false; }
    void SetHasSpawnedGachaInRun(bool) override {}
    IRunStats* RunStats() const override { return nullptr; }
    // Drops the given information, as Initialize does, so Info stays what the test put there.
    void ReInitialize(std::shared_ptr<Tezra::Run::StartRunInfo>) override {}
    void SetHand(Hand*) override {}
    int32_t GetNumberOfCardsInHand() const override { return 0; }
    void ActivateFastForward() override {}
    bool IsFastForwardActive() const override { return false; }
    Engine::GameObject* RequestPossibleEnforcedPigTemplate() override { return nullptr; }
    void Initialize(std::shared_ptr<Tezra::Run::StartRunInfo>) override {}
    void RoomCompleted(Room*) override {}
    void SetCurrentRoom(Room*) override {}
    // False here and for the last room too, so the run always looks as if it were somewhere in the
    // middle.
    bool IsAtFirstRoom() const override { return false; }
    bool IsAtLastRoom() const override { return false; }
    void ScheduleCompleteRun(float) override {}
    bool ShouldPauseOnSuspend() const override { return false; }
    bool IsRoomAllowedToComplete() const override { return false; }
    bool IsOutOfCards() const override { return false; }
    void DestructableMoved(Destructible*) override {}
    void ShootableMoved(Shootable*) override {}
    void LockRoomRunning(Tezra::Run::LockRoomRunning*) override {}
    void LauncherLaunching(Launchable*, float) override {}
    void RoomEventOccuring(float) override {}
    void ResetTimeScaleManipulations() override {}
    void SetAllowedToPauseAccordingToRunState(bool) override {}
    void BailOutBeforeCrash() override {}

private:
    Runtime::Event<GameStates::RunFinishedEventType> m_end;
};

}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Cardgame::Testing {
using Run::Testing::FakeRun;
}
