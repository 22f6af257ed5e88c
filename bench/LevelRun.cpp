// Level 1 played headless the way `tezra --play-level 1` plays it: the client's root container and
// start-up, then the scripted player from the start screen through the map and the pre-level popup
// into the run, firing the default shot plan, frames of the engine's target frame time stepped as
// fast as possible. Two figures, from one run:
//
// - BM_LevelOnePlayed: simulated seconds per wall second from the start screen to the run's end
//   (goal: at least 100).
// - BM_LevelOneBodiesEngineAgainstSolver: the bodies of level 1's first room as the run built them
//   (their box and circle colliders, in the solver's metres), stepped by the engine's physics step
//   alone (Physics2D::Simulate of one fixed step: transforms read and written, joints, contacts
//   delivered; no frame around it) against the same bodies in a world of the solver's own, in one
//   run (goal: a ratio of at most 1.10).
//
// A play that does not reach the run, or whose run does not end, is reported as skipped with what
// the player waited for: there is then no figure to give.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "player/controller/PlayerDataController.h"
#include "player/storage/BirdCardGrant.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "client/GameLifetimeScope.h"
#include "client/LevelPlayer.h"
#include "client/SceneComponents.h"
#include "client/ShotPlan.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "game/level/Slingshot.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/tasks/ThreadPool.h"
#include "shell/PadInputStandIn.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace Tezra = Brask::Tezra;

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kFrameLimit = 36000;
constexpr int kPhysicsFrames = 120;
// Frames of the running run before its bodies are measured, unless the first bird is in the
// slingshot sooner: the towers are in place by then.
constexpr int64_t kSettleFrames = 180;

struct Figures {
    std::optional<std::string> skipped;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    double engineSeconds = 0.0;
    double solverSeconds = 0.0;
    int bodies = 0;
    int unsupportedShapes = 0;
};

bool InStartScreen() {
    auto machine = ServiceLocator<Tezra::GameStates::IGameStateMachine>::Service();
    return machine && machine->HasCurrentState() && machine->CurrentState() == Code::System::GameState::StartScreen;
}

Tezra::Run::IRun* RunningRun() {
    auto info = ServiceLocator<Tezra::Run::RunInfo>::Service();
    Tezra::Run::IRun* run = info ? info->CurrentRun() : nullptr;
    return run != nullptr && run->RunState() == Tezra::Run::RunState::Running && run->CurrentRoom() != nullptr
               ? run
               : nullptr;
}

// The running run's slingshot holds a bird.
bool BirdInSlingshot() {
    Tezra::Run::IRun* run = RunningRun();
    Tezra::Run::Slingshot* slingshot = run != nullptr ? run->CurrentRoom()->Slingshot() : nullptr;
    return slingshot != nullptr && slingshot->AttachedShootable() != nullptr;
}

