// tezra: the client, headless. Runs the engine loop for a number of frames of
// a fixed length and reports what it did.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace {

struct Options {
    int32_t frames = 60;
    double frameSeconds = 1.0 / 60.0;
    bool help = false;
};

void PrintUsage() {
    std::puts(
        "usage: tezra [--frames N] [--frame-time SECONDS]\n"
        "  --frames N            frames to run (default 60; 0 runs until the client quits)\n"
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
                throw Runtime::ArgumentException("--frame-time needs seconds above 0 and at most 10, not '" + text + "'.");
            options.frameSeconds = seconds;
        } else {
            throw Runtime::ArgumentException("unknown option '" + std::string(arg) + "'.");
        }
    }
    return options;
}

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

    try {
        Engine::EngineLoop loop;
        std::printf("tezra: engine loop started, %s frames of %s s\n",
                    options.frames == 0 ? "unlimited" : std::to_string(options.frames).c_str(),
                    Runtime::Format("{0:0.######}", options.frameSeconds).c_str());
        for (int32_t i = 0; (options.frames == 0 || i < options.frames) && loop.IsRunning(); ++i) {
            loop.Step(options.frameSeconds);
        }
        std::printf("tezra: ran %d frames, %s s of game time\n", Engine::Time::FrameCount(),
                    Runtime::Format("{0:0.###}", Engine::Time::UnscaledTimeAsDouble()).c_str());
        if (loop.IsRunning()) loop.Quit();
        std::puts("tezra: stopped cleanly");
        return Engine::Application::IsQuitRequested() ? Engine::Application::QuitExitCode() : 0;
    } catch (const Runtime::Exception& e) {
        std::fprintf(stderr, "tezra: %s\n", e.ToString().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tezra: %s\n", e.what());
    }
    return 1;
}
