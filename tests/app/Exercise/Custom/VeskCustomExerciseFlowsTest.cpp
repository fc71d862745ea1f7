// Creating, editing and hiding a custom exercise against the store: the rows, the photo files and the
// notices, with the global queue run inline.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Exercise/Custom/VeskActionExplainHideConfirmController.h"
#include "app/Exercise/Custom/VeskCustomActionInstructionView.h"
#include "app/Exercise/Custom/VeskExerciseCreateController.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/photos/VeskChoosePhotoWayAlertViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/host/ViewQuery.h"
#include "platform/services/CaptureDevice.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Exercise/Custom/VeskCustomExerciseFixture.h"

namespace {

using Ids = std::vector<int64_t>;

// Keeps the names of the events in the order they come and drops their optional text.
struct RecordingTracker : VeskEventTracker {
    std::vector<std::string> events;
    void addEventTracker(std::string_view name, const std::optional<std::string>&) override {
        events.emplace_back(name);
    }
};

// A notice as heard on the main queue: on which thread, and whether it carried an exercise.
struct Notice {
    // Taken while the notice is being delivered, since the thread cannot be told afterwards.
    bool onMain;
    // Null when the notice carries no object or one of another type.
    std::shared_ptr<VeskCustomExerciseModel> exercise;
};

class VeskCustomExerciseFlows : public VeskCustomExerciseFixture {
protected:
    // The inline queue makes background work finish within the call that starts it, so the tests
    // can read the store right after settling. Tracker and observer are installed last, once the
    // fixture and its store are ready.
    void SetUp() override {
        VeskCustomExerciseFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
        tracker = std::make_shared<RecordingTracker>();
        VeskEventTracker::install(tracker);
        token = platform::NotificationCenter::defaultCenter().addObserver(
            "kCustomExerciseChanged", nullptr, nullptr, [this](const platform::Notification& notice) {
                notices.push_back({platform::DispatchQueue::isMain(),
                                   std::dynamic_pointer_cast<VeskCustomExerciseModel>(notice.object)});
            });
    }
    // The observer holds a bare this and has to go before the fixture does. The tracker and the
    // inline mode are global, so both are put back for the tests that follow.
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(token);
        VeskEventTracker::install(nullptr);
        platform::DispatchQueue::setInlineForTesting(false);
        VeskCustomExerciseFixture::TearDown();
    }
    // The empty condition brings hidden exercises as well, and sorting by ID makes the positions
    // in the result predictable.
    static std::vector<VeskCustomExerciseModel> rows() {
        return VeskDataManager::sharedInstance().globalHelper().search<VeskCustomExerciseModel>({}, "ID");
    }
    // Gives the path whether or not a photo was written; the tests check for the file themselves.
    static std::filesystem::path photoFile(int64_t id) {
        return VeskDataManager::getCustomExerciseHeaderImageFilePathWithActionID(id);
    }

    // ---- The creation sheet ----
    std::shared_ptr<VeskExerciseCreateController> openCreation() {
        auto sheet = std::make_shared<VeskExerciseCreateController>();
        present(sheet);
        return sheet;
    }
    void typeName(VeskExerciseCreateController& sheet, const std::string& text) {
        sheet.nameView()->inputTF()->setText(text);
        // Called by hand in place of the event that typing would send; it lets the sheet react to
        // the new text.
        sheet.nameView()->editChanged();
        settle();
    }
    // Opens the row's chooser from its choose button, picks the ids and saves.
    void choose(const platform::ViewControllerPtr& presenter, VeskExerciseCreatePropertyView& row, const Ids& ids) {
        // Goes through the real button, so the chooser must come up over the presenter. Waiting
        // 0.3 s lets it arrive before presentedViewController is read, and again lets it leave
        // before the next tap.
        ASSERT_TRUE(driver().tap(row.chooseBtn()));
        advance(0.3);
        settle();
        auto chooser = std::dynamic_pointer_cast<VeskExercisePropertyChooseController>(presenter->presentedViewController());
        ASSERT_TRUE(chooser);
        tapPills(*chooser, ids);
        chooser->saveAction();
        advance(0.3);
        settle();
    }
    // Fills in all that the creation sheet needs for its save button to come on. The name comes
    // first, then one chooser after the other, since both open over the same sheet.
    void fill(const std::shared_ptr<VeskExerciseCreateController>& sheet, const std::string& name, const Ids& parts,
              const Ids& equipment) {
        typeName(*sheet, name);
        choose(sheet, *sheet->partView(), parts);
        choose(sheet, *sheet->equipmentView(), equipment);
    }
    void saveSheet(VeskExerciseCreateController& sheet) {
        // Checked first, so that a disabled button is reported as such and not as a save that
        // stored nothing.
        ASSERT_TRUE(sheet.saveBtn()->isEnabled());
        ASSERT_TRUE(driver().tap(sheet.saveBtn()));
        advance(0.3);
        settle();
    }

