#include "Script/Puzzle/PuzzleEdgeMarkers.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Player/PlayerController.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Puzzle/PuzzleManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The arrow nearest the direction (screen x right, y up).
const char* ArrowFor(rt::Vec2 d) {
    static const char* arrows[] = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};
    const float turn = std::atan2(d.y, d.x) / (2 * 3.14159265f);
    const int k = static_cast<int>(std::lround(turn * 8)) & 7;
    return arrows[k];
}

} // namespace

void PuzzleEdgeMarkers::LateFrame() {
    showing.clear();
    PuzzleManager* manager = puzzle.get();
    rt::Camera* camera = rt::Camera::Main();
    const float w = static_cast<float>(rt::Screen::width()), h = static_cast<float>(rt::Screen::height());
    const auto* canvas = object().GetComponentInParent<rt::Canvas>();
    const float scale = canvas ? std::max(canvas->rootCanvas().scaleFactor(), 1e-4f) : 1.0f;
    std::vector<std::pair<rt::SceneObject*, std::shared_ptr<rt::Sprite>>> targets;
    if (manager && camera && manager->IsPuzzleEventActive() && w > 0 && h > 0) {
        const auto& gaps = manager->GeneratedGaps();
        const auto& boxes = manager->GeneratedBoxes();
        for (const auto& box : boxes)
            if (rt::SceneObject* b = box.get()) {
                const auto* sr = b->GetComponent<rt::SpriteRenderer>();
                targets.emplace_back(b, sr ? sr->sprite : nullptr);
            }
        for (const auto& gap : gaps)
            if (rt::SceneObject* g = gap.get())
                if (const Gap* hole = g->GetComponent<Gap>(); hole && !hole->IsFilled())
                    targets.emplace_back(g, holeSprite);
    }
    // The band of water on screen: the player's bounds, else the whole screen.
    const float margin = inset * scale;
    float low = margin, high = h - margin;
    if (const PlayerController* p = player.get(); p && camera) {
        low = std::max(low, camera->WorldToScreenPoint({0, p->minY, 0}).y);
        high = std::min(high, camera->WorldToScreenPoint({0, p->maxY, 0}).y);
    }
    const rt::Vec2 middle{w / 2, (low + high) / 2};
    // Each target's box on screen; those with any of it on screen are in sight (a
    // marker beside a tile half on screen would only lie over it), and the markers
    // keep off them.
    struct Seen {
        rt::SceneObject* target;
        std::shared_ptr<rt::Sprite> sprite;
        rt::Vec2 at;
    };
    std::vector<Seen> away;
    std::vector<std::pair<rt::Vec2, rt::Vec2>> inSight;
    for (const auto& [target, sprite] : targets) {
        const rt::Vec3 at = camera->WorldToScreenPoint(target->transform().position());
        rt::Vec2 lo{at.x, at.y}, hi{at.x, at.y};
        if (const auto* sr = target->GetComponent<rt::SpriteRenderer>(); sr && sr->sprite) {
            const rt::Rect b = sr->WorldBounds();
            const rt::Vec3 a = camera->WorldToScreenPoint({b.x, b.y, 0});
            const rt::Vec3 c = camera->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
            lo = {std::min(a.x, c.x), std::min(a.y, c.y)};
            hi = {std::max(a.x, c.x), std::max(a.y, c.y)};
        }
        if (hi.x >= 0 && lo.x <= w && hi.y >= 0 && lo.y <= h)
            inSight.emplace_back(lo, hi);
        else
            away.push_back({target, sprite, {at.x, at.y}});
    }
    std::vector<rt::Vec2> spots;
    std::size_t next = 0;
    for (const Seen& seen : away) {
        if (next >= markers.size())
            break;
        rt::SceneObject* target = seen.target;
        const std::shared_ptr<rt::Sprite>& sprite = seen.sprite;
        const rt::Vec2 at = seen.at;
        rt::SceneObject* marker = markers[next].get();
        if (!marker)
            continue;
        ++next;
        // Where the line from the middle to the target leaves the band.
        const rt::Vec2 d{at.x - middle.x, at.y - middle.y};
        const float halfW = std::max(w / 2 - margin, 1.0f), halfH = std::max((high - low) / 2, 1.0f);
        const float t = std::min(std::abs(d.x) > 1e-3f ? halfW / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-3f ? halfH / std::abs(d.y) : 1e9f);
        rt::Vec2 spot = middle + d * std::min(t, 1.0f);
        // Markers that meet at one edge line up along it instead of piling up, and
        // keep off the holes and tiles in sight: the nearest free place, one marker's
        // step at a time, below first, then above.
        const float apart = spacing * scale, reach = apart / 2 + arrowAway * scale;
        const auto clear = [&](rt::Vec2 p) {
            return std::none_of(spots.begin(), spots.end(),
                                [&](const rt::Vec2& o) {
                                    return std::abs(o.x - p.x) < apart && std::abs(o.y - p.y) < apart;
                                }) &&
                   std::none_of(inSight.begin(), inSight.end(), [&](const auto& box) {
                       return p.x + reach > box.first.x && p.x - reach < box.second.x &&
                              p.y + apart / 2 > box.first.y && p.y - apart / 2 < box.second.y;
                   });
        };
        for (int step = 1; !clear(spot) && step <= 2 * static_cast<int>(markers.size()); ++step) {
            const float dy = static_cast<float>((step + 1) / 2) * apart * (step % 2 ? -1.0f : 1.0f);
            const rt::Vec2 p{spot.x, spot.y + dy};
            if (p.y >= low && p.y <= high && clear(p)) {
                spot = p;
                break;
            }
        }
        spots.push_back(spot);
        marker->SetActive(true);
        auto& rect = rt::RectTransform::On(*marker);
        rect.SetAnchoredPosition({spot.x / scale, spot.y / scale});
        if (auto* image = marker->GetComponent<rt::Image>())
            image->sprite = sprite;
        // A tile's picture is a piece of the water it lies in: its rim makes it a tile.
        if (rt::SceneObject* rim = marker->FindChild(marker->name() + "Rim"))
            rim->SetActive(sprite != holeSprite);
        if (rt::SceneObject* arrow = marker->FindChild(marker->name() + "Arrow")) {
            const float len = std::max(std::sqrt(d.x * d.x + d.y * d.y), 1e-3f);
            rt::RectTransform::On(*arrow).SetAnchoredPosition({d.x / len * arrowAway, d.y / len * arrowAway});
            if (auto* label = arrow->GetComponent<rt::TextLabel>())
                label->text = ArrowFor(d);
        }
        showing.push_back({target, marker});
    }
    for (std::size_t i = next; i < markers.size(); ++i)
        if (rt::SceneObject* m = markers[i].get(); m && m->activeSelf())
            m->SetActive(false);
}

} // namespace game
