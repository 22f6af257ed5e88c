#pragma once
// A compact text record of the player's actions in the current level run (rooms, shots with angle,
// power and ability timing, cards back in the hand, the outcome), attached to crash reports as the
// run recording. One per application; the text is cleared when the next run loads.
//
// Main thread only: the handlers run inside the event bus's Send.

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "bootstrap/ports/run/RunActionRecording.h"
#include "game/run/CompactBase64.h"

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
struct RunFinishedEventArgs;
enum class RunFinishedEventType : int32_t;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Run {
struct FireSlingshotEventArgs;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Cardgame {
struct RedrawCardsEventArgs;
}

namespace Brask::Tezra::CrashUtil {

class RunActionRecorder final : public IRunActionRecorder {
public:
    using Interfaces = std::tuple<IRunActionRecorder>;

    enum class RunAction : int32_t {
        RoomEntered = 1,
        ShootableFired = 2,
        RunCompleted = 3,
        RunFailed = 4,
        AbilityActivated = 5,
        BirdBack = 6,
        BoughtBird = 7,
    };

    // Seconds of game time; the engine's scaled time unless a test supplies its own clock.
    using Clock = std::function<double()>;

    RunActionRecorder();
    explicit RunActionRecorder(Clock clock);

    // Registers the six handlers on the bus; they are never removed, so the bus must outlive
    // the recorder's use and the recorder must outlive the bus's Sends.
    void Initialize(GameStates::IEventManager& eventManager) override;

    std::string GetRecordingData() const override;

    // The id of a card template in recordings; 63 for cards outside the table.
    static int32_t ShootableId(const std::string& cardTemplateIdentifier);

    void Reset();
    void TrackRoom(int32_t roomIndex);
    // `angle` and `power` as fractions 0...1.
    void TrackShootable(int32_t shootableId, float angle, float power);
    // `abilityTime`: seconds since the launch divided by 10.
    void TrackAbility(float abilityTime);
    void TrackBirdBack(int32_t shootableId);
    void TrackBoughtBird(int32_t shootableId);
    void TrackRunCompleted(GameStates::RunFinishedEventType outcome);

private:
    void OnRunLoaded();
    void OnFireSlingshot(const Run::FireSlingshotEventArgs& args);
    void OnAbilityTriggered();
    void OnRoomChanged(const GameStates::GameRoomEventArgs& args);
    void OnRunFinished(const GameStates::RunFinishedEventArgs& args);
    void OnBirdBack(const Cardgame::RedrawCardsEventArgs& args);

    static const std::unordered_map<std::string, int32_t> CardLookup;

    Clock m_clock;
    Run::CompactBase64::Writer m_writer;
    int32_t m_lastBirdFiredAbilityIndex = -1;
    double m_timestampWhenBirdWasLaunched = 0.0;
};

}  // namespace Brask::Tezra::CrashUtil
