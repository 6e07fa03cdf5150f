#pragma once
// A level's stars as its records earn them (StarThresholds): the earned ones bright,
// the rest hollow, shown afresh each time the row is shown.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Script/LevelControl/StarThresholds.h"

#include <memory>
#include <vector>

namespace rt {
class Image;
class Sprite;
} // namespace rt

namespace game {

class StarRow final : public rt::Component {
public:
    int levelNumber = 1;
    StarThresholds thresholds;
    std::vector<rt::Ref<rt::Image>> stars; // left to right
    std::shared_ptr<rt::Sprite> earnedSprite, unearnedSprite;

    void Refresh();
    int earned() const { return earnedCount; }

protected:
    void WhenEnabled() override { Refresh(); }

private:
    int earnedCount = 0;
};

} // namespace game
