#include "Runtime/Core/SettingsStore.h"

#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/Log.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace rt {

namespace {

// Floats are held as float, so the writer prints the shortest text that reads back
// to the same float and the reader rounds once, straight to float: exact round trips.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// JSON has no spelling for these; strings keep such values instead of losing them.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// The file holds a few dozen keys; anything this large is not ours.
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr std::size_t kMaxNamedKeys = 5;

// Only asked after a failed parse, to say where the file went wrong.
class ParseErrorSpot final : public nlohmann::json_sax<Json> {
public:
    std::size_t position = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        position = at;
        return false;
    }
};

std::size_t ParseErrorPosition(const std::string& text) {
    ParseErrorSpot spot;
    Json::sax_parse(text, &spot, nlohmann::detail::input_format_t::json, true, false);
    return spot.position;
}

// A value read from the file, or nothing when its type is not one the store keeps.
std::optional<std::variant<int, float>> ReadValue(const Json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
        return std::nullopt;
    }
    if (v.is_number_float())
        return v.get<float>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == kNaN)
            return std::numeric_limits<float>::quiet_NaN();
        if (s == kInfinity)
            return std::numeric_limits<float>::infinity();
        if (s == kMinusInfinity)
            return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

Json WriteValue(const std::variant<int, float>& value) {
    if (const int* i = std::get_if<int>(&value))
        return *i;
    float f = std::get<float>(value);
    if (std::isnan(f))
        return kNaN;
    if (std::isinf(f))
        return f > 0 ? kInfinity : kMinusInfinity;
    return f;
}

std::string NameKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < kMaxNamedKeys; ++i)
        out += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > kMaxNamedKeys)
        out += ", ...";
    return out;
}

} // namespace

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

void SettingsStore::Open(const std::string& folder) {
    CloseInMemory();
    std::filesystem::path dir(folder.empty() ? "." : folder);
    path_ = (dir / kFileName).string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        WarnWriteFailure("cannot create the folder " + dir.string() + ": " + ec.message());
        return;
    }
    Load();
}

void SettingsStore::CloseInMemory() {
    values_.clear();
    path_.clear();
    writable_ = true;
    warnedWrite_ = false;
}

void SettingsStore::Load() {
    FileReadResult file = ReadWholeFile(path_, kMaxFileBytes);
    if (file.status == FileReadResult::Status::Missing)
        return;
    if (file.status == FileReadResult::Status::Unreadable) {
        SetAsideDamaged("cannot be read (" + file.error + ")");
        return;
    }
    Json doc = Json::parse(file.bytes, nullptr, false);
    if (doc.is_discarded()) {
        SetAsideDamaged(file.bytes.empty() ? "is empty"
                                           : Format("is not valid JSON (error at byte {0})",
                                                    ParseErrorPosition(file.bytes)));
        return;
    }
    if (!doc.is_object()) {
        SetAsideDamaged("does not hold an object of keys and values");
        return;
    }
    std::vector<std::string> skipped;
    for (const auto& [key, v] : doc.items()) {
        if (auto value = ReadValue(v))
            values_[key] = *value;
        else
            skipped.push_back(key);
    }
    if (skipped.empty())
        return;
    // The rest is usable, but the next save would drop the skipped keys: keep a copy.
    std::string damaged = path_ + kDamagedSuffix;
    std::error_code ec;
    std::filesystem::copy_file(path_, damaged, std::filesystem::copy_options::overwrite_existing, ec);
    Log::Warning(
        "Settings file {0}: skipped {1} key(s) whose values are neither integers nor floats ({2}); {3}",
        path_, static_cast<int>(skipped.size()), NameKeys(skipped),
        ec ? "could not keep a copy: " + ec.message() : "kept a copy as " + damaged);
}

void SettingsStore::SetAsideDamaged(const std::string& reason) {
    std::string damaged = path_ + kDamagedSuffix;
    std::error_code ec;
    std::filesystem::rename(path_, damaged, ec);
    if (ec)
        std::filesystem::copy_file(path_, damaged, std::filesystem::copy_options::overwrite_existing, ec);
    Log::Warning("Settings file {0} {1}; {2}, starting with default settings", path_, reason,
                 ec ? "could not keep it aside: " + ec.message() : "kept it as " + damaged);
}

void SettingsStore::WarnWriteFailure(const std::string& reason) {
    writable_ = false;
    if (warnedWrite_)
        return;
    warnedWrite_ = true;
    Log::Warning("Settings cannot be saved to {0} ({1}); they are kept in memory for this run", path_,
                 reason);
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const float* f = std::get_if<float>(&it->second);
    return f ? *f : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { values_[key] = value; }
void SettingsStore::SetFloat(const std::string& key, float value) { values_[key] = value; }
void SettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }
void SettingsStore::DeleteAll() { values_.clear(); }

bool SettingsStore::Save() {
    if (path_.empty())
        return false;
    Json doc = Json::object();
    for (const auto& [key, value] : values_)
        doc[key] = WriteValue(value);
    // Keys come from code; a stray invalid byte in one must not stop the save.
    std::string text = doc.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(path_, text, kTempSuffix, error)) {
        WarnWriteFailure(error);
        return false;
    }
    writable_ = true;
    return true;
}

std::string SettingsStore::DefaultFolder() {
    if (const char* dir = std::getenv("FISH_DATA_DIR"); dir && *dir)
        return dir;
    if (char* pref = SDL_GetPrefPath("fishgame", "fishgame")) {
        std::string folder = pref;
        SDL_free(pref);
        return folder;
    }
    return "./data";
}

} // namespace rt
