/*
 * Presents a choice of actions either as a centred alert or as a sheet at the bottom, with its own
 * transition. Actions and text fields are collected first; loading the view turns them into
 * buttons once, in display order, and each layout pass then places them and redraws the
 * separators. A tap on a button, or on the dimmed background of a sheet, ends in tapped, which
 * dismisses the controller and runs the action's handler afterwards. The controller serves as its
 * own transitioning delegate and hands out an AlertAnimator for each direction.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace platform {

namespace {

constexpr double kAlertButtonHeight = 44;
constexpr double kSheetButtonHeight = 57;
constexpr double kSheetMargin = 8;
// One pixel of the screen, never thinner than half a point.
double hairline() { return std::max(0.5, 1 / Screen::main()->scale()); }
const Color kCardColor = Color::white(0.97);
const Color kSeparatorColor = Color::white(0.78);
const Color kSheetHeaderColor = Color::white(0.56);

// Zero for a hidden label lets the layouts skip its spacing too. The height is rounded up so that
// a fractional measurement does not cut off the last line, and 10000 serves as a practically
// unlimited height.
double labelHeight(const std::shared_ptr<Label>& label, double width) {
    if (!label || label->isHidden()) return 0;
    return std::ceil(label->sizeThatFits({width, 10000}).height);
}

// A missing or empty text still yields a label, only hidden, because the layouts find title and
// message by their position in the header.
std::shared_ptr<Label> makeLabel(const std::optional<std::string>& text, FontPtr font, const Color& color) {
    auto label = std::make_shared<Label>();
    label->setText(text.value_or(""));
    label->setFont(std::move(font));
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setHidden(!text || text->empty());
    return label;
}

}  // namespace

// The fade in and out, with the sheet's cards rising from below the screen and sinking back.
class AlertAnimator : public ViewControllerAnimatedTransitioning {
public:
    explicit AlertAnimator(bool presenting) : presenting_(presenting) {}
    double transitionDuration(const ViewControllerContextTransitioning*) const override {
        return AlertController::kTransitionDuration;
    }
    void animateTransition(ViewControllerContextTransitioning& context) override {
        using Key = ViewControllerContextTransitioning::Key;
        // The alert is the incoming controller when presenting and the outgoing one when
        // dismissing.
        auto alert = std::dynamic_pointer_cast<AlertController>(
            context.viewControllerForKey(presenting_ ? Key::To : Key::From));
        auto* ctx = &context;
        if (!alert) {
            // The transition has to be completed even when there is nothing to animate, or it
            // would stay pending.
            context.completeTransition(true);
            return;
        }
        auto view = alert->view();
        auto dim = alert->dim_;
        double dimAlpha = dim->alpha();
        bool sheet = alert->style_ == AlertControllerStyle::ActionSheet;
        std::vector<ViewPtr> cards{alert->card_};
        // Only a sheet with a cancel action has this second card; it moves together with the main
        // one.
        if (alert->cancelCard_) cards.push_back(alert->cancelCard_);
        // Moving a card down by the whole height of the view puts it below the bottom edge,
        // wherever it rests.
        double drop = view->bounds().height();
        if (presenting_) {
            view->setFrame(context.containerView()->bounds());
            context.containerView()->addSubview(view);
            // The cards need their final size and position before the starting transforms are
            // applied, since the animation only returns those transforms to identity.
            view->layoutIfNeeded();
            // The dim's resting opacity, 0.2 for an alert and 0.4 for a sheet, is read before it
            // is zeroed because the fade must end there.
            dimAlpha = dim->alpha();
            dim->setAlpha(0);
            for (const auto& c : cards) {
                if (sheet)
                    c->setTransform(AffineTransform::makeTranslation(0, drop));
                else {
                    c->setAlpha(0);
                    // An alert starts a fifth larger and shrinks into place while fading in. On
                    // dismissal it only fades, with no scaling.
                    c->setTransform(AffineTransform::makeScale(1.2, 1.2));
                }
            }
        }
        bool presenting = presenting_;
        // The completion holds the context by plain pointer, so the context must live until the
        // animation ends.
        View::animateWithDuration(
            transitionDuration(&context), 0, kViewAnimationOptionCurveEaseOut,
            [=] {
                dim->setAlpha(presenting ? dimAlpha : 0);
                for (const auto& c : cards) {
                    if (sheet)
                        c->setTransform(presenting ? AffineTransform() : AffineTransform::makeTranslation(0, drop));
                    else {
                        c->setAlpha(presenting ? 1 : 0);
                        c->setTransform(AffineTransform());
                    }
                }
            },
            [ctx](bool finished) { ctx->completeTransition(finished); });
    }

private:
    bool presenting_;
};

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 AlertControllerStyle style)
    : alertTitle_(std::move(title)), message_(std::move(message)), style_(style) {
    // This style leaves the presenting screen in place, so it shows through the dimmed background.
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

// A null action is ignored, and a second cancel action is refused with a warning. Buttons are
// built once, when the view loads, so actions must be added before that to be shown.
void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    if (!action) return;
    if (action->style() == AlertActionStyle::Cancel)
        for (const auto& a : actions_)
            if (a->style() == AlertActionStyle::Cancel) {
                Log::warning("An alert can have only one cancel action; \"" + action->title() + "\" was not added");
                return;
            }
    actions_.push_back(std::move(action));
}

// Refused with a warning for sheets. Like the actions, fields must be added before the view loads.
void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
    if (style_ != AlertControllerStyle::Alert) {
        Log::warning("Text fields can only be added to an alert");
        return;
    }
    auto field = std::make_shared<TextField>();
    field->setFont(Font::systemFontOfSize(13));
    field->setBorderStyle(TextBorderStyle::Line);
    field->setBackgroundColor(Color::whiteColor());
    // Runs after the defaults are set, so the caller can override the font, border and background.
    if (configure) configure(*field);
    fields_.push_back(std::move(field));
}

// In an alert, OK then Cancel is shown as Cancel, OK, while A, Cancel, B becomes A, B, Cancel. A
// sheet with Delete and Cancel keeps Cancel last.
std::vector<std::shared_ptr<AlertAction>> AlertController::shownOrder() const {
    std::vector<std::shared_ptr<AlertAction>> out;
    std::shared_ptr<AlertAction> cancel;
    for (const auto& a : actions_) {
        if (a->style() == AlertActionStyle::Cancel)
            cancel = a;
        else
            out.push_back(a);
    }
    if (!cancel) return out;
    // Two actions of an alert sit side by side with the cancel action first; otherwise it comes last.
    if (style_ == AlertControllerStyle::Alert && actions_.size() == 2)
        out.insert(out.begin(), cancel);
    else
        out.push_back(cancel);
    return out;
}

// Follows the display order, not the order in which the actions were added.
std::vector<std::shared_ptr<Button>> AlertController::actionButtons() const {
    std::vector<std::shared_ptr<Button>> out;
    for (const auto& [action, button] : buttons_) out.push_back(button);
    return out;
}

void AlertController::loadView() {
    auto view = std::make_shared<View>(Screen::main()->bounds());
    view->setBackgroundColor(std::nullopt);
    setView(view);
    auto dim = Button::buttonWithType(ButtonType::Custom);
    dim->setBackgroundColor(Color::blackColor());
    dim->setAlpha(style_ == AlertControllerStyle::Alert ? 0.2 : 0.4);
    dim->setAccessibilityIdentifier("alert.dim");
    // The dim button belongs to this controller's view, so its handler must not hold the
    // controller strongly.
    std::weak_ptr<Object> weak = weak_from_this();
    dim->addTarget(
        [weak](Control&, const Event*) {
            auto self = std::static_pointer_cast<AlertController>(std::static_pointer_cast<ViewController>(weak.lock()));
            // A touch outside the card leaves an alert open. On a sheet it counts as choosing the
            // cancel action, and does nothing if there is none.
            if (!self || self->style_ != AlertControllerStyle::ActionSheet) return;
            for (const auto& a : self->actions_)
                if (a->style() == AlertActionStyle::Cancel) self->tapped(a);
        },
        kControlEventTouchUpInside);
    dim_ = dim;
    // Added before the cards so that it lies beneath them and receives only the touches they don't
    // cover.
    view->addSubview(dim_);
    buildCard();
    // Set here because weak_from_this is still empty while a constructor runs.
    setTransitioningDelegate(std::static_pointer_cast<AlertController>(std::static_pointer_cast<ViewController>(weak.lock())));
}

// Creates the views without placing them; viewDidLayoutSubviews does that. It also fills buttons_
// in shownOrder, which both layouts rely on for position.
void AlertController::buildCard() {
    bool alert = style_ == AlertControllerStyle::Alert;
    auto makeCard = [alert] {
        auto card = std::make_shared<View>();
        card->setBackgroundColor(kCardColor);
        card->layer().setCornerRadius(alert ? 14 : 13);
        // Clipping keeps the square button highlights and separators inside the rounded corners.
        card->setClipsToBounds(true);
        return card;
    };
    card_ = makeCard();
    card_->setAccessibilityIdentifier(alert ? "alert.card" : "sheet.card");
    viewIfLoaded()->addSubview(card_);
    header_ = std::make_shared<View>();
    header_->setBackgroundColor(std::nullopt);
    card_->addSubview(header_);
    if (alert) {
        // The title must go in first and the message second, as the layouts read them as subviews
        // 0 and 1 of the header.
        header_->addSubview(makeLabel(alertTitle_, Font::systemFontOfSize(17, SystemFontWeight::Bold), Color::blackColor()));
        header_->addSubview(makeLabel(message_, Font::systemFontOfSize(13), Color::blackColor()));
    } else {
        header_->addSubview(makeLabel(alertTitle_, Font::systemFontOfSize(13, SystemFontWeight::Bold), kSheetHeaderColor));
        header_->addSubview(makeLabel(message_, Font::systemFontOfSize(13), kSheetHeaderColor));
    }
    for (const auto& field : fields_) card_->addSubview(field);

    std::weak_ptr<Object> weak = weak_from_this();
    for (const auto& action : shownOrder()) {
        bool cancel = action->style() == AlertActionStyle::Cancel;
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setTitle(action->title(), kControlStateNormal);
        // Named by the order the actions were added, whatever order they show in.
        const auto added = std::find(actions_.begin(), actions_.end(), action) - actions_.begin();
        // With OK added first and Cancel second, an alert shows Cancel on the left but its
        // identifier is still "alert.action.1".
        button->setAccessibilityIdentifier("alert.action." + std::to_string(added));
        Color color = action->style() == AlertActionStyle::Destructive ? Color::systemRedColor() : Color::systemBlueColor();
        button->setTitleColor(color, kControlStateNormal);
        button->setTitleColor(Color::white(0.6), kControlStateDisabled);
        // Fixed when the view loads, so a preferred action has to be chosen before then to appear
        // bold.
        bool bold = cancel || action == preferred_;
        double size = alert ? 17 : 20;
        button->titleLabel()->setFont(Font::systemFontOfSize(size, bold ? SystemFontWeight::Bold : SystemFontWeight::Regular));
        // A single grey pixel is enough, as the background image is stretched over the button.
        button->setBackgroundImage(GeneratedImage::solidColor(Color::white(0.85), {1, 1}, 1), kControlStateHighlighted);
        button->setEnabled(action->isEnabled());
        button->addTarget(
            [weak, action](Control&, const Event*) {
                auto self =
                    std::static_pointer_cast<AlertController>(std::static_pointer_cast<ViewController>(weak.lock()));
                // The action is asked again at the moment of the tap, because it may have been
                // disabled since the button was last updated.
                if (self && action->isEnabled()) self->tapped(action);
            },
            kControlEventTouchUpInside);
        // A sheet's cancel button gets a card of its own below the main one; in an alert it shares
        // the card with the other buttons.
        if (cancel && !alert) {
            cancelCard_ = makeCard();
            cancelCard_->setAccessibilityIdentifier("sheet.cancel");
            viewIfLoaded()->addSubview(cancelCard_);
            cancelCard_->addSubview(button);
        } else {
            card_->addSubview(button);
        }
        buttons_.emplace_back(action, button);
    }
}

void AlertController::viewDidLayoutSubviews() {
    dim_->setFrame(viewIfLoaded()->bounds());
    // Layout can run many times, so the old lines are removed first or they would pile up on the
    // card.
    for (auto& s : separators_) s->removeFromSuperview();
    separators_.clear();
    // A change to an action's enabled state reaches its button here, at the next layout pass.
    for (const auto& [action, button] : buttons_) button->setEnabled(action->isEnabled());
    if (style_ == AlertControllerStyle::Alert)
        layoutAlert();
    else
        layoutSheet();
}

// Stacks header, fields and buttons downwards in the card's own coordinates, with y as the running
// height. A title of 21 points and a message of 16 give 20 + 21 + 4 + 16 + 20 = 81, and a row of
// two buttons makes the card 125 high.
void AlertController::layoutAlert() {
    auto separator = [this](const Rect& frame) {
        auto line = std::make_shared<View>(frame);
        line->setBackgroundColor(kSeparatorColor);
        // The line lies on top of a button, so it must let touches through to it.
        line->setUserInteractionEnabled(false);
        card_->addSubview(line);
        separators_.push_back(line);
    };
    double width = kAlertWidth;
    double inner = width - 32;
    auto title = std::static_pointer_cast<Label>(header_->subviews()[0]);
    auto message = std::static_pointer_cast<Label>(header_->subviews()[1]);
    double y = 20;
    double th = labelHeight(title, inner);
    title->setFrame({{16, y}, {inner, th}});
    y += th;
    double mh = labelHeight(message, inner);
    if (mh > 0) {
        // The gap belongs between two texts, so it is left out when the title is absent.
        if (th > 0) y += 4;
        message->setFrame({{16, y}, {inner, mh}});
        y += mh;
    }
    y += 20;
    header_->setFrame({{0, 0}, {width, y}});
    if (!fields_.empty()) {
        // Moves the first field up into the header's bottom padding, leaving 12 points under the
        // text. One field takes y from 81 to 73, then 105, then 117, so the buttons start 16
        // points below it.
        y -= 8;
        for (const auto& field : fields_) {
            field->setFrame({{16, y}, {inner, 28}});
            y += 28 + 4;
        }
        y += 12;
    }
    // Two buttons share one row with a vertical line between them; with a different number, each
    // gets a full-width row and a line above it.
    if (buttons_.size() == 2) {
        separator({{0, y}, {width, hairline()}});
        buttons_[0].second->setFrame({{0, y}, {width / 2, kAlertButtonHeight}});
        buttons_[1].second->setFrame({{width / 2, y}, {width / 2, kAlertButtonHeight}});
        separator({{width / 2, y}, {hairline(), kAlertButtonHeight}});
        y += kAlertButtonHeight;
    } else {
        for (const auto& [action, button] : buttons_) {
            separator({{0, y}, {width, hairline()}});
            button->setFrame({{0, y}, {width, kAlertButtonHeight}});
            y += kAlertButtonHeight;
        }
    }
    Rect b = viewIfLoaded()->bounds();
    // Bounds and centre are set instead of the frame because the animator may have a scale or
    // shift on the card, and a frame is not reliable under a transform.
    card_->setBounds({{0, 0}, {width, y}});
    card_->setCenter({b.midX(), b.midY()});
}

// Works up from the bottom of the screen once the card's height is known. With a height of 844 and
// an inset of 34, the cancel card spans 753 to 810 and the main card ends at 745, 8 points above
// it.
void AlertController::layoutSheet() {
    Rect b = viewIfLoaded()->bounds();
    double width = b.width() - 2 * kSheetMargin;
    double inner = width - 32;
    auto title = std::static_pointer_cast<Label>(header_->subviews()[0]);
    auto message = std::static_pointer_cast<Label>(header_->subviews()[1]);
    double y = 0;
    double th = labelHeight(title, inner);
    double mh = labelHeight(message, inner);
    // Without title and message y stays 0, so the header takes no space and the first button
    // starts at the top of the card.
    if (th > 0 || mh > 0) {
        y = 14;
        title->setFrame({{16, y}, {inner, th}});
        y += th;
        if (mh > 0) {
            if (th > 0) y += 6;
            message->setFrame({{16, y}, {inner, mh}});
            y += mh;
        }
        y += 14;
    }
    header_->setFrame({{0, 0}, {width, y}});
    for (const auto& [action, button] : buttons_) {
        // This button sits in the cancel card and is placed further down.
        if (action->style() == AlertActionStyle::Cancel) continue;
        // Skips the line above a button that starts at the very top of the card.
        if (y > 0) {
            auto line = std::make_shared<View>(Rect{{0, y}, {width, hairline()}});
            line->setBackgroundColor(kSeparatorColor);
            card_->addSubview(line);
            separators_.push_back(line);
        }
        button->setFrame({{0, y}, {width, kSheetButtonHeight}});
        y += kSheetButtonHeight;
    }
    double bottom = b.maxY() - std::max(kSheetMargin, viewIfLoaded()->safeAreaInsets().bottom);
    if (cancelCard_) {
        cancelCard_->setBounds({{0, 0}, {width, kSheetButtonHeight}});
        cancelCard_->setCenter({b.midX(), bottom - kSheetButtonHeight / 2});
        // The cancel button is the only subview of its card and fills it.
        cancelCard_->subviews().front()->setFrame({{0, 0}, {width, kSheetButtonHeight}});
        bottom -= kSheetButtonHeight + kSheetMargin;
    }
    card_->setBounds({{0, 0}, {width, y}});
    card_->setCenter({b.midX(), bottom - y / 2});
}

void AlertController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Waits until the view has appeared, so the first field takes focus once it is on screen.
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
}

void AlertController::tapped(const std::shared_ptr<AlertAction>& action) {
    // Only the first tap counts. Without this, a second tap during the dismissal animation could
    // run another handler.
    if (handled_) return;
    handled_ = true;
    for (const auto& field : fields_) field->resignFirstResponder();
    // The handler runs after the dismissal has finished, so it can present another controller. The
    // lambda shares ownership of the action, which therefore outlives this controller if need be.
    dismissViewControllerAnimated(true, [action] {
        if (action->handler()) action->handler()(*action);
    });
}

std::shared_ptr<ViewControllerAnimatedTransitioning> AlertController::animationControllerForPresentedController(
    const ViewControllerPtr&, const ViewControllerPtr&, const ViewControllerPtr&) {
    // The flag picks the direction: true here animates the cards in, and false in the dismissal
    // counterpart animates them out.
    return std::make_shared<AlertAnimator>(true);
}

std::shared_ptr<ViewControllerAnimatedTransitioning> AlertController::animationControllerForDismissedController(
    const ViewControllerPtr&) {
    return std::make_shared<AlertAnimator>(false);
}

}  // namespace platform
