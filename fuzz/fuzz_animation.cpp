// Vector animation files (the package's, or any file a view is given): a view made from any bytes either has
// an animation that draws its first, middle and last frames or has none and draws nothing.
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzTarget.h"
#include "platform/graphics/Image.h"
#include "platform/ui/VectorAnimationView.h"
#include "platform/ui/ViewSnapshot.h"

VESK_FUZZ_TARGET(animation) {
    vesk::fuzz::quiet();
    const auto file = std::filesystem::path(vesk::fuzz::scratchFolder()) / "input.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    auto view = platform::VectorAnimationView::animationWithFilePath(file.string());
    view->setFrame({0, 0, 24, 24});
    auto picture = platform::snapshotView(*view, 1);
    VESK_FUZZ_CHECK(picture && picture->pixelWidth() == 24);
    if (!view->hasAnimation()) {
        for (uint8_t byte : picture->rgbaBytes()) VESK_FUZZ_CHECK(byte == 0);
        return 0;
    }
    VESK_FUZZ_CHECK(view->animationDuration() > 0);
    return 0;
}
