#pragma once
// Switches the back key of every active screen at once. Main thread only.

namespace Brask::Tezra::Commons::System {

class AndroidBackButtonBlocker {
public:
    // Sets BlockAndroidBackButton on every component of an active scene
    // object that implements IBlockAndroidButton.
    void SetBlock(bool value);
};

}  // namespace Brask::Tezra::Commons::System
