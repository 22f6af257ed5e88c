#pragma once
// Stable made-up names and avatars for players without a chosen name and for
// generated opponents. Client and server derive them alike from the player
// id: its 32-bit string hash seeds an MT19937-64 generator, so one id always
// yields one name on every device. Any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brask::Commons::System::Math::Random {
class IRandom;
}

namespace Brask::Tezra::GameServer::Common::Models::Players {

class RandomPlayerNameGenerator {
public:
    static const std::array<const char*, 67> FirstNames;
    static const std::array<const char*, 62> SurNames;

    // "First Surname"; a new random name each call for an absent id.
    static std::string GetRandomFullName(const std::optional<std::string>& playerId);
    // The first word of GetRandomFullName of the same id.
    static std::string GetRandomFirstName(const std::optional<std::string>& playerId);
    static std::string GetRandomFirstName(Brask::Commons::System::Math::Random::IRandom& random);
    static std::string GetRandomSurName(Brask::Commons::System::Math::Random::IRandom& random);
    // 1 to 31; 1 for an absent id.
    static int32_t GetRandomAvatar(const std::optional<std::string>& playerId);

    // The platform-independent hash over the UTF-16 code units of a UTF-8
    // text, stopping at the first zero unit.
    static int32_t GetStringHash(std::string_view text);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Players
