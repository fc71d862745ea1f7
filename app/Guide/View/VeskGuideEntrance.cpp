/*
 * Slides a view in from the edge where reading ends: it is shifted one screen width at once, then
 * eased back. Just the transform changes, so the view's layout stays as it was.
 */
#include "app/Guide/View/VeskGuideEntrance.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ViewAnimation.h"

void enterFromTrailing(const platform::ViewPtr& view, double duration, double delay) {
    const double width = VeskScreen::width();
    view->setTransform(platform::AffineTransform::makeTranslation(RBInternationalHandler::isNeedRTL() ? -width : width, 0));
    platform::View::animateWithDuration(duration, delay, platform::kViewAnimationOptionCurveEaseOut,
                                        [view] { view->setTransform(platform::AffineTransform::identity()); });
}
