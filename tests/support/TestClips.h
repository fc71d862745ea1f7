#pragma once
// Small clips made by the video encoder for tests: frame i is one flat colour, colourOfFrame(i), so a test
// reads the frame a player shows back from a pixel.
#include <string>

#include "platform/graphics/Color.h"

namespace testsupport {

struct TestClip {
    int frames = 30;
    int frameRate = 10;
    int width = 64;
    int height = 48;
    std::string title;
};

platform::RGBA8 colourOfFrame(int index);
// Whether a decoded pixel is frame i's colour, within what lossy coding changes.
bool isColourOfFrame(platform::RGBA8 pixel, int index);
// Writes the clip as H.264 in MP4; false (with a test failure added) when it cannot.
bool writeTestClip(const std::string& path, const TestClip& clip = {});

}  // namespace testsupport
