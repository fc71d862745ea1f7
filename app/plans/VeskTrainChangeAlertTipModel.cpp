/*
 * Maps a numeric option type to the texts of one dialog row; the type is stored even when unknown,
 * and such a model keeps an empty title and no subtitle.
 */
#include "app/plans/VeskTrainChangeAlertTipModel.h"

#include "app/Tool/VeskLocalizedText.h"

VeskTrainChangeAlertTipModel VeskTrainChangeAlertTipModel::initWithType(int64_t type) {
    VeskTrainChangeAlertTipModel model;
    model.type = type;
    switch (type) {
        case 0: model.title = localizedText("regenerate_this_workout"); break;
        case 1: model.title = localizedText("regenerate_all_workout"); break;
        case 2:
            model.title = localizedText("just_update_my_profile");
            model.subTitle = localizedText("dont_change_any_workout");
            break;
        default: break;
    }
    return model;
}
