#pragma once
// Sent on the event bus when a component of type T has been made available
// (the run, when its scene has loaded).

#include <memory>
#include <utility>

namespace Brask::Tezra::GameStates {

template <class T>
struct ComponentLoadedEventArgs {
    ComponentLoadedEventArgs() = default;
    explicit ComponentLoadedEventArgs(std::shared_ptr<T> component) : Component(std::move(component)) {}

    std::shared_ptr<T> Component;
};

}  // namespace Brask::Tezra::GameStates
