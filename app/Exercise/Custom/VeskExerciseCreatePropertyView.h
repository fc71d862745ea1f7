#pragma once
// A choice row of the custom exercise form: a title over a grey box that shows the choice (or a placeholder
// at half opacity), with a choose button beside it. The choice is shown with each word capitalised.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExerciseCreatePropertyView : public platform::View {
public:
    explicit VeskExerciseCreatePropertyView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskExerciseCreatePropertyView"; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(std::string placeHolder);
    // None shows the placeholder; a text shows it capitalised word by word.
    void configWithContent(const std::optional<std::string>& content);

    std::function<void()> chooseBlock;
    void chooseAction();

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Button>& chooseBtn() const { return chooseBtn_; }

private:
    void setContentUI();

    std::string name_;
    std::string placeHolder_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Button> chooseBtn_;
};
