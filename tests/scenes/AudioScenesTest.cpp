// The game's music as a player meets it: the level select's track handed over to
// a level's own music, the pause panel's sliders, and what reaches the sound
// device (SDL's disk driver writes the mixed stream to a file).
#include "Content/Scenes/LevelPlans.h"
#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The volume "1-1" gives its own music before the saved volume scales it.
float LevelMusicVolume() { return game::LevelPlans::Find("1-1")->audio.musicVolume; }

// Each test saves its volumes first and then asks for the driver, which is built on the first
// call, so a run starts with its settings and its SDL environment already in place. A test that
// needs several runs resets the driver between them. The helpers look objects up again on each
// call, so they also work after a scene change.
class AudioScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scenetest::OpenPlayer("audio"); // the disk audio driver writes its file here too
    }
    // The driver goes before the player folder is closed, because with the disk audio driver it
    // holds a file open in there. The environment belongs to the whole process, so the dummy audio
    // driver is put back for the tests that follow.
    void TearDown() override {
        game::GameContent::Register(); // out of test mode
        driver.reset();
        scenetest::ClosePlayer(folder);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Writes both volumes to the store and saves them. Passing false for seenTutorial only skips
    // the tutorial mark; it does not take away one set by an earlier call in the same test.
    void Volumes(float music, float effects, bool seenTutorial = true) {
        auto& store = rt::SettingsStore::Instance();
        store.SetFloat("GlobalBGMVolume", music);
        store.SetFloat("GlobalSFXVolume", effects);
        if (seenTutorial)
            scenetest::SeeFirstRunTutorial();
        store.Save();
    }
    // Builds the driver on first use, and anew after driver.reset(), which leaves references into
    // the old run dangling. The step is fixed at 1/60 s, so 150 steps are 2.5 s of game time.
    rt::HeadlessDriver& Driver() {
        if (!driver)
            driver = std::make_unique<rt::HeadlessDriver>(
                rt::HeadlessOptions{.timeStep = 1.0f / 60.0f, .seed = 5});
        return *driver;
    }
    // Finds the first source by its object's name, looking only at objects without a parent. It
    // returns null when there is none, so a test that is not sure of the source asserts it first.
    rt::AudioSource* Source(const std::string& objectName) {
        for (auto* s : rt::FindAll<rt::AudioSource>())
            if (s->object().name() == objectName && !s->object().parent())
                return s;
        return nullptr;
    }
    // Needs a scene that has brought up the audio manager: neither the manager nor its source is
    // checked for null.
    rt::AudioSource& ManagerMusic() { return *game::AudioManager::Existing()->bgmSource; }
    rt::Vec2 Centre(const std::string& name) { return scenetest::Centre(Driver(), name); }

    fs::path folder;
    std::unique_ptr<rt::HeadlessDriver> driver;
};