    // ---- The edit view, on a detail sheet over the screen ----
    VeskCustomExerciseModel storeExercise(int64_t id, const std::string& name, const std::string& parts,
                                          const std::string& equipment) {
        VeskCustomExerciseModel row;
        row.ID = id;
        row.exerciseName = name;
        row.bodyPart = parts;
        row.equipment = equipment;
        // This old time and the photo text below are marks: a test that finds them unchanged knows
        // that the save did not touch them. The row goes straight into the store, with no notice
        // and no photo file.
        row.updateTime = 1000;
        row.headerImageBase64Str = "stored";
        VeskDataManager::sharedInstance().globalHelper().save(row);
        return row;
    }
    // Each call makes a new sheet and view and replaces detailSheet, which the tests use to ask
    // whether the sheet is still up. The view is configured from the stored row before it is
    // presented, so the row must be saved first.
    std::shared_ptr<VeskCustomActionInstructionView> openEditView(int64_t id) {
        detailSheet = std::make_shared<VeskCustomPresentBaseViewController>();
        auto view = std::make_shared<VeskCustomActionInstructionView>();
        detailSheet->view()->addSubview(view);
        // The sheet's view is passed as a LayoutItem, the type the constraints are tied to. The 60
        // points at the top keep the edit view off the upper edge of the page.
        auto* page = static_cast<platform::LayoutItem*>(detailSheet->view().get());
        view->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.top().equalTo(page).offset(60);
            make.left().right().bottom().equalTo(page);
        });
        view->configWithActionId(std::to_string(id));
        present(detailSheet);
        return view;
    }

    std::shared_ptr<RecordingTracker> tracker;
    platform::NotificationToken token;
    std::vector<Notice> notices;
    std::shared_ptr<VeskCustomPresentBaseViewController> detailSheet;
};

// The picks end up in the row as ids joined by commas and on the sheet as names: parts 1 and 3
// give "1,3" and "Arm, Back". The header shows the initials, CR for Cable Row, as long as there is
// no photo.
TEST_F(VeskCustomExerciseFlows, SavesTheChoicesInTheOrderPickedWithoutAPhoto) {
    auto sheet = openCreation();
    EXPECT_FALSE(sheet->saveBtn()->isEnabled());
    fill(sheet, "Cable Row", {1, 3}, {-1});
    EXPECT_EQ(sheet->header().nameLabel()->text(), "CR");
    EXPECT_EQ(sheet->partView()->contentLabel()->text(), "Arm, Back");
    saveSheet(*sheet);
    ASSERT_EQ(rows().size(), 1u);
    const auto row = rows()[0];
    // ID counts seconds and updateTime milliseconds. The tolerance of 1 covers a second that turns
    // over between the save and this line.
    EXPECT_NEAR(row.ID, platform::Clock::nowMs() / 1000, 1) << "the save time in whole seconds";
    EXPECT_EQ(row.exerciseName, "Cable Row");
    EXPECT_EQ(row.bodyPart, "1,3");
    EXPECT_EQ(row.equipment, "-1");
    EXPECT_FALSE(row.isDeleted);
    EXPECT_NEAR(row.updateTime, platform::Clock::nowMs(), 500);
    // Without a photo the text stays unset, not empty, and no file is written.
    EXPECT_FALSE(row.headerImageBase64Str);
    EXPECT_FALSE(std::filesystem::exists(photoFile(row.ID)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].onMain);
    // A save posts its notice without an exercise; hiding posts one that carries it.
    EXPECT_FALSE(notices[0].exercise);
}

