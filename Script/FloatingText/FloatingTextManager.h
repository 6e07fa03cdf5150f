/*
 * Callers ask for a score, satiety or free text, with or without a world position; leaving the
 * position out places the text near the player. The manager keeps idle texts and shown texts in
 * two lists and moves them between these as routines run out. A style, when set, takes precedence
 * over the manager's own offset and random range and also supplies delays, scale factors and
 * durations.
 */
#pragma once
// Shows short texts that rise and fade over the game world (points, satiety,
// "Level Up"), from a pool of reusable texts on a screen canvas.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"
#include "Script/FloatingText/FloatingTextType.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Canvas;
class Camera;
} // namespace rt

namespace game {

class FloatingText;
class FloatingTextStyle;

class FloatingTextManager final : public rt::Component {
public:
    rt::TemplateRef floatingTextPrefab;
    std::shared_ptr<FloatingTextStyle> styleConfig;
    std::vector<std::string> canvasNames = {"Canvas", "UI Canvas", "Main Canvas", "GameCanvas"};
    // Takes precedence over both the name list and the automatic search.
    rt::Ref<rt::Canvas> manualCanvas;
    bool autoFindCanvas = true;
    // Read once, while the manager is created; changing it later does not resize the pool. Zero or
    // less creates no texts in advance.
    int poolSize = 10;
    // When off, a request that finds the pool empty is dropped with a warning.
    bool expandPool = true;
    // Used only while no style is set, as is randomOffsetRange.
    rt::Vec3 offsetFromPlayer{0, 1, 0};
    float randomOffsetRange = 0.5f;

    void ShowScoreText(int scoreValue, std::optional<rt::Vec3> worldPosition = std::nullopt);
    void ShowSatietyText(int satietyValue, std::optional<rt::Vec3> worldPosition = std::nullopt);
    void ShowStringText(const std::string& text, std::optional<rt::Vec3> worldPosition = std::nullopt);
    void ShowCustomText(const std::string& text, rt::Color color,
                        std::optional<rt::Vec3> worldPosition = std::nullopt);
    void ClearAllFloatingTexts();
    // Passing null makes the world origin the base for texts without a position of their own.
    void SetPlayerTransform(rt::SceneObject* player) { playerTransform = player; }
    void UpdateAnimationSettings(float moveSpeed, float fadeInDuration, float fadeOutDuration,
                                 float displayDuration);
    void UpdateColors(rt::Color scoreColor, rt::Color satietyColor);

    std::size_t pooledCount() const { return floatingTextPool.size(); }
    std::size_t activeCount() const { return activeFloatingTexts.size(); }
    rt::Canvas* canvas() const;

protected:
    void WhenCreated() override;
    void OnStart() override;
    void WhenDestroyed() override { ClearAllFloatingTexts(); }

private:
    void SetupCanvas();
    rt::Canvas* FindCanvasByPriority();
    rt::Canvas* CreateDefaultCanvas();
    void FindPlayer();
    void FindMainCamera();
    void InitializePool();
    FloatingText* CreateFloatingText();
    FloatingText* GetFloatingText();
    void ReturnFloatingText(FloatingText* text);
    rt::Vec3 GetPlayerPosition(FloatingTextType type) const;
    float GetDisplayDelay(FloatingTextType type) const;
    float GetTotalAnimationDuration() const;
    float Multiplier(FloatingTextType type) const;
    void ShowNow(FloatingText& text, FloatingTextType type, int value, rt::Vec3 position);
    rt::Routine ReturnToPoolAfterDelay(rt::Ref<FloatingText> text, float delay);
    rt::Routine ShowDelayed(rt::Ref<FloatingText> text, FloatingTextType type, int value, rt::Vec3 position,
                            float delay);

    // A deque because texts leave at the front and come back at the end.
    std::deque<rt::Ref<FloatingText>> floatingTextPool;
    std::vector<rt::Ref<FloatingText>> activeFloatingTexts;
    rt::Ref<rt::Canvas> uiCanvas;
    rt::Ref<rt::SceneObject> playerTransform;
    rt::Ref<rt::Camera> mainCamera;
};

} // namespace game
