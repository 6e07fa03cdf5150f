#pragma once
// Named sorting layers with a drawing order: lower orders are drawn first (further
// back). "Default" always exists with order 0. Renderers keep a layer's id, so a
// frame sorts by integers, not by names.
#include <string>
#include <vector>

namespace rt {

class SortingLayers final {
public:
    static constexpr int kDefault = 0; // id of "Default"

    // Adds a layer, or moves an existing one to this order; returns its id.
    static int Define(const std::string& name, int order);
    // The id of a layer, or -1 when no layer has this name.
    static int Find(const std::string& name);
    static int OrderOf(int id);
    static const std::string& NameOf(int id);
    static std::vector<std::string> Names(); // by order
    // Back to "Default" alone (ids handed out before no longer mean anything).
    static void Reset();
};

} // namespace rt
