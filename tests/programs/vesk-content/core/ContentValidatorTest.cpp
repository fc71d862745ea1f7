#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/foundation/FileManager.h"
#include "programs/vesk-content/core/ContentBundleReader.h"
#include "programs/vesk-content/core/ContentCommands.h"
#include "programs/vesk-content/core/ContentPacker.h"
#include "programs/vesk-content/core/ContentValidator.h"
#include "tests/programs/vesk-content/core/ContentFixture.h"
#include "tests/support/TempSandbox.h"

using contenttest::dict;
using contenttest::entry;
using platform::Array;
using platform::Value;
using platform::ZipArchive;
using veskcontent::ContentDiagnostics;
using veskcontent::ContentPackage;
using veskcontent::ContentSourceFacts;
using veskcontent::ContentValidator;

namespace {

Array texts(std::initializer_list<const char*> list) {
    Array out;
    for (const char* s : list) out.emplace_back(s);
    return out;
}

Array& plan(ContentPackage& p, const std::string& name) {
    return *dict(p.plans.at(name).asArray()->at(0))["exercise"].asArray();
}

}  // namespace

TEST(ContentValidator, TheRealContentHasNoErrors) {
    ContentDiagnostics diagnostics;
    ContentValidator::check(contenttest::realPackage(), contenttest::realFacts(), diagnostics);
    veskcontent::ContentPacker::encode(contenttest::realPackage(), diagnostics);
    for (const auto& f : diagnostics.findings()) {
        if (f.severity == veskcontent::Finding::Severity::Error) ADD_FAILURE() << f.code << ": " << f.message;
    }
    // What the content still waits for: translations, pictures and the neighbouring images.
    std::set<std::string> expected = {"catalogue.untranslated", "pictures.missing", "equipment.images-unchecked"};
    for (const auto& f : diagnostics.findings()) EXPECT_TRUE(expected.count(f.code)) << f.code << ": " << f.message;
}

// One mistake in an otherwise sound package, and the finding it must raise.
struct PackageMistake {
    const char* name;
    std::function<void(ContentPackage&, ContentSourceFacts&)> make;
    const char* code;
};

class ContentValidatorMistakes : public ::testing::TestWithParam<PackageMistake> {};

