#pragma once
// The score tournament's score submission after a score-event run, as the
// score-event post-run popups hand it the run. The competitive modes build on
// the game module: they implement this and give it to the score-event
// provider.

namespace Brask::Tezra::Competitive {

class IAQBScoreSubmissionHandler {
public:
    virtual ~IAQBScoreSubmissionHandler() = default;
};

}  // namespace Brask::Tezra::Competitive
