#pragma once
// Where the client's launch lands, and the scripted play of one saga level from that landing, as
// `tezra --play-level N` plays it. A new player lands in level zero, the first tutorial level:
// the play fires its birds with the level's shot plan, presses the run-complete screen's continue
// and, once the map is back and its avatar has come to rest, goes on to the level's pod. A player
// who has completed level zero lands on the saga map, and the play starts there. The level must be
// in the saga (checked at the landing) and unlocked (checked when the map is reached); otherwise
// the play is refused, with the reason. The same level, plan and seed (kPlaySeed, which the host
// gives the random source before start-up) play the same run.
//
// The host steps the loop and calls AfterFrame after each frame. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/LevelPlayer.h"
#include "client/ShotPlan.h"

namespace Engine {
class ScriptedInput;
}

namespace Brask::Tezra::Play {

// The random source's seed of a scripted play.
inline constexpr int32_t kPlaySeed = 75;

enum class Landing { None, LevelZero, SagaMap };

// Where the launch has landed by now: in level zero once its run runs (a tutorial step may hold
// it paused from its start), on the saga map once the game is in its menu state; None before.
Landing LandingNow();

class LaunchPlay {
public:
    enum class Outcome { Playing, Refused, Finished };

    LaunchPlay(Engine::ScriptedInput& input, int32_t totalLevelNumber, std::vector<Shot> shots,
               LevelPlayer::Print print);
    ~LaunchPlay();
    LaunchPlay(const LaunchPlay&) = delete;
    LaunchPlay& operator=(const LaunchPlay&) = delete;

    // After each frame, with where the launch has landed (nothing happens before it lands).
    // Refused: the level is not in the saga or still locked (Refusal says which); Finished: the
    // level's play is over (its LevelPlayer finished).
    Outcome AfterFrame(Landing landing);

    // The level's player once it plays (after level zero's play when the launch landed there).
    const LevelPlayer* Level() const noexcept { return m_level.get(); }
    // The level's run's end, once it has ended.
    const std::optional<PlayResult>& Result() const noexcept;
    // What the play waits for, for a message when it waits too long.
    std::string Waiting() const;
    // Why the play was refused, as a line for the user.
    const std::string& Refusal() const noexcept { return m_refusal; }

private:
    bool Refuse(std::string reason);
    bool SagaHasLevel();
    bool LevelUnlocked();
    void StartLevel();

    Engine::ScriptedInput& m_input;
    int32_t m_levelNumber;
    std::vector<Shot> m_shots;
    LevelPlayer::Print m_print;
    bool m_started = false;
    std::unique_ptr<LevelPlayer> m_levelZero;
    bool m_levelZeroEndPrinted = false;
    std::unique_ptr<LevelPlayer> m_level;
    std::string m_refusal;
};

}  // namespace Brask::Tezra::Play
