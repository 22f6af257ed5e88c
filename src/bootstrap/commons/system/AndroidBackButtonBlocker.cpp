#include "bootstrap/commons/system/AndroidBackButtonBlocker.h"

#include "bootstrap/commons/system/IBlockAndroidButton.h"
#include "engine/scene/Component.h"

namespace Brask::Tezra::Commons::System {

void AndroidBackButtonBlocker::SetBlock(bool value) {
    for (IBlockAndroidButton* screen : Engine::Object::FindObjectsOfType<IBlockAndroidButton>()) {
        screen->SetBlockAndroidBackButton(value);
    }
}

}  // namespace Brask::Tezra::Commons::System
