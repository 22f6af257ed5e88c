#pragma once
// Whether a player's name or text may be shown to others. The texts are
// plain text.

#include <string>

#include "runtime/Guid.h"

namespace Brask::Game::Commons::System::Profanity {

class IProfanityChecker {
public:
    virtual ~IProfanityChecker() = default;
    virtual bool IsUsernameValid(Runtime::Guid playerId, const std::string& userName) = 0;
    virtual bool IsTextValid(Runtime::Guid playerId, const std::string& content) = 0;
};

}  // namespace Brask::Game::Commons::System::Profanity
