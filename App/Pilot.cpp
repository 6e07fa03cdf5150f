/*
 * Drives one frame of automatic play and keeps the record of how the run went. BeforeFrame is the
 * entry point: it updates the puzzle clock, lets go of a click made the frame before, looks for an
 * end to the run, pages through the tutorial, and only when none of these takes the frame calls
 * Steer. Clicks go through the pointer input and span two frames, joined by releaseAt_. Summary
 * and PuzzleLines then read the state that was gathered.
 */
#include "App/Pilot.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Event/UIManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/ScoreManager.h"

#include <algorithm>

namespace app {

namespace {

bool Visible(const std::string& name) {
    rt::SceneObject* o = rt::Scene::Current().FindObject(name);
    return o && o->activeInHierarchy();
}

} // namespace

// Returns true once the press is sent, not once the button has reacted. False means nothing was
// clicked, so the caller may try another button.
bool Pilot::PressButton(const std::string& name, long frame) {
    rt::SceneObject* o = rt::Scene::Current().FindObject(name);
    if (!o)
        return false;
    auto* button = o->GetComponent<rt::Button>();
    auto* rect = o->GetComponent<rt::RectTransform>();
    if (!button || !rect || !button->IsInteractable())
        return false;
    // Opposite corners average to the centre: (100, 50) and (300, 110) give (200, 80).
    auto corners = rect->ScreenCorners();
    Click((corners[0] + corners[2]) * 0.5f, frame);
    return true;
}

void Pilot::Click(rt::Vec2 screen, long frame) {
    rt::Input::PressPointer(rt::Input::kMouse, screen);
    // The release is matched by an exact frame number, so BeforeFrame has to run for the very next
    // frame or the pointer stays down.
    releaseAt_ = frame + 1;
}

rt::Vec2 Pilot::WanderPoint(const game::PlayerController& player, long frame) {
    if (frame >= wanderUntil_) {
        // Anywhere on the field, so that a wide level gets explored.
        const bool bounded = player.useMovementBounds;
        // Bounds of -10 to 10 give a half width of 9, one unit short of each edge; the floor of 1
        // keeps a narrow field from shrinking the range to nothing.
        float hx = bounded ? std::max(1.0f, (player.maxX - player.minX) / 2 - 1) : 5;
        float hy = bounded ? std::max(1.0f, (player.maxY - player.minY) / 2 - 1) : 3;
        float cx = bounded ? (player.maxX + player.minX) / 2 : 0;
        float cy = bounded ? (player.maxY + player.minY) / 2 : 0;
        wander_ = {rt::Random::Range(cx - hx, cx + hx), rt::Random::Range(cy - hy, cy + hy)};
        wanderUntil_ = frame + 120;
    }
    return wander_;
}

void Pilot::TimePuzzle() {
    auto* puzzle = rt::FindFirst<game::PuzzleManager>();
    const bool running = puzzle && puzzle->IsPuzzleEventActive();
    // Only the change from idle to running starts the clock, so each new puzzle is timed afresh.
    if (running && !puzzleRunning_) {
        puzzleStart_ = rt::Time::time();
        puzzleDone_ = false;
    }
    puzzleRunning_ = running;
    if (!running || puzzleDone_)
        return;
    const auto& gaps = puzzle->GeneratedGaps();
    puzzleHoles_ = static_cast<int>(gaps.size());
    // A filled gap goes a moment after it is filled: only one still there and empty is open.
    puzzleFilled_ =
        puzzleHoles_ - static_cast<int>(std::count_if(gaps.begin(), gaps.end(), [](const auto& g) {
            const rt::SceneObject* o = g.get();
            const auto* gap = o ? o->GetComponent<game::Gap>() : nullptr;
            return gap && !gap->IsFilled();
        }));
    // Without the first test, a puzzle with no gaps yet would count as solved, 0 of 0.
    if (puzzleHoles_ > 0 && puzzleFilled_ == puzzleHoles_) {
        puzzleDone_ = true;
        puzzleSeconds_.push_back(rt::Time::time() - puzzleStart_);
    }
}

bool Pilot::BeforeFrame(long frame) {
    TimePuzzle();
    // Comes before the end checks, so a press is let go even if the run has just ended; nothing is
    // steered on this frame.
    if (frame == releaseAt_) {
        rt::Input::ReleasePointer(rt::Input::kMouse);
        return true;
    }
    if (outcome_ != "playing")
        return false;
    if (Visible("GameOverPanel")) {
        outcome_ = "game over";
        return false;
    }
    auto* completion = rt::FindFirst<game::LevelCompletionManager>();
    if (completion && completion->levelCompleted) {
        outcome_ = "level complete";
        return false;
    }
    // Running out of time leaves the outcome at "playing", and the summary reports it so.
    if (rt::Time::time() >= seconds_)
        return false;
    // The first-run tutorial: a page read, then a tap on next, and start at the end,
    // as a new player pages through it.
    if (Visible("FirstRunTutorial")) {
        if (frame % 45 == 0 && !PressButton("TutorialNextButton", frame))
            PressButton("TutorialStartButton", frame);
        return true;
    }
    Steer(frame);
    return true;
}

AutopilotSummary Pilot::Summary() const {
    AutopilotSummary s;
    if (auto* score = game::ScoreManager::Instance())
        s.score = score->currentScore;
    if (auto* player = rt::FindFirst<game::PlayerController>()) {
        s.level = player->GetLevel();
        s.fishEaten = player->fishEatenCount;
        s.lives = player->lives;
    }
    if (auto* ui = game::UIManager::Instance())
        s.events = ui->triggeredCount();
    s.gameSeconds = rt::Time::time();
    s.outcome = outcome_;
    return s;
}

std::string Pilot::SummaryText() const {
    AutopilotSummary s = Summary();
    return rt::Format("Autopilot summary: score {0}, level {1}, fish eaten {2}, lives left {3}, events {4}, "
                      "game time {5:F1} s, outcome: {6}",
                      s.score, s.level, s.fishEaten, s.lives, s.events, s.gameSeconds, s.outcome);
}

// A puzzle that stopped before its holes were filled leaves no line; only one still running is
// listed as unfinished.
std::vector<std::string> Pilot::PuzzleLines() const {
    std::vector<std::string> lines;
    for (float s : puzzleSeconds_)
        lines.push_back(rt::Format("Autopilot puzzle: every hole filled after {0:F1} s", s));
    if (puzzleRunning_ && !puzzleDone_)
        lines.push_back(rt::Format("Autopilot puzzle: {0} of {1} holes filled after {2:F1} s, unfinished",
                                   puzzleFilled_, puzzleHoles_, rt::Time::time() - puzzleStart_));
    return lines;
}

} // namespace app
