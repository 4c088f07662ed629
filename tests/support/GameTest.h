#pragma once

#include "drive/Driver.h"

#include <gtest/gtest.h>

// A test with the whole game running, at its title screen. A command that fails throws, which fails the test.
class GameTest : public testing::Test
{
protected:
    void Run(std::string_view script) { driver.Run(script); }
    // Also catches what the test's own calls logged.
    void TearDown() override { driver.Step(); }

    Driver driver{{}};
};
