#include "platform/graphics/internal/Blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::blur {
namespace {

// The widths of three boxes whose repeated average has the given standard deviation.
void boxesFor(double sigma, int sizes[3]) {
    const int n = 3;
    double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    int upper = lower + 2;
    double m = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    int smaller = static_cast<int>(std::lround(m));
    for (int i = 0; i < n; ++i) sizes[i] = i < smaller ? lower : upper;
}

// A plane of `channels` bytes per pixel, rows packed.
struct Plane {
    std::vector<uint8_t> px;
    int width = 0, height = 0, channels = 0;
};

// One box average of radius r along every row, all channels at once; edges repeat.
template <int C>
void boxRows(Plane& p, int r, std::vector<uint8_t>& padded) {
    const int w = p.width, width = 2 * r + 1;
    padded.resize(static_cast<size_t>(w + 2 * r + 1) * C);
    for (int y = 0; y < p.height; ++y) {
        uint8_t* row = p.px.data() + static_cast<size_t>(y) * w * C;
        // The row with r copies of each edge pixel before and after it (and one more at the end for the
        // last step of the running sum).
        for (int i = 0; i < w + 2 * r + 1; ++i) {
            int src = std::clamp(i - r, 0, w - 1);
            for (int c = 0; c < C; ++c) padded[static_cast<size_t>(i) * C + c] = row[static_cast<size_t>(src) * C + c];
        }
        int sum[C];
        for (int c = 0; c < C; ++c) {
            sum[c] = 0;
            for (int i = 0; i < width; ++i) sum[c] += padded[static_cast<size_t>(i) * C + c];
        }
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < C; ++c) {
                row[static_cast<size_t>(x) * C + c] = static_cast<uint8_t>((sum[c] + width / 2) / width);
                sum[c] += padded[static_cast<size_t>(x + width) * C + c] - padded[static_cast<size_t>(x) * C + c];
            }
        }
    }
}

Plane transposed(const Plane& p) {
    Plane t;
    t.width = p.height;
    t.height = p.width;
    t.channels = p.channels;
    t.px.resize(p.px.size());
    const int C = p.channels;
    constexpr int kBlock = 32;
    for (int y0 = 0; y0 < p.height; y0 += kBlock)
        for (int x0 = 0; x0 < p.width; x0 += kBlock)
            for (int y = y0; y < std::min(p.height, y0 + kBlock); ++y)
                for (int x = x0; x < std::min(p.width, x0 + kBlock); ++x)
                    for (int c = 0; c < C; ++c)
                        t.px[(static_cast<size_t>(x) * t.width + y) * C + c] =
                            p.px[(static_cast<size_t>(y) * p.width + x) * C + c];
    return t;
}

void threePasses(Plane& p, const int sizes[3]) {
    std::vector<uint8_t> padded;
    for (int pass = 0; pass < 3; ++pass) {
        int r = (sizes[pass] - 1) / 2;
        if (r <= 0) continue;
        if (p.channels == 4)
            boxRows<4>(p, r, padded);
        else
            boxRows<1>(p, r, padded);
    }
}

}  // namespace

void gaussian(uint8_t* data, int width, int height, size_t stride, int step, int channels, double sigma) {
    if (!data || width <= 0 || height <= 0 || !(sigma > 0)) return;
    if (channels != 1 && channels != 4) return;
    int sizes[3];
    boxesFor(sigma, sizes);
    Plane p;
    p.width = width;
    p.height = height;
    p.channels = channels;
    p.px.resize(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                p.px[(static_cast<size_t>(y) * width + x) * channels + c] =
                    data[y * stride + static_cast<size_t>(x) * step + c];
    // Box averages are separable and commute: three passes along the rows, then three along the columns
    // (as rows of the transposed plane, which keeps memory access sequential).
    threePasses(p, sizes);
    Plane t = transposed(p);
    threePasses(t, sizes);
    p = transposed(t);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                data[y * stride + static_cast<size_t>(x) * step + c] =
                    p.px[(static_cast<size_t>(y) * width + x) * channels + c];
}

}  // namespace platform::blur
