// tezra: the client, headless. Builds the application's root container,
// runs every start-up unit through the bootstrapper, prints the start-up
// report with the order the units ran in and where the launch landed (level
// zero for a new player, else the saga map), and keeps stepping frames: in
// real time until a stop signal, or as many as asked as fast as possible (no
// faster than real time while an HTTP request is in flight). With
// --play-level it plays level zero first when the launch lands there, then one
// saga level from the map as a scripted player, and stops.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/diagnostics/ExceptionIdProvider.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "client/GameLifetimeScope.h"
#include "client/LaunchPlay.h"
#include "client/LevelPlayer.h"
#include "client/LogFile.h"
#include "client/ShotPlan.h"
#include "engine/Random.h"
#include "engine/ui/ScriptedInput.h"
#include "bootstrap/commons/system/GameState.h"
#include "engine/scene/Ref.h"
#include "ui/core/UIOperation.h"
#include "client/ClientStart.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/reporting/InitializationReport.h"
#include "bootstrap/reporting/InitializationReportLogger.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/DataFolderCheck.h"
#include "engine/DataFolderLock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveHealth.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "platform/frame/FrameLimiterComponent.h"
#include "runtime/Exception.h"
#include "runtime/net/RequestsInFlight.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/ThreadPool.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/ErrorPopupHandler.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIErrorPopup.h"