// The track's play time has to grow on every frame from the button press to the new scene. A track
// started over would fall back towards 0 and fail at that frame, and a pause in the sound itself
// shows up in the captured mix.
TEST_F(AudioScenesTest, TheMenuTrackRunsOnIntoTheLevelSelectWithoutAGap) {
    Volumes(1, 1);
    auto& d = Driver();
    ASSERT_TRUE(d.Load("Menu"));
    d.StepSeconds(2.5f);
    auto& mixer = d.host().Module<rt::AudioMixer>();
    mixer.StartCapture();
    // Read before the press, so the first frame after it is already compared with the time the
    // menu had reached.
    float last = ManagerMusic().time();
    const rt::Vec2 button = Centre("LevelSelectButton");
    rt::Input::PressPointer(rt::Input::kMouse, button);
    d.Step(1);
    rt::Input::ReleasePointer(rt::Input::kMouse);
    // Gives the change of scene at most 150 frames, 2.5 s. If it has not come by then the loop
    // just ends, and the assertion after it reports the scene.
    for (int frame = 0; frame < 150 && rt::ActiveSceneName() != "LevelSelect"; ++frame) {
        d.Step(1);
        ASSERT_TRUE(ManagerMusic().isPlaying());
        ASSERT_GT(ManagerMusic().time(), last);
        last = ManagerMusic().time();
    }
    ASSERT_EQ(rt::ActiveSceneName(), "LevelSelect");
    d.StepSeconds(1);
    EXPECT_GT(ManagerMusic().time(), last) << "the same track, not started over";
    EXPECT_FLOAT_EQ(ManagerMusic().volume(), 1.0f);
    // Every 20 ms of what was mixed carries the music: no gap at the change.
    const std::vector<float> heard = mixer.TakeCaptured();
    // 20 ms at 44100 Hz are 882 frames, and each stereo frame is two floats, so a window holds
    // 1764 values.
    const std::size_t window = 882 * 2;
    // Asks for more than 50 windows, one second of sound, so that the loop below cannot pass by
    // having nothing to look at.
    ASSERT_GT(heard.size(), window * 50);
    // The windows lie end to end, and an incomplete one at the end is left out.
    for (std::size_t at = 0; at + window <= heard.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += heard[i] * heard[i];
        // The message turns the index into seconds: at 17640, dividing by 2 gives frame 8820,
        // which is 0.2 s into the capture.
        ASSERT_GT(std::sqrt(sum / window), 1e-3) << "silence at " << at / 2 / 44100.0 << " s";
    }
}

TEST_F(AudioScenesTest, TheLevelSelectTrackGivesWayToTheLevelsOwnMusic) {
    Volumes(0.5f, 1);
    auto& d = Driver();
    ASSERT_TRUE(d.Load("LevelSelect"));
    d.StepSeconds(1.5f);
    EXPECT_TRUE(ManagerMusic().isPlaying());
    EXPECT_EQ(ManagerMusic().clip()->name(), "music_menu");
    EXPECT_FLOAT_EQ(ManagerMusic().volume(), 0.5f);

    rt::LoadScene("1-1");
    // Three frames are enough for the level to be there, yet few enough that its enter fade still
    // holds time at 0.
    d.Step(3);
    auto* level = Source("BGM Source");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->clip()->name(), "music_1-1");
    // Also catches a volume applied twice, which would give a quarter of the level's own volume
    // here in place of half.
    EXPECT_NEAR(level->volume(), LevelMusicVolume() * 0.5f, 1e-5f)
        << "the level's music follows the saved volume";
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the level's enter fade holds the game";
    EXPECT_FALSE(ManagerMusic().isPlaying()) << "the level select's track ends under the level's own";
    d.StepSeconds(3);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_TRUE(level->isPlaying());

    rt::LoadScene("LevelSelect");
    d.StepSeconds(1.5f);
    EXPECT_TRUE(ManagerMusic().isPlaying()) << "and comes back";
}

// The tutorial is left unseen, so the level opens with game time stopped. The old track must still
// end within three frames, so its stop cannot wait for scaled time to pass.
TEST_F(AudioScenesTest, UnderTheFirstRunGateTheOldTrackStopsAtOnce) {
    Volumes(1, 1, false);
    auto& d = Driver();
    ASSERT_TRUE(d.Load("LevelSelect"));
    d.StepSeconds(1.5f);
    rt::LoadScene("1-1");
    d.Step(3);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_FALSE(ManagerMusic().isPlaying()) << "no second track under the level's own";
    EXPECT_TRUE(Source("BGM Source")->isPlaying());
}

