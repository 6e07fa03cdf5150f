#pragma once
// The blind box's disguises as the spawners and the tutorials see them.
#include "Runtime/Core/Component.h"

namespace game {

class Fish;

class Disguises : public rt::Component {
public:
    virtual void ApplyDisguiseToFish(Fish& fish) = 0;
    virtual bool IsFishDisguised(const Fish& fish) const = 0;
};

} // namespace game
