// Asset names as manifests and catalogues give them, checked before any becomes a local path:
// an accepted name is never absolute and holds no ".." segment.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "backend/assets/CorvaneAssetLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string name(input.Rest());
    if (!Brask::Tezra::Backend::Assets::IsConfinedAssetName(name)) return 0;
    if (name.empty() || name.front() == '/' || name.front() == '\\') Fuzz::Fail("absolute name accepted", name);
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) Fuzz::Fail("parent segment accepted", name);
        start = end + 1;
    }
    return 0;
}
