#pragma once
// Reads the content sources under resources/ into the package form the app reads.
//
//   exercises/catalogue/*.txt     every exercise: the language-independent fields and the English texts
//   exercises/languages/<f>.txt   one per other language (f = its action file name): every id with its name,
//                                 and where translated its own preparation, steps and tips
//   recipes/<folder>.txt          translated instruction texts of the recipe archive, where they exist
//   equipment.txt                 the equipment list
//   plans/<plan file>.txt         the 35 built-in plan files: exercise ids, one a line
//   ratios/benchmark.txt, ratios/types.txt   the one-repetition-maximum ratio tables
//   profile/user_info_empty.json  the empty user profile
//   config/                       remote-configuration defaults, the ad-class table, the deployment settings
//                                 (Info values, SDK configuration, ad units) and the cipher settings
//   strings/                      the string tables and their folder table (ContentStrings)
//   pictures/                     exercise pictures <id>_thumb.<png|jpg> and <id>_hd.<png|jpg>, when present
//
// Where a language lacks a translation, English stands in, so every language lists every exercise.
#include <string>
#include <vector>

#include "programs/vesk-content/core/ContentDiagnostics.h"
#include "programs/vesk-content/core/ContentPackage.h"

namespace veskcontent {

struct ContentSourceOptions {
    std::string resources;
    // Folders of exercise pictures; resources/pictures is used when none is given and it exists.
    std::vector<std::string> pictureFolders;
    // A folder of ".lproj" string tables (else the tables of resources/strings) and a folder of images, for the
    // checks of name keys and image names.
    std::string stringsFolder;
    std::string imagesFolder;
};

class ContentSourceReader {
public:
    static ContentPackage read(const ContentSourceOptions& options, ContentSourceFacts& facts,
                               ContentDiagnostics& diagnostics);
    // The pictures of the given folders, by their names in the image archive ("Thumb/10001_thumb").
    static std::map<std::string, platform::Data> readPictures(const std::vector<std::string>& folders,
                                                              ContentDiagnostics& diagnostics);
};

}  // namespace veskcontent