TEST_F(VeskCustomExerciseFlows, APhotoIsStoredAsItsFileAndItsText) {
    auto sheet = openCreation();
    fill(sheet, "Sled Push", {7}, {24});
    // Hands the photo over as the photo sheet would; it takes the place of the initials, so the
    // name label is hidden.
    sheet->editedImage(fixturePhoto());
    EXPECT_TRUE(sheet->header().nameLabel()->isHidden());
    saveSheet(*sheet);
    ASSERT_EQ(rows().size(), 1u);
    const auto row = rows()[0];
    // The file is named after the ID, so the photo can be found from the row alone.
    EXPECT_EQ(photoFile(row.ID).filename(), std::to_string(row.ID) + ".jpg");
    EXPECT_EQ(photoFile(row.ID).parent_path().filename(), "customExerciseHeaderImages");
    EXPECT_TRUE(std::filesystem::exists(photoFile(row.ID)));
    ASSERT_TRUE(row.headerImageBase64Str);
    EXPECT_GT(row.headerImageBase64Str->size(), 100u);
    // The text has to be one unbroken line, although encoders may wrap long base64.
    EXPECT_EQ(row.headerImageBase64Str->find('\n'), std::string::npos);
}

// Saved in one second, or over an ID that a hidden exercise holds: every exercise keeps its row.
TEST_F(VeskCustomExerciseFlows, ExercisesSavedInOneSecondAndOfOneNameAllSurvive) {
    auto sheet = openCreation();
    fill(sheet, "Curl", {1}, {24});
    // Read after fill, which lets time pass; taken earlier, the hidden row would not hold the ID
    // that the next save wants.
    const int64_t seconds = platform::Clock::nowMs() / 1000;
    auto hidden = storeExercise(seconds, "Old", "1", "24");
    hidden.isDeleted = true;
    // Saving again under the same ID replaces the row, so the hidden exercise counts once among
    // the three.
    VeskDataManager::sharedInstance().globalHelper().save(hidden);
    // save is called directly, with no waiting in between, so both calls fall in the same second.
    // The first finds seconds taken by the hidden row and moves to seconds + 1; the second finds
    // both taken and gets seconds + 2.
    sheet->save();
    sheet->save();
    drain();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].exerciseName, "Old");
    EXPECT_TRUE(stored[0].isDeleted);
    EXPECT_EQ(stored[1].ID, seconds + 1);
    EXPECT_EQ(stored[2].ID, seconds + 2);
    EXPECT_EQ(stored[1].exerciseName, "Curl");
    EXPECT_EQ(stored[2].exerciseName, "Curl");
    // One notice for each save; writing the hidden row straight into the store posted none.
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(VeskCustomExerciseFlows, ClearingTheNameDisablesSaveAndCancelStoresNothing) {
    auto sheet = openCreation();
    fill(sheet, "Dip", {4}, {-1});
    // The button is on before the name is cleared, so what turns it off is the empty name and not
    // a missing choice.
    EXPECT_TRUE(sheet->saveBtn()->isEnabled());
    typeName(*sheet, "");
    EXPECT_FALSE(sheet->saveBtn()->isEnabled());
    EXPECT_EQ(sheet->header().nameLabel()->text(), "NAME");
    // A point at the very top of the window, above the sheet.
    ASSERT_TRUE(driver().tap(platform::Point{20, 2}));
    advance(0.5);
    EXPECT_TRUE(sheet->isPresented()) << "the backdrop does not close it";
    ASSERT_TRUE(driver().tap(sheet->cancelBtn()));
    advance(0.5);
    EXPECT_FALSE(sheet->isPresented());
    // Cancel drops a form that was filled in but for its name, and nobody is told of a change.
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(notices.empty());
}

// ---- Editing and hiding ----

TEST_F(VeskCustomExerciseFlows, TheEditViewShowsTheStoredChoices) {
    // 1 and 3 are known parts, while 99999 matches no equipment and must not take a place among
    // the choices.
    storeExercise(1700000000, "Landmine Press", "1,3", "-1,99999");
    auto view = openEditView(1700000000);
    EXPECT_EQ(view->nameView()->inputTF()->text(), "Landmine Press");
    EXPECT_EQ(view->header().nameLabel()->text(), "LP");
    EXPECT_EQ(view->partView()->contentLabel()->text(), "Arm, Back");
    ASSERT_EQ(view->selectedEquipments().size(), 1u) << "an unknown id is left out";
    EXPECT_EQ(view->selectedEquipments()[0].itemid, -1);
    // Editing is ended before the picture is taken, so the name field is not caught in the middle
    // of it.
    EXPECT_TRUE(view->endEditing(true));
    keepPNG("custom-exercise-edit-en");
}

