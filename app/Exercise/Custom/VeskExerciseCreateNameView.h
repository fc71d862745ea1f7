#pragma once
// The labelled name field of a custom exercise (its creation sheet and its edit view): a title over a grey
// field with a pencil at its end and the Done bar over the keyboard.
//
// A name holds at most 50 UTF-16 units and no emoji: a change holding an emoji is refused whole; one that
// would make the text longer than 50 is cut to what still fits (never inside a character) and inserted at
// the start of the edited range, any selected text staying, and the new text is reported at once. Every
// edit reports the whole text through inputBlock.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class VeskExerciseCreateNameView : public platform::View, public platform::TextFieldDelegate {
public:
    static constexpr size_t kMaxNameUnits = 50;

    explicit VeskExerciseCreateNameView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskExerciseCreateNameView"; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(std::string placeHolder);
    const std::string& content() const { return content_; }
    void setContent(std::string content);

    std::function<void(const std::string&)> inputBlock;
    void editChanged();

    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    // The field's delegate is this row, set once the row is in a superview (it is held weakly).
    void didMoveToSuperview() override;

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::TextField>& inputTF() const { return inputTF_; }

private:
    void setContentUI();

    std::string name_;
    std::string placeHolder_;
    std::string content_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::TextField> inputTF_;
};
