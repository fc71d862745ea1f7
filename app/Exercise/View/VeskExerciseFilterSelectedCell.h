#pragma once
// One filter chip: a white capsule with the chip's text and a remove button at its trailing end.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

class VeskExerciseFilterSelectedCell : public platform::CollectionViewCell {
public:
    explicit VeskExerciseFilterSelectedCell(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskExerciseFilterSelectedCell"; }

    // Set for each use of the cell; run by the remove button.
    std::function<void()> closeClosure;
    void closeAction();

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }

private:
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Button> closeBtn_;
};
