/*
 * Gives the storefront tests a running store: the constructor loads the shipped scene, steps it
 * once so that its components start, and fails the test for an error in the log. Tests then fetch
 * components by their path in the scene and count the sounds played by clip name.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/ui_testing.h"
#include "store/seams/testing/tutorial_done.h"

namespace Velmora::Brimstall::testing {

// The shipped store scene, loaded and started, with the sounds it plays readable by name.
struct StoreScene : ::testing::Test {
    StoreScene() {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
        for (const platform::LogEntry& entry : world.log().entries()) {
            EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
        }
    }

    // The path has to exist with a T on it, as a reference is returned.
    template <class T>
    T& At(const std::string& path) {
        T* found = platform::testing::FindAt<T>(world.world(), path);
        EXPECT_TRUE(found) << path;
        return *found;
    }
    // One-shot effects played so far, by clip name.
    int Played(const std::string& clip) {
        int count = 0;
        for (const platform::AudioPlay& play : platform::AudioService::Of(world.world()).plays()) {
            // A clip name without a slash works too: npos plus one is 0, so the whole name is
            // compared.
            if (play.oneShot && play.clip.substr(play.clip.find_last_of('/') + 1) == clip) ++count;
        }
        return count;
    }

    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
};

} // namespace Velmora::Brimstall::testing