namespace {

// Set by SIGINT and SIGTERM; the frame loop reads it once a frame.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

struct Options {
    // Unset: real time until a stop signal or the client quits. 0: as fast as possible until the
    // client quits.
    std::optional<int32_t> frames;
    std::optional<double> frameSeconds;
    // A saga level to play as a scripted player, with its shots.
    std::optional<int32_t> playLevel;
    std::optional<std::vector<Brask::Tezra::Play::Shot>> shots;
    bool help = false;
};

constexpr const char* kUsageLine =
    "usage: tezra [--frames N] [--frame-time SECONDS] [--play-level N [--shots A:P[:T],...]]";

// A scripted play that has not ended after this many frames (ten minutes of game time at the
// target rate) has stalled.
constexpr int64_t kPlayFrameLimit = 36000;

constexpr int kExitStartUpUnitFailed = 3;
constexpr int kExitProgressNotSaved = 4;

std::string Count(int64_t n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

void PrintUsage() {
    std::printf(
        "%s\n"
        "\n"
        "Runs the game client headless: builds the application, runs every start-up unit\n"
        "(on the embedded offline backend), prints the start-up report and where the launch\n"
        "landed, and steps frames of the engine loop. A new player lands in level zero, the\n"
        "first tutorial level, during start-up (\"tezra: landed in level 0\") and stays in it\n"
        "until it is played; a player who has completed it lands on the saga map (\"tezra:\n"
        "landed on the saga map\" and where the avatar stands). Without --frames it runs in\n"
        "real time at the engine's target frame rate until SIGINT or SIGTERM (which save the\n"
        "preferences and the player's document and quit) or until the client quits. The\n"
        "stepped loops (--frames, --play-level) run no faster than real time while a request\n"
        "to a server is in flight, so that start-up against a game server completes as it\n"
        "does in real time; offline they never wait.\n"
        "\n"
        "  --frames N            step N frames as fast as possible, then stop (0: until the\n"
        "                        client quits)\n"
        "  --frame-time SECONDS  length of one frame (default: 1 / the target frame rate)\n"
        "  --play-level N        play saga level N as a player would, stepping frames as fast\n"
        "                        as possible: landed in level zero, first play it with the\n"
        "                        shot plan and press the run-complete screen's continue;\n"
        "                        then, on the saga map, press the level's pod and the play\n"
        "                        button, fire the birds with the shot plan, print a line per\n"
        "                        cleared room and the run's end, save and stop (the same\n"
        "                        arguments play the same run)\n"
        "  --shots A:P[:T],...   the shot plan of --play-level: per bird the launch angle A in\n"
        "                        degrees (-90 to 90), the pull P (0 to 1) and, optionally,\n"
        "                        the tap T: seconds after the launch (above 0, at most 60)\n"
        "                        at which the player taps to fire the bird's ability (none\n"
        "                        without T); default %s\n"
        "  -h, --help            show this text\n"
        "Options take their value as the next argument or after '=' (--frames=10).\n"
        "\n"
        "Data folder: %s\n"
        "  (TEZRA_DATA_DIR, else $XDG_DATA_HOME/tezra, else ~/.local/share/tezra)\n"
        "Log: %s\n"
        "  (every line of the engine's log; the four runs before in tezra.1.log to tezra.4.log,\n"
        "  newest first). Standard error shows the log's errors as they happen; a run's last\n"
        "  line gives the log and its counts: \"tezra: log <path>: 12 warnings, 0 errors\"\n"
        "\n"
        "Exit codes: 0 stopped cleanly; 1 start-up did not complete or the program failed;\n"
        "2 usage error, also for a data folder that cannot be used (a file, not creatable, not\n"
        "writable, or in use by another client, which holds its lock tezra.lock; one line says\n"
        "why, before anything runs); 3 a start-up unit failed (the client still went on); 4\n"
        "progress could not be saved (a full disk: the last line names what is unsaved; what\n"
        "was saved before stays); any other code is the one the client quit with.\n"
        "--play-level: 2 also for an unknown level, a level still locked on the map (after the\n"
        "save) or a malformed plan; 1 when the run did not end.\n",
        kUsageLine, std::string(Brask::Tezra::Play::DefaultShotPlan()).c_str(),
        Engine::Application::PersistentDataPath().c_str(),
        Brask::Tezra::Bootstrap::LogFile::PathIn(Engine::Application::PersistentDataPath()).c_str());
}

// Throws ArgumentException with a message for the user on bad input.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            if (const size_t equals = arg.find('='); equals != std::string_view::npos) {
                inlineValue = std::string(arg.substr(equals + 1));
                arg = arg.substr(0, equals);
            }
        }
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= argc) throw Runtime::ArgumentException(std::string(arg) + " needs a value.");
            return argv[++i];
        };
        if ((arg == "--help" || arg == "-h") && !inlineValue) {
            options.help = true;
        } else if (arg == "--frames") {
            auto text = value();
            char* end = nullptr;
            errno = 0;
            long long frames = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || end == text.c_str() || *end != '\0' || errno != 0 || frames < 0 || frames > INT32_MAX)
                throw Runtime::ArgumentException("--frames needs a whole number of at least 0, not '" + text + "'.");
            options.frames = static_cast<int32_t>(frames);
        } else if (arg == "--frame-time") {
            auto text = value();
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(seconds > 0.0) || seconds > 10.0)
                throw Runtime::ArgumentException("--frame-time needs seconds above 0 and at most 10, not '" + text +
                                                 "'.");
            options.frameSeconds = seconds;
        } else if (arg == "--play-level") {
            auto text = value();
            char* end = nullptr;
            errno = 0;
            long long level = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || end == text.c_str() || *end != '\0' || errno != 0 || level < 1 || level > INT32_MAX)
                throw Runtime::ArgumentException("--play-level needs a level number of at least 1, not '" + text +
                                                 "'.");
            options.playLevel = static_cast<int32_t>(level);
        } else if (arg == "--shots") {
            options.shots = Brask::Tezra::Play::ParseShotPlan(value());
        } else {
            throw Runtime::ArgumentException("unknown option '" + std::string(argv[i]) + "'.");
        }
    }
    if (options.shots && !options.playLevel)
        throw Runtime::ArgumentException("--shots needs --play-level: the plan is for the birds of a level.");
    if (options.playLevel && options.frames)
        throw Runtime::ArgumentException("--frames and --play-level exclude each other: a play runs until its end.");
    return options;
}

// The start-up units that failed, by name, in the order they failed.
std::vector<std::string>& FailedUnits() {
    static std::vector<std::string> names;
    return names;
}

// Prints the start-up report as it is handed over (the units in the order
// they completed, which is the order they ran in), then lets the report
// logger order and send it as usual.
class ConsoleInitializationReportLogger final : public Brask::Tezra::Bootstrap::InitializationReportLogger {
public:
    using InitializationReportLogger::InitializationReportLogger;

    static inline bool reported = false;

