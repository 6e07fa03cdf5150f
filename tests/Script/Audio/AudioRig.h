#pragma once
// A host at the physics rate with the settings store in memory, scenes built by
// small builders, and clips that play for as long as a test needs.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace audiotest {

constexpr float kStep = 0.02f;

// A quiet constant tone of this many seconds (it loops where a source loops).
inline std::shared_ptr<rt::AudioClip> Clip(const std::string& name, float seconds = 4) {
    return rt::AudioClip::FromSamples(name, 1, 22050,
                                      std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.1f));
}

struct SourceSetup {
    std::string name;
    std::string tag = "Untagged";
    bool loop = false;
    bool playing = false;
    float volume = 1;
};

class AudioRig : public ::testing::Test {
protected:
    void SetUp() override { rt::SettingsStore::Instance().CloseInMemory(); }
    void TearDown() override {
        rt::Time::SetTimeScale(1);
        rt::SettingsStore::Instance().CloseInMemory();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host.Frame(kStep);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
    // Registers a scene and asks for it: it is built at the next frame.
    void Scene(const std::string& name, std::function<void(rt::Scene&)> build) {
        rt::SceneManager::Instance().Register(name, std::move(build));
    }
    void Load(const std::string& name) {
        rt::SceneManager::Instance().LoadScene(name);
        Frames(1);
    }

    static rt::AudioSource& AddSource(rt::Scene& scene, const SourceSetup& setup) {
        auto& o = scene.CreateObject(setup.name);
        o.SetTag(setup.tag);
        auto& s = o.AddComponent<rt::AudioSource>();
        s.loop = setup.loop;
        s.playOnCreation = setup.playing;
        s.SetClip(Clip(setup.name));
        s.SetVolume(setup.volume);
        return s;
    }

    float Stored(const std::string& key) { return rt::SettingsStore::Instance().GetFloat(key, -99); }

    rt::LogCapture log;
    rt::Host host;
};

} // namespace audiotest
