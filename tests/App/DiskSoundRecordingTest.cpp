// The recipe of the README for hearing the game without a sound card: the real
// executable, headless, with SDL's disk driver. The file holds the whole mix, no
// more and no less (within 2 % of the seconds played at 44.1 kHz stereo float),
// and it is as loud as the saved volumes say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Recording {
    std::uintmax_t bytes = 0;
    double rms = 0;
};

// Plays `frames` frames of the level select at this volume (music and effects).
Recording Record(const fs::path& dir, float volume, int frames) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string v = std::to_string(volume); // "1.000000": read back as a float
    std::ofstream(dir / "settings.json") << "{\"GlobalBGMVolume\": " << v << ", \"GlobalSFXVolume\": " << v
                                         << ", \"BGMVolume\": " << v << ", \"SFXVolume\": " << v << "}\n";
    const fs::path file = dir / "mix.raw";
    const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file.string() + "' " +
                                FISHGAME_PATH + " --headless --scene LevelSelect --frames " +
                                std::to_string(frames) + " --data-dir '" + dir.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    Recording r;
    std::error_code ec;
    r.bytes = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    double sum = 0;
    std::size_t n = 0;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        sum += static_cast<double>(sample) * sample;
        ++n;
    }
    r.rms = n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0;
    return r;
}

TEST(DiskSoundRecording, TheFileHoldsTheWholeMixAtTheSavedVolume) {
    const fs::path dir = fs::temp_directory_path() / ("fishgame-disk-sound-" + std::to_string(getpid()));
    // Three seconds at the headless step of 1/60 s: the device writes whole buffers
    // of 1,024 frames, so a shorter run leaves the last one most of the 2 %.
    const int frames = 180;
    const double expected = frames / 60.0 * 44100 * 8;
    const float volumes[] = {0.25f, 1};
    // The device is real time: a run starved of the processor for longer than the sound it
    // keeps queued (a loaded machine running tests side by side) lets the driver pad silence.
    // That is the machine, not the game, so a pair of recordings is tried up to three times.
    std::vector<Recording> heard;
    auto whole = [&](const Recording& r) {
        return std::abs(static_cast<double>(r.bytes) - expected) <= expected * 0.02;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        heard.clear();
        for (float volume : volumes)
            heard.push_back(Record(dir, volume, frames));
        if (whole(heard[0]) && whole(heard[1]))
            break;
    }
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_NEAR(static_cast<double>(heard[i].bytes), expected, expected * 0.02)
            << "volume " << volumes[i];
    EXPECT_GT(heard[0].rms, 0.002);
    // The music fades in the same way at each volume: four times the volume, four times the loudness.
    EXPECT_NEAR(heard[1].rms / heard[0].rms, 4.0, 0.4);
    fs::remove_all(dir);
}

} // namespace
