#pragma once
// The player resources a range of transactions acted on, as a sequence that
// is walked anew each time: every walk (Enumerate) makes a new generator,
// and whatever the producer does per element (the transaction handler
// attaches the executed transactions) happens again on each walk, as the
// caller reaches each element. A default sequence is empty.
//
// Threads: one walk at a time; the elements are shared with their
// repository.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/tasks/Generator.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Game::Commons::Resources::Transactions {

class PlayerResourceSequence {
public:
    using Element = std::shared_ptr<PlayerResources::PlayerResource>;
    using Walk = std::function<Runtime::Generator<Element>()>;

    PlayerResourceSequence() = default;
    explicit PlayerResourceSequence(Walk walk) : m_walk(std::move(walk)) {}

    Runtime::Generator<Element> Enumerate() const { return m_walk ? m_walk() : Empty(); }

    // One walk, kept.
    std::vector<Element> ToVector() const {
        std::vector<Element> elements;
        for (const Element& element : Enumerate()) elements.push_back(element);
        return elements;
    }

private:
    static Runtime::Generator<Element> Empty() { co_return; }

    Walk m_walk;
};

}  // namespace Brask::Game::Commons::Resources::Transactions
