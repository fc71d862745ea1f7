/*
 * Supplies what the settings rows have in common: a font scale for narrow screens, the arrow, the
 * separator and the inset card area. A row class calls these helpers while it builds its content
 * and places the returned views itself.
 */
#include "app/Setting/VeskSettingBaseCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

double VeskSettingBaseCell::cellHeight() { return platform::TableView::kAutomaticDimension; }

void VeskSettingBaseCell::setKey(std::string key) {
    key_ = std::move(key);
    setNeedsUpdateConstraints();
}

const platform::ViewPtr& VeskSettingBaseCell::line() const {
    // A shared empty pointer, because the method returns a reference and a temporary would dangle.
    // Callers test it for null.
    static const platform::ViewPtr none;
    return none;
}

double VeskSettingBaseCell::rowFontSize(double size) {
    const double width = VeskScreen::width();
    // On a screen 320 points wide, 16 becomes 16 * 320 / 375, about 13.65; at 375 and wider it
    // stays 16.
    return width <= VeskScreen::kDesignWidth ? size * width / VeskScreen::kDesignWidth : size;
}

platform::ViewPtr VeskSettingBaseCell::makeArrow() {
    auto image = imageNamed("icon_arrow_gray");
    if (RBInternationalHandler::isNeedRTL()) image = VeskImage::flipHorizontal(image);
    auto arrow = std::make_shared<platform::ImageView>(image);
    arrow->setContentMode(platform::ContentMode::ScaleAspectFit);
    return arrow;
}

platform::ViewPtr VeskSettingBaseCell::makeLine() {
    auto line = std::make_shared<platform::View>();
    // Sets the colour alone; the row that uses the line gives it its height through constraints.
    line->setBackgroundColor(colorWithHexString("#DDDDDD"));
    return line;
}

platform::ViewPtr VeskSettingBaseCell::makeBackView(double height, double priority) {
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    auto back = std::make_shared<platform::View>();
    contentView()->addSubview(back);
    back->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        // Top and bottom are tied to the content, so the height set here is also what an
        // automatically sized row takes. A priority below 1000 lets a required constraint override
        // it.
        make.top().bottom().equalTo(content);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.height().equalTo(height).priority(priority);
    });
    return back;
}
