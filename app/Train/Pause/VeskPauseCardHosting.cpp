/*
 * Gives pages a card for returning to the workout in progress: makeCard builds it hidden,
 * refreshCard shows or hides it, and continueOnGoingWorkout opens the logger. The state is read
 * from VeskDataManager at each call, so a page must call refreshCard again to pick up a change.
 */
#include "app/Train/Pause/VeskPauseCardHosting.h"

#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/Pause/VeskTrainPauseCardView.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/NavigationController.h"

namespace VeskPauseCardHosting {

platform::ViewPtr makeCard(std::function<void()> continueBlock, const char* identifier) {
    auto card = std::make_shared<VeskTrainPauseCardView>();
    card->setAccessibilityIdentifier(identifier);
    card->setContinueBlock(std::move(continueBlock));
    card->setHidden(true);
    return card;
}

void reloadCard(const platform::ViewPtr& card) {
    // A null view or one of another type is passed over.
    if (auto resume = std::dynamic_pointer_cast<VeskTrainPauseCardView>(card)) resume->reloadData();
}

// Returns whether the card is now shown; with no card it is false even while a workout is going
// on.
bool refreshCard(const platform::ViewPtr& card) {
    if (!card) return false;
    const bool onGoing = VeskDataManager::isHaveOnGoingWorkout();
    card->setHidden(!onGoing);
    reloadCard(card);
    return onGoing;
}

void continueOnGoingWorkout(platform::ViewController& page) {
    // A tap that comes after the workout has gone (its notice still on the way) opens nothing: the kept copy
    // alone is no workout to continue.
    if (!VeskDataManager::isHaveOnGoingWorkout()) return;
    auto workout = VeskDataManager::getWorkoutOnGoing();
    auto stack = page.navigationController();
    if (!workout || !stack) return;
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    // The workout and the continue flag are set before the push, so the logger has them when it
    // comes on screen.
    logger->setLesson(workout);
    logger->setIsContinue(true);
    logger->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(logger, true);
}

}  // namespace VeskPauseCardHosting
