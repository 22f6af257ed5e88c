// tezra: the client, headless. Builds the application's root container,
// runs every start-up unit through the bootstrapper, prints the start-up
// report with the order the units ran in, and keeps stepping frames of a
// fixed length for as long as asked.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/diagnostics/ExceptionIdProvider.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "client/GameLifetimeScope.h"
#include "client/SceneComponents.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/reporting/InitializationReport.h"
#include "bootstrap/reporting/InitializationReportLogger.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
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

struct Options {
    int32_t frames = 420;
    double frameSeconds = 1.0 / 60.0;
    bool help = false;
};

void PrintUsage() {
    std::puts(
        "usage: tezra [--frames N] [--frame-time SECONDS]\n"
        "  --frames N            frames to run (default 420, 7 s; 0 runs until the client quits)\n"
        "  --frame-time SECONDS  length of one frame (default 1/60)");
}

// Throws ArgumentException with a message for the user on bad input.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw Runtime::ArgumentException(std::string(arg) + " needs a value.");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            auto text = value();
            char* end = nullptr;
            long frames = std::strtol(text.c_str(), &end, 10);
            if (end == text.c_str() || *end != '\0' || frames < 0 || frames > INT32_MAX)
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
        } else {
            throw Runtime::ArgumentException("unknown option '" + std::string(arg) + "'.");
        }
    }
    return options;
}

// Prints the start-up report as it is handed over (the units in the order
// they completed, which is the order they ran in), then lets the report
// logger order and send it as usual.
class ConsoleInitializationReportLogger final : public Brask::Tezra::Bootstrap::InitializationReportLogger {
public:
    using InitializationReportLogger::InitializationReportLogger;

    static inline bool reported = false;

    void LogInitializationReport(Brask::Tezra::Bootstrap::InitializationReport& report) override {
        std::printf("tezra: start-up complete, %zu initializers in %s ms\n", report.TypeInitializationTime.size(),
                    Runtime::Format("{0:0.###}", report.TotalInitializationTime).c_str());
        for (const auto& [group, milliseconds] : report.GroupInitializationTime) {
            std::printf("tezra:   %-28s %s ms\n", group.c_str(), Runtime::Format("{0:0.###}", milliseconds).c_str());
        }
        std::puts("tezra: start-up order:");
        int32_t position = 0;
        for (const auto& [type, milliseconds] : report.TypeInitializationTime) {
            std::printf("tezra: %3d %s (%s ms)\n", ++position, type.c_str(),
                        Runtime::Format("{0:0.###}", milliseconds).c_str());
        }
        std::fflush(stdout);
        reported = true;
        InitializationReportLogger::LogInitializationReport(report);
    }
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const Runtime::Exception& e) {
        std::fprintf(stderr, "tezra: %s\n", e.Message().c_str());
        PrintUsage();
        return 2;
    }
    if (options.help) {
        PrintUsage();
        return 0;
    }

    // Last of all, after the loop has gone: no pool worker or timer may run
    // while the program's statics are destroyed.
    struct StopTasksOnReturn {
        ~StopTasksOnReturn() { Runtime::ShutdownTasks(); }
    } stopTasks;
    try {
        Engine::EngineLoop loop;
        Brask::Tezra::Bootstrap::RegisterSceneComponents();
        std::printf("tezra: engine loop started, %s frames of %s s\n",
                    options.frames == 0 ? "unlimited" : std::to_string(options.frames).c_str(),
                    Runtime::Format("{0:0.######}", options.frameSeconds).c_str());
        std::fflush(stdout);
        // The scope builds its container when it wakes; the container's
        // entry point then starts start-up, which goes on over the frames.
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<ConsoleLifetimeScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        if (!scope->Container()) throw Runtime::InvalidOperationException("The root container was not built.");
        for (int32_t i = 0; (options.frames == 0 || i < options.frames) && loop.IsRunning(); ++i) {
            loop.Step(options.frameSeconds);
        }
        std::printf("tezra: ran %d frames, %s s of game time\n", Engine::Time::FrameCount(),
                    Runtime::Format("{0:0.###}", Engine::Time::UnscaledTimeAsDouble()).c_str());
        if (!ConsoleInitializationReportLogger::reported) {
            std::fputs("tezra: start-up did not complete (see the log above)\n", stderr);
        }
        std::string state = "none";
        if (auto machine = ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
            machine && machine->HasCurrentState()) {
            state = ToString(machine->CurrentState());
        }
        if (loop.IsRunning()) loop.Quit();
        std::printf("tezra: stopped cleanly in state %s\n", state.c_str());
        if (Engine::Application::IsQuitRequested() && Engine::Application::QuitExitCode() != 0) {
            return Engine::Application::QuitExitCode();
        }
        return ConsoleInitializationReportLogger::reported ? 0 : 1;
    } catch (const Runtime::Exception& e) {
        std::fprintf(stderr, "tezra: %s\n", e.ToString().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tezra: %s\n", e.what());
    }
    return 1;
}
