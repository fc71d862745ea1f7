#include "app/Guide/View/KMGuideCoverViewNew.h"

#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"

namespace {
std::shared_ptr<platform::Label> coverLabel(double size, int64_t lines) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::boldSystemFontOfSize(size));
    label->setTextColor(platform::Color::whiteColor());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setNumberOfLines(lines);
    return label;
}
}  // namespace

KMGuideCoverViewNew::KMGuideCoverViewNew() : platform::View(platform::Rect()) {}

void KMGuideCoverViewNew::setUp() {
    setFrame({0, 0, VeskScreen::width(), VeskScreen::height()});
    const double w = VeskScreen::width();
    const bool narrow = w == 320, design = w == 375;
    titleLabel = coverLabel(narrow ? 23 : design ? 25 : 27, narrow ? 1 : 2);
    deTailLabel = coverLabel(narrow ? 14 : design ? 15 : 18, design ? 2 : 3);
    addSubview(titleLabel);
    addSubview(deTailLabel);
    viewX = 24;
    initUI();
    for (auto& view : animationArr) VeskFrame::setLeft(*view, VeskFrame::left(*view) + VeskScreen::width());
}

void KMGuideCoverViewNew::startAnimation() {
    for (size_t i = 0; i < animationArr.size(); ++i) {
        auto view = animationArr[i];
        platform::View::animateWithDuration(0.3, 0.1 + 0.1 * static_cast<double>(i),
                                            platform::kViewAnimationOptionCurveEaseOut, [view] {
                                                VeskFrame::setLeading(*view, VeskFrame::leading(*view) -
                                                                                 VeskScreen::width());
                                            });
    }
}

void KMGuideCoverViewNew::nextStep() { platform::NotificationCenter::defaultCenter().post("guideNext"); }

void KMGuideCoverViewNew::endAnimation() {
    const size_t count = animationArr.size();
    for (size_t i = 0; i < count; ++i) {
        auto view = animationArr[i];
        const bool last = i + 1 == count;
        platform::View::animateWithDuration(
            0.2, 0.05 * static_cast<double>(i), platform::kViewAnimationOptionCurveEaseOut,
            [view] { VeskFrame::setLeft(*view, VeskFrame::left(*view) - VeskScreen::width()); },
            [view, last](bool) {
                if (last) platform::NotificationCenter::defaultCenter().post("guideAnimationEnd");
                view->setHidden(false);
            });
    }
}

void KMGuideCoverViewNew::quickStart() {
    for (auto& view : animationArr) {
        VeskFrame::setLeft(*view, VeskFrame::left(*view) - VeskScreen::width());
        view->setHidden(true);
    }
}

void KMGuideCoverViewNew::resetSubview() {
    for (auto& view : animationArr) {
        view->resignFirstResponder();
        VeskFrame::setLeft(*view, VeskFrame::left(*view) + VeskScreen::width());
    }
}
