#pragma once
// One exercise of the catalogue, read from the packaged exercise data of a language or made from a custom
// exercise. The data manager builds a new entry on every lookup, so callers own what they get.
//
// The properties carry the JSON names of the data file, except `ID`, which is "id" there and in the
// key-value form (toDictionary) that the data manager's id maps keep.
//
// Texts come from the entry of the app language; what does not depend on the language (unit, equipment,
// custom fields, the custom flag) is read from the English entry of the same ID, looked up afresh on every
// call: an entry caches nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskActionDetailCustomFieldModel.h"
#include "app/data/VeskActionDetailPlaySpeedModel.h"
#include "app/data/VeskActionDetailTipModel.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class VeskActionDetailModel : public platform::Object {
public:
    std::string unit;
    std::string levelid;
    std::string videoUrl;
    std::string imagePath;
    bool alternation = false;
    int64_t ID = 0;
    int64_t speed = 0;
    int64_t wmspeed = 0;
    std::string categorynums;
    int64_t classid = 0;
    std::string muscle;
    bool womenset = false;
    bool jumped = false;
    int64_t kaluli = 0;
    int64_t etype = 0;
    int64_t strength = 0;
    std::vector<std::string> qicai;
    std::vector<std::string> helpqicai;
    std::vector<std::string> mainqicai;
    // Shared with copies, as the nested objects of the entry are.
    std::shared_ptr<VeskActionDetailCustomFieldModel> customfields;
    std::vector<VeskActionDetailTipModel> tips;
    std::shared_ptr<VeskActionDetailPlaySpeedModel> playspeeds;
    platform::Array imgs;
    platform::Array wmimgs;
    int64_t mankaluli = 0;
    int64_t womankaluli = 0;
    bool isCustom = false;

    std::string className() const override { return "VeskActionDetailModel"; }

    // The name and introduction with the data's escapes turned back into characters (filterSpecialText).
    // The key-value form holds these filtered texts too.
    std::string name() const;
    std::string introduce() const;
    void setName(std::string name) { name_ = std::move(name); }
    void setIntroduce(std::string introduce) { introduce_ = std::move(introduce); }

    // The JSON names of the data file, which are also those of the key-value form ("id" for ID).
    static const platform::FieldTable<VeskActionDetailModel>& fields();
    // A new entry carrying every property; the custom fields and play speeds are shared with it.
    std::shared_ptr<VeskActionDetailModel> copy() const { return std::make_shared<VeskActionDetailModel>(*this); }

    // The English entry of the same ID, looked up afresh on each call; null when English has none.
    std::shared_ptr<VeskActionDetailModel> getEnDetail() const;
    // The set type (VeskActionSetType) from the English entry.
    int64_t actionSetType() const;
    // The English entry has no main equipment (also when there is no English entry).
    bool isSelfWeight() const;
    // The English entry is done for time (unit "s").
    bool isTimesCount() const;
    // This entry's own main equipment holds the barbell ("24").
    bool isContainBarBell() const;

    // The names of the English entry's main, then (not yet listed) helper equipment, joined by ", ".
    std::string equipmentText() const;
    // The shown names of those items, in order, joined by ", "; ids without an item or a name add nothing.
    static std::string equipmentShowTextWithIds(const std::vector<std::string>& ids);
    // The English entry's primary (secondary) muscles by name, each word capitalised; unknown ids add nothing.
    std::vector<std::string> muscleMajorNames() const;
    std::vector<std::string> muscleMinorNames() const;
    // The muscle line of the exercise detail, joined by ", ": for a custom exercise its body parts as they
    // are named; otherwise the primary muscles, then the secondary ones not already among them.
    std::string muscleText() const;

private:
    std::string introduce_;
    std::string name_;
};
