/*
 * Checks how volumes travel between sliders, the global volume manager and the audio manager. A
 * moved slider sets the global volume, which is passed on to the audio manager and back to the
 * sliders and labels of the controls; the two managers save under separate pairs of keys. Most
 * tests set the number of controls, call Start to build the scene, then act and read the results.
 * The last one runs a periodic check that pulls drifted volumes back to the global ones.
 */
#include "AudioRig.h"

#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"
#include "Script/Audio/MainSceneBGMFix.h"
#include "Script/Audio/VolumeControlUI.h"

namespace {

using audiotest::AudioRig;
using game::AudioManager;
using game::GlobalVolumeManager;
using game::MainSceneBGMFix;
using game::VolumeControlUI;

// The managers and a number of controls, each with two sliders and two labels.
class VolumeControlTest : public AudioRig {
protected:
    void SetUp() override {
        AudioRig::SetUp();
        // Captures this, so controls is read when the scene is built, not when it is registered.
        Scene("settings", [this](rt::Scene& scene) {
            scene.CreateObject("AudioManager").AddComponent<AudioManager>();
            scene.CreateObject("GlobalVolumeManager").AddComponent<GlobalVolumeManager>();
            for (int i = 0; i < controls; ++i) {
                // The index in the name is how Control finds the object again.
                auto& o = scene.CreateObject("Volume" + std::to_string(i));
                auto& c = o.AddComponent<VolumeControlUI>();
                c.bgmVolumeSlider = &scene.CreateObject("Music", &o).AddComponent<rt::Slider>();
                c.sfxVolumeSlider = &scene.CreateObject("Effects", &o).AddComponent<rt::Slider>();
                c.bgmVolumeText = &scene.CreateObject("MusicText", &o).AddComponent<rt::TextLabel>();
                c.sfxVolumeText = &scene.CreateObject("EffectsText", &o).AddComponent<rt::TextLabel>();
            }
        });
    }
    // The extra frames let the managers and controls start and exchange their volumes before a
    // test looks at them.
    void Start() {
        Load("settings");
        Frames(2);
    }
    // Neither lookup is checked for null, so Start must have run and i must be below controls.
    VolumeControlUI& Control(int i) {
        return *host.scene().FindObject("Volume" + std::to_string(i))->GetComponent<VolumeControlUI>();
    }
    GlobalVolumeManager& Global() { return *GlobalVolumeManager::Existing(); }
    AudioManager& Audio() { return *AudioManager::Existing(); }

    // Set it before Start; a later change has no effect on a scene that is already built.
    int controls = 1;
};

TEST_F(VolumeControlTest, FirstStartPushesTheGlobalPairIntoTheAudioManager) {
    Start();
    EXPECT_TRUE(log.Contains("GlobalVolumeManager: 加载全局音量设置 - BGM: 1.00, SFX: 1.00"));
    // An audio manager left alone starts at 0.2, so 1 here shows that the global volume has
    // replaced it.
    EXPECT_FLOAT_EQ(Audio().bgmVolume, 1.0f);
    EXPECT_FLOAT_EQ(Stored("BGMVolume"), 1.0f) << "overwritten with the global volume";
    EXPECT_TRUE(log.Contains("GlobalVolumeManager: 找到 1 个音量控制UI"));
    EXPECT_EQ(Control(0).bgmVolumeText->text, "BGM: 100%");
    EXPECT_EQ(Control(0).sfxVolumeText->text, "音效: 100%");
}

TEST_F(VolumeControlTest, GlobalVolumesAreClampedAndSavedAsAPair) {
    Start();
    struct Case {
        bool music;
        float set, stored;
    };
    // Too high, too low and in range: 2 becomes 1, -1 becomes 0 and 0.25 stays.
    for (const Case& c : {Case{true, 2, 1}, Case{false, -1, 0}, Case{true, 0.25f, 0.25f}}) {
        c.music ? Global().SetGlobalBGMVolume(c.set) : Global().SetGlobalSFXVolume(c.set);
        EXPECT_FLOAT_EQ(Stored(c.music ? "GlobalBGMVolume" : "GlobalSFXVolume"), c.stored) << c.set;
        EXPECT_FLOAT_EQ(c.music ? Audio().bgmVolume : Audio().sfxVolume, c.stored) << c.set;
    }
    // The last case moved just the music, so the effect key must still hold the 0 from the case
    // before it.
    EXPECT_FLOAT_EQ(Stored("GlobalSFXVolume"), 0);
    // The message carries the clamped volume: 2 was asked for and 1.00 is logged.
    EXPECT_TRUE(log.Contains("GlobalVolumeManager: 全局BGM音量设置为 1.00"));
    EXPECT_TRUE(log.Contains("GlobalVolumeManager: 全局音效音量设置为 0.00"));
}

TEST_F(VolumeControlTest, MovingTheMusicSliderReachesEverythingInOnePass) {
    controls = 2;
    Start();
    // The keys are wiped after the start, so those found below were written by the slider change.
    rt::SettingsStore::Instance().DeleteAll();
    log.Clear();
    // No frame runs after this call, so the whole round through managers and controls must finish
    // inside it.
    Control(0).bgmVolumeSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Global().globalBGMVolume, 0.5f);
    EXPECT_FLOAT_EQ(Audio().bgmVolume, 0.5f);
    for (const char* key : {"GlobalBGMVolume", "GlobalSFXVolume", "BGMVolume", "SFXVolume"})
        EXPECT_TRUE(rt::SettingsStore::Instance().HasKey(key)) << key;
    EXPECT_FLOAT_EQ(Stored("BGMVolume"), 0.5f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(Control(i).bgmVolumeSlider->value(), 0.5f);
        EXPECT_EQ(Control(i).bgmVolumeText->text, "BGM: 50%");
    }
    // The other control's slider answers once; its own change comes back unchanged.
    EXPECT_EQ(log.Count("GlobalVolumeManager: 全局BGM音量设置为 0.50"), 2);
    // Now the other way round, from the second control to the first, and with effects in place of
    // music.
    Control(1).sfxVolumeSlider->SetValue(0.2f);
    EXPECT_EQ(Control(0).sfxVolumeText->text, "音效: 20%");
}