TEST_F(AudioScenesTest, ThePausePanelsSliderChangesTheMusicAtOnce) {
    Volumes(1, 1);
    auto& d = Driver();
    ASSERT_TRUE(d.Load("1-1"));
    d.StepSeconds(2);
    rt::Input::PressKey(rt::Key::Escape);
    d.Step(1);
    rt::Input::ReleaseKey(rt::Key::Escape);
    d.Step(2);
    ASSERT_EQ(rt::Time::timeScale(), 0.0f);
    auto* slider = d.scene().FindObject("BGMVolumeSlider")->GetComponent<rt::Slider>();
    auto corners = slider->GetComponent<rt::RectTransform>()->ScreenCorners();
    // Gives the screen point at fraction t of the slider's width, halfway up. With edges at x 100
    // and 300, t = 0.5 gives 200.
    auto along = [&](float t) {
        return rt::Vec2{corners[0].x + (corners[2].x - corners[0].x) * t,
                        (corners[0].y + corners[2].y) * 0.5f};
    };
    // The press lands at one tenth and the pointer then moves to the middle, so a value near 0.5
    // can only come from the drag.
    const rt::Vec2 left = along(0.1f), middle = along(0.5f);
    rt::Input::PressPointer(rt::Input::kMouse, left);
    d.Step(1);
    rt::Input::MovePointer(rt::Input::kMouse, middle);
    d.Step(1);
    // The later checks compare with the value the slider really took, so the tolerance on the
    // pointer position does not loosen them.
    const float v = slider->value();
    EXPECT_NEAR(v, 0.5f, 0.08f);
    // Checked while the pointer is still down and the game is paused: the volume must follow the
    // drag itself, not its release.
    EXPECT_NEAR(Source("BGM Source")->volume(), LevelMusicVolume() * v, 1e-4f) << "heard in the same frame";
    rt::Input::ReleasePointer(rt::Input::kMouse);
    d.Step(1);
    EXPECT_EQ(d.scene().FindObject("BGMVolumeText")->GetComponent<rt::TextLabel>()->text,
              rt::Format("BGM: {0:F0}%", std::round(v * 100)));
    rt::SettingsStore::Instance().Open(folder.string()); // read back from disk
    // The default of -1 is no possible volume, so a key that never reached the disk fails here.
    EXPECT_FLOAT_EQ(rt::SettingsStore::Instance().GetFloat("GlobalBGMVolume", -1), v);
}

// Each volume slider of the built scenes moves its own volume and no other: the
// settings screen's at the menu and over a level's pause panel, and the pause
// panel's own.
TEST_F(AudioScenesTest, EachVolumeSliderOfTheScenesMovesItsOwnVolume) {
    // One way to a panel with volume sliders: the scene to load, what to press in order, and the
    // panel that must then be showing.
    struct Panel {
        const char* scene;
        std::vector<const char*> openWith; // buttons pressed, or the Escape key
        const char* panel;
    };
    const Panel panels[] = {{"Menu", {"SettingsButton"}, "SettingsPanel"},
                            {"1-1", {"Escape"}, "PausePanel"},
                            {"1-1", {"Escape", "PauseSettingsButton"}, "SettingsPanel"}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(std::string(p.scene) + " " + p.panel);
        Volumes(1, 1);
        // Each row gets a fresh run at full volumes, so nothing the previous row moved carries
        // over.
        driver.reset();
        auto& d = Driver();
        ASSERT_TRUE(scenetest::LoadPastFade(d, p.scene));
        // The order counts: the pause panel's settings button can be pressed only once Escape has
        // opened that panel.
        for (const char* name : p.openWith) {
            if (std::string(name) == "Escape")
                scenetest::Tap(d, rt::Key::Escape);
            else
                scenetest::Press(d, name);
        }
        rt::SceneObject& panel = scenetest::FindAnywhere(d, p.panel);
        ASSERT_TRUE(panel.activeInHierarchy());
        struct Move {
            const char* slider;
            const char* label;
            float at;
        };
        // The volumes expected so far. Only the one belonging to the moved slider is updated
        // below: after the first move music is about 0.3 and effects must still be 1, so a slider
        // wired to the wrong volume, or to both, fails.
        float music = 1, effects = 1;
        for (const Move& m : {Move{"BGMVolumeSlider", "BGMVolumeText", 0.3f},
                              Move{"SFXVolumeSlider", "SFXVolumeText", 0.6f}}) {
            // Searched for inside the panel, since "1-1" has sliders of the same names on both its
            // pause panel and its settings panel.
            auto* slider = scenetest::SearchTree(panel, m.slider)->GetComponent<rt::Slider>();
            const auto corners = slider->GetComponent<rt::RectTransform>()->ScreenCorners();
            rt::Input::PressPointer(rt::Input::kMouse, {corners[0].x + (corners[2].x - corners[0].x) * m.at,
                                                        (corners[0].y + corners[2].y) * 0.5f});
            d.Step(1);
            rt::Input::ReleasePointer(rt::Input::kMouse);
            d.Step(1);
            const float v = slider->value();
            EXPECT_NEAR(v, m.at, 0.1f) << m.slider;
            (m.label == std::string("BGMVolumeText") ? music : effects) = v;
            const auto& store = rt::SettingsStore::Instance();
            EXPECT_FLOAT_EQ(store.GetFloat("GlobalBGMVolume", -1), music) << m.slider;
            EXPECT_FLOAT_EQ(store.GetFloat("GlobalSFXVolume", -1), effects) << m.slider;
            // The saved value and the manager's live value are both checked, as either could be
            // right without the other.
            const auto [bgm, sfx] = game::AudioManager::Existing()->GetVolumeSettings();
            EXPECT_FLOAT_EQ(bgm, music) << m.slider;
            EXPECT_FLOAT_EQ(sfx, effects) << m.slider;
            const std::string text =
                scenetest::SearchTree(panel, m.label)->GetComponent<rt::TextLabel>()->text;
            EXPECT_EQ(text,
                      rt::Format(m.label == std::string("BGMVolumeText") ? "BGM: {0:F0}%" : "音效: {0:F0}%",
                                 std::round(v * 100)));
        }
    }
}

