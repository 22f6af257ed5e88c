#pragma once
// The base of every saved section of the player document. When the local
// save and a remote one disagree, the merge calls Resolve on the local copy
// with the remote copy, section by section, and stores the answer in place of
// both (casting it back to the section's type).
//
// Ownership: sections are shared records; Resolve is called on a section
// owned by a std::shared_ptr, so that an implementation can answer itself.
//
// Threads: main thread only.

#include <memory>

#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Persistence {

class ConflictHandlingData : public std::enable_shared_from_this<ConflictHandlingData> {
public:
    virtual ~ConflictHandlingData() = default;

    // Merges `otherObject` (the remote copy; may be null or of another type)
    // into this one and answers the merged record.
    virtual std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) = 0;

protected:
    ConflictHandlingData() = default;
    ConflictHandlingData(const ConflictHandlingData&) = default;
    ConflictHandlingData& operator=(const ConflictHandlingData&) = default;

    // This record as the shared pointer that owns it. A record that no
    // std::shared_ptr owns raises InvalidOperationException.
    std::shared_ptr<ConflictHandlingData> Self() {
        auto self = weak_from_this().lock();
        if (!self) {
            throw Runtime::InvalidOperationException(
                "A saved record is resolved through the shared pointer that owns it.");
        }
        return self;
    }
};

}  // namespace Brask::Tezra::Commons::Persistence