// Done closes the sheet as usual. The stored time of 1000 shows that the row was not written
// again.
TEST_F(VeskCustomExerciseFlows, DoneWithoutAChangeSavesAndPostsNothing) {
    storeExercise(1700000000, "Landmine Press", "1", "24");
    auto view = openEditView(1700000000);
    ASSERT_TRUE(driver().tap(view->doneBtn()));
    advance(0.5);
    settle();
    EXPECT_FALSE(detailSheet->isPresented());
    EXPECT_EQ(rows()[0].updateTime, 1000);
    EXPECT_TRUE(notices.empty());
}

TEST_F(VeskCustomExerciseFlows, ARenameKeepsThePhotoAndAPhotoIsWritten) {
    storeExercise(1700000000, "Landmine Press", "1", "24");
    auto view = openEditView(1700000000);
    view->nameView()->inputTF()->setText("");
    view->nameView()->editChanged();
    settle();
    // As on the creation sheet, an empty name blocks saving; the next name brings the button back.
    EXPECT_FALSE(view->doneBtn()->isEnabled());
    view->nameView()->inputTF()->setText("Landmine Row");
    view->nameView()->editChanged();
    settle();
    EXPECT_TRUE(view->doneBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(view->doneBtn()));
    advance(0.5);
    settle();
    auto row = rows()[0];
    EXPECT_EQ(row.exerciseName, "Landmine Row");
    EXPECT_NEAR(row.updateTime, platform::Clock::nowMs(), 500);
    // The rename leaves the photo text alone and writes no file, as no new photo was given.
    EXPECT_EQ(row.headerImageBase64Str, "stored");
    EXPECT_FALSE(std::filesystem::exists(photoFile(row.ID)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].exercise);

    // Five seconds put the first save outside the tolerance of 500 ms, so the check of updateTime
    // below passes only if the second save sets it anew.
    advance(5);
    auto again = openEditView(1700000000);
    again->editedImage(fixturePhoto());
    ASSERT_TRUE(driver().tap(again->doneBtn()));
    advance(0.5);
    settle();
    // row is a copy, so it has to be read again after the save.
    row = rows()[0];
    EXPECT_NEAR(row.updateTime, platform::Clock::nowMs(), 500);
    EXPECT_TRUE(std::filesystem::exists(photoFile(row.ID)));
    ASSERT_TRUE(row.headerImageBase64Str);
    // The text must be replaced together with the file, or the two would hold different photos.
    EXPECT_NE(*row.headerImageBase64Str, "stored");
}

// Goes through the question twice, first cancelled and then confirmed, with a rename typed but not
// saved. Hiding works on the stored row, so the typed name is lost.
TEST_F(VeskCustomExerciseFlows, HidingStoresTheRowNotTheEditsAfterTheQuestion) {
    storeExercise(1700000000, "Landmine Press", "1", "24");
    auto view = openEditView(1700000000);
    view->nameView()->inputTF()->setText("Renamed");
    view->nameView()->editChanged();
    settle();

    ASSERT_TRUE(driver().tap(view->hideBtn()));
    advance(0.3);
    // Counted at the tap, before any answer is given.
    EXPECT_EQ(std::count(tracker->events.begin(), tracker->events.end(), "custom_hide_click"), 1);
    // The question comes up over the detail sheet, so it is looked for there and not on
    // screenUnder.
    auto question = std::dynamic_pointer_cast<VeskActionExplainHideConfirmController>(detailSheet->presentedViewController());
    ASSERT_TRUE(question);
    ASSERT_TRUE(driver().tap(question->cancelButton()));
    advance(0.5);
    // After a cancel both the sheet and the row are as they were, and the view can be used again.
    EXPECT_TRUE(detailSheet->isPresented());
    EXPECT_FALSE(rows()[0].isDeleted);

    advance(1);  // past the button's repeat guard
    ASSERT_TRUE(driver().tap(view->hideBtn()));
    advance(0.3);
    question = std::dynamic_pointer_cast<VeskActionExplainHideConfirmController>(detailSheet->presentedViewController());
    ASSERT_TRUE(question);
    ASSERT_TRUE(driver().tap(question->sureButton()));
    advance(0.3);
    EXPECT_TRUE(rows()[0].isDeleted);
    // The name from the store, not the "Renamed" still in the field.
    EXPECT_EQ(rows()[0].exerciseName, "Landmine Press");
    EXPECT_NEAR(rows()[0].updateTime, platform::Clock::nowMs(), 500);
    ASSERT_EQ(notices.size(), 1u);
    // The hidden exercise travels with the notice, so a listener learns which one it was.
    ASSERT_TRUE(notices[0].exercise);
    EXPECT_EQ(notices[0].exercise->ID, 1700000000);
    // The row is already marked while the sheets are still closing; the extra time lets the detail
    // sheet finish.
    advance(0.5);
    EXPECT_FALSE(detailSheet->isPresented());
}

