// The picker wheel: height in feet and inches with a unit column, at the widths and with the accent lines
// that the app's picker sheets draw themselves (the wheel has no selection band of its own).
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

struct Height : PickerViewDataSource, PickerViewDelegate {
    const std::vector<double> widths{55, 55, 100};
    int64_t numberOfComponentsInPickerView(PickerView&) override { return 3; }
    int64_t numberOfRowsInComponent(PickerView&, int64_t c) override { return c == 0 ? 9 : c == 1 ? 12 : 2; }
    std::optional<double> widthForComponent(PickerView&, int64_t c) override { return widths[size_t(c)]; }
    std::optional<double> rowHeightForComponent(PickerView&, int64_t) override { return 34; }
    ViewPtr viewForRow(PickerView& picker, int64_t row, int64_t c, ViewPtr reusing) override {
        auto label = std::dynamic_pointer_cast<Label>(reusing);
        if (!label) {
            label = std::make_shared<Label>();
            label->setFont(Font::systemFontOfSize(18, SystemFontWeight::Medium));
            label->setTextAlignment(TextAlignment::Center);
        }
        const char* units[] = {"ft / in", "cm"};
        label->setText(c == 0 ? std::to_string(row) + "'" : c == 1 ? std::to_string(row) + "\"" : units[row]);
        label->setTextColor(row == picker.selectedRowInComponent(c) ? hex("#354AD8") : hex("#000000"));
        return label;
    }
};

class PickerScreen : public View {
public:
    using View::View;
    std::shared_ptr<Height> height = std::make_shared<Height>();
};

ViewPtr buildPickerWheel(Size size) {
    auto root = std::make_shared<PickerScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#FFFFFF"));
    const double wheelHeight = 216, top = (size.height - wheelHeight) / 2;
    auto picker = std::make_shared<PickerView>(Rect(0, top, size.width, wheelHeight));
    picker->setAccessibilityIdentifier("gallery.picker.height");
    picker->setDataSource(root->height);
    picker->setDelegate(root->height);
    root->addSubview(picker);
    picker->selectRow(5, 0, false);
    picker->selectRow(9, 1, false);
    picker->reloadAllComponents();  // the chosen rows tinted
    picker->layoutIfNeeded();

    // The screen's own accent lines above and below the middle row of each column.
    const std::vector<double> lines{40, 40, 50};
    double x = (size.width - 220) / 2;
    for (size_t c = 0; c < 3; ++c) {
        const double w = root->height->widths[c];
        for (double y : {wheelHeight / 2 - 14.0, wheelHeight / 2 + 14.0}) {
            auto line = std::make_shared<View>(Rect(x + (w - lines[c]) / 2, y, lines[c], 1));
            line->setBackgroundColor(hex("#354AD8"));
            picker->addSubview(line);
        }
        x += w + PickerView::kComponentSpacing;
    }
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Picker wheel", buildPickerWheel)
