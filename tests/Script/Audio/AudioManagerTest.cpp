/*
 * Drives the audio manager through real scene loads on a host stepped by hand, and checks saved
 * volumes, the sorting of scene sources, fades and the sound that reaches the mixer. SetUp
 * registers four scenes that each build a manager; a test loads one by name, steps frames, then
 * reads the manager, the settings store and the captured log. A volume written to the store before
 * Load is what the manager starts with. Waits are counted in 0.02 s steps, and Load already runs
 * one of them, so the number of frames after it matters.
 */
#include "AudioRig.h"

#include "Runtime/Audio/AudioMixer.h"
#include "Script/Audio/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace {

using audiotest::AudioRig;
using audiotest::Clip;
using audiotest::SourceSetup;
using game::AudioManager;

// Compares addresses, so another source with the same settings does not count as a match. An empty
// list gives false.
bool Holds(const std::vector<rt::Ref<rt::AudioSource>>& list, const rt::AudioSource& s) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &s; });
}

class AudioManagerTest : public AudioRig {
protected:
    void SetUp() override {
        // The base opens the store in memory, which has to come before a scene can build a manager
        // that reads it.
        AudioRig::SetUp();
        theme = Clip("menu-theme", 30);
        // Every scene carries the same keeper; only the first one stays.
        auto keeper = [this](rt::Scene& scene) {
            // This runs when a scene is built, not here, and reads theme through the captured
            // this. The fixture must still be alive then and theme already set.
            auto& am = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
            am.crossSceneBGM = theme;
            am.crossSceneBGMScenes = {"menu", "select"};
        };
        Scene("menu", keeper);
        Scene("select", keeper);
        Scene("plain", keeper);
        // Copies keeper, because the builder runs after SetUp has returned and a reference to the
        // local would dangle.
        Scene("level", [keeper](rt::Scene& scene) {
            keeper(scene);
            AddSource(scene, {"LevelMusic", "BGM", true, true, 0.5f});
        });
    }
    // Dereferences without a check, so a manager must already exist: call it after Load or
    // Instance.
    AudioManager& Manager() { return *AudioManager::Existing(); }
    // The manager's own music source, not one that belongs to a scene.
    rt::AudioSource& Music() { return *Manager().bgmSource; }

    std::shared_ptr<rt::AudioClip> theme;
};

TEST_F(AudioManagerTest, FirstRunLoadsTheDefaultVolumesAndMakesItsOwnSources) {
    // Nothing is stored before this load, so the 0.2 and 1 below are the manager's defaults.
    Load("plain");
    ASSERT_TRUE(AudioManager::Existing());
    EXPECT_FLOAT_EQ(Manager().bgmVolume, 0.2f);
    EXPECT_FLOAT_EQ(Manager().sfxVolume, 1.0f);
    EXPECT_TRUE(log.Contains("AudioManager: 加载音量设置 - BGM: 0.20, SFX: 1.00"));
    EXPECT_TRUE(log.Contains("AudioManager: 音频源初始化完成"));
    // Stops the test if either source is missing, since the lines below dereference both.
    ASSERT_TRUE(Manager().bgmSource && Manager().sfxSource);
    EXPECT_TRUE(Music().loop);
    EXPECT_FALSE(Manager().sfxSource->loop);
    EXPECT_EQ(Music().object().name(), "BGM Source");
    EXPECT_EQ(Manager().sfxSource->object().name(), "SFX Source");
}

TEST_F(AudioManagerTest, InstanceIsMadeWhenMissingAndLaterCopiesRemoveThemselves) {
    // No scene has been loaded yet, so this call has to create the object itself.
    AudioManager& made = AudioManager::Instance();
    EXPECT_EQ(made.object().name(), "AudioManager");
    EXPECT_EQ(&AudioManager::Instance(), &made);
    Load("plain");
    Load("menu");
    // The count is taken a frame later, which leaves time for a copy whose removal is put off.
    Frames(1);
    // The same address after two loads shows that the first manager outlives a scene change and
    // the copies give way to it.
    EXPECT_EQ(AudioManager::Existing(), &made);
    EXPECT_EQ(host.scene().CountOf<AudioManager>(), 1u);
}

