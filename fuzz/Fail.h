#pragma once
// A finding that is no crash: a property the target checks does not hold.
// Prints what and why, then aborts, so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace Fuzz
