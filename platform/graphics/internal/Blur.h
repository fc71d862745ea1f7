#pragma once
// Private to the graphics library: a fast approximation of a Gaussian blur (three box passes each way).
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::blur {

// Blurs `channels` (1 or 4) interleaved 8-bit channels of a width × height plane in place (`step` bytes from one
// pixel to the next, `stride` bytes from one row to the next) with the standard deviation sigma, in pixels.
// Samples beyond the edges repeat the edge pixels.
void gaussian(uint8_t* data, int width, int height, size_t stride, int step, int channels, double sigma);

// The widths of the three boxes (odd, in pixels) whose repeated average stands for that standard deviation;
// a width of one or less leaves its pass out.
std::array<int, 3> boxWidths(double sigma);

// How far (pixels) the blur of that standard deviation carries a pixel's value: beyond it, it adds nothing.
int reach(double sigma);

}  // namespace platform::blur
