#include "app/Tool/VeskLabelHelpers.h"

#include "app/data/VeskDataManager.h"

platform::Size size_fitWitText(platform::Label& label, std::string text) {
    label.setText(std::move(text));
    platform::Rect frame = label.frame();
    platform::Size fitted = label.sizeThatFits(frame.size);
    frame.size.height = fitted.height;
    label.setFrame(frame);
    return fitted;
}

std::shared_ptr<platform::Label> labelWithFrame(const platform::Rect& frame, platform::FontPtr font,
                                                const platform::Color& textColor, int64_t numberOfLines,
                                                const platform::ViewPtr& parent) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(std::move(font));
    label->setTextColor(textColor);
    label->setNumberOfLines(numberOfLines);
    if (parent) parent->addSubview(label);
    return label;
}

void showActionNameWithActionId(platform::Label& label, int64_t actionId) {
    if (auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(actionId))) {
        label.setText(detail->name());
    }
}