// The pause panel's controls show the volumes as they are whenever they are shown:
// changed on the settings screen opened over it, or while the panel was hidden.
TEST_F(AudioScenesTest, ThePausePanelShowsTheVolumesSetWhileItWasHiddenOrCovered) {
    Volumes(1, 1);
    auto& d = Driver();
    ASSERT_TRUE(scenetest::LoadPastFade(d, "1-1"));
    // Both panels are looked up while still hidden, and the same references serve for the whole
    // test.
    rt::SceneObject& pause = scenetest::FindAnywhere(d, "PausePanel");
    rt::SceneObject& settings = scenetest::FindAnywhere(d, "SettingsPanel");
    // A missing label reads as "none", so the comparison fails with a readable text instead of a
    // null dereference.
    auto shown = [&](const char* name) {
        rt::SceneObject* label = scenetest::SearchTree(pause, name);
        return label ? label->GetComponent<rt::TextLabel>()->text : std::string("none");
    };
    auto slider = [&](rt::SceneObject& panel, const char* name) {
        return scenetest::SearchTree(panel, name)->GetComponent<rt::Slider>();
    };
    scenetest::Tap(d, rt::Key::Escape);
    ASSERT_TRUE(pause.activeInHierarchy());
    scenetest::Press(d, "PauseSettingsButton");
    ASSERT_TRUE(settings.activeInHierarchy());
    // Moves the settings screen's slider only. The pause panel underneath has its own slider and
    // label, which must follow without being touched.
    slider(settings, "BGMVolumeSlider")->SetValue(0.38f);
    EXPECT_EQ(shown("BGMVolumeText"), "BGM: 38%") << "under the settings screen";
    EXPECT_FLOAT_EQ(slider(pause, "BGMVolumeSlider")->value(), 0.38f) << "a tap there starts from 38 %";
    scenetest::Press(d, "SettingsCloseButton");
    EXPECT_EQ(shown("BGMVolumeText"), "BGM: 38%");

    scenetest::Tap(d, rt::Key::Escape); // play on, the panel hidden
    ASSERT_FALSE(pause.activeInHierarchy());
    // Set through the manager while the panel is inactive, so the panel has to show a change that
    // none of its own controls made.
    game::GlobalVolumeManager::Instance().SetGlobalSFXVolume(0.2f);
    // Exactly one frame runs between this press and the checks, so a panel that shows the old
    // volume first and corrects it a frame later fails.
    rt::Input::PressKey(rt::Key::Escape);
    d.Step(1);
    rt::Input::ReleaseKey(rt::Key::Escape);
    ASSERT_TRUE(pause.activeInHierarchy());
    EXPECT_EQ(shown("SFXVolumeText"), "音效: 20%") << "from the frame it is shown";
    EXPECT_FLOAT_EQ(slider(pause, "SFXVolumeSlider")->value(), 0.2f);
    // Showing the panel sets its sliders, and that must not write a different music volume back to
    // the store.
    EXPECT_FLOAT_EQ(rt::SettingsStore::Instance().GetFloat("GlobalBGMVolume", -1), 0.38f) << "nothing jumped";
}