TEST_P(ContentValidatorMistakes, AreErrors) {
    // The real package has no errors at all (TheRealContentHasNoErrors), so the finding is the mistake's.
    ContentPackage package = contenttest::realPackage();
    ContentSourceFacts facts = contenttest::realFacts();
    GetParam().make(package, facts);
    ContentDiagnostics diagnostics;
    ContentValidator::check(package, facts, diagnostics);
    if (std::string(GetParam().code).rfind("pack.", 0) == 0) veskcontent::ContentPacker::encode(package, diagnostics);
    EXPECT_TRUE(diagnostics.hasError(GetParam().code)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ContentValidatorMistakes,
    ::testing::Values(
        PackageMistake{"muscle tags written as numbers",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           dict(entry(p.catalogues["en"], "10015")["customfields"])["muscle_tag"] = Array{13, 20};
                       },
                       "catalogue.tag-type"},
        PackageMistake{
            "equipment ids written as numbers",
            [](ContentPackage& p, ContentSourceFacts&) { entry(p.catalogues["de"], "10028")["mainqicai"] = Array{24}; },
            "catalogue.tag-type"},
        PackageMistake{"a real line break in a recipe",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           auto& recipe = entry(p.recipes["ar"], "10064", "rid");
                           recipe["intro"] = "Stand tall.\nBreathe.\\n\\nSquat.\\n\\nKeep your chest up.";
                       },
                       "recipes.line-break"},
        PackageMistake{"a recipe of two paragraphs",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           entry(p.recipes["ja"], "10064", "rid")["intro"] = "Stand tall.\\n\\nSquat.";
                       },
                       "recipes.paragraphs"},
        PackageMistake{"a descrambler table value of 0x400",
                       [](ContentPackage&, ContentSourceFacts& f) { f.cipherTable[2] = 0x400; }, "cipher.table-range"},
        PackageMistake{"settings that differ from the build",
                       [](ContentPackage&, ContentSourceFacts& f) { f.cipherTable[0] = 0x2FF; }, "cipher.stale-build"},
        PackageMistake{"a text that would scramble to U+0000",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           // Twelve units of the first table value in a row put one at an even position whose
                           // pair index is a multiple of six.
                           std::string t0 = "\xC9\x91";  // U+0251
                           std::string name;
                           for (int i = 0; i < 12; ++i) name += t0;
                           entry(p.catalogues["tr"], "10015")["name"] = name;
                       },
                       "pack.scramble-conflict"},
        PackageMistake{"no exercise with exactly the lower-abs tag",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           for (auto& [file, entries] : p.catalogues) {
                               for (auto& e : entries) {
                                   auto& tags = dict(dict(e)["customfields"])["muscle_tag"];
                                   if (tags == Value(texts({"11"}))) tags = texts({"11", "8"});
                               }
                           }
                       },
                       "coverage.fallback"},
        PackageMistake{"a language file without an exercise",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           auto& ko = p.catalogues["ko"];
                           ko.erase(ko.begin() + 5);
                       },
                       "catalogue.id-set"},
        PackageMistake{"another language's own equipment",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           entry(p.catalogues["fr"], "10030")["mainqicai"] = texts({"24"});
                       },
                       "catalogue.language-independent"},
        PackageMistake{"the five-by-five deadlift missing",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           for (auto& [file, entries] : p.catalogues) {
                               entries.erase(
                                   std::remove_if(entries.begin(), entries.end(),
                                                  [](const Value& e) { return e["id"].integerValue() == 10375; }),
                                   entries.end());
                           }
                       },
                       "catalogue.forced-id"},
        PackageMistake{"an escape the text filter does not know",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           entry(p.catalogues["en"], "10113")["name"] = "Plank \\t hold";
                       },
                       "text.escape"},
        PackageMistake{
            "a barbell exercise in a no-equipment plan",
            [](ContentPackage& p, ContentSourceFacts&) { dict(plan(p, "chest_no_equipment")[1])["actionId"] = 10028; },
            "plans.equipment"},
        PackageMistake{"a plan shorter than its search terms",
                       [](ContentPackage& p, ContentSourceFacts&) { plan(p, "abs").resize(3); }, "plans.length"},
        PackageMistake{"helper equipment of item type 1",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           for (auto& item : *p.equipments.asArray()) {
                               if (item["itemid"].integerValue() == 35) dict(item)["itemtype"] = 1;
                           }
                       },
                       "equipment.type"},
        PackageMistake{"a weighted type without a ratio",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           auto& rows = *p.typeRatios.asArray();
                           rows.erase(
                               std::remove_if(rows.begin(), rows.end(),
                                              [](const Value& r) { return r["actionTypeTag"].integerValue() == 41; }),
                               rows.end());
                       },
                       "ratios.missing-type"},
        PackageMistake{"a profile field that wins over restored data",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           dict(dict(p.userInfo)["genderInfo"])["updateTime"] = 1700000000000;
                       },
                       "profile.update-time"},
        PackageMistake{"an equipment name key no string table holds",
                       [](ContentPackage& p, ContentSourceFacts&) {
                           dict(p.equipments.asArray()->at(3))["namekey"] = "equipment_unknown";
                       },
                       "equipment.name-key"},
        PackageMistake{"a profile field whose setter would do nothing",
                       [](ContentPackage& p, ContentSourceFacts&) { dict(p.userInfo).erase("weightUnit"); },
                       "profile.missing-field"}),
    [](const ::testing::TestParamInfo<PackageMistake>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Mistakes in the packed form, which only the bundle shows: the archives' folders, the picture names and heads.
struct BundleMistake {
    const char* name;
    const char* archive;
    std::function<void(std::vector<ZipArchive::Entry>&)> edit;
    const char* code;
};

class ContentBundleMistakes : public ::testing::TestWithParam<BundleMistake> {
protected:
    static void SetUpTestSuite() {
        box_ = new testsupport::TempSandbox();
        ContentDiagnostics diagnostics;
        auto bundle = veskcontent::ContentPacker::encode(contenttest::smallPackage(), diagnostics);
        ASSERT_TRUE(veskcontent::ContentPacker::write(bundle, (box_->path() / "bundle").string(), diagnostics));
    }
    static void TearDownTestSuite() {
        delete box_;
        box_ = nullptr;
    }
    static testsupport::TempSandbox* box_;
};

testsupport::TempSandbox* ContentBundleMistakes::box_ = nullptr;

void rename(std::vector<ZipArchive::Entry>& entries, const std::string& from, const std::string& to) {
    for (auto& e : entries) {
        if (e.name.rfind(from, 0) == 0) e.name = to + e.name.substr(from.size());
    }
}

TEST_P(ContentBundleMistakes, AreErrors) {
    testsupport::TempSandbox copy;
    std::string bundle = (copy.path() / "bundle").string();
    std::filesystem::copy(box_->path() / "bundle", bundle, std::filesystem::copy_options::recursive);
    ContentDiagnostics before;
    veskcontent::ContentBundleReader::read(bundle, before);
    ASSERT_FALSE(before.hasErrors());

    contenttest::rewriteArchive(bundle + "/" + GetParam().archive, GetParam().edit);
    ContentDiagnostics diagnostics;
    veskcontent::ContentBundleReader::read(bundle, diagnostics);
    EXPECT_TRUE(diagnostics.hasError(GetParam().code)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ContentBundleMistakes,
    ::testing::Values(
        BundleMistake{"catalogue_under_another_folder", "ios vesk_v1.4.9.zip",
                      [](auto& e) { rename(e, "ios vesk_v1.4.9/", "ios vesk_v1.4.8/"); }, "zip.wrapper"},
        BundleMistake{"catalogue_files_at_the_top", "ios vesk_v1.4.9.zip",
                      [](auto& e) {
                          rename(e, "ios vesk_v1.4.9/", "");
                          e.erase(std::remove_if(e.begin(), e.end(), [](const auto& x) { return x.name.empty(); }),
                                  e.end());
                      },
                      "zip.wrapper"},
        BundleMistake{"recipes_inside_a_wrapper_folder", "RecipeData_2023.11.1.zip",
                      [](auto& e) {
                          for (auto& x : e) x.name = "RecipeData_2023.11.1/" + x.name;
                          e.push_back({"RecipeData_2023.11.1/", ""});
                      },
                      "zip.wrapper"},
        BundleMistake{"pictures_without_their_top_folder", "ExerciseImage.zip",
                      [](auto& e) {
                          rename(e, "ExerciseImage/", "");
                          e.erase(std::remove_if(e.begin(), e.end(), [](const auto& x) { return x.name.empty(); }),
                                  e.end());
                      },
                      "zip.wrapper"},
        BundleMistake{
            "a_picture_name_ending_in_jpg", "ExerciseImage.zip",
            [](auto& e) { rename(e, "ExerciseImage/Thumb/10015_thumb", "ExerciseImage/Thumb/10015_thumb.jpg"); },
            "images.jpg-name"},
        BundleMistake{"a_picture_head_with_line_breaks", "ExerciseImage.zip",
                      [](auto& e) {
                          for (auto& x : e) {
                              if (x.name == "ExerciseImage/Thumb/10015_thumb") {
                                  // Base64 of 64 characters a line, as another encoder might write it.
                                  std::string head = x.bytes.substr(0, 704);
                                  std::string wrapped;
                                  for (size_t i = 0; i < head.size(); i += 64) wrapped += head.substr(i, 64) + "\r\n";
                                  x.bytes = wrapped + x.bytes.substr(704) + std::string(800, 'x');
                              }
                          }
                      },
                      "images.head"}),
    [](const ::testing::TestParamInfo<BundleMistake>& info) { return std::string(info.param.name); });
