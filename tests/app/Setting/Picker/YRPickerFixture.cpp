/*
 * Implements the recorder and the fixture behind the picker tests. The recorder turns each
 * delegate call into one line of text, and the fixture presents a sheet on a plain screen, moves
 * its wheel and reads its rows. Work waits in the main queue and animations wait for advance(), so
 * the helpers end with settle() to leave a finished state behind.
 */
#include "tests/app/Setting/Picker/YRPickerFixture.h"

#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"

bool YRPickerRecorder::customPickerSelectedString(YRBasePickerVC&, const std::string& text, int64_t row,
                                                  int64_t component, bool needClear) {
    log.push_back(platform::format("%@ %@ %ld %ld", {std::string(needClear ? "final" : "live"), text, row, component}));
    // The answer goes back to the sheet; tests set it to false to see which reports then stay
    // away.
    return takesLiveReport;
}
void YRPickerRecorder::customPickerSelectedIndex(YRBasePickerVC&, int64_t index) {
    log.push_back(platform::format("index %ld", {index}));
}
void YRPickerRecorder::customPickerSelectedValue(YRBasePickerVC&, const std::string& text) { log.push_back("value " + text); }
void YRPickerRecorder::customPickerCancleEvent(YRBasePickerVC&) { log.push_back("cancel"); }
void YRPickerRecorder::datePicker(YRDatePickerVC&, const std::string& year, const std::string& month,
                                  const std::string& day) {
    log.push_back("date " + year + " " + month + " " + day);
}
void YRPickerRecorder::genderPickerSelectedGernder(YRGenderPickerVC&, const std::string& gender) {
    log.push_back("gender " + gender);
}

void YRPickerFixture::SetUp() {
    VeskAppUiFixture::SetUp();
    setAppLanguage("en");
    // Runs after the base set-up and before a sheet exists, so each test starts without stored
    // values.
    VeskDataManager::resetForTesting();
    presenter = std::make_shared<platform::ViewController>();
    presenter->view()->setBackgroundColor(platform::Color::whiteColor());
    setRootViewController(window(), presenter);
    settle();
}

void YRPickerFixture::TearDown() {
    // The window lets go of the presenter before the base fixture is taken down.
    setRootViewController(window(), nullptr);
    presenter.reset();
    VeskDataManager::resetForTesting();
    VeskAppUiFixture::TearDown();
}

// Queued work can change views and layout can queue more work, so the queue is run on both sides
// of the layout.
void YRPickerFixture::settle() {
    drain();
    window()->layoutIfNeeded();
    drain();
}

void YRPickerFixture::present(const std::shared_ptr<YRBasePickerVC>& sheet) {
    presenter->presentViewController(sheet, true);
    settle();
    // Longer than the slide, so the sheet is at rest when a test touches it.
    advance(0.5);
    settle();
}

// selectRow() moves the wheel without telling the sheet, so didSelectRow() is called by hand after
// it; in this order the wheel already stands on the new row when the sheet reads it.
void YRPickerFixture::move(YRBasePickerVC& sheet, int64_t row, int64_t component) {
    auto& wheel = *sheet.pickView();
    wheel.selectRow(row, component, false);
    sheet.didSelectRow(wheel, row, component);
    settle();
}

std::vector<std::string> YRPickerFixture::shownRows(YRBasePickerVC& sheet) {
    auto& wheel = *sheet.pickView();
    std::vector<std::string> rows;
    // A row without a title is returned as "?", so the list keeps one text for each column.
    for (int64_t c = 0; c < wheel.numberOfComponents(); ++c)
        rows.push_back(sheet.titleForRow(wheel, wheel.selectedRowInComponent(c), c).value_or("?"));
    return rows;
}