    void LogInitializationReport(Brask::Tezra::Bootstrap::InitializationReport& report) override {
        const auto& failed = FailedUnits();
        std::string failures = Count(static_cast<int64_t>(failed.size()), "failed", "failed");
        for (size_t i = 0; i < failed.size(); ++i) failures += (i == 0 ? ": " : ", ") + failed[i];
        std::printf(
            "tezra: start-up complete, %s in %s ms, %s\n",
            Count(static_cast<int64_t>(report.TypeInitializationTime.size()), "initializer", "initializers").c_str(),
            Milliseconds(report.TotalInitializationTime).c_str(), failures.c_str());
        // The groups hold the units' own times; what start-up spent between units (waiting for
        // the next frame, awaiting a popup) is the rest of the total.
        std::puts("tezra: time per group (the units' own times; the rest is spent between units):");
        double grouped = 0.0;
        for (const auto& [group, milliseconds] : report.GroupInitializationTime) {
            std::printf("tezra:   %-28s %s ms\n", group.c_str(), Milliseconds(milliseconds).c_str());
            grouped += milliseconds;
        }
        std::printf("tezra:   %-28s %s ms\n", "between units",
                    Milliseconds(std::max(0.0, report.TotalInitializationTime - grouped)).c_str());
        std::puts("tezra: start-up order:");
        int32_t position = 0;
        for (const auto& [type, milliseconds] : report.TypeInitializationTime) {
            const bool failedUnit = std::find(failed.begin(), failed.end(), type) != failed.end();
            std::printf("tezra: %3d %s (%s ms)%s\n", ++position, type.c_str(), Milliseconds(milliseconds).c_str(),
                        failedUnit ? " FAILED" : "");
        }
        std::fflush(stdout);
        reported = true;
        InitializationReportLogger::LogInitializationReport(report);
    }

private:
    static std::string Milliseconds(double milliseconds) { return Runtime::Format("{0:0.###}", milliseconds); }
};

// The start-up error popup of a client without a player: it prints the
// failure, shows the shared error popup as usual and answers it at once, as a
// player would by going back, so that start-up goes on.
class ConsoleErrorPopup final : public Brask::Tezra::UI::IErrorPopup {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Brask::Tezra::UI::IUICore>,
                   std::shared_ptr<Brask::Tezra::Frameworks::Diagnostics::Exceptions::ExceptionIdProvider>>;

    ConsoleErrorPopup(std::shared_ptr<Brask::Tezra::UI::IUICore> uiCore,
                      std::shared_ptr<Brask::Tezra::Frameworks::Diagnostics::Exceptions::ExceptionIdProvider> ids)
        : m_uiCore(uiCore), m_handler(std::move(uiCore), std::move(ids)) {}

    Runtime::Task<void> ShowAsync(std::exception_ptr error, std::string sourceName) override {
        Runtime::Task<void> closed = m_handler.ShowAsync(error, sourceName);
        Brask::Tezra::UI::IFullScreenPopupStack* stack = m_uiCore->GetFullScreenPopupStack();
        Engine::Ref<Brask::Tezra::UI::GUIErrorPopup> popup(
            stack != nullptr ? stack->Find<Brask::Tezra::UI::GUIErrorPopup>() : nullptr);
        FailedUnits().push_back(sourceName);
        std::printf("tezra: %s failed (%s)%s\n", sourceName.c_str(), Runtime::MessageOf(error).c_str(),
                    popup.Get() != nullptr ? "; going back from its error popup" : "");
        std::fflush(stdout);
        // The back key, once the popup has opened and takes input.
        while (!closed.IsCompleted() && popup.Get() != nullptr) {
            auto layer = popup->GetInteractionLayer();
            if (layer && m_uiCore->Coordinator()->IsInteractionAllowed(layer.get())) {
                if (auto* back = popup->BackButton()) back->PerformClick();
            }
            co_await Brask::Tezra::Commons::Async::Awaitable::NextFrameAsync();
        }
        co_await closed;
    }

private:
    std::shared_ptr<Brask::Tezra::UI::IUICore> m_uiCore;
    Brask::Tezra::UI::ErrorPopupHandler m_handler;
};

// The application's root scope, with the report printed on the console.
class ConsoleLifetimeScope final : public Brask::Tezra::Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        builder.Register<ConsoleInitializationReportLogger>(Runtime::DI::Lifetime::Transient)
            .As<Brask::Tezra::Bootstrap::InitializationReportLogger>();
        builder.Register<ConsoleErrorPopup>(Runtime::DI::Lifetime::Transient).As<Brask::Tezra::UI::IErrorPopup>();
    }
};

// What the client does when the system asks it to stop: it goes to the background (the game
// saves the player's document there), the preferences are written, and the quit request stops
// the loop after its frame, delivering OnApplicationQuit.
void RunQuitSequence(Engine::EngineLoop& loop, double frameSeconds) {
    loop.SetApplicationPaused(true);
    // Saves may finish over a few frames.
    for (int i = 0; i < 10 && loop.IsRunning(); ++i) loop.Step(frameSeconds);
    Engine::PlayerPrefs::Save();
    Engine::Application::Quit(0);
    while (loop.IsRunning()) loop.Step(frameSeconds);
}