class VeskCustomExercisePictures : public VeskCustomExerciseFlows, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskCustomExercisePictures, CreationSheetAndEditView) {
    setAppLanguage(GetParam());
    auto sheet = openCreation();
    fill(sheet, "Cable Row", {1, 3}, {24, 35});
    keepPNG(std::string("custom-exercise-create-") + GetParam());
    // The creation sheet is cancelled first, because openEditView presents from the same
    // screenUnder.
    ASSERT_TRUE(driver().tap(sheet->cancelBtn()));
    advance(0.5);
    storeExercise(1700000000, "Landmine Press", "1,3,4", "24");
    openEditView(1700000000);
    keepPNG(std::string("custom-exercise-edit-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskCustomExercisePictures, ::testing::Values("en", "ar"));

// The header of either screen opens the camera-or-album sheet; a photo taken, used and framed there becomes
// the header's picture, and the sheet with the camera is gone.
class VeskCustomExerciseHeaderPhoto : public VeskCustomExerciseFlows, public ::testing::WithParamInterface<bool> {
protected:
    // The reset comes before the permission, which it would otherwise wipe out. With access
    // already granted, the camera opens without asking.
    void SetUp() override {
        VeskCustomExerciseFlows::SetUp();
        platform::CaptureDevice::resetForTesting();
        platform::CaptureDevice::setCameraAuthorizationStatus(platform::AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        platform::CaptureDevice::resetForTesting();
        VeskCustomExerciseFlows::TearDown();
    }
    // Waits 0.8 s, longer than the other helpers, so that the next screen has arrived, and lays
    // out the window so that the next tap finds its button in place.
    void tap(const std::string& id) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        advance(0.8);
        settle();
        window()->layoutIfNeeded();
    }
    // Walks up the chain of presented controllers from the screen, because the photo sheet lies
    // above the creation or detail sheet and may have the camera above it. Null means that it is
    // gone.
    std::shared_ptr<VeskChoosePhotoWayAlertViewController> photoSheet() const {
        for (auto c = screenUnder->presentedViewController(); c; c = c->presentedViewController())
            if (auto sheet = std::dynamic_pointer_cast<VeskChoosePhotoWayAlertViewController>(c)) return sheet;
        return nullptr;
    }
};

TEST_P(VeskCustomExerciseHeaderPhoto, TakesTheCameraPhotoFromTheSheet) {
    std::shared_ptr<VeskExerciseCreateController> creation;
    std::shared_ptr<VeskCustomActionInstructionView> edit;
    // True runs the creation sheet, false the edit view; the steps after this are the same for
    // both.
    if (GetParam()) {
        creation = openCreation();
    } else {
        storeExercise(1700000000, "Landmine Press", "1", "24");
        edit = openEditView(1700000000);
    }
    // A reference into the screen that creation or edit keeps alive, so the last check looks at
    // the same header that was tapped.
    const auto& header = creation ? creation->header() : edit->header();
    tap("customExercise.header");
    ASSERT_TRUE(photoSheet());
    tap("photoWay.camera");
    tap("camera.shutter");
    tap("camera.use");
    tap("editPhoto.done");
    EXPECT_TRUE(header.nameLabel()->isHidden());
    // Done in the photo editor must close the whole stack above the form, not just the editor.
    EXPECT_FALSE(photoSheet());
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskCustomExerciseHeaderPhoto, ::testing::Bool());

}  // namespace