TEST_F(AudioManagerTest, VolumesAreClampedAndBothKeysSavedOnEveryChange) {
    // Here music picks the setter, set is the value passed in and stored is what must remain after
    // clamping to 0..1.
    struct Case {
        bool music;
        float set, stored;
    };
    const Case cases[] = {{true, 1.7f, 1}, {false, -0.5f, 0}, {true, 0.35f, 0.35f}, {false, 0.6f, 0.6f}};
    Load("plain");
    for (const Case& c : cases) {
        // With the keys wiped, a key found below must have been written by this one setter call; a
        // missing one would read as -99.
        rt::SettingsStore::Instance().DeleteAll();
        c.music ? Manager().SetBGMVolume(c.set) : Manager().SetSFXVolume(c.set);
        const auto [bgm, sfx] = Manager().GetVolumeSettings();
        EXPECT_FLOAT_EQ(c.music ? bgm : sfx, c.stored) << c.set;
        EXPECT_FLOAT_EQ(Stored(c.music ? "BGMVolume" : "SFXVolume"), c.stored) << c.set;
        // The volume that was not touched must be saved too. In the second case effects go from
        // -0.5 to 0, and BGMVolume must be written again as 1, left over from the first case.
        EXPECT_FLOAT_EQ(Stored(c.music ? "SFXVolume" : "BGMVolume"), c.music ? sfx : bgm) << "both keys";
    }
    // The sources hold the values of the last two cases, so the setters reach the playing side as
    // well as the store.
    EXPECT_FLOAT_EQ(Music().volume(), 0.35f);
    EXPECT_FLOAT_EQ(Manager().sfxSource->volume(), 0.6f);
}

TEST_F(AudioManagerTest, SceneSourcesAreSortedByTagNameAndLoopingAfterALoad) {
    // The two flags are independent: a source may be music, an effect, both or neither.
    struct Case {
        SourceSetup setup;
        bool music, effect;
    };
    const std::vector<Case> cases = {
        {{"Ambience", "Untagged", true, true}, true, false},        // loops and plays
        {{"Splash", "Untagged", false, false}, false, true},        // does not loop
        {{"Idle", "Untagged", true, false}, false, false},          // loops, silent
        {{"Level_bgm_AUDIO", "Untagged", true, false}, true, true}, // both words
        {{"Waves", "Music", true, false}, true, false},             // tag
        {{"Drone", "Sound", true, false}, false, true},             // tag
        {{"BackgroundLoop", "Untagged", true, false}, true, false}, // name word
        {{"Bell", "Effect", true, true}, true, true},               // tag, and loops and plays
    };
    Scene("mix", [&](rt::Scene& scene) {
        scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        // The builder holds cases by reference, which works because the scene is built inside Load
        // below, while the vector is still in scope.
        for (const Case& c : cases)
            AddSource(scene, c.setup);
        AddSource(scene, {"OffMusic", "BGM", true, true}).object().SetActive(false);
    });
    Load("mix");
    // Collection happens a frame after the load, so the lists are not read before these frames
    // have run.
    Frames(2);
    for (const Case& c : cases) {
        auto* o = host.scene().FindObject(c.setup.name);
        ASSERT_TRUE(o) << c.setup.name;
        const auto& s = *o->GetComponent<rt::AudioSource>();
        // The two predicates and the two collected lists are checked against the same flags, so
        // they cannot drift apart unnoticed.
        EXPECT_EQ(Manager().IsBGMSource(s), c.music) << c.setup.name;
        EXPECT_EQ(Manager().IsSFXSource(s), c.effect) << c.setup.name;
        EXPECT_EQ(Holds(Manager().GetSceneBGMSources(), s), c.music) << c.setup.name;
        EXPECT_EQ(Holds(Manager().GetSceneSFXSources(), s), c.effect) << c.setup.name;
    }
    // Ambience, Level_bgm_AUDIO, Waves, BackgroundLoop and Bell make five; OffMusic would be the
    // sixth if inactive objects counted.
    EXPECT_EQ(Manager().GetSceneBGMSourceCount(), 5) << "inactive sources and the manager's own are left out";
    EXPECT_EQ(Manager().GetSceneSFXSourceCount(), 4);
    EXPECT_TRUE(log.Contains("AudioManager: 发现场景BGM源: Ambience"));
    EXPECT_TRUE(log.Contains("AudioManager: 发现场景音效源: Splash"));
}

