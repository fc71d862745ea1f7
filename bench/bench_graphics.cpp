// Drawing costs that screens pay per frame or per overlay: a full-screen fill, a stretchable card, the
// overlay's blurred screenshot, PNG and JPEG encoding of a photo-sized picture.
#include <benchmark/benchmark.h>

#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"

using namespace platform;

namespace {

const Size kScreen(375, 812);

Image::Ptr screenshot() {
    return ImageContext::draw(kScreen, true, 3, [](Painter& p) {
        p.drawLinearGradient({{Color::systemBlueColor(), Color::whiteColor()}, {}}, {0, 0}, {375, 812});
        p.setFillColor(Color::whiteColor());
        for (int i = 0; i < 10; ++i) p.fillPath(Path::roundedRect(Rect(16, 20 + i * 78, 343, 64), 12));
    });
}

void BM_FullScreenFill(benchmark::State& state) {
    ImageContext ctx(kScreen, true, 3);
    for (auto _ : state) {
        ctx.painter().setFillColor(Color::systemGroupedBackgroundColor());
        ctx.painter().fillRect(Rect(Point(), kScreen));
    }
}
BENCHMARK(BM_FullScreenFill);

void BM_NineSliceCard(benchmark::State& state) {
    auto card = GeneratedImage::roundedRect(Color::whiteColor(), Size(375, 50), kAllCorners, 16, 3)
                    ->resizable(EdgeInsets::all(16), ImageResizingMode::Stretch);
    ImageContext ctx(Size(375, 300), false, 3);
    for (auto _ : state) ctx.painter().drawImage(*card, Rect(0, 0, 375, 300));
}
BENCHMARK(BM_NineSliceCard);

void BM_OverlayBlur(benchmark::State& state) {
    auto shot = screenshot();
    for (auto _ : state) benchmark::DoNotOptimize(shot->blurred(10, Color::white(0, 0.2), 1));
}
BENCHMARK(BM_OverlayBlur)->Unit(benchmark::kMillisecond);

void BM_EncodePNG(benchmark::State& state) {
    auto shot = screenshot();
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::encodePNG(*shot));
}
BENCHMARK(BM_EncodePNG)->Unit(benchmark::kMillisecond);

void BM_EncodeJPEGHalfQuality(benchmark::State& state) {
    auto shot = screenshot();
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::encodeJPEG(*shot, 0.5));
}
BENCHMARK(BM_EncodeJPEGHalfQuality)->Unit(benchmark::kMillisecond);

}  // namespace
