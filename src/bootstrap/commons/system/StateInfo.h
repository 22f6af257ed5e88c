#pragma once
// What a target game state needs to begin. Each state that needs something
// derives its own record from this empty base; requests share it
// (std::shared_ptr<const StateInfo>) and nobody changes it once sent.

class StateInfo {
public:
    virtual ~StateInfo() = default;
};