TEST_F(AudioManagerTest, SceneSourcesAreRescaledOneFrameAfterTheLoad) {
    // Written before the load, because the manager reads its volumes when it starts.
    rt::SettingsStore::Instance().SetFloat("BGMVolume", 0.4f);
    rt::SettingsStore::Instance().SetFloat("SFXVolume", 0.5f);
    Scene("scaled", [](rt::Scene& scene) {
        scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        AddSource(scene, {"LevelMusic", "BGM", true, true, 0.5f});
        AddSource(scene, {"Pop", "SFX", false, false, 0.8f});
    });
    Load("scaled");
    auto* music = host.scene().FindObject("LevelMusic")->GetComponent<rt::AudioSource>();
    auto* pop = host.scene().FindObject("Pop")->GetComponent<rt::AudioSource>();
    // The source asks for 0.5 and the music volume is 0.4, so 0.5 * 0.4 = 0.2; for Pop it is 0.8 *
    // 0.5 = 0.4.
    EXPECT_NEAR(music->volume(), 0.2f, 1e-6f) << "scaled as it is made, before it is first heard";
    EXPECT_NEAR(pop->volume(), 0.4f, 1e-6f);
    // The missing message proves that collection has not run yet, so the scaling above was done
    // earlier.
    EXPECT_FALSE(log.Contains("AudioManager: 发现场景BGM源: LevelMusic"));
    Frames(1);
    EXPECT_TRUE(log.Contains("AudioManager: 发现场景BGM源: LevelMusic"))
        << "collected a frame after the load";
    // Scaling the current volume a second time would give 0.2 * 0.4 = 0.08.
    EXPECT_NEAR(music->volume(), 0.2f, 1e-6f) << "and not scaled again";
    EXPECT_NEAR(pop->volume(), 0.4f, 1e-6f);
    Seconds(0.2f); // the first scene is collected again after 0.1 s
    EXPECT_NEAR(music->volume(), 0.2f, 1e-6f);
    EXPECT_NEAR(pop->volume(), 0.4f, 1e-6f);
    Manager().SetBGMVolume(1);
    // The base of 0.5 times 1 is 0.5; working from the current volume would leave it at 0.2.
    EXPECT_NEAR(music->volume(), 0.5f, 1e-6f) << "scaled from its base volume, not from the last one";
}

TEST_F(AudioManagerTest, CrossSceneTrackRunsOnThroughItsScenesAndFadesOutElsewhere) {
    rt::SettingsStore::Instance().SetFloat("BGMVolume", 0.8f);
    Load("menu");
    Seconds(0.3f);
    ASSERT_EQ(Music().clip(), theme);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(log.Contains("AudioManager: 场景 menu 使用跨场景BGM"));
    EXPECT_TRUE(log.Contains("AudioManager: 切换到跨场景BGM menu-theme"));
    // About 1.5 s have now passed since the load, enough for the fade-in to finish.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
    EXPECT_TRUE(log.Contains("AudioManager: BGM淡入完成，最终音量: 0.80"));

    // The position is kept so that a restart in the next scene would show up as a smaller time.
    const float before = Music().time();
    // Cleared so that the message checked below must come from the second load.
    log.Clear();
    Load("select");
    Frames(2);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_GT(Music().time(), before) << "the track was not restarted";
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f) << "nor faded";
    EXPECT_TRUE(log.Contains("AudioManager: 跨场景BGM已在播放，仅确保音量设置正确"));

    Load("plain");
    Frames(1);
    EXPECT_TRUE(log.Contains("AudioManager: 场景 plain 不使用跨场景BGM"));
    EXPECT_TRUE(log.Contains("AudioManager: 停止跨场景BGM"));
    Seconds(0.5f);
    // Half of 0.8 after half a second of a fade that takes about one. The tolerance covers some
    // three steps of 0.016 each.
    EXPECT_NEAR(Music().volume(), 0.4f, 0.05f) << "half way through the fade";
    Seconds(0.6f);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f) << "the volume comes back once stopped";

    Load("menu");
    Frames(3);
    EXPECT_TRUE(Music().isPlaying());
    // A few frames into the fade-in the volume is still far below 0.8; starting at full volume
    // would fail here.
    EXPECT_LT(Music().volume(), 0.2f) << "back with a fade-in";
    EXPECT_TRUE(log.Contains("AudioManager: 重新开始播放跨场景BGM"));
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
}