TEST_F(VolumeControlTest, ASliderPushedPastItsEndsSetsTheVolumeAtTheEnd) {
    Start();
    struct Case {
        bool music;
        float set, volume;
        const char* label;
    };
    const Case cases[] = {{true, 1.5f, 1, "BGM: 100%"},
                          {true, -0.2f, 0, "BGM: 0%"},
                          {false, 3, 1, "音效: 100%"},
                          {false, -1, 0, "音效: 0%"}};
    for (const Case& c : cases) {
        VolumeControlUI& control = Control(0);
        rt::Slider& slider = *(c.music ? control.bgmVolumeSlider : control.sfxVolumeSlider);
        // Moves off the ends first. The effect slider already stands at 1, so a push to 3 would
        // otherwise be clamped to the value it has and change nothing.
        slider.SetValue(0.5f);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.volume) << c.set;
        EXPECT_FLOAT_EQ(c.music ? Global().globalBGMVolume : Global().globalSFXVolume, c.volume) << c.set;
        // The label is built from the clamped value, so 1.5 reads as 100% and not 150%.
        EXPECT_EQ((c.music ? control.bgmVolumeText : control.sfxVolumeText)->text, c.label) << c.set;
    }
}

TEST_F(VolumeControlTest, MuteAllSetsEverySliderToZero) {
    controls = 2;
    Start();
    Global().MuteAll();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(Control(i).bgmVolumeSlider->value(), 0) << i;
        EXPECT_FLOAT_EQ(Control(i).sfxVolumeSlider->value(), 0) << i;
    }
    // Muting goes past the sliders and reaches the audio manager too.
    EXPECT_FLOAT_EQ(Audio().bgmVolume, 0);
    Global().UnmuteAll();
    // The volumes stood at 1 before muting, and 1 is what comes back.
    EXPECT_FLOAT_EQ(Control(1).sfxVolumeSlider->value(), 1);
}

TEST_F(VolumeControlTest, AControlWithoutAnAudioManagerIgnoresSetVolume) {
    // Built straight into the host's scene without Start, so neither manager exists.
    auto& o = host.scene().CreateObject("Loose");
    auto& c = o.AddComponent<VolumeControlUI>();
    auto& slider = host.scene().CreateObject("Music", &o).AddComponent<rt::Slider>();
    c.bgmVolumeSlider = &slider;
    c.SetVolume(0.7f, 0.7f);
    // The 0.7 is dropped completely: not even the slider that is wired up moves.
    EXPECT_FLOAT_EQ(slider.value(), 0);
    EXPECT_FALSE(AudioManager::Existing());
    // With no manager to ask, the control answers with full volume for both.
    const auto [bgm, sfx] = c.GetVolumeSettings();
    EXPECT_FLOAT_EQ(bgm, 1);
    EXPECT_FLOAT_EQ(sfx, 1);
}

TEST_F(VolumeControlTest, TheWatchdogCopiesTheGlobalVolumesAndRestsWhilePaused) {
    Scene("watched", [](rt::Scene& scene) {
        scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        scene.CreateObject("GlobalVolumeManager").AddComponent<GlobalVolumeManager>();
        scene.CreateObject("Fix").AddComponent<MainSceneBGMFix>().enableDebugLog = true;
    });
    // Different from the default of 1, so a later 0.6 can only have come from the global volume.
    rt::SettingsStore::Instance().SetFloat("GlobalBGMVolume", 0.6f);
    Load("watched");
    Seconds(0.3f);
    EXPECT_TRUE(
        log.Contains("MainSceneBGMFix: 开始检查 - AudioManager: 已找到, GlobalVolumeManager: 已找到"));
    Audio().SetBGMVolume(0.1f); // drifted away from the global volume
    Audio().sfxSource->SetVolume(0.3f);
    rt::Time::SetTimeScale(0);
    // Several check periods' worth of frames, all at time scale 0.
    Seconds(5);
    EXPECT_FLOAT_EQ(Audio().bgmVolume, 0.1f) << "no check at time scale 0";
    rt::Time::SetTimeScale(1);
    Seconds(2);
    // The watchdog's remembered volume is still -1 here, outside 0..1, so its first comparison
    // counts as a change.
    EXPECT_TRUE(log.Contains("MainSceneBGMFix: BGM音量变化 -1.00 -> 0.60"));
    EXPECT_FLOAT_EQ(Audio().bgmVolume, 0.6f);
    // No global effect volume was stored, so the source goes from 0.3 back to the default of 1.
    EXPECT_FLOAT_EQ(Audio().sfxSource->volume(), 1.0f);
    log.Clear();
    // The source is changed behind the manager's back while the global volume stays the same,
    // which separates the two duties: copying on a change and correcting the source.
    Audio().sfxSource->SetVolume(0.3f);
    Seconds(2);
    EXPECT_FALSE(log.Contains("MainSceneBGMFix: BGM音量变化")) << "copied only on a change";
    EXPECT_FLOAT_EQ(Audio().sfxSource->volume(), 1.0f) << "a drifted source is pulled back";
}

} // namespace
