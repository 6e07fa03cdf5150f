#pragma once
// The persisted key-value store of integers and floats.
//
// Kept in one JSON file in the user's data folder. Every save writes a temporary
// file, flushes it to disk and renames it over the old one, so a crash at any moment
// leaves either the old or the new state. A damaged or unreadable file is kept aside
// as "<file>.damaged" with one warning, and the store starts empty. A folder that
// cannot be written gives one warning and the store lives on in memory.
#include <map>
#include <string>
#include <variant>

namespace rt {

class SettingsStore final {
public:
    static SettingsStore& Instance();

    // Opens (and reads) the store file in folder; the folder is created if missing.
    void Open(const std::string& folder);
    // Forgets everything and stops persisting (tests, and the state before Open).
    void CloseInMemory();

    bool HasKey(const std::string& key) const;
    // A key keeps the type it was last written with; reading it as the other type
    // gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store atomically; false when it cannot (or before Open). Only the
    // first failure after Open is logged: the game goes on in memory.
    bool Save();

    const std::string& filePath() const { return path_; }
    bool persistent() const { return !path_.empty() && writable_; }

    // The data folder: $FISH_DATA_DIR, else SDL's preference path, else "./data".
    // The app's --data-dir option bypasses this and passes its folder to Open.
    static std::string DefaultFolder();
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr const char* kTempSuffix = ".tmp";

private:
    using Value = std::variant<int, float>;

    void Load();
    void SetAsideDamaged(const std::string& reason);
    void WarnWriteFailure(const std::string& reason);

    std::map<std::string, Value> values_;
    std::string path_;
    bool writable_ = true;
    bool warnedWrite_ = false;
};

} // namespace rt