// How the loop is paced, from the options.
struct Pacing {
    bool play = false;
    // Follows the wall clock (no --frames, no --play-level).
    bool realTime = false;
    // Paced by the frame limiter at 60 frames per second: real time with no frame length asked for.
    bool limited = false;
    std::optional<double> frameSeconds;

    explicit Pacing(const Options& options)
        : play(options.playLevel.has_value()),
          realTime(!options.frames.has_value() && !play),
          limited(realTime && !options.frameSeconds.has_value()),
          frameSeconds(options.frameSeconds) {}

    double FrameSeconds() const {
        if (frameSeconds) return *frameSeconds;
        if (limited) return Brask::Tezra::Platform::Frame::FrameLimiter60::kDelta;
        const int32_t rate = Engine::Application::TargetFrameRate();
        return 1.0 / (rate > 0 ? rate : 60);
    }
};

// The scripted player of --play-level, pressing through the engine's input.
std::unique_ptr<Brask::Tezra::Play::LaunchPlay> MakePlayer(const Options& options, Engine::ScriptedInput& input) {
    if (!options.playLevel) return nullptr;
    Engine::Random::InitState(Brask::Tezra::Play::kPlaySeed);
    return std::make_unique<Brask::Tezra::Play::LaunchPlay>(
        input, *options.playLevel,
        options.shots ? *options.shots : Brask::Tezra::Play::ParseShotPlan(Brask::Tezra::Play::DefaultShotPlan()),
        [](const std::string& line) {
            std::puts(line.c_str());
            std::fflush(stdout);
        });
}

void PrintLoopStart(const Options& options, const Pacing& pacing) {
    const std::string frame = Runtime::Format("{0:0.######}", pacing.FrameSeconds());
    if (pacing.play) {
        std::printf("tezra: engine loop started, playing level %d as fast as possible, frames of %s s\n",
                    *options.playLevel, frame.c_str());
    } else if (pacing.realTime) {
        std::printf("tezra: engine loop started in real time, frames of %s s, until SIGINT or SIGTERM\n",
                    frame.c_str());
    } else {
        std::printf("tezra: engine loop started, %s of %s s\n",
                    *options.frames == 0 ? "unlimited frames" : Count(*options.frames, "frame", "frames").c_str(),
                    frame.c_str());
    }
    std::fflush(stdout);
}

// The root scope builds its container when it wakes; the container's entry point then starts
// start-up, which goes on over the frames.
void BuildRootScope() {
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<ConsoleLifetimeScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    if (!scope->Container()) throw Runtime::InvalidOperationException("The root container was not built.");
}

// The frames of one run, from the first to the stop: the landing's announcement, the scripted
// play's steps and the pace.
class FrameRun {
public:
    FrameRun(Engine::EngineLoop& loop, const Options& options, const Pacing& pacing,
             Brask::Tezra::Play::LaunchPlay* player)
        : m_loop(loop), m_options(options), m_pacing(pacing), m_player(player) {}

    // Steps frames until the run ends; the exit code the run asks for (0 when none).
    int Run() {
        m_next = std::chrono::steady_clock::now();
        m_stepped = m_next;
        for (int64_t i = 0; m_loop.IsRunning(); ++i) {
            if (!StepFrame(i)) break;
        }
        return m_exitCode;
    }

private:
    using Landing = Brask::Tezra::Play::Landing;

    // One frame; false when the run has ended.
    bool StepFrame(int64_t i) {
        if (g_stopSignal != 0) {
            std::printf("tezra: %s received, quitting\n", g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
            std::fflush(stdout);
            RunQuitSequence(m_loop, m_pacing.FrameSeconds());
            return false;
        }
        if (!m_pacing.realTime && !m_pacing.play && *m_options.frames != 0 && i >= *m_options.frames) return false;
        const double seconds = m_pacing.FrameSeconds();
        if (!m_pacing.realTime) WaitForRequestsInFlight(seconds);
        m_loop.Step(seconds);
        AnnounceLanding();
        if (m_player && !StepPlay(seconds)) return false;
        if (m_pacing.play && i >= kPlayFrameLimit) {
            std::fprintf(stderr, "tezra: level %d did not end within %lld frames; waiting for %s\n",
                         *m_options.playLevel, static_cast<long long>(kPlayFrameLimit), m_player->Waiting().c_str());
            StopWith(1, seconds);
            return false;
        }
        if (m_pacing.realTime && !m_pacing.limited) KeepRealTimePace(seconds);
        return true;
    }

    // A stepped loop runs no faster than real time while a request is in flight, so that its game
    // time never runs ahead of the request's time-out, which runs on the wall clock; offline it
    // never waits.
    void WaitForRequestsInFlight(double seconds) {
        if (Runtime::Net::RequestsInFlight() > 0)
            std::this_thread::sleep_until(m_stepped + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(seconds)));
        m_stepped = std::chrono::steady_clock::now();
    }

