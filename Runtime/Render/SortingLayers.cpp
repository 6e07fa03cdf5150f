/*
 * Keeps one process-wide table of named sorting layers, in which a layer's id is its index and its
 * order is a separate number. Define appends or updates in place, so ids stay valid until Reset,
 * which leaves only Default with id 0.
 */
#include "Runtime/Render/SortingLayers.h"

#include <algorithm>

namespace rt {

namespace {

struct Layer {
    std::string name;
    int order;
};

std::vector<Layer>& Layers() {
    static std::vector<Layer> layers{{"Default", 0}};
    return layers;
}

} // namespace

int SortingLayers::Define(const std::string& name, int order) {
    auto& layers = Layers();
    int id = Find(name);
    if (id >= 0) {
        // Redefining a name changes its order but keeps its id.
        layers[static_cast<std::size_t>(id)].order = order;
        return id;
    }
    layers.push_back({name, order});
    return static_cast<int>(layers.size()) - 1;
}

int SortingLayers::Find(const std::string& name) {
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int SortingLayers::OrderOf(int id) {
    const auto& layers = Layers();
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[static_cast<std::size_t>(id)].order : 0;
}

// An unknown id gives the first layer's name. The reference points into the table, so adding a
// layer may invalidate it.
const std::string& SortingLayers::NameOf(int id) {
    const auto& layers = Layers();
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[static_cast<std::size_t>(id)].name
                                                           : layers.front().name;
}

std::vector<std::string> SortingLayers::Names() {
    // Sorts a copy, since reordering the table itself would change the ids.
    auto layers = Layers();
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<std::string> out;
    for (const auto& l : layers)
        out.push_back(l.name);
    return out;
}

void SortingLayers::Reset() { Layers() = {{"Default", 0}}; }

} // namespace rt
