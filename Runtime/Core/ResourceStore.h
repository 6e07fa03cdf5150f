#pragma once
// Object templates and stored configuration assets, registered and loaded by name.
// An unknown name answers none; callers decide what to log.
#include "Runtime/Core/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace rt {

class SceneObject;
class Scene;

// Builds the contents of a fresh root object: components, children, values.
using TemplateBuilder = std::function<void(SceneObject& root)>;

struct ObjectTemplate {
    std::string name;
    TemplateBuilder build;
};

class ResourceStore final {
public:
    static ResourceStore& Instance();

    void RegisterTemplate(const std::string& name, TemplateBuilder build);
    std::shared_ptr<const ObjectTemplate> FindTemplate(const std::string& name) const;
    // Forgets a template (holders of it keep theirs); false when there was none.
    bool RemoveTemplate(const std::string& name);

    template <class T> void RegisterAsset(const std::string& name, std::shared_ptr<T> asset) {
        assets_[Key{std::type_index(typeid(T)), name}] = std::move(asset);
    }
    template <class T> std::shared_ptr<T> LoadAsset(const std::string& name) const {
        auto it = assets_.find(Key{std::type_index(typeid(T)), name});
        return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    // Cached values built on demand (generated pictures, sounds): built once per name.
    template <class T>
    std::shared_ptr<T> Cached(const std::string& name, const std::function<std::shared_ptr<T>()>& make) {
        auto key = Key{std::type_index(typeid(T)), name};
        auto it = cache_.find(key);
        if (it != cache_.end())
            return std::static_pointer_cast<T>(it->second);
        auto value = make();
        cache_[key] = value;
        return value;
    }
    // Drops cached values that nothing else holds; returns how many went.
    int UnloadUnused();
    void Clear();

private:
    struct Key {
        std::type_index type;
        std::string name;
        bool operator<(const Key& o) const { return type < o.type || (type == o.type && name < o.name); }
    };
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> templates_;
    std::map<Key, std::shared_ptr<void>> assets_;
    std::map<Key, std::shared_ptr<void>> cache_;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

// Instantiates a template: a new root object (or a child of parent) built by the
// template, placed, and only then given its creation callbacks.
SceneObject* Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation = 0,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject& parent);
SceneObject* Instantiate(const std::string& templateName, Vec3 position, float rotation = 0);

} // namespace rt
