// The settings store on any bytes as its file. Whatever it reads, it must not
// crash, and once it has saved, the file it wrote must read back without a
// warning and be written again byte for byte.
#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        // RAM-backed when there is one: every input is a few file operations.
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "fish-settings-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { fs::remove_all(Folder()); });
        return fs::path(pattern);
    }();
    return folder;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int Warnings(const rt::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.level != rt::LogLevel::Info;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    for (const auto& e : fs::directory_iterator(folder))
        fs::remove_all(e.path());
    const fs::path file = folder / rt::SettingsStore::kFileName;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // Inline writes: a thread per input would only slow the search down.
    rt::SettingsStore store;
    store.SetBackgroundWrites(false);
    {
        rt::LogCapture log;
        store.Open(folder.string());
        if (Warnings(log) > 1)
            std::abort(); // one warning at most, whatever the damage
    }
    store.SetInt("fuzz", 1);
    if (!store.Save() || !store.Flush())
        return 0;
    const std::string written = Read(file);
    rt::LogCapture log;
    rt::SettingsStore again;
    again.SetBackgroundWrites(false);
    again.Open(folder.string());
    if (Warnings(log) != 0 || again.GetInt("fuzz") != 1)
        std::abort(); // what the store writes, it reads back cleanly
    if (!again.Save() || !again.Flush() || Read(file) != written)
        std::abort(); // and writes the same bytes again
    return 0;
}
