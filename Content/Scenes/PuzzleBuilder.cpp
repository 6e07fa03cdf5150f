/*
 * Sets up the picture puzzle of a level: gaps over the background, and tiles to be pushed into
 * them. Register must run first, because Build and BuildSamplerScene fetch their pieces by
 * template name. Build looks up the background and the player in the scene, so they have to be
 * there by then; it configures a PuzzleManager with the rectangles from AreasFor, then adds the
 * magnifier and the edge markers on canvases of their own. BuildSamplerScene is a separate scene
 * with its own block template.
 */
#include "Content/Scenes/PuzzleBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/Art/PuzzleArt.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/LevelHudBuilder.h"
#include "Content/Scenes/SceneView.h"
#include "Content/Sounds/GameSounds.h"
#include "Content/TemplateKit.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RawImage.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/MagnifyArea.h"
#include "Script/Event/ShowDuringEvent.h"
#include "Script/Player/PlayerController.h"
#include "Script/Puzzle/Box.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Puzzle/GapHint.h"
#include "Script/Puzzle/PuzzleEdgeMarkers.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/Puzzle/SpriteSampler.h"

#include <cmath>

namespace game {

namespace {

// One size serves the colliders of hole and tile, the manager's gap and box sizes and the margins
// in AreasFor, so they can't drift apart.
constexpr float kPiece = PuzzleArt::kPieceSize;
// Lens: its rectangle on a 1920 x 1080 canvas, and the zoom it shows (the camera's
// factor is measured against the whole view, the lens is a part of it). It hangs
// from the top right, under the HUD's band, where no hole or tile ever starts.
constexpr float kLensSide = 200;
constexpr float kLensZoom = 2;
constexpr float kMarkerSide = 76;

// The picture is a child, so it moves with its parent, and it gets no collider. `order` places it
// around the tile: shadow 20, tile 21, rim 22, all above the hole at 10.
void AddPicture(rt::SceneObject& parent, const std::string& name, const std::string& art, rt::Vec3 at,
                int order) {
    auto& o = parent.scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    auto& sr = o.AddComponent<rt::SpriteRenderer>();
    sr.sprite = PuzzleArt::Sprite(art);
    sr.SetSortingLayer("Background");
    sr.sortingOrder = order;
}

// The collider is a trigger, so a tile can slide over the hole instead of being stopped at its
// edge.
void BuildGap(rt::SceneObject& o) {
    o.SetLayer(PuzzleBuilder::kPuzzleLayer);
    auto& sr = o.AddComponent<rt::SpriteRenderer>();
    sr.sprite = PuzzleArt::Sprite("puzzle_hole");
    sr.SetSortingLayer("Background");
    sr.sortingOrder = 10;
    o.AddComponent<rt::BoxCollider>(rt::Vec2{kPiece, kPiece}, rt::ColliderDef{.isTrigger = true});
    auto& gap = o.AddComponent<Gap>();
    gap.fillSound = GameSounds::Later("gap_fill");
    gap.gapColor = rt::Color::White(); // the hole's picture has its own colours
    o.AddComponent<GapHint>();
}

// With gravity off, a tile doesn't sink when nothing pushes it. Its renderer gets no sprite here,
// unlike the hole's, whose picture is the same for every gap.
void BuildBox(rt::SceneObject& o) {
    o.SetLayer(PuzzleBuilder::kPuzzleLayer);
    auto& sr = o.AddComponent<rt::SpriteRenderer>();
    sr.SetSortingLayer("Background");
    sr.sortingOrder = 21;
    o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.gravityScale = 0});
    o.AddComponent<rt::BoxCollider>(rt::Vec2{kPiece, kPiece});
    auto& box = o.AddComponent<Box>();
    // Water is thick: a tile stops soon after the fish stops pushing.
    box.friction = 4;
    box.pushResistance = 0.6f;
    AddPicture(o, "Shadow", "puzzle_shadow", {0.18f, -0.25f, 0}, 20);
    AddPicture(o, "Rim", "puzzle_rim", {0, 0, 0}, 22);
}

// Drag and angular drag slow a moving or spinning block down, and with gravity off it doesn't
// fall.
void BuildSamplerBlock(rt::SceneObject& o) {
    auto& sr = o.AddComponent<rt::SpriteRenderer>();
    sr.SetSortingLayer("Fish");
    o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.drag = 1.2f, .angularDrag = 2, .gravityScale = 0});
}

