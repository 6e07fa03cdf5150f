#include "Runtime/Core/SettingsStore.h"

#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/FileLock.h"
#include "Runtime/Core/Log.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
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
    std::size_t position = 0; // just past the token that failed
    std::string token;
    int id = 0; // the reader's error number: 406 is a number outside the float range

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
    bool parse_error(std::size_t at, const std::string& what, const nlohmann::detail::exception& e) override {
        position = at;
        token = what;
        id = e.id;
        return false;
    }
};

ParseErrorSpot FindParseError(const std::string& text) {
    ParseErrorSpot spot;
    Json::sax_parse(text, &spot, nlohmann::detail::input_format_t::json, true, false);
    return spot;
}

// Stands in for a number too large for a float, so that only its key is lost. No
// value the store writes looks like it.
constexpr const char* kOutOfRange = "\x01out of float range";
constexpr const char* kOutOfRangeJson = "\"\\u0001out of float range\"";
// Each one costs two reads of the whole file: a cap keeps a hostile file quick.
constexpr std::size_t kMaxOutOfRange = 16;
constexpr std::size_t kParseBudgetBytes = 32u << 20;

// Parses the file; numbers outside the float range (which the reader refuses, and
// with them the whole file) are read as kOutOfRange instead.
Json ParseTolerant(std::string text) {
    for (std::size_t replaced = 0;; ++replaced) {
        Json doc = Json::parse(text, nullptr, false);
        if (!doc.is_discarded() || replaced == kMaxOutOfRange || replaced * text.size() > kParseBudgetBytes)
            return doc;
        ParseErrorSpot spot = FindParseError(text);
        if (spot.id != 406 || spot.token.empty() || spot.position < spot.token.size() ||
            text.compare(spot.position - spot.token.size(), spot.token.size(), spot.token) != 0)
            return doc;
        text.replace(spot.position - spot.token.size(), spot.token.size(), kOutOfRangeJson);
    }
}

bool IsOutOfRange(const Json& v) { return v.is_string() && v.get_ref<const std::string&>() == kOutOfRange; }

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

SettingsStore::SettingsStore() : writer_(&SettingsStore::Write) {}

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
    RemoveStaleTemporaries(path_, kTempSuffix, kStaleTempSeconds);
    Load();
}

void SettingsStore::CloseInMemory() {
    writer_.Forget(); // what is pending is written first; the rest is forgotten with the values
    sandbox_.reset();
    values_.clear();
    changed_.clear();
    cleared_ = false;
    toldLock_ = false;
    path_.clear();
    writable_ = true;
    warnedWrite_ = false;
    keepOffFile_ = false;
}

void SettingsStore::Load() {
    FileReadResult file = ReadWholeFile(path_, kMaxFileBytes);
    if (file.status == FileReadResult::Status::Missing)
        return;
    if (file.status == FileReadResult::Status::Unreadable) {
        // Nothing says it is damaged (permissions, a read error): a later run may read it.
        LeaveInPlace("cannot be read (" + file.error + "); it is left as it is");
        return;
    }
    if (file.status == FileReadResult::Status::TooLarge) {
        SetAsideDamaged("is " + file.error, {}); // only its start was read: no copy of that
        return;
    }
    Json doc = ParseTolerant(file.bytes);
    if (doc.is_discarded()) {
        SetAsideDamaged(file.bytes.empty() ? "is empty"
                                           : Format("is not valid JSON (error at byte {0})",
                                                    FindParseError(file.bytes).position),
                        file.bytes);
        return;
    }
    if (!doc.is_object()) {
        SetAsideDamaged("does not hold an object of keys and values", file.bytes);
        return;
    }
    std::vector<std::string> skipped, outOfRange;
    for (const auto& [key, v] : doc.items()) {
        if (auto value = ReadValue(v))
            values_[key] = *value;
        else
            (IsOutOfRange(v) ? outOfRange : skipped).push_back(key);
    }
    if (skipped.empty() && outOfRange.empty())
        return;
    // The rest is usable, but the next save would drop the skipped keys: keep a copy.
    std::string what;
    if (!skipped.empty())
        what = Format("{0} key(s) whose values are neither integers nor floats ({1})",
                      static_cast<int>(skipped.size()), NameKeys(skipped));
    if (!outOfRange.empty())
        what +=
            Format("{0}{1} key(s) whose numbers are outside the float range ({2})",
                   what.empty() ? "" : " and ", static_cast<int>(outOfRange.size()), NameKeys(outOfRange));
    std::string error;
    std::string copy = KeepDamagedCopy(file.bytes, false, error);
    if (copy.empty())
        keepOffFile_ = true; // saving would lose the skipped values for good
    Log::Warning("Settings file {0}: skipped {1}; {2}", path_, what,
                 copy.empty() ? "could not keep a copy (" + error + "), so it is not saved over in this run"
                              : "kept a copy as " + copy);
}

