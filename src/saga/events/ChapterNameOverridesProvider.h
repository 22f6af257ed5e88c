#pragma once
// The configured chapter name overrides, as the map's chapter signs read them. The saga map
// events subsystem, which owns their configuration, implements it and puts it into the service
// locator; while it is not there no chapter has an override.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Saga {

class ChapterNameOverridesProvider {
public:
    virtual ~ChapterNameOverridesProvider() = default;
    // The override's name key for the chapter id; false (name untouched) when there is none.
    virtual bool TryGetChapterNameOverride(const std::string& chapterId, std::string& name) const = 0;
};

}  // namespace Brask::Tezra::Saga