TEST_F(AudioManagerTest, FadesStandStillAtTimeScaleZero) {
    Load("menu");
    Seconds(1.5f);
    // Set before the load, so the fade-out begins with scaled time already standing still.
    rt::Time::SetTimeScale(0);
    Load("plain");
    // Two seconds of frames would be more than a whole fade at normal scale.
    Seconds(2);
    EXPECT_TRUE(Music().isPlaying()) << "nothing else plays: the fade waits for the game to go on";
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
    rt::Time::SetTimeScale(1);
    Seconds(1.1f);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(AudioManagerTest, AStalledFadeEndsAtOnceWhenTheSceneHasItsOwnMusic) {
    Load("menu");
    Seconds(1.5f);
    rt::Time::SetTimeScale(0); // a first-run tutorial holds the new level still
    // Unlike plain, this scene brings a playing source of its own, which is what makes the waiting
    // fade end.
    Load("level");
    Frames(2);
    EXPECT_FALSE(Music().isPlaying()) << "two tracks would sound together";
    // The volume is back at the default 0.2 after the stop, ready for the next track.
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
    auto* own = host.scene().FindObject("LevelMusic");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->GetComponent<rt::AudioSource>()->isPlaying());
}

TEST_F(AudioManagerTest, PlayBGMWithTheCurrentClipStartsItOverAfterAFade) {
    auto song = Clip("song", 20);
    Load("plain");
    Frames(1);
    Manager().PlayBGM(song);
    EXPECT_TRUE(log.Contains("AudioManager: 播放BGM song"));
    Seconds(3);
    EXPECT_GT(Music().time(), 2.5f);
    Manager().PlayBGM(song);
    Seconds(0.5f);
    // Playback goes on during the fade-out, so the position is near 3.5 s and not yet reset.
    EXPECT_GT(Music().time(), 3.0f) << "fading out first";
    Seconds(0.6f);
    EXPECT_LT(Music().time(), 0.2f) << "then from the start";
    // Nothing is asserted after these calls: they just have to return when given a null clip.
    Manager().PlayBGM(nullptr);
    Manager().PlaySFX(nullptr);
}

TEST_F(AudioManagerTest, WithoutATrackTheCrossSceneCallWarns) {
    Scene("bare", [](rt::Scene& scene) {
        // The scene is listed as a cross-scene one while the track itself is left unset.
        scene.CreateObject("AudioManager").AddComponent<AudioManager>().crossSceneBGMScenes = {"bare"};
    });
    Load("bare");
    Seconds(0.2f);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "AudioManager: 跨场景BGM音频片段未设置"));
}

// The effect source is at the effect volume and the shot is scaled by it again,
// so an effect is heard at the volume squared.
TEST_F(AudioManagerTest, EffectsPlayOnTheEffectSourceScaledByTheEffectVolume) {
    Load("plain");
    Frames(1);
    auto& mixer = host.Module<rt::AudioMixer>();
    // Half a second of a constant 0.4, so samples from the start and the end of the captured frame
    // can be held against one number.
    const auto ding = rt::AudioClip::FromSamples("ding", 1, 44100, std::vector<float>(22050, 0.4f));
    for (float volume : {1.0f, 0.5f, 0.2f}) {
        Manager().SetSFXVolume(volume);
        // Capture starts before the shot, so the first captured sample already belongs to it.
        mixer.StartCapture();
        Manager().PlaySFX(ding);
        EXPECT_TRUE(Manager().sfxSource->isPlaying());
        EXPECT_FLOAT_EQ(Manager().sfxSource->volume(), volume);
        Frames(1);
        const std::vector<float> heard = mixer.TakeCaptured();
        ASSERT_FALSE(heard.empty());
        // At volume 0.5 this is 0.4 * 0.5 * 0.5 = 0.1, and at 0.2 it is 0.016.
        EXPECT_NEAR(heard.front(), 0.4f * volume * volume, 1e-6f) << volume;
        EXPECT_NEAR(heard.back(), 0.4f * volume * volume, 1e-6f) << volume;
        // The clip outlasts the captured frame by far and would otherwise still be sounding in the
        // next round.
        Manager().sfxSource->Stop();
    }
}

} // namespace
