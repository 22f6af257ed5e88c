#pragma once
// GivenOrLocated(given): the collaborator handed in, or the service the
// locator holds for its type when none was: for classes that a test builds
// with fakes while the running game leaves their collaborators to the locator.

#include <memory>

#include "commons/system/ServiceLocator.h"

template <class T>
std::shared_ptr<T> GivenOrLocated(const std::shared_ptr<T>& given) {
    return given ? given : ServiceLocator<T>::Service();
}
