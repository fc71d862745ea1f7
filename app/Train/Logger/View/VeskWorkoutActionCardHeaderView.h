#pragma once
// VeskWorkoutActionCardHeaderView: the top strip of an exercise card in the logger and the plan editor: the
// fold arrow, the exercise's picture (or its short name in capitals when it has none) with a help badge, the
// name over a count line, and the more button. In the logger the count line reads how many sets are done
// ("2/3 done") with a green check once all are; in the plan editor it reads the number of sets; a member of a
// superset says so after a dot. Taps go to the delegate (the card): the arrow and the name area fold or
// unfold, the picture asks for the exercise's detail, the more button for the menu (both drop the keyboard
// first).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/data/VeskActionModel.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

// What the header reports; each does nothing unless the owner overrides it.
class VeskWorkoutActionCardHeaderViewDelegate {
public:
    virtual ~VeskWorkoutActionCardHeaderViewDelegate() = default;
    // YES: unfold the card.
    virtual void showWithSwitch(bool isOpen) { (void)isOpen; }
    virtual void showMenu() {}
    virtual void showExplain() {}
    virtual void supersetLinkClicked() {}
};

class VeskWorkoutActionCardHeaderView : public platform::View {
public:
    explicit VeskWorkoutActionCardHeaderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskWorkoutActionCardHeaderView"; }

    static double heightForView() { return 102; }

    // Shows the exercise in a mode: 0 logger, 1 plan editor.
    void configWithExercise(const std::shared_ptr<VeskActionModel>& exercise, int64_t type);

    void setDelegate(platform::WeakRef<VeskWorkoutActionCardHeaderViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Tap handlers.
    void showAction();
    void explainAction();
    void moreAction();
    void supersetLinkTap();

    const std::shared_ptr<VeskActionModel>& exercise() const { return exercise_; }
    const std::shared_ptr<platform::Button>& showButton() const { return showButton_; }
    const std::shared_ptr<platform::Button>& iconImageButton() const { return iconImageButton_; }
    const std::shared_ptr<platform::Button>& abbreviatedBtn() const { return abbreviatedBtn_; }
    const std::shared_ptr<platform::Button>& askImageView() const { return askImageView_; }
    const std::shared_ptr<platform::Button>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::Button>& moreButton() const { return moreButton_; }
    const std::shared_ptr<platform::ImageView>& signImageView() const { return signImageView_; }
    const std::shared_ptr<platform::Button>& supersetLinkButton() const { return supersetLinkButton_; }
    // Whether the check before the count line shows (it is 15 × 15 then, else 0 × 0).
    bool isCheckShown() const { return checkShown_; }

private:
    void setContentUI();
    void anchorSign(bool shown);
    template <class F>
    void tell(F f) {
        if (auto d = delegate_.lock()) f(*d);
    }

    std::shared_ptr<platform::Button> showButton_;
    std::shared_ptr<platform::Button> iconImageButton_;
    std::shared_ptr<platform::View> coverView_;
    std::shared_ptr<platform::Button> abbreviatedBtn_;
    std::shared_ptr<platform::Button> askImageView_;
    std::shared_ptr<platform::Button> containerView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Button> moreButton_;
    std::shared_ptr<platform::ImageView> signImageView_;
    std::shared_ptr<platform::Button> supersetLinkButton_;
    std::shared_ptr<VeskActionModel> exercise_;
    platform::WeakRef<VeskWorkoutActionCardHeaderViewDelegate> delegate_;
    bool checkShown_ = false;
    std::optional<int64_t> shownActionId_;
};
