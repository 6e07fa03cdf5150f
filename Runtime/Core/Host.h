#pragma once
// The running host: owns the scene and the runtime modules and runs one frame in
// the documented order (docs/ARCHITECTURE.md, "The frame").
#include "Runtime/Core/Scene.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace rt {

// A runtime layer plugged into the frame (physics, rendering, UI, audio ...).
class HostModule {
public:
    virtual ~HostModule() = default;
    virtual int order() const { return 0; } // lower runs first within a stage
    virtual void BeginFrame() {}            // stage 1, after input
    virtual void FixedStep() {}             // stage 4, after the components' physics-step callbacks
    virtual void AfterFrame() {}            // stage 5, after the components' frame callbacks
    virtual void AfterLateFrame() {}        // end of stage 6
    virtual void Render() {}                // stage 7
    virtual void EndFrame() {}              // stage 8, after deferred destruction
    virtual void SceneUnloading() {}        // before a scene's objects are destroyed
};

class Host final {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& Current();
    static bool Exists();

    Scene& scene() { return scene_; }

    // The module of type M, created on first use; it lives as long as the host.
    template <class M> M& Module() {
        auto key = std::type_index(typeid(M));
        auto it = modules_.find(key);
        if (it == modules_.end()) {
            auto m = std::make_unique<M>();
            M& ref = *m;
            AddModule(key, std::move(m));
            return ref;
        }
        return static_cast<M&>(*it->second);
    }
    template <class M> M* FindModule() {
        auto it = modules_.find(std::type_index(typeid(M)));
        return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
    }

    // Runs one frame advanced by this much real time (seconds).
    void Frame(float unscaledStep);

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    void AddModule(std::type_index key, std::unique_ptr<HostModule> module);

    Scene scene_;
    std::map<std::type_index, std::unique_ptr<HostModule>> modules_;
    std::vector<HostModule*> ordered_;
    int unloadListener_ = 0;
    bool quit_ = false;
};

// Ends the application at the end of this frame.
inline void Quit() {
    if (Host::Exists())
        Host::Current().RequestQuit();
}

} // namespace rt
