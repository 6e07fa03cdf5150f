#include "Script/Event/Effects/PuzzleEffect.h"

#include "Runtime/Core/Log.h"
#include "Script/Event/EventManager.h"
#include "Script/Puzzle/PuzzleManager.h"

namespace game {

float PuzzleEffect::Duration(const EventManager&) const { return -1; }

void PuzzleEffect::Apply(EventManager& events) const {
    if (auto* puzzle = events.puzzleManager.get()) {
        puzzle->StartPuzzleEvent();
        // The gaps actually built: a position with no room makes fewer than
        // puzzleCount, and waiting for those would never end.
        int& remaining = RemainingGapCount(events);
        remaining = puzzle->GetGeneratedGapCount();
        rt::Log::Info("拼图事件开始：生成拼图，缺口总数: {0}", remaining);
    }
}

void PuzzleEffect::CleanUp(EventManager& events) const {
    if (auto* puzzle = events.puzzleManager.get()) {
        puzzle->EndPuzzleEvent();
        rt::Log::Info("拼图事件结束：清除拼图");
    }
}

} // namespace game
