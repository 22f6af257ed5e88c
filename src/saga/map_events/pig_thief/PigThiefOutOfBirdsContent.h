#pragma once
// The pig thief's content for the out-of-birds popup of a run of the event's level and for its
// give-up confirmation, made by the event's screens. Each call makes a new provider.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::RunScreens {
class IOutOfBirdsCustomContentProvider;
}

namespace Brask::Tezra::Saga {

class IPigThiefOutOfBirdsContentFactory {
public:
    virtual ~IPigThiefOutOfBirdsContentFactory() = default;
    virtual std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateContentProvider() = 0;
    virtual std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateConfirmationContentProvider() = 0;
};

}  // namespace Brask::Tezra::Saga
