/*
 * Builds the bar's views and constraints once, in the constructor; later calls to configWithTitle
 * change the name, the enabled state and the pencil's constraints on those same views. Name,
 * pencil and caption sit in a container, and a control added over them takes the taps. A back tap
 * ends in backBlock; a name tap climbs from the control to the bar and ends in editBlock through
 * editAction. The control's enabled flag is the bar's record of whether the name may be changed.
 */
#include "app/plans/VeskWorkoutEditNavigationView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskBarButton.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskWorkoutEditNavigationView::VeskWorkoutEditNavigationView() { setContentUI(); }

void VeskWorkoutEditNavigationView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const auto white = platform::Color::whiteColor();

    backButton_ = veskBarButton("edit.back", &VeskWorkoutEditNavigationView::backAction);
    platform::Image::Ptr back = imageNamed("icon_general_back");
    // The image may be null, so both the tint and the right-to-left flip are guarded.
    if (back) back = back->tinted(white);
    if (back && RBInternationalHandler::isNeedRTL()) back = back->withHorizontallyFlippedOrientation();
    setNormalImage(*backButton_, back);
    addSubview(backButton_);
    backButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(VeskScreen::statusBarHeight());
        make.leading().equalTo(self).offset(2);
        make.size().equalTo(platform::Size{44, 44});
    });

    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // No height is set on the bar: it comes to the status bar height, 6, the name, the caption
        // and 6 more. With a status bar of 20 the container starts at 26.
        make.top().equalTo(self).offset(VeskScreen::statusBarHeight() + 6);
        make.bottom().equalTo(self).offset(-6);
        make.leading().equalTo(backButton_->mas_trailing()).offset(2);
        make.trailing().equalTo(self).offset(-15);
    });
    auto* box = static_cast<platform::LayoutItem*>(containerView_.get());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 18));
    titleLabel_->setTextColor(white);
    // Zero lifts the line limit, so a long name wraps and pushes the caption and the bar's bottom
    // down.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("edit.title");
    containerView_->addSubview(titleLabel_);

    imageView_ = std::make_shared<platform::ImageView>();
    platform::Image::Ptr pencil = imageNamed("icon_general_edit_a");
    if (pencil) imageView_->setImage(pencil->tinted(white.withAlphaComponent(0.5)));
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    imageView_->setAccessibilityIdentifier("edit.pencil");
    containerView_->addSubview(imageView_);

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 14));
    desLabel_->setTextColor(white);
    desLabel_->setText(localizedText("edit_mode"));
    desLabel_->setAccessibilityIdentifier("edit.caption");
    containerView_->addSubview(desLabel_);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(box);
        // An upper limit, not an equality, lets the label end with its text so that the pencil can
        // follow it directly.
        make.trailing().lessThanOrEqualTo(box);
        // Keeps a line's room when the name is empty, so the caption does not slide up.
        make.height().greaterThanOrEqualTo(18);
    });
    imageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(titleLabel_.get());
        make.leading().equalTo(titleLabel_->mas_trailing()).offset(kPencilGap);
        make.size().equalTo(platform::Size{kPencilSize, kPencilSize});
        make.trailing().lessThanOrEqualTo(box);
    });
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.leading().bottom().equalTo(box);
        make.trailing().lessThanOrEqualTo(box);
    });

    titleBgView_ = std::make_shared<platform::Control>();
    titleBgView_->setAccessibilityIdentifier("edit.name");
    // Built in the constructor, before the bar can hand out a weak reference to itself: the bar is found
    // among the control's ancestors.
    titleBgView_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            for (auto v = sender.superview(); v; v = v->superview())
                if (auto bar = std::dynamic_pointer_cast<VeskWorkoutEditNavigationView>(v)) return bar->editAction();
        },
        platform::kControlEventTouchUpInside);
    // Added last so that it lies above the labels and the pencil and receives their touches.
    containerView_->addSubview(titleBgView_);
    titleBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(titleLabel_.get());
        make.bottom().equalTo(desLabel_.get());
        make.trailing().equalTo(box);
    });
}

void VeskWorkoutEditNavigationView::configWithTitle(const std::string& title, bool isEditEnable) {
    titleLabel_->setText(title);
    titleBgView_->setEnabled(isEditEnable);
    imageView_->setHidden(!isEditEnable);
    // A hidden view still takes part in layout, so size and gap go to zero as well. In a container
    // 300 wide the name may take 278 with the pencil (16 + 6) and the full 300 without it.
    imageView_->mas_updateConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel_->mas_trailing()).offset(isEditEnable ? kPencilGap : 0);
        make.size().equalTo(isEditEnable ? platform::Size{kPencilSize, kPencilSize} : platform::Size{0, 0});
    });
    setNeedsLayout();
}

void VeskWorkoutEditNavigationView::backAction() {
    if (backBlock) backBlock();
}

// This method is public, so the enabled flag is checked here too and a direct call cannot get
// round it.
void VeskWorkoutEditNavigationView::editAction() {
    if (editBlock && titleBgView_->isEnabled()) editBlock();
}
