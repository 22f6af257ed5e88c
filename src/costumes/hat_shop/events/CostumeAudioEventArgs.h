#pragma once
// A hat sound should play, sent on the event bus: with a bird id the hat-landing sounds, without
// one the pearl-purchase sounds. The audio layer listens; the hat-shop screen sends it.

#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"

namespace Brask::Tezra::HatShop::Events {

class CostumeAudioEventArgs final : public GameStates::GameBaseEventArgs {
public:
    explicit CostumeAudioEventArgs(std::string bird) : m_bird(std::move(bird)) {}

    // The bird the hat lands on; empty for a purchase with pearls.
    const std::string& Bird() const noexcept { return m_bird; }

private:
    std::string m_bird;
};

}  // namespace Brask::Tezra::HatShop::Events
