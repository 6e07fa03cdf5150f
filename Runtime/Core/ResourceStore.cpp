/*
 * Keeps object templates by name and builds scene objects from them. Each Instantiate overload
 * ends in the first one, which creates the root, runs the template's builder and places the result
 * between BeginConstruction and EndConstruction.
 */
#include "Runtime/Core/ResourceStore.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"

namespace rt {

ResourceStore& ResourceStore::Instance() {
    static ResourceStore store;
    return store;
}

void ResourceStore::RegisterTemplate(const std::string& name, TemplateBuilder build) {
    // Registering a name again replaces the entry; whoever holds the earlier shared pointer keeps
    // that template.
    templates_[name] = std::make_shared<const ObjectTemplate>(ObjectTemplate{name, std::move(build)});
}

std::shared_ptr<const ObjectTemplate> ResourceStore::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

int ResourceStore::UnloadUnused() {
    int n = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means the cache is the sole owner.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

bool ResourceStore::RemoveTemplate(const std::string& name) { return templates_.erase(name) > 0; }

void ResourceStore::Clear() {
    templates_.clear();
    assets_.clear();
    cache_.clear();
}

SceneObject* Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation, SceneObject* parent) {
    Scene& scene = Scene::Current();
    scene.BeginConstruction();
    SceneObject& root = scene.CreateObject(tmpl.name, parent);
    if (tmpl.build)
        tmpl.build(root);
    // With a parent, position and rotation are local to it; otherwise they are world values.
    // Either way they are set after the builder, overriding what it gave the root.
    if (parent) {
        root.transform().SetLocalPosition(position);
        root.transform().SetLocalRotation(rotation);
    } else {
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    }
    // Should the root be destroyed during EndConstruction, the weak reference yields null instead
    // of a dangling pointer.
    Ref<SceneObject> ref(root);
    scene.EndConstruction(&root);
    return ref.get();
}

SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject& parent) {
    return Instantiate(tmpl, Vec3{}, 0, &parent);
}

SceneObject* Instantiate(const std::string& templateName, Vec3 position, float rotation) {
    // This shared pointer keeps the template alive through the build, even if the builder removes
    // or replaces its name.
    auto t = ResourceStore::Instance().FindTemplate(templateName);
    if (!t)
        return nullptr;
    return Instantiate(*t, position, rotation);
}

} // namespace rt
