/*
 * Builds a two-button alert and presents it from the given controller, with the caller's callback
 * tied to the second button.
 */
#include "app/Train/Logger/VeskExerciseRemoveAlert.h"

#include "app/Tool/VeskLocalizedText.h"
#include "platform/ui/AlertController.h"

void presentRemoveExerciseAlert(platform::ViewController& from, std::function<void()> remove) {
    auto alert = platform::AlertController::make(localizedText("remove_this_exercise_confirm"), std::nullopt,
                                                 platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    // The handler holds its own copy of remove, because the button is tapped after this function
    // has returned.
    alert->addAction(platform::AlertAction::make(localizedText("yes"), platform::AlertActionStyle::Default,
                                                 [remove](platform::AlertAction&) {
                                                     // Calling an empty std::function would throw.
                                                     if (remove) remove();
                                                 }));
    from.presentViewController(alert, true);
}
