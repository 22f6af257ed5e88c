#pragma once
// The avatar-frame asset loader as the application root steps it: each frame
// it polls its pending asset requests.

namespace Brask::Tezra::Backend {

class IFrameAssetManager {
public:
    virtual ~IFrameAssetManager() = default;
    virtual void Update() = 0;
};

}  // namespace Brask::Tezra::Backend
