#pragma once
// What the benchmarks that run their sides alternately share: the summary of a side's repetitions
// (median and range), the machine's load beside the figures, the data folders a play runs over (on
// disk under the temporary folder, in memory under /dev/shm) and the count of rounds, from the
// command line.
//
// A round runs every side once, one after the other, so that a machine whose load changes moves
// all sides together; a figure is the median of its side's rounds with their lowest and highest.

#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Interleaved {

struct Spread {
    double median = 0.0;
    double low = 0.0;
    double high = 0.0;
    int count = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    spread.count = static_cast<int>(values.size());
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    spread.median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    spread.low = values.front();
    spread.high = values.back();
    return spread;
}

// "1,234x (1,100-1,300, 5 rounds)" with `decimals` places and `unit` after the median.
inline std::string Describe(const Spread& spread, int decimals = 0, std::string_view unit = "") {
    auto text = [decimals](double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        std::string digits = buffer;
        const size_t point = std::min(digits.find('.'), digits.size());
        const size_t sign = digits.starts_with('-') ? 1 : 0;
        for (size_t i = point; i > sign + 3; i -= 3) digits.insert(i - 3, 1, ',');
        return digits;
    };
    return text(spread.median) + std::string(unit) + " (" + text(spread.low) + "-" + text(spread.high) + ", " +
           std::to_string(spread.count) + (spread.count == 1 ? " round)" : " rounds)");
}

// The one-minute load average as /proc/loadavg gives it ("?" where it cannot be read).
inline std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string load;
    if (!(in >> load)) return "?";
    return load;
}

// A data folder of one play, made afresh (as mkdtemp makes it, so plays at once never share one)
// under `base`, removed with everything in it when the play is over.
class Folder {
public:
    Folder(const std::filesystem::path& base, const char* prefix) {
        std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a data folder from " + pattern + ": " + std::strerror(errno));
        m_path = pattern;
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const noexcept { return m_path; }

private:
    std::filesystem::path m_path;
};

// Where the plays on disk make their folders: the temporary folder.
inline std::filesystem::path DiskBase() { return std::filesystem::temp_directory_path(); }

// Where the plays in memory make their folders: /dev/shm when it is a memory file system, else
// none (the in-memory side is then left out, and the figures say so).
inline std::optional<std::filesystem::path> MemoryBase() {
    constexpr long kTmpfsMagic = 0x01021994;
    struct statfs info {};
    if (::statfs("/dev/shm", &info) != 0 || static_cast<long>(info.f_type) != kTmpfsMagic) return std::nullopt;
    if (::access("/dev/shm", W_OK) != 0) return std::nullopt;
    return std::filesystem::path("/dev/shm");
}

// Takes `--name=value` out of the arguments (so that the benchmark library does not see it); the
// value, or nothing when the option is not given.
inline std::optional<std::string> TakeOption(int& argc, char** argv, std::string_view name) {
    const std::string prefix = "--" + std::string(name) + "=";
    std::optional<std::string> value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(prefix)) {
            value = std::string(argument.substr(prefix.size()));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

// The rounds to run: `--rounds=N` when given (at least 1); else one round for a check run (a
// `--benchmark_min_time` below a second, as scripts/bench-check.sh passes), five otherwise.
inline int TakeRounds(int& argc, char** argv) {
    if (std::optional<std::string> rounds = TakeOption(argc, argv, "rounds")) {
        const int n = std::atoi(rounds->c_str());
        if (n < 1) throw std::invalid_argument("--rounds wants a count of at least 1, not " + *rounds);
        return n;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        constexpr std::string_view kMinTime = "--benchmark_min_time=";
        if (argument.starts_with(kMinTime) && std::atof(std::string(argument.substr(kMinTime.size())).c_str()) < 1.0)
            return 1;
    }
    return 5;
}

}  // namespace Interleaved
