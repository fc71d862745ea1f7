/*
 * Chains the items by leading and trailing edges, so one set of constraints serves both reading
 * directions, and sets the opening scroll position for right-to-left languages.
 */
#include "app/Exercise/View/VeskSidewaysRow.h"

#include "app/Tool/RBInternationalHandler.h"
#include "platform/foundation/DispatchQueue.h"

void chainSidewaysRowItem(platform::ConstraintMaker& make, platform::View* previous, bool last,
                          platform::LayoutItem* content, double inset, double gap) {
    if (previous) make.leading().equalTo(previous->mas_trailing()).offset(gap);
    else make.leading().equalTo(content).offset(inset);
    if (last) make.trailing().equalTo(content).offset(-inset);
}

void showSidewaysRowStartLater(const std::shared_ptr<platform::View>& owner,
                               const std::shared_ptr<platform::ScrollView>& row) {
    if (!RBInternationalHandler::isNeedRTL()) return;
    // Weak pointers keep the delayed block from prolonging the life of a screen closed in the
    // meantime.
    std::weak_ptr<platform::View> weakOwner = owner;
    std::weak_ptr<platform::ScrollView> weakRow = row;
    platform::DispatchQueue::main().after(0.1, [weakOwner, weakRow] {
        auto me = weakOwner.lock();
        auto scroll = weakRow.lock();
        if (!me || !scroll) return;
        // The sizes read next are only right after layout. Content 600 wide in a row of 375 gives
        // an offset of 225.
        me->layoutIfNeeded();
        scroll->setContentOffset(platform::Point(scroll->contentSize().width - scroll->bounds().width(), 0), false);
    });
}
