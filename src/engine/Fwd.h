#pragma once
// Forward declarations of the engine's scene, routine and math types, for
// headers that only name them.

#include <cstdint>

namespace Engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
class Scene;
class SceneManager;
class AsyncOperation;
class EngineLoop;
class Time;
class ComponentType;
template <class T>
class Ref;

class IEnumerator;
class YieldInstruction;
class CustomYieldInstruction;
class Routine;
class Coroutine;
class WaitUntil;
class WaitWhile;
struct WaitForSeconds;
struct WaitForSecondsRealtime;
struct WaitForEndOfFrame;
struct WaitForFixedUpdate;

struct Vector2;
struct Vector3;
struct Vector4;
struct Vector2Int;
struct Vector3Int;
struct Quaternion;
struct Matrix4x4;
struct Color;
struct Color32;
struct Rect;
struct Bounds;
struct Mathf;

enum class LoadSceneMode : int32_t;
enum class SendMessageOptions : int32_t;
enum class Space : int32_t;

}  // namespace Engine
