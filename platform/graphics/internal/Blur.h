#pragma once
// Private to the graphics library: a fast approximation of a Gaussian blur (three box passes each way).
#include <cstddef>
#include <cstdint>

namespace platform::blur {

// Blurs `channels` (1 or 4) interleaved 8-bit channels of a width × height plane in place (`step` bytes from one
// pixel to the next, `stride` bytes from one row to the next) with the standard deviation sigma, in pixels.
// Samples beyond the edges repeat the edge pixels.
void gaussian(uint8_t* data, int width, int height, size_t stride, int step, int channels, double sigma);

}  // namespace platform::blur
