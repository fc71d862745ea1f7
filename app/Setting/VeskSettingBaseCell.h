#pragma once
// VeskSettingBaseCell: the base of the settings rows. `key` names what the row shows (the owning screen
// stores the row's string-table key in it); cellHeight is the nominal row height, the automatic dimension
// here (every list sizes its rows from the cells' constraints). Rows with a separator give it as line().
#include <memory>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

class VeskSettingBaseCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskSettingBaseCell"; }

    static double cellHeight();

    const std::string& key() const { return key_; }
    // Stores the key and asks for the constraints to be updated.
    void setKey(std::string key);

    // The separator (none for rows without one).
    virtual const platform::ViewPtr& line() const;

    // A design font size of the settings rows: on screens at most 375 points wide it is first multiplied by
    // the width / 375, before veskFontOf scales it again.
    static double rowFontSize(double size);
    // The arrow at a row's trailing edge, mirrored in right-to-left languages.
    static platform::ViewPtr makeArrow();
    // A separator of the rows: #DDDDDD, 0.5 points high.
    static platform::ViewPtr makeLine();

protected:
    // The row's card area on a clear cell: 15 points in from both sides, from the content's top to its
    // bottom, of the given height (priority 999 below 1000).
    platform::ViewPtr makeBackView(double height, double priority = 1000);

private:
    std::string key_;
};