std::string SettingsStore::KeepDamagedCopy(const std::string& bytes, bool move, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path file(path_);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = file.filename().string() + kDamagedSuffix + ".";
    // Copies are numbered; the highest number is the newest.
    std::vector<std::pair<unsigned long, fs::path>> copies;
    unsigned long highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const unsigned long n = std::stoul(name.substr(prefix.size()));
        highest = std::max(highest, n);
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            copies.emplace_back(n, it->path());
    }
    std::string kept;
    error = "no free name";
    // Anything may hold the next name (a folder, another run's copy): take the one after.
    for (unsigned long n = highest + 1; n <= highest + 16 && kept.empty(); ++n) {
        const std::string name = (folder / (prefix + std::to_string(n))).string();
        if (move) {
            int failure = RenameWithoutReplacing(path_, name);
            if (failure == 0)
                kept = name;
            else
                error = std::generic_category().message(failure);
            if (failure != 0 && failure != EEXIST && failure != ENOTEMPTY && failure != EISDIR)
                break;
        } else if (CreateFileExclusively(name, bytes, error)) {
            kept = name;
        } else if (!fs::exists(fs::symlink_status(name, ec))) {
            break; // not a name clash: another name will not help
        }
    }
    if (kept.empty())
        return kept;
    // Keep the newest few, so that a file damaged again and again does not fill the folder.
    std::sort(copies.begin(), copies.end());
    for (std::size_t i = 0; i + kKeptDamagedCopies <= copies.size(); ++i)
        fs::remove(copies[i].second, ec);
    return kept;
}

void SettingsStore::SetAsideDamaged(const std::string& reason, const std::string& bytes) {
    std::string error;
    std::string kept = KeepDamagedCopy(bytes, true, error);
    if (kept.empty() && !bytes.empty())
        kept = KeepDamagedCopy(bytes, false, error); // cannot move it: a copy keeps it just as well
    if (kept.empty()) {
        LeaveInPlace(reason + "; it could not be kept aside (" + error + ")");
        return;
    }
    Log::Warning("Settings file {0} {1}; kept it as {2}, starting with default settings", path_, reason,
                 kept);
}

void SettingsStore::LeaveInPlace(const std::string& reason) {
    keepOffFile_ = true;
    warnedWrite_ = true; // this warning says it all
    writable_ = false;
    Log::Warning("Settings file {0} {1}; settings are kept in memory for this run and never saved over it",
                 path_, reason);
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

void SettingsStore::SetInt(const std::string& key, int value) { changed_[key] = values_[key] = value; }
void SettingsStore::SetFloat(const std::string& key, float value) { changed_[key] = values_[key] = value; }

void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    changed_[key] = std::nullopt;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    cleared_ = true;
}

void SettingsStore::BeginSandbox(Values values) {
    if (!sandbox_)
        sandbox_ = Kept{std::move(values_), std::move(changed_), cleared_};
    values_ = std::move(values);
    changed_.clear();
    cleared_ = false;
}

void SettingsStore::EndSandbox() {
    if (!sandbox_)
        return;
    values_ = std::move(sandbox_->values);
    changed_ = std::move(sandbox_->changed);
    cleared_ = sandbox_->cleared;
    sandbox_.reset();
}

bool SettingsStore::Save() {
    if (sandbox_) {
        changed_.clear();
        cleared_ = false;
        return false;
    }
    CollectWrites();
    if (path_.empty() || keepOffFile_)
        return false;
    writer_.Submit({.path = path_, .state = values_, .changed = std::move(changed_), .cleared = cleared_});
    changed_.clear();
    cleared_ = false;
    CollectWrites();
    return true;
}

bool SettingsStore::Flush() {
    writer_.Flush();
    CollectWrites();
    return persistent();
}

void SettingsStore::CollectWrites() {
    SettingsWriter::Report report = writer_.TakeReport();
    if (!report.failure.empty())
        WarnWriteFailure(report.failure);
    if (report.written > 0)
        writable_ = report.lastOk;
    if (!report.note.empty() && !toldLock_) {
        toldLock_ = true;
        Log::Info("Settings: {0}", report.note);
    }
}

SettingsWriter::Outcome SettingsStore::Write(const SettingsChanges& changes) {
    SettingsWriter::Outcome outcome;
    FileLock lock(changes.path + kLockSuffix, kLockWaitMs);
    if (!lock.held())
        outcome.note = "saved without a lock (" + lock.error() + ")";
    // What is on disk now: another run's keys stay. Values the store cannot read were
    // kept aside when it opened the file (or are a run's mistake): they are dropped, as before.
    Json doc;
    FileReadResult file = ReadWholeFile(changes.path, kMaxFileBytes);
    if (file.status == FileReadResult::Status::Ok)
        doc = ParseTolerant(file.bytes);
    if (file.status == FileReadResult::Status::Ok && !doc.is_discarded() && doc.is_object()) {
        if (changes.cleared)
            doc = Json::object();
        for (auto it = doc.begin(); it != doc.end();)
            it = ReadValue(*it) ? std::next(it) : doc.erase(it);
        for (const auto& [key, value] : changes.changed) {
            if (value)
                doc[key] = WriteValue(*value);
            else
                doc.erase(key);
        }
    } else {
        doc = Json::object(); // nothing to merge into: the whole state
        for (const auto& [key, value] : changes.state)
            doc[key] = WriteValue(value);
    }
    // Keys come from code; a stray invalid byte in one must not stop the save.
    std::string text = doc.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
    outcome.ok = WriteFileAtomically(changes.path, text, kTempSuffix, outcome.error);
    return outcome;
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