// The room's bodies in a world of the solver's own; answers the seconds of `frames` steps.
double StepInSolver(int frames, Figures& figures) {
    // The solver works in metres: every length and the gravity scale by the engine's metres per unit.
    constexpr float k = Engine::Physics2D::kMetresPerUnit;
    const Engine::Vector2 gravity = Engine::Physics2D::Gravity();
    b2World world(b2Vec2(gravity.x * k, gravity.y * k));
    for (Engine::Rigidbody2D* body : Engine::Object::FindObjectsOfType<Engine::Rigidbody2D>()) {
        b2BodyDef def;
        def.type = body->BodyType() == Engine::RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : body->BodyType() == Engine::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                            : b2_staticBody;
        const Engine::Vector2 position = body->Position();
        def.position.Set(position.x * k, position.y * k);
        def.angle = body->Rotation() * b2_pi / 180.0f;
        def.gravityScale = body->GravityScale();
        def.fixedRotation = body->FreezeRotation();
        b2Body* mirror = world.CreateBody(&def);
        ++figures.bodies;
        for (Engine::Collider2D* collider : body->GameObject()->GetComponents<Engine::Collider2D>()) {
            b2FixtureDef fixture;
            fixture.friction = collider->Friction();
            fixture.restitution = collider->Bounciness();
            fixture.isSensor = collider->IsTrigger();
            fixture.density = 1.0f;
            const Engine::Vector2 offset = collider->Offset();
            if (auto* box = dynamic_cast<Engine::BoxCollider2D*>(collider)) {
                b2PolygonShape shape;
                shape.SetAsBox(box->Size().x * 0.5f * k, box->Size().y * 0.5f * k, b2Vec2(offset.x * k, offset.y * k),
                               0.0f);
                fixture.shape = &shape;
                mirror->CreateFixture(&fixture);
            } else if (auto* circle = dynamic_cast<Engine::CircleCollider2D*>(collider)) {
                b2CircleShape shape;
                shape.m_radius = circle->Radius() * k;
                shape.m_p.Set(offset.x * k, offset.y * k);
                fixture.shape = &shape;
                mirror->CreateFixture(&fixture);
            } else {
                ++figures.unsupportedShapes;
            }
        }
        if (def.type == b2_dynamicBody && body->Mass() > 0.0f) {
            b2MassData mass;
            mirror->GetMassData(&mass);
            mass.mass = body->Mass();
            mirror->SetMassData(&mass);
        }
    }
    const float step = Engine::Time::FixedDeltaTime();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        world.Step(step, Engine::Physics2D::kVelocityIterations, Engine::Physics2D::kPositionIterations);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Figures PlayLevelOne() {
    Figures figures;
    const auto folder = std::filesystem::temp_directory_path() / "tezra-bench-level-run";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::PlayerPrefs::Unload();
    {
        Engine::EngineLoop loop;
        Tezra::Bootstrap::RegisterSceneComponents();
        Engine::ScriptedInput input;
        Tezra::StartScreen::StandInPadInput::Bootstrap();
        Engine::Random::InitState(75);
        auto* scope =
            Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Tezra::Bootstrap::GameLifetimeScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        int64_t frame = 0;
        while (!InStartScreen() && frame++ < kFrameLimit) loop.Step(kFrame);
        auto events = ServiceLocator<Tezra::GameStates::IEventManager>::Service();
        if (!InStartScreen() || !events) {
            figures.skipped = "start-up did not reach the start screen";
        } else {
            Tezra::Play::LevelPlayer player(events, input, 1,
                                            Tezra::Play::ParseShotPlan(Tezra::Play::DefaultShotPlan()),
                                            [](const std::string&) {});
            bool measuredBodies = false;
            int64_t runningFrames = 0;
            const auto start = Clock::now();
            const double simulatedStart = Engine::Time::UnscaledTimeAsDouble();
            for (frame = 0; frame < kFrameLimit && !player.Result(); ++frame) {
                loop.Step(kFrame);
                player.AfterFrame();
                if (RunningRun() != nullptr) ++runningFrames;
                if (!measuredBodies && player.ShotsFired() == 0 && runningFrames > 0 &&
                    (runningFrames == kSettleFrames || BirdInSlingshot())) {
                    // The first room as built and settled (or as it stands when the first bird is
                    // in the slingshot, before the first shot): the same bodies both ways.
                    measuredBodies = true;
                    figures.solverSeconds = StepInSolver(kPhysicsFrames, figures);
                    const auto engineStart = Clock::now();
                    for (int i = 0; i < kPhysicsFrames; ++i)
                        Engine::Physics2D::Simulate(Engine::Time::FixedDeltaTime());
                    figures.engineSeconds = std::chrono::duration<double>(Clock::now() - engineStart).count();
                }
            }
            figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            figures.simulatedSeconds = Engine::Time::UnscaledTimeAsDouble() - simulatedStart;
            if (!player.Result())
                figures.skipped = "level 1 was not played to its end: waiting for " + player.Waiting();
        }
        loop.Quit();
    }
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
    return figures;
}

const Figures& Played() {
    static const Figures figures = PlayLevelOne();
    return figures;
}

void BM_LevelOnePlayed(benchmark::State& state) {
    const Figures& figures = Played();
    for (auto _ : state) {
    }
    if (figures.skipped) {
        state.SkipWithError(figures.skipped->c_str());
        return;
    }
    state.counters["simulated_s"] = figures.simulatedSeconds;
    state.counters["wall_s"] = figures.wallSeconds;
    state.counters["simulated_s_per_wall_s"] = figures.simulatedSeconds / figures.wallSeconds;
}
BENCHMARK(BM_LevelOnePlayed)->Iterations(1);

void BM_LevelOneBodiesEngineAgainstSolver(benchmark::State& state) {
    const Figures& figures = Played();
    for (auto _ : state) {
    }
    if (figures.bodies == 0) {
        state.SkipWithError(figures.skipped ? figures.skipped->c_str() : "the run built no bodies");
        return;
    }
    state.counters["bodies"] = figures.bodies;
    state.counters["unsupported_shapes"] = figures.unsupportedShapes;
    state.counters["engine_us_per_frame"] = figures.engineSeconds / kPhysicsFrames * 1e6;
    state.counters["solver_us_per_step"] = figures.solverSeconds / kPhysicsFrames * 1e6;
    state.counters["ratio"] = figures.engineSeconds / figures.solverSeconds;
}
BENCHMARK(BM_LevelOneBodiesEngineAgainstSolver)->Iterations(1);

// ---- the whole first chapter ----------------------------------------------------------------
//
// BM_ChapterPlayed: every level of the first chapter played in order over one data folder, each
// with the plan of its file in scripts/tests/chapter01 and the birds that file gives the player
// first (as the chapter test gives them), each level in a client started afresh in a process of
// its own, as `tezra --play-level N` starts; simulated seconds per wall second over all the
// levels' plays (from the start screen to each play's end).

struct ChapterFigures {
    std::optional<std::string> skipped;
    int levels = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
};

struct LevelPlan {
    int level = 0;
    std::vector<std::string> birds;
    std::string shots;
};

std::vector<LevelPlan> ChapterPlans() {
    std::vector<LevelPlan> plans;
    for (const auto& entry : std::filesystem::directory_iterator(TEZRA_CHAPTER_PLANS)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".plan" || name.rfind("Level", 0) != 0) continue;
        LevelPlan plan;
        plan.level = std::stoi(name.substr(5));
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string field;
            words >> field;
            if (field == "birds") {
                for (std::string bird; words >> bird;) plan.birds.push_back(bird);
            } else if (field == "shots") {
                words >> plan.shots;
            }
        }
        plans.push_back(plan);
    }
    std::sort(plans.begin(), plans.end(), [](const LevelPlan& a, const LevelPlan& b) { return a.level < b.level; });
    return plans;
}