    void AnnounceLanding() {
        if (m_landing == Landing::None) {
            m_landing = Brask::Tezra::Play::LandingNow();
            if (m_landing != Landing::None) {
                std::puts(m_landing == Landing::LevelZero ? "tezra: landed in level 0"
                                                          : "tezra: landed on the saga map");
                std::fflush(stdout);
            }
        }
        // Without a play (which prints its own), where the map's avatar rests.
        if (!m_pacing.play && m_landing != Landing::None) {
            if (const std::optional<int32_t> level = Brask::Tezra::Play::MapAvatarLevelAtRest(m_announcedMap)) {
                std::printf("tezra: map, avatar at level %d\n", *level);
                std::fflush(stdout);
            }
        }
    }

    // The scripted play's step after the frame; false when the play has ended.
    bool StepPlay(double seconds) {
        const auto outcome = m_player->AfterFrame(m_landing);
        if (outcome == Brask::Tezra::Play::LaunchPlay::Outcome::Refused) {
            std::fprintf(stderr, "tezra: --play-level: %s\n", m_player->Refusal().c_str());
            StopWith(2, seconds);
            return false;
        }
        if (outcome == Brask::Tezra::Play::LaunchPlay::Outcome::Finished) {
            // The end of the run is the play's last line, after the save and the stop.
            RunQuitSequence(m_loop, seconds);
            return false;
        }
        return true;
    }

    void KeepRealTimePace(double seconds) {
        m_next +=
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        const auto now = std::chrono::steady_clock::now();
        // After a long stall, keep the pace from now rather than catching up.
        if (now > m_next + std::chrono::seconds(1)) m_next = now;
        else std::this_thread::sleep_until(m_next);
    }

    // Ends the program after the save, with `code`.
    void StopWith(int code, double seconds) {
        m_exitCode = code;
        RunQuitSequence(m_loop, seconds);
    }

    Engine::EngineLoop& m_loop;
    const Options& m_options;
    const Pacing& m_pacing;
    Brask::Tezra::Play::LaunchPlay* m_player;
    Landing m_landing = Landing::None;
    // The map whose avatar's place was printed.
    Engine::Ref<Engine::GameObject> m_announcedMap;
    int m_exitCode = 0;
    std::chrono::steady_clock::time_point m_next;
    // When the last frame of a stepped loop began.
    std::chrono::steady_clock::time_point m_stepped;
};

// Prints how the run ended (its frames, the state it stopped in, the play's result).
void PrintRunEnd(Engine::EngineLoop& loop, const Options& options, const Brask::Tezra::Play::LaunchPlay* player,
                 const Brask::Tezra::Bootstrap::LogFile& log) {
    std::printf("tezra: ran %s, %s s of game time\n", Count(Engine::Time::FrameCount(), "frame", "frames").c_str(),
                Runtime::Format("{0:0.###}", Engine::Time::UnscaledTimeAsDouble()).c_str());
    if (!ConsoleInitializationReportLogger::reported && g_stopSignal == 0) {
        std::fprintf(stderr, "tezra: start-up did not complete (see the log %s)\n", log.Path().c_str());
    }
    std::string state = "none";
    if (auto machine = ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
        machine && machine->HasCurrentState()) {
        state = ToString(machine->CurrentState());
    }
    if (loop.IsRunning()) loop.Quit();
    std::printf("tezra: stopped cleanly in state %s\n", state.c_str());
    if (player && player->Result()) {
        const auto& result = *player->Result();
        std::printf("tezra: level %d ended %s, score %d, stars %d\n", *options.playLevel,
                    result.Completed ? "RunCompleted" : "RunFailed", result.Score, result.Stars);
    }
    std::fflush(stdout);
}

