#include "platform/graphics/internal/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::blur {
namespace {

constexpr double kWidestSigma = 4000;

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

// A box's sum divided by its width, rounded half up: by a multiply and a shift, exact for every sum of up to
// 255 × width when the width is below 4096 (the error of the rounded-up reciprocal stays under one step).
class Average {
public:
    explicit Average(int width)
        : width_(static_cast<uint32_t>(width)),
          half_(static_cast<uint32_t>(width / 2)),
          reciprocal_(((uint64_t(1) << 32) + width_ - 1) / width_),
          exact_(width < 4096) {}
    uint8_t operator()(uint32_t sum) const {
        const uint64_t n = sum + half_;
        return static_cast<uint8_t>(exact_ ? (n * reciprocal_) >> 32 : n / width_);
    }

private:
    uint32_t width_, half_;
    uint64_t reciprocal_;
    bool exact_;
};

// One box average of radius r along every row of a plane of `channels` interleaved bytes a pixel; samples
// beyond the ends repeat the end pixels.
template <int C>
void boxRows(uint8_t* px, int w, int h, int r, std::vector<uint8_t>& padded) {
    const int width = 2 * r + 1;
    const Average average(width);
    const size_t rowBytes = static_cast<size_t>(w) * C;
    // The row with r copies of each end pixel before and after it, and one more at the end for the last step
    // of the running sum.
    padded.resize(static_cast<size_t>(w + 2 * r + 1) * C);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = px + static_cast<size_t>(y) * rowBytes;
        for (int i = 0; i < r; ++i) std::memcpy(&padded[static_cast<size_t>(i) * C], row, C);
        std::memcpy(&padded[static_cast<size_t>(r) * C], row, rowBytes);
        for (int i = r + w; i < w + 2 * r + 1; ++i)
            std::memcpy(&padded[static_cast<size_t>(i) * C], row + rowBytes - C, C);
        uint32_t sum[C];
        for (int c = 0; c < C; ++c) {
            sum[c] = 0;
            for (int i = 0; i < width; ++i) sum[c] += padded[static_cast<size_t>(i) * C + c];
        }
        const uint8_t* in = padded.data();
        for (int x = 0; x < w; ++x, row += C, in += C) {
            for (int c = 0; c < C; ++c) {
                row[c] = average(sum[c]);
                sum[c] += in[static_cast<size_t>(width) * C + c] - in[c];
            }
        }
    }
}

#if defined(__SSE2__)
// Four floats from four 32-bit integers.
inline __m128 floats(__m128i v) { return _mm_cvtepi32_ps(v); }

// Adds entering − leaving to sixteen sums.
inline void change16(float* sum, const uint8_t* entering, const uint8_t* leaving) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entering));
    const __m128i out = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaving));
    // The change of each sum in 16 bits, then widened with its sign.
    const __m128i low = _mm_sub_epi16(_mm_unpacklo_epi8(in, zero), _mm_unpacklo_epi8(out, zero));
    const __m128i high = _mm_sub_epi16(_mm_unpackhi_epi8(in, zero), _mm_unpackhi_epi8(out, zero));
    _mm_storeu_ps(sum, _mm_add_ps(_mm_loadu_ps(sum), floats(_mm_srai_epi32(_mm_unpacklo_epi16(low, low), 16))));
    _mm_storeu_ps(sum + 4, _mm_add_ps(_mm_loadu_ps(sum + 4), floats(_mm_srai_epi32(_mm_unpackhi_epi16(low, low), 16))));
    _mm_storeu_ps(sum + 8, _mm_add_ps(_mm_loadu_ps(sum + 8), floats(_mm_srai_epi32(_mm_unpacklo_epi16(high, high), 16))));
    _mm_storeu_ps(sum + 12,
                  _mm_add_ps(_mm_loadu_ps(sum + 12), floats(_mm_srai_epi32(_mm_unpackhi_epi16(high, high), 16))));
}

// Sixteen averages: (sum + offset) × inverse, cut to whole numbers.
inline void average16(const float* sum, uint8_t* out, __m128 offset, __m128 inverse) {
    auto q = [&](int i) { return _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_loadu_ps(sum + i), offset), inverse)); };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm_packs_epi32(q(0), q(4)), _mm_packs_epi32(q(8), q(12))));
}
#endif

// Adds entering − leaving to every sum of a row.
void change(float* sum, const uint8_t* entering, const uint8_t* leaving, size_t n) {
    size_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= n; x += 16) change16(sum + x, entering + x, leaving + x);
#endif
    for (; x < n; ++x) sum[x] += static_cast<float>(static_cast<int>(entering[x]) - leaving[x]);
}

// The same box down every column, from `src` into `dst` (each byte of a row is a column of its own).
// The sums are kept as floats, which hold them exactly; (n + ½) × (1 / width), cut to its whole part, is
// n / width rounded down for every sum below 255 × 16000 (it lies at least ½ / width from a whole number, far
// more than the float's error).
void boxColumns(const uint8_t* src, uint8_t* dst, size_t rowBytes, int h, int r, std::vector<float>& sums,
                const std::vector<uint8_t>& zeros) {
    const int width = 2 * r + 1;
    auto row = [&](int y) { return src + static_cast<size_t>(std::clamp(y, 0, h - 1)) * rowBytes; };
    sums.assign(rowBytes, 0.0f);
    float* sum = sums.data();
    for (int i = -r; i <= r; ++i) change(sum, row(i), zeros.data(), rowBytes);
    const float offset = static_cast<float>(width / 2) + 0.5f;
    const float inverse = 1.0f / static_cast<float>(width);
#if defined(__SSE2__)
    const __m128 offsets = _mm_set1_ps(offset), inverses = _mm_set1_ps(inverse);
#endif
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst + static_cast<size_t>(y) * rowBytes;
        size_t x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= rowBytes; x += 16) average16(sum + x, out + x, offsets, inverses);
