#pragma once
// A game in test mode for an autopilot: the first-run tutorial seen, settings kept in
// memory, steering by the pointer (how both autopilots steer); everything put back after.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/SettingsStore.h"
#include "Script/ScoreManager.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

namespace apptest {

class PilotGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::InMemoryTutorialSeen();
        game::ControlSettings::Set(game::ControlMode::Pointer);
        game::GameContent::Register({.testMode = true});
    }
    void TearDown() override {
        game::GameContent::Register();
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
};

} // namespace apptest
