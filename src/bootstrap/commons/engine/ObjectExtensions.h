#pragma once
// Destroys an engine object: at the end of the frame while the application
// plays, at once otherwise (tools that run outside play). Main thread only.

namespace Engine {
class Object;
}

namespace Brask::Tezra::Commons::Stagebind {

class ObjectExtensions {
public:
    static void Destroy(Engine::Object* obj);
};

}  // namespace Brask::Tezra::Commons::Stagebind
