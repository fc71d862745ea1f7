#include "app/data/VeskActionDetailModel.h"

#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"

const platform::FieldTable<VeskActionDetailModel>& VeskActionDetailModel::fields() {
    using M = VeskActionDetailModel;
    static const auto table =
        platform::FieldTable<M>{
            {"unit", &M::unit},
            {"levelid", &M::levelid},
            {"videoUrl", &M::videoUrl},
            {"introduce", &M::introduce},
            {"imagePath", &M::imagePath},
            {"name", &M::name},
            {"alternation", &M::alternation},
            {"ID", &M::ID},
            {"speed", &M::speed},
            {"wmspeed", &M::wmspeed},
            {"categorynums", &M::categorynums},
            {"classid", &M::classid},
            {"muscle", &M::muscle},
            {"womenset", &M::womenset},
            {"jumped", &M::jumped},
            {"kaluli", &M::kaluli},
            {"etype", &M::etype},
            {"strength", &M::strength},
            {"qicai", &M::qicai},
            {"helpqicai", &M::helpqicai},
            {"mainqicai", &M::mainqicai},
            {"customfields", &M::customfields},
            {"tips", &M::tips},
            {"playspeeds", &M::playspeeds},
            {"imgs", &M::imgs},
            {"wmimgs", &M::wmimgs},
            {"mankaluli", &M::mankaluli},
            {"womankaluli", &M::womankaluli},
            {"isCustom", &M::isCustom},
        }
            .jsonKey("ID", "id");
    return table;
}

std::shared_ptr<VeskActionDetailModel> VeskActionDetailModel::getEnDetail() const {
    return VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(ID));
}

int64_t VeskActionDetailModel::actionSetType() const {
    return VeskActionSetType::withEnglishEntry(getEnDetail().get());
}
