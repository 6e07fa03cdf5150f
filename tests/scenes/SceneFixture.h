#pragma once
// What the scene tests set up alike: the settings store on a data folder of the
// test's own (or in memory) with the first-run tutorial seen, a level loaded and
// its enter fade waited out, and controls found and pressed by name as a player
// presses them.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Event/EventManager.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace scenetest {

// "fishgame-<name>-<pid>" in the temporary folder, emptied; the store is not opened on it.
inline std::filesystem::path FreshFolder(const std::string& name) {
    auto folder =
        std::filesystem::temp_directory_path() / ("fishgame-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// The settings store opened on a fresh folder of this name.
inline std::filesystem::path OpenDataFolder(const std::string& name) {
    auto folder = FreshFolder(name);
    rt::SettingsStore::Instance().Open(folder.string());
    return folder;
}

// The store back in memory, and the folder gone.
inline void CloseDataFolder(const std::filesystem::path& folder) {
    rt::SettingsStore::Instance().CloseInMemory();
    std::filesystem::remove_all(folder);
}

// A player's machine: the settings kept in a fresh folder of this name, the fish
// steered by the pointer, the game's content registered.
inline std::filesystem::path OpenPlayer(const std::string& folderName) {
    auto folder = OpenDataFolder(folderName);
    game::ControlSettings::Set(game::ControlMode::Pointer);
    game::GameContent::Register();
    return folder;
}

inline void ClosePlayer(const std::filesystem::path& folder) {
    game::ControlSettings::Clear();
    CloseDataFolder(folder);
}

// A level then starts without the first-run tutorial.
inline void SeeFirstRunTutorial() {
    rt::SettingsStore::Instance().SetInt(game::GameManager::HasSeenTutorialKey, 1);
}

// Nothing saved to disk, and the first-run tutorial seen.
inline void InMemoryTutorialSeen() {
    rt::SettingsStore::Instance().CloseInMemory();
    SeeFirstRunTutorial();
}

// A reef without fish or spawners, so that only what a test sends meets the player.
inline void QuietReef(rt::HeadlessDriver& driver) {
    for (auto* spawner : driver.scene().FindAll<game::FishSpawner>())
        rt::Destroy(spawner->object());
    for (auto* fish : driver.scene().FindAll<game::Fish>())
        rt::Destroy(fish->object());
}

// Loads the scene and waits until its enter fade lets the game run (at most 600 frames).
inline bool LoadRunning(rt::HeadlessDriver& driver, const std::string& scene) {
    driver.Load(scene);
    return driver.StepUntil([] { return rt::Time::timeScale() == 1; }, 600);
}

// The scene as --test-mode starts it (the digit keys start events), nothing saved
// and the first-run tutorial seen; true once its enter fade lets the game run.
inline bool LoadInTestMode(rt::HeadlessDriver& driver, const std::string& scene) {
    InMemoryTutorialSeen();
    game::GameContent::Register({.testMode = true});
    return LoadRunning(driver, scene);
}

inline void EndTestMode() {
    game::GameContent::Register();
    rt::SettingsStore::Instance().CloseInMemory();
}

// Loads the scene and waits out its enter fade (three seconds).
inline bool LoadPastFade(rt::HeadlessDriver& driver, const std::string& scene) {
    if (!driver.Load(scene))
        return false;
    driver.StepSeconds(3);
    return true;
}

// The named object under `o` (itself included), shown or hidden.
inline rt::SceneObject* SearchTree(rt::SceneObject& o, const std::string& name) {
    if (o.name() == name)
        return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (rt::SceneObject* f = SearchTree(o.child(i), name))
            return f;
    return nullptr;
}

// The named object anywhere in the scene, shown or hidden; a failure when there is none.
inline rt::SceneObject& FindAnywhere(rt::HeadlessDriver& driver, const std::string& name) {
    rt::SceneObject* found = nullptr;
    for (const auto& root : driver.scene().roots())
        if (!found)
            found = SearchTree(*root, name);
    EXPECT_TRUE(found) << name;
    return *found;
}

inline bool Visible(rt::HeadlessDriver& driver, const std::string& name) {
    rt::SceneObject* o = driver.scene().FindObject(name);
    return o && o->activeInHierarchy();
}

// The middle of the named control on the screen.
inline rt::Vec2 Centre(rt::HeadlessDriver& driver, const std::string& name) {
    auto corners = driver.scene().FindObject(name)->GetComponent<rt::RectTransform>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// A click in the middle of the named control, as a finger or the mouse makes it.
inline void Press(rt::HeadlessDriver& driver, const std::string& name) {
    ASSERT_TRUE(driver.scene().FindObject(name)) << name;
    rt::Input::PressPointer(rt::Input::kMouse, Centre(driver, name));
    driver.Step(1);
    rt::Input::ReleasePointer(rt::Input::kMouse);
    driver.Step(1);
}

// The key down for a frame, then up for a frame.
inline void Tap(rt::HeadlessDriver& driver, rt::Key key) {
    rt::Input::PressKey(key);
    driver.Step(1);
    rt::Input::ReleaseKey(key);
    driver.Step(1);
}

// Log lines holding this text anywhere.
inline int CountWith(const rt::LogCapture& log, std::string_view text) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.text.find(text) != std::string::npos;
    return n;
}

} // namespace scenetest