#endif
        for (; x < rowBytes; ++x) out[x] = static_cast<uint8_t>((sum[x] + offset) * inverse);
        change(sum, row(y + r + 1), row(y - r), rowBytes);
    }
}

#if defined(__SSE2__)
// Sixteen rows of sixteen bytes turned over their diagonal.
inline void transpose16(const uint8_t* src, size_t srcStride, uint8_t* dst, size_t dstStride) {
    __m128i a[16], b[16];
    for (int i = 0; i < 16; ++i) a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * srcStride));
    // Bytes of row pairs, then pairs of those, and so on: after the four steps register c holds column c.
    for (int k = 0; k < 8; ++k) {
        b[k] = _mm_unpacklo_epi8(a[2 * k], a[2 * k + 1]);
        b[k + 8] = _mm_unpackhi_epi8(a[2 * k], a[2 * k + 1]);
    }
    for (int h = 0; h < 16; h += 8)
        for (int k = 0; k < 4; ++k) {
            a[h + k] = _mm_unpacklo_epi16(b[h + 2 * k], b[h + 2 * k + 1]);
            a[h + k + 4] = _mm_unpackhi_epi16(b[h + 2 * k], b[h + 2 * k + 1]);
        }
    for (int g = 0; g < 16; g += 4)
        for (int k = 0; k < 2; ++k) {
            b[g + k] = _mm_unpacklo_epi32(a[g + 2 * k], a[g + 2 * k + 1]);
            b[g + k + 2] = _mm_unpackhi_epi32(a[g + 2 * k], a[g + 2 * k + 1]);
        }
    for (int c = 0; c < 16; c += 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + c * dstStride), _mm_unpacklo_epi64(b[c], b[c + 1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (c + 1) * dstStride), _mm_unpackhi_epi64(b[c], b[c + 1]));
    }
}
#endif

// A one-byte plane turned over its diagonal.
void transpose(const uint8_t* src, int w, int h, uint8_t* dst) {
    constexpr int kBlock = 16;
    for (int y0 = 0; y0 < h; y0 += kBlock)
        for (int x0 = 0; x0 < w; x0 += kBlock) {
            const int y1 = std::min(h, y0 + kBlock), x1 = std::min(w, x0 + kBlock);
#if defined(__SSE2__)
            if (y1 - y0 == kBlock && x1 - x0 == kBlock) {
                transpose16(src + static_cast<size_t>(y0) * w + x0, static_cast<size_t>(w),
                            dst + static_cast<size_t>(x0) * h + y0, static_cast<size_t>(h));
                continue;
            }
#endif
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    dst[static_cast<size_t>(x) * h + y] = src[static_cast<size_t>(y) * w + x];
        }
}

}  // namespace

std::array<int, 3> boxWidths(double sigma) {
    std::array<int, 3> sizes{1, 1, 1};
    // The boxes' averages are exact up to this (far wider than any plane a shadow or picture makes).
    if (sigma > 0) boxesFor(std::min(sigma, kWidestSigma), sizes.data());
    return sizes;
}

int reach(double sigma) {
    const std::array<int, 3> sizes = boxWidths(sigma);
    int total = 0;
    for (int size : sizes) total += std::max(0, (size - 1) / 2);
    return total;
}

void gaussian(uint8_t* data, int width, int height, size_t stride, int step, int channels, double sigma) {
    if (!data || width <= 0 || height <= 0 || !(sigma > 0)) return;
    if (channels != 1 && channels != 4) return;
    const std::array<int, 3> sizes = boxWidths(sigma);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> p(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = data + y * stride;
        uint8_t* out = p.data() + y * rowBytes;
        if (step == channels) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) out[static_cast<size_t>(x) * channels + c] = in[static_cast<size_t>(x) * step + c];
    }
    // Box averages are separable: three passes along the rows, then three down the columns. A plane of one
    // byte a pixel goes along its rows as the columns of its transpose.
    std::vector<uint8_t> other(p.size());
    std::vector<float> sums;
    const std::vector<uint8_t> zeros(std::max(rowBytes, static_cast<size_t>(height)), 0);
    auto columns = [&](uint8_t* plane, uint8_t* spare, size_t bytes, int rows) {
        for (int size : sizes) {
            const int r = (size - 1) / 2;
            if (r <= 0) continue;
            boxColumns(plane, spare, bytes, rows, r, sums, zeros);
            std::swap(plane, spare);
        }
        return plane;
    };
    if (channels == 1) {
        transpose(p.data(), width, height, other.data());
        uint8_t* done = columns(other.data(), p.data(), static_cast<size_t>(height), width);
        uint8_t* spare = done == p.data() ? other.data() : p.data();
        transpose(done, height, width, spare);
        if (spare != p.data()) p.swap(other);
    } else {
        std::vector<uint8_t> padded;
        for (int size : sizes) {
            const int r = (size - 1) / 2;
            if (r > 0) boxRows<4>(p.data(), width, height, r, padded);
        }
    }
    if (columns(p.data(), other.data(), rowBytes, height) != p.data()) p.swap(other);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = p.data() + y * rowBytes;
        uint8_t* out = data + y * stride;
        if (step == channels) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) out[static_cast<size_t>(x) * step + c] = in[static_cast<size_t>(x) * channels + c];
    }
}

}  // namespace platform::blur