// The largest sample by absolute value. An empty buffer gives 0, just as silence does.
float Peak(const std::vector<float>& pcm) {
    float peak = 0;
    for (float s : pcm)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// A level's own music sounds at the saved volume from its first mixed frame, and
// the audio manager's collection of the scene's sources a frame later does not
// scale it again: entered from the level select, and as the first scene of a run,
// which the manager collects twice (a frame after the load and after 0.1 s).
TEST_F(AudioScenesTest, ALevelsMusicStartsAtTheSavedVolumeAndIsScaledOnce) {
    struct Case {
        bool fromLevelSelect;
        float music;
    };
    // Music at 0 allows the strict test for silence, and 0.5 shows up double scaling, which would
    // leave a quarter of the level's volume.
    for (const Case c : {Case{true, 0}, Case{true, 0.5f}, Case{false, 0}, Case{false, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << (c.fromLevelSelect ? "from the level select" : "first scene")
                                        << ", music " << c.music);
        // Effects are at 0 in every case, so when music is 0 as well the whole mix has to be
        // silent.
        Volumes(c.music, 0);
        driver.reset();
        auto& d = Driver();
        auto& mixer = d.host().Module<rt::AudioMixer>();
        if (c.fromLevelSelect) {
            ASSERT_TRUE(d.Load("LevelSelect"));
            d.StepSeconds(1.5f);
            rt::LoadScene("1-1");
            mixer.StartCapture();
            d.Step(1);
        } else {
            // The capture starts before the load, so sound mixed while the scene comes up counts
            // too. In the other branch it starts after the load is requested but before the frame
            // that follows.
            mixer.StartCapture();
            ASSERT_TRUE(d.Load("1-1"));
        }
        rt::AudioSource* level = Source("BGM Source");
        ASSERT_TRUE(level);
        // 30 frames are half a second, well past the collection at 0.1 s, and checking each frame
        // also catches a volume that is wrong only briefly.
        for (int frame = 0; frame < 30; ++frame) {
            d.Step(1);
            ASSERT_NEAR(level->volume(), LevelMusicVolume() * c.music, 1e-5f) << "frame " << frame;
        }
        // The silence must come from the volume, not from music that never started.
        EXPECT_TRUE(level->isPlaying());
        if (c.music == 0) {
            EXPECT_EQ(Peak(mixer.TakeCaptured()), 0.0f) << "not a sample of it is heard";
        }
    }
}

// Sources made long after the scene loaded (the mirror's panes, the bully fish,
// the teleport blocks, the puzzle's gaps) play at the saved volumes too: with both
// at 0, nothing at all is heard.
TEST_F(AudioScenesTest, WithBothVolumesAtZeroTheEventsSourcesAreSilentToo) {
    Volumes(0, 0);
    // Must come before the driver is built and the scene loaded; TearDown registers the content
    // again without test mode.
    game::GameContent::Register({.testMode = true}); // the digit keys start the events
    auto& d = Driver();
    auto& mixer = d.host().Module<rt::AudioMixer>();
    ASSERT_TRUE(scenetest::LoadRunning(d, "1-1"));
    mixer.StartCapture();
    struct Event {
        rt::Key key;
        const char* name;
    };
    const Event events[] = {{rt::Key::Alpha7, "mirror"},
                            {rt::Key::Alpha2, "bully fish"},
                            {rt::Key::Alpha9, "teleport blocks"},
                            {rt::Key::Alpha4, "puzzle"}};
    // The events follow one another in the same running scene, so each check also covers sources
    // that earlier events left behind.
    for (const Event& e : events) {
        scenetest::Tap(d, e.key);
        d.StepSeconds(4);
        for (rt::AudioSource* s : rt::FindAll<rt::AudioSource>())
            EXPECT_EQ(s->volume(), 0.0f) << e.name << ": " << s->object().name();
        EXPECT_EQ(Peak(mixer.TakeCaptured()), 0.0f) << e.name;
    }
}

// Loudness (RMS) of the loudest half second of interleaved stereo float frames.
float LoudestHalfSecond(const std::vector<float>& pcm) {
    // Half a second at 44100 Hz is 22050 frames, or 44100 floats in stereo.
    const std::size_t window = 22050 * 2;
    float best = 0;
    // Windows overlap by half, so a loud passage across the edge of one lies more fully in the
    // next. A buffer shorter than one window gives 0.
    for (std::size_t at = 0; at + window <= pcm.size(); at += window / 2) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += pcm[i] * pcm[i];
        best = std::max(best, static_cast<float>(std::sqrt(sum / window)));
    }
    return best;
}

TEST_F(AudioScenesTest, TheSoundDeviceHearsTheSavedVolumes) {
    const fs::path file = folder / "mix.raw";
    // The environment is set before the first driver is built, because SDL reads it when it opens
    // the audio device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1); // faster than real time; the test keeps the queue short
    // The volume goes in; loudness and peak are filled in from the file that run wrote.
    struct Run {
        float volume;
        float loudness = 0;
        float peak = 0;
    };
    // The checks at the end pick the runs by index, so this order matters: silent, quarter, full.
    std::vector<Run> runs = {{0}, {0.25f}, {1}};
    for (Run& run : runs) {
        Volumes(run.volume, run.volume);
        driver.reset();
        auto& d = Driver();
        ASSERT_TRUE(d.Load("LevelSelect"));
        auto& mixer = d.host().Module<rt::AudioMixer>();
        ASSERT_EQ(mixer.output().driver(), "disk") << "this SDL has no disk driver";
        for (int frame = 0; frame < 200; ++frame) {
            // As fast as the device takes it: nothing is dropped for a full queue.
            for (int wait = 0; wait < 500 && mixer.output().queuedFrames() > 4096; ++wait)
                SDL_Delay(1);
            // 200 steps of 1/60 s make about 3.3 s of sound. The wait before each one gives up
            // after 500 tries, so a stuck device cannot hang the test.
            d.Step(1);
        }
        // Lets the queue run empty before the device is closed, so the end of the sound reaches
        // the file as well.
        for (int wait = 0; wait < 500 && mixer.output().queuedFrames() > 0; ++wait)
            SDL_Delay(1);
        driver.reset(); // closes the device and the file
        // Every run uses the same path, so the file is read before the next run opens its device.
        // The samples are read as raw floats until a whole one can no longer be had.
        std::ifstream in(file, std::ios::binary);
        std::vector<float> pcm;
        float sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            pcm.push_back(sample);
        // 44100 floats are half a second of stereo, enough for LoudestHalfSecond to have one full
        // window.
        ASSERT_GT(pcm.size(), 44100u) << "about three seconds were written";
        for (float s : pcm)
            run.peak = std::max(run.peak, std::fabs(s));
        run.loudness = LoudestHalfSecond(pcm);
    }
    EXPECT_EQ(runs[0].peak, 0.0f) << "silent at 0";
    EXPECT_GT(runs[1].loudness, 0.005f);
    // Going from 0.25 to 1 should make the sound about four times as loud, so a factor of three
    // leaves some room.
    EXPECT_GT(runs[2].loudness, runs[1].loudness * 3) << "louder at 1";
    EXPECT_LE(runs[2].peak, 1.0f);
}

} // namespace