// One level in a client started afresh over the data folder; false (with the reason) when it
// does not end completed.
bool PlayChapterLevel(const LevelPlan& plan, ChapterFigures& figures) {
    Engine::PlayerPrefs::Unload();
    Engine::EngineLoop loop;
    Tezra::Bootstrap::RegisterSceneComponents();
    Engine::ScriptedInput input;
    Tezra::StartScreen::StandInPadInput::Bootstrap();
    Engine::Random::InitState(75);
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Tezra::Bootstrap::GameLifetimeScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    int64_t frame = 0;
    while (!InStartScreen() && frame++ < kFrameLimit) loop.Step(kFrame);
    auto events = ServiceLocator<Tezra::GameStates::IEventManager>::Service();
    bool completed = false;
    if (!InStartScreen() || !events) {
        figures.skipped = "level " + std::to_string(plan.level) + ": start-up did not reach the start screen";
    } else {
        Tezra::Play::LevelPlayer player(events, input, plan.level, Tezra::Play::ParseShotPlan(plan.shots),
                                        [](const std::string&) {});
        const auto start = Clock::now();
        const double simulatedStart = Engine::Time::UnscaledTimeAsDouble();
        for (frame = 0; frame < kFrameLimit && !player.Finished(); ++frame) {
            loop.Step(kFrame);
            player.AfterFrame();
        }
        figures.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        figures.simulatedSeconds += Engine::Time::UnscaledTimeAsDouble() - simulatedStart;
        completed = player.Result() && player.Result()->Completed;
        if (!completed)
            figures.skipped =
                "level " + std::to_string(plan.level) + " did not end completed: waiting for " + player.Waiting();
    }
    // Left as the client leaves: to the background (the game saves the player's document there),
    // a few frames for the save, the preferences written.
    loop.SetApplicationPaused(true);
    for (int i = 0; i < 10; ++i) loop.Step(kFrame);
    Engine::PlayerPrefs::Save();
    loop.Quit();
    return completed;
}

