#pragma once
// VeskTrainFinishWorkoutResultItemView: one value over its label in the finished workout's summary block.
#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainFinishWorkoutResultItemView : public platform::View {
public:
    VeskTrainFinishWorkoutResultItemView();
    std::string className() const override { return "VeskTrainFinishWorkoutResultItemView"; }

    const std::string& topValue() const { return topValue_; }
    void setTopValue(std::string value);
    const std::string& bottomValue() const { return bottomValue_; }
    void setBottomValue(std::string value);
    void setTopFont(platform::FontPtr font);
    void setBottomFont(platform::FontPtr font);

    // The line heights of the value's font and of a font a point smaller than the label's.
    static double heightForView();
    // The wider of the two texts, each on one line in its label's font.
    double widthForView() const;

    const std::shared_ptr<platform::Label>& topLabel() const { return topLabel_; }
    const std::shared_ptr<platform::Label>& bottomLabel() const { return bottomLabel_; }

private:
    std::string topValue_, bottomValue_;
    std::shared_ptr<platform::Label> topLabel_, bottomLabel_;
};