void BuildMagnifier(rt::Scene& scene) {
    // Under the HUD's canvas, so the level's panels cover it.
    auto& canvas = ui::ScreenCanvas(scene, "MagnifierCanvas", -5);
    // Sideways under the status panel; upright under the event's bar.
    const bool large = GameOptions::LargeHudText();
    const ui::Place wide{.anchor = {1, 1},
                         .pivot = {1, 1},
                         .position = {-24, -LevelHudBuilder::StatusPanelBottom(large) - 12},
                         .size = {kLensSide, kLensSide}};
    auto& lens = ui::Node(canvas, "Magnifier", wide);
    ui::ByOrientation(lens, wide,
                      {.anchor = {1, 1},
                       .pivot = {1, 1},
                       .position = {-24, -LevelHudBuilder::UprightBandBottom(large) - 12},
                       .size = {kLensSide, kLensSide}});
    lens.AddComponent<rt::RawImage>().raycastTarget = false;
    ui::Picture(lens, "MagnifierRim", "panel",
                {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {0, 0}});
    // The rim is drawn over the glass.
    auto* rim = lens.FindChild("MagnifierRim");
    if (rim) {
        auto& rect = rt::RectTransform::On(*rim);
        // Stretching ties the rim to the lens's edges, and the offsets then push it 10 units past
        // each one: a 200 unit lens gets a 220 unit rim.
        rect.Stretch();
        rect.SetOffsetMin({-10, -10});
        rect.SetOffsetMax({10, 10});
        if (auto* image = rim->GetComponent<rt::Image>()) {
            image->sprite = PuzzleArt::Sprite("lens_rim");
            image->raycastTarget = false;
        }
    }
    auto& area = lens.AddComponent<MagnifyArea>();
    // The lens covers 200 of the canvas's 1080 units of height, so a camera factor of 1080 / 200 =
    // 5.4 would show things at their normal size; times kLensZoom it is 10.8, twice that size.
    area.magnification = kLensZoom * 1080 / kLensSide;
    lens.SetActive(false);
    // The switch sits on the canvas, which stays active, while the lens it targets starts hidden.
    canvas.AddComponent<ShowDuringEvent>().target = &lens;
}

// Makes a fixed pool of hidden markers and hands them to PuzzleEdgeMarkers. Build asks for twice
// the puzzle count, so the first level gets 6 and later ones 8.
void BuildMarkers(rt::Scene& scene, PuzzleManager& puzzle, int count) {
    // Under the HUD's canvas, over the lens's.
    auto& canvas = ui::ScreenCanvas(scene, "PuzzleMarkerCanvas", -4);
    auto& markers = canvas.AddComponent<PuzzleEdgeMarkers>();
    markers.puzzle = &puzzle;
    if (auto* player = scene.FindFirst<PlayerController>())
        markers.player = player;
    markers.holeSprite = PuzzleArt::Sprite("puzzle_hole");
    for (int i = 0; i < count; ++i) {
        const std::string name = "PuzzleMarker_" + std::to_string(i);
        auto& marker = ui::Picture(canvas, name, "panel_light",
                                   {.anchor = {0, 0},
                                    .pivot = {0.5f, 0.5f},
                                    .position = {0, 0},
                                    .size = {kMarkerSide, kMarkerSide}});
        marker.raycastTarget = false;
        marker.preserveAspect = true;
        auto& rim =
            ui::Picture(marker.object(), name + "Rim", "panel",
                        {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {0, 0}});
        // The rim is created with no size of its own; stretched over its parent, it follows the
        // marker's size.
        rt::RectTransform::On(rim.object()).Stretch();
        rim.sprite = PuzzleArt::Sprite("puzzle_rim");
        rim.raycastTarget = false;
        auto& arrow =
            ui::Label(marker.object(), name + "Arrow", "",
                      {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {64, 64}},
                      48, ui::kGold);
        arrow.outlineWidth = 3;
        marker.object().SetActive(false);
        markers.markers.emplace_back(&marker.object());
    }
}

} // namespace

// Works from the outside in: the field, less room for the player's body and half a box, limits the
// boxes' centres; half a piece less again limits the gaps' and tiles' centres. Areas hold full
// widths and heights, hence the doubling, and offsets are the rectangles' centres.
PuzzleBuilder::Areas PuzzleBuilder::AreasFor(const LevelPlan& plan) {
    Areas a;
    // A box's centre stays a body width and half a box inside the player's bounds.
    const float bx = plan.field.halfWidth - kPlayerBodyWidth - kPiece / 2;
    const float by = plan.field.halfHeight - kPlayerBodyWidth - kPiece / 2;
    a.boxArea = {2 * bx, 2 * by};
    a.boxOffset = {0, 0};
    // Every gap lies wholly inside the boxes' area, in the lower half of the field,
    // and every tile starts there too: under the tip card's high place and the lens.
    const float gx = bx - kPiece / 2, gyMin = -(by - kPiece / 2),
                gyMax = std::min(by - kPiece / 2, kHighestGap);
    // If by - kPiece / 2 is 8, gyMin is -8 and gyMax is -3.5, so the area is 4.5 high and centred
    // on -5.75. The field must be tall enough for that first value to exceed 3.5, or the height
    // would not be positive.
    a.gapArea = {2 * gx, gyMax - gyMin};
    a.gapOffset = {0, (gyMax + gyMin) / 2};
    // The same sum with its own upper limit, so gaps and tiles can be given different heights.
    const float syMin = -(by - kPiece / 2), syMax = std::min(by - kPiece / 2, kHighestTile);
    a.scatterArea = {2 * gx, syMax - syMin};
    a.scatterOffset = {0, (syMax + syMin) / 2};
    return a;
}