// The program's exit code once the run has ended with `runExitCode` (see the usage text).
int ExitCodeAfterRun(int runExitCode) {
    Engine::Debug::ReportRepeatedExceptions();
    if (const auto unsaved = Engine::SaveHealth::Summary()) {
        std::fprintf(stderr, "tezra: %s\n", unsaved->c_str());
        if (runExitCode == 0) return kExitProgressNotSaved;
    }
    if (runExitCode != 0) return runExitCode;
    if (Engine::Application::IsQuitRequested() && Engine::Application::QuitExitCode() != 0) {
        return Engine::Application::QuitExitCode();
    }
    // Stopped on request before start-up was through: not a failure of start-up.
    if (!ConsoleInitializationReportLogger::reported && g_stopSignal == 0) return 1;
    if (!FailedUnits().empty()) {
        std::fprintf(stderr, "tezra: %s failed during start-up (exit code %d)\n",
                     Count(static_cast<int64_t>(FailedUnits().size()), "start-up unit", "start-up units").c_str(),
                     kExitStartUpUnitFailed);
        return kExitStartUpUnitFailed;
    }
    return 0;
}

// Builds the application and runs it to its end; the program's exit code.
int RunClient(const Options& options, const Brask::Tezra::Bootstrap::LogFile& log) {
    Engine::EngineLoop loop;
    Brask::Tezra::Bootstrap::PrepareClientStart();
    const Pacing pacing(options);
    // The stepped loops are never blocked by the limiter.
    if (pacing.limited) Brask::Tezra::Platform::Frame::FrameLimiter60Component::Initialize();
    // Every press of a scripted play goes through the engine's input.
    Engine::ScriptedInput input;
    std::unique_ptr<Brask::Tezra::Play::LaunchPlay> player = MakePlayer(options, input);
    PrintLoopStart(options, pacing);
    BuildRootScope();
    const int runExitCode = FrameRun(loop, options, pacing, player.get()).Run();
    PrintRunEnd(loop, options, player.get(), log);
    player.reset();
    return ExitCodeAfterRun(runExitCode);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const Runtime::Exception& e) {
        std::fprintf(stderr, "tezra: %s\n%s (tezra --help says more)\n", e.Message().c_str(), kUsageLine);
        return 2;
    }
    if (options.help) {
        PrintUsage();
        return 0;
    }
    if (const auto problem = Engine::DataFolderProblem(Engine::Application::PersistentDataPath())) {
        std::fprintf(stderr, "tezra: %s\n", problem->c_str());
        return 2;
    }
    // Held until the program ends: a second client on the folder is refused before it touches it.
    const Engine::DataFolderLock folderLock(Engine::Application::PersistentDataPath());
    if (const auto& problem = folderLock.Problem()) {
        std::fprintf(stderr, "tezra: %s\n", problem->c_str());
        return 2;
    }
    // Before the log file opens (a FIFO in its place would hold the open) and anything reads.
    const std::vector<std::string> setAside = Engine::SetAsideSpecialFiles(Engine::Application::PersistentDataPath());
    InstallStopSignals();
    // One line for an exception however often it repeats; the counts come at the end.
    Engine::Debug::SetFoldRepeatedExceptions(true);

    // The engine log goes to the data folder's log file, its errors to standard error as well. Its
    // line is the run's last, printed on every way out once the workers have stopped.
    const std::shared_ptr<Brask::Tezra::Bootstrap::LogFile> log =
        Brask::Tezra::Bootstrap::LogFile::Install(Engine::Application::PersistentDataPath());
    struct PrintLogOnReturn {
        const Brask::Tezra::Bootstrap::LogFile& log;
        ~PrintLogOnReturn() {
            std::printf("tezra: %s\n", log.Summary().c_str());
            std::fflush(stdout);
        }
    } printLog{*log};
    if (const auto& lockSetAside = folderLock.SetAside()) Engine::Debug::LogError(*lockSetAside);
    for (const std::string& line : setAside) Engine::Debug::LogError(line);

    // Last of all, after the loop has gone: no pool worker or timer may run
    // while the program's statics are destroyed.
    struct StopTasksOnReturn {
        ~StopTasksOnReturn() { Runtime::ShutdownTasks(); }
    } stopTasks;
    try {
        return RunClient(options, *log);
    } catch (const Runtime::Exception& e) {
        std::fprintf(stderr, "tezra: %s\n", e.ToString().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tezra: %s\n", e.what());
    }
    return 1;
}
