#pragma once
// Internal: the casts of the component searches (FindObjectOfType, GetComponent
// and their kin), remembered per caster and dynamic type. A search asks every
// component it passes; a dynamic_cast walks the class hierarchy and compares
// type names on each call, while the answer (no, or the target at a fixed
// offset from the component) depends only on the component's dynamic type.
//
// Threads: each thread keeps its own table.

#include "engine/scene/Object.h"

namespace Engine::Detail {

// caster(component), answered from the thread's table once the component's
// dynamic type has been seen with this caster.
void* CachedCast(ComponentCaster caster, Component* component);

}  // namespace Engine::Detail
