#pragma once
// VeskInstructionCategoryView: one labelled row of the instruction page (focus area, equipment): a title of at
// most half the row's width at its leading edge and the content 12 after it, both wrapping onto as many
// lines as they need; the row is as tall as the taller of the two. Labels follow the app's direction.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskInstructionCategoryView : public platform::View {
public:
    explicit VeskInstructionCategoryView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskInstructionCategoryView"; }

    void configWithTitle(const std::string& title, const std::string& content);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }

private:
    void setContentUI();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
};
