#pragma once
// The sounds of the chapter-unlocked popup, which the saga map shows and the app shell plays.
//
// Main thread only.

namespace Brask::Tezra::Saga {

class IChapterUnlockedAudioAdapter {
public:
    virtual ~IChapterUnlockedAudioAdapter() = default;
    virtual void OnPopupOpened() = 0;
    virtual void OnPopupClosed() = 0;
};

}  // namespace Brask::Tezra::Saga
