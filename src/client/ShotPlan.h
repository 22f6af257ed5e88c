#pragma once
// The shots a scripted level play fires, in order: "A:P,A:P:T,..." where A is the launch angle in
// degrees above the horizontal (-90 to 90), P the pull from 0 (none) to 1 (the slingshot's full
// pull-back distance) and the optional T the seconds of game time after the launch at which the
// player taps to fire the bird's ability (more than 0, at most 60; absent: no tap). The plan is
// read once from the command line; a bad plan is refused whole with a message naming the shot and
// what is wrong with it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Tezra::Play {

struct Shot {
    Shot() = default;
    Shot(double angleDegrees, double pull, std::optional<double> tapSeconds = std::nullopt)
        : AngleDegrees(angleDegrees), Pull(pull), TapSeconds(tapSeconds) {}

    double AngleDegrees = 0.0;
    double Pull = 0.0;
    // Seconds after the launch at which the player taps; none: the bird flies untouched.
    std::optional<double> TapSeconds;
    bool operator==(const Shot&) const = default;
};

// Throws Runtime::ArgumentException on a malformed plan (an empty plan, an empty shot, a missing
// ':', a number that does not read whole, an angle, pull or tap time out of range, more than three
// fields).
std::vector<Shot> ParseShotPlan(std::string_view text);

// The plan fired when none is given: its first shot (30 degrees, the full pull) clears level 1 of
// the shipped content; the rest are for the birds a harder level needs.
std::string_view DefaultShotPlan();

}  // namespace Brask::Tezra::Play
