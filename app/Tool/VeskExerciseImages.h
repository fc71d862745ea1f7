#pragma once
// The exercise pictures that ship in the app package: a thumbnail ("Thumb/<id>_thumb") and a large picture
// ("HD/<id>_hd") per exercise, in the exercise image folder (Caches/ExerciseImage), each a protected file.
//
// The loaders unzip the packaged archive first when the folder is missing (first use, or after the caches
// were cleared; on the calling thread), then read and decode the file every time: nothing is cached here. A
// missing file, a head that does not decode to a picture, or data that is no image give null, and the caller
// shows its placeholder. The cells call them on the main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"

namespace VeskExerciseImage {

// The exercise image folder joined with "Thumb/<id>_thumb" and "HD/<id>_hd".
std::string thumbImagePathWithActionId(int64_t actionId);
std::string hdImagePathWithActionId(int64_t actionId);
// The file's bytes through the protected-file decoder; none when the file cannot be read.
std::optional<platform::Data> getDecodeDataFromPath(const std::string& path);

platform::Image::Ptr getExerciseThumbImageWithActionId(int64_t actionId);
platform::Image::Ptr getExerciseHDImageWithActionId(int64_t actionId);

}  // namespace VeskExerciseImage
