#pragma once
// Whether a body that a level object touches is a boss: it carries a boss or a pig of the boss type.

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

bool IsBossObject(const Engine::GameObject& object);

}  // namespace Brask::Tezra::Run
