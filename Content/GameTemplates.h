#pragma once
// The object templates of the game, registered in the resource store by name.
#include <string>

namespace game {

struct FishKind {
    const char* templateName;
    const char* art;
    int level;
    int score;
    float size;
    float speed;
};

class GameTemplates final {
public:
    static void Register();
    // The fish kinds, level 1 to 6.
    static const FishKind* Kinds(int& count);
    static const FishKind& Kind(int level);
};

} // namespace game
