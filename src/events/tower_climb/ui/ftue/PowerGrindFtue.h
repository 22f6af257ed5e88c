#pragma once
// The two guided tours of the tower-climb screen, with the advisor bird on the shared tutorial
// overlay. The introduction (four messages: the screen, the chapter arrows, the build-your-deck
// button, the stash) runs once per player: its flag is set only after all four parts, so an
// interrupted introduction runs again next time. The bird-power tip tells what the powered-up
// ability of the selected bird does, once per bird: its flag is set before anything shows, so an
// interrupted tip is not repeated; a bird without a tip gets nothing and no flag.
//
// Each tour holds an executor, which makes the overlay and locks interaction, from its start to
// its end, and gives both back on every path (also when a part throws).
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "costumes/ftue/FtueStepExecutor.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI::Tutorial {
class ITutorialToolkit;
}

namespace Brask::Tezra::PowerGrind::UI::FTUE {

using PowerGrindFtueFlags = Commons::Repositories::IRepository<bool>;
// A new executor over a new overlay, interaction locked.
using PowerGrindFtueExecutorFactory = std::function<std::unique_ptr<Costumes::Ftue::IFtueStepExecutor>()>;

// What the introduction points at, from the event view.
struct PowerGrindFtueViewContainer {
    // Shown only during the stash part.
    Engine::Ref<Engine::GameObject> FTUEStash;
    Engine::Ref<Engine::Transform> BuildYourDeckButtonTransform;
    // The left chapter arrow.
    Engine::Ref<Engine::GameObject> ChangeBirdButton;
    // The common parent of the two chapter arrows.
    Engine::Ref<Engine::Transform> ChangeBirdButtonsParent;
};

class PowerGrindIntroStep final : public Costumes::Ftue::IFtueStep {
public:
    static constexpr const char* INTRO_MESSAGE_KEY = "PowerGrind-Advisory-Bird-FTUE1";
    static constexpr const char* SELECT_BIRD_MESSAGE_KEY = "PowerGrind-FTUE-AdvisoryBird-Select-Bird";
    static constexpr const char* CHANGE_FLOCK_MESSAGE_KEY = "PowerGrind-Advisory-Change-Flock";
    static constexpr const char* STASH_MESSAGE_KEY = "PowerGrind-Advisory-Bird-FTUE3";
    static constexpr float FOCUS_FADE_IN_END_VALUE = 0.8f;

    // No localisation: a fresh adapter over the process's tables.
    PowerGrindIntroStep(PowerGrindFtueViewContainer container,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization = nullptr);

    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit) override;
    // The four parts on `toolkit`; once `alive` reads false after a wait, nothing more is asked of
    // the overlay and the task ends cancelled (OperationCanceledException), as does `Execute`
    // without an overlay.
    Runtime::Task<void> Play(::Brask::Tezra::UI::Tutorial::ITutorialToolkit& toolkit, std::function<bool()> alive);

private:
    PowerGrindFtueViewContainer m_container;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class PowerGrindFtueLauncher {
public:
    static constexpr const char* POWER_GRIND_LOOPING_TOWERS_FTUE_KEY = "hasSeenPowerGrindLoopingTowersTutorial";

    // ArgumentNullException without the step or the flags. No executor factory: executors over
    // the configured overlay.
    PowerGrindFtueLauncher(std::shared_ptr<Costumes::Ftue::IFtueStep> introStep,
                           std::shared_ptr<PowerGrindFtueFlags> flags,
                           PowerGrindFtueExecutorFactory executorFactory = nullptr);

    // Runs the introduction unless its flag is set; the step's fault or cancellation (its overlay
    // went) reaches the caller after the executor was disposed, the flag left unset.
    Runtime::Task<void> Launch();

private:
    std::shared_ptr<Costumes::Ftue::IFtueStep> m_introStep;
    std::shared_ptr<PowerGrindFtueFlags> m_flags;
    PowerGrindFtueExecutorFactory m_executorFactory;
};

class PowerGrindBirdPowerFtue {
public:
    static constexpr const char* BIRD_SEEN_KEY_PREFIX = "PowerGrind-BirdPowerFTUE-Seen-";

    // ArgumentNullException without the flags. No localisation: a fresh adapter; no executor
    // factory: executors over the configured overlay.
    explicit PowerGrindBirdPowerFtue(
        std::shared_ptr<PowerGrindFtueFlags> flags,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization = nullptr,
        PowerGrindFtueExecutorFactory executorFactory = nullptr);

    static std::string GetBirdSeenKey(const std::string& birdId);
    // The localisation key of the bird's tip; empty for a bird without one (compared exactly).
    static std::string GetTipKey(const std::string& birdId);

    // Shows the bird's tip unless it was seen or the bird has none.
    Runtime::Task<void> Show(std::string birdId);

private:
    std::shared_ptr<PowerGrindFtueFlags> m_flags;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    PowerGrindFtueExecutorFactory m_executorFactory;
};

}  // namespace Brask::Tezra::PowerGrind::UI::FTUE
