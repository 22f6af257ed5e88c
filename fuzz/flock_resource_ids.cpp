// The flock's readings of server resource ids: a sparkle spec's pack and bird, and an avatar
// resource's number. Each either answers or raises its documented error, never crashes.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "flock/avatars/Avatars.h"
#include "flock/birds/Sparkles.h"
#include "rewards/mapping/ResourceSpec.h"
#include "runtime/Exception.h"

namespace Avatars = Brask::Tezra::Flock::Avatars;
namespace Sparkles = Brask::Tezra::Flock::Sparkles;
namespace Mapping = Brask::Tezra::Rewards::Mapping;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    try {
        const auto [pack, bird] =
            Sparkles::SparkleResourceHandler::PackAndBird(Mapping::ResourceSpecParser::Parse(text));
        if (pack.find('-') != std::string::npos || bird.find('-') != std::string::npos)
            Fuzz::Fail("a sparkle part holds the separator", text);
    } catch (const Runtime::ArgumentException&) {
        // fewer than three parts, or no spec at all
    }
    try {
        (void)Avatars::AvatarIdParser::Parse(text);
        if (text.find("Avatar") == std::string::npos) Fuzz::Fail("a non-avatar resource parsed", text);
    } catch (const Runtime::InvalidOperationException&) {
        // not an avatar resource, or no number after the dash
    }
    return 0;
}