void PuzzleBuilder::Register() {
    auto& store = rt::ResourceStore::Instance();
    store.RegisterTemplate("PuzzleGap", BuildGap);
    store.RegisterTemplate("PuzzleBox", BuildBox);
    store.RegisterTemplate("SamplerBlock", BuildSamplerBlock);
    // These pairs are set on the physics world as a whole, not on one scene. They keep fish,
    // bullets and devices from bumping into gaps and tiles.
    rt::PhysicsWorld::SetLayerCollision(kPuzzleLayer, Layer::Fish, false);
    rt::PhysicsWorld::SetLayerCollision(kPuzzleLayer, Layer::Bullets, false);
    rt::PhysicsWorld::SetLayerCollision(kPuzzleLayer, Layer::Devices, false);
    rt::SceneManager::Instance().Register("PuzzleSampler", BuildSamplerScene);
}

void PuzzleBuilder::Build(rt::Scene& scene, const LevelPlan& plan) {
    // Both early returns come before anything is created, so a level that can't have a puzzle is
    // left untouched.
    rt::SceneObject* background = scene.FindObject("Background");
    auto* picture = background ? background->GetComponent<rt::SpriteRenderer>() : nullptr;
    if (!picture || !picture->sprite) {
        rt::Log::Warning("PuzzleBuilder: no background picture; the level has no puzzle");
        return;
    }
    // Pieces match the picture under their gaps only where it is drawn at its own
    // size (as in "1-1"); a level with a stretched picture has no puzzle.
    if (std::fabs(background->transform().localScale().x - 1) > 1e-3f)
        return;

    auto& o = scene.CreateObject("PuzzleManager");
    auto& puzzle = o.AddComponent<PuzzleManager>();
    // The tiles' source and the background are the same sprite, which is what lets a tile match
    // the spot its gap covers.
    puzzle.sourceSprite = picture->sprite;
    puzzle.backgroundSprite = picture->sprite;
    puzzle.puzzleCount = plan.levelNumber <= 1 ? 3 : 4;
    puzzle.gapPrefab = Template("PuzzleGap");
    puzzle.boxPrefab = Template("PuzzleBox");
    puzzle.gapSize = {kPiece, kPiece};
    puzzle.boxSize = {kPiece, kPiece};
    puzzle.gapTolerance = 0.18f * kPiece;
    const Areas a = AreasFor(plan);
    puzzle.limitGapGeneration = true;
    puzzle.gapGenerationArea = a.gapArea;
    puzzle.gapGenerationOffset = a.gapOffset;
    puzzle.boxMovementArea = a.boxArea;
    puzzle.boxMovementOffset = a.boxOffset;
    puzzle.scatterArea = a.scatterArea;
    puzzle.scatterOffset = a.scatterOffset;
    puzzle.avoidPlayerDistance = 2 * kWorldUnit;
    if (auto* player = scene.FindFirst<PlayerController>())
        puzzle.playerObject = &player->object();
    puzzle.successSound = GameSounds::Later("puzzle_success");
    puzzle.errorSound = GameSounds::Later("puzzle_error");

    BuildMagnifier(scene);
    BuildMarkers(scene, puzzle, 2 * puzzle.puzzleCount);
}

void PuzzleBuilder::BuildSamplerScene(rt::Scene& scene) {
    // The reef's picture cut into tiles, laid out as a grid and scattered as loose,
    // pushable blocks: the sampler shown on its own.
    SceneView::AddCamera(scene, 6, rt::Color::FromHex(0x062046));
    auto& bg = SceneView::AddBackground(scene, "bg_reef");
    bg.color = {0.45f, 0.55f, 0.7f, 1};
    if (bg.sprite) {
        const rt::Vec2 size = bg.sprite->worldSize();
        // The larger factor wins, so the picture is at least 13 high and 23 wide: a 16 by 8
        // picture gives max(1.625, 1.4375) and ends up 26 by 13.
        const float scale = std::max(13 / size.y, 23 / size.x);
        bg.object().transform().SetLocalScale({scale, scale, 1});
    }

    auto& grid = scene.CreateObject("GridSampler");
    grid.transform().SetPosition(rt::Vec3{-9.5f, -3.5f, 0});
    auto& tiles = grid.AddComponent<SpriteSampler>();
    tiles.sourceSprite = GameArt::Sprite("bg_reef");
    tiles.blockCount = 16;
    tiles.blockSize = {1.6f, 1.6f};
    // Only the grid turns random placement and physics off, so its tiles stay in order; the
    // scatter below keeps the component's defaults for both.
    tiles.randomPosition = false;
    tiles.addPhysics = false;
    tiles.blockPrefab = Template("SamplerBlock");

    auto& loose = scene.CreateObject("ScatterSampler");
    loose.transform().SetPosition(rt::Vec3{5, 0, 0});
    auto& scatter = loose.AddComponent<SpriteSampler>();
    scatter.sourceSprite = GameArt::Sprite("bg_reef");
    scatter.blockCount = 12;
    scatter.blockSize = {1.4f, 1.4f};
    scatter.useCircularArea = true;
    scatter.circularRadius = 4;
    scatter.blockPrefab = Template("SamplerBlock");
}

} // namespace game