// The option that makes this program play one chapter level and report on its standard output.
constexpr std::string_view kChapterLevelOption = "--chapter-level=";

// One chapter level played in this process (started for it alone); prints what it measured.
int ReportChapterLevel(int level) {
    for (const LevelPlan& plan : ChapterPlans()) {
        if (plan.level != level) continue;
        ChapterFigures own;
        const bool completed = PlayChapterLevel(plan, own);
        std::cout << "chapter-level " << (completed ? 1 : 0) << ' ' << own.simulatedSeconds << ' ' << own.wallSeconds
                  << ' ' << own.skipped.value_or("") << std::endl;
        return 0;
    }
    return 1;
}

// Plays the level in a fresh run of this program over the same data folder, so that every level
// starts in a client started afresh as the command line's plays do.
bool PlayChapterLevelInChild(const LevelPlan& plan, ChapterFigures& figures) {
    int fds[2];
    if (::pipe(fds) != 0) {
        figures.skipped = "no pipe for the level's process";
        return false;
    }
    const std::string option = std::string(kChapterLevelOption) + std::to_string(plan.level);
    const std::string folder = Engine::Application::PersistentDataPath();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TEZRA_DATA_DIR", folder.c_str(), 1);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl("/proc/self/exe", "bench_LevelRun", option.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    const size_t at = text.rfind("chapter-level ");
    std::istringstream in(at == std::string::npos ? std::string() : text.substr(at + 14));
    int completed = 0;
    double simulated = 0.0;
    double wall = 0.0;
    if (!(in >> completed >> simulated >> wall)) {
        figures.skipped = "level " + std::to_string(plan.level) + ": its process reported nothing";
        return false;
    }
    figures.simulatedSeconds += simulated;
    figures.wallSeconds += wall;
    if (completed == 1) return true;
    std::string reason;
    std::getline(in >> std::ws, reason);
    figures.skipped = reason;
    return false;
}

ChapterFigures PlayChapter() {
    ChapterFigures figures;
    const auto folder = std::filesystem::temp_directory_path() / "tezra-bench-chapter-run";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    // The device store as the client opens it.
    Tezra::FileSystems::UseHashedFileSystemForSaves();
    for (const LevelPlan& plan : ChapterPlans()) {
        if (!plan.birds.empty()) {
            Engine::PlayerPrefs::Unload();
            auto store = Tezra::Player::Storage::LocalStorageProviderFactory(nullptr).Create();
            (void)Tezra::Player::Storage::GiveBirdCards(*store, plan.birds);
            Engine::PlayerPrefs::Save();
            Engine::PlayerPrefs::Unload();
        }
        if (!PlayChapterLevelInChild(plan, figures)) break;
        ++figures.levels;
    }
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
    return figures;
}

void BM_ChapterPlayed(benchmark::State& state) {
    static const ChapterFigures figures = PlayChapter();
    for (auto _ : state) {
    }
    if (figures.skipped) {
        state.SkipWithError(figures.skipped->c_str());
        return;
    }
    state.counters["levels"] = figures.levels;
    state.counters["simulated_s"] = figures.simulatedSeconds;
    state.counters["wall_s"] = figures.wallSeconds;
    state.counters["simulated_s_per_wall_s"] = figures.simulatedSeconds / figures.wallSeconds;
}
BENCHMARK(BM_ChapterPlayed)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with(kChapterLevelOption)) {
        const int level = std::atoi(argv[1] + kChapterLevelOption.size());
        const int code = ReportChapterLevel(level);
        Runtime::ShutdownTasks();
        return code;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Runtime::ShutdownTasks();
    return 0;
}
