#pragma once
#include <gtest/gtest.h>

#include "core/game_definition.h"
#include "sample_game.h"
#include "sample_run.h"

// A test that plays the sample game in the program: the game in its
// temporary folder with its definition loaded (which the settings file and
// the saves are sized by), and the plays with their captures.
class SampleProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
    }

    ScopedSampleGame game_;
    SampleRun run_;
};
