#pragma once
// The exercise pictures, composed per exercise from the rules in resources/art/exercises.txt: the pose of the
// exercise's movement type with its body areas in the accent colour, its equipment's glyph on a disc in the
// corner, and in the HD picture its English name. They are rendered as "<id>_thumb.png" (240 × 180) and
// "<id>_hd.png" (750 × 650) into a folder that the packer protects into the picture archive.
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "programs/vesk-content/core/ArtRenderer.h"
#include "programs/vesk-content/core/ArtTable.h"
#include "programs/vesk-content/core/ContentDiagnostics.h"

namespace veskcontent {

struct PictureRules {
    std::map<std::string, std::string> poseByType;  // type_tag → drawing
    std::map<std::string, std::string> areaByPart;  // work_part → selectors
};

class ExercisePictures {
public:
    static constexpr const char* kFile = "art/exercises.txt";
    static PictureRules parseRules(const std::string& text, ContentDiagnostics& diagnostics);
    // The two outputs of every catalogue entry; an exercise whose type has no pose is an error.
    static std::vector<ArtOutput> outputs(const platform::Array& catalogue, const PictureRules& rules,
                                          const std::vector<ArtEntry>& table, const ArtSources& sources,
                                          ContentDiagnostics& diagnostics);
};

}  // namespace veskcontent
