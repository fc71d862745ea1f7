#pragma once
// The search bar above the exercise list: a white rounded field with a search icon and, on the exercises
// tab, a close button. It hands its text to inputBlock once the user has paused for 300 ms, only when the
// text changed (the empty text about 300 ms after creation, and again after the field was cleared). A space
// typed into an empty field is refused; Return ends editing; close runs closeBlock, empties the field and
// ends editing. Main thread only; the debounce runs on the main scheduler.
#include <functional>
#include <memory>
#include <string>

#include "platform/reactive/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class VeskEquipmentSearchInputView : public platform::View, public platform::TextFieldDelegate {
public:
    static constexpr double kHeight = 74;
    static constexpr double kDebounceSeconds = 0.3;

    static std::shared_ptr<VeskEquipmentSearchInputView> create();
    std::string className() const override { return "VeskEquipmentSearchInputView"; }

    std::function<void(const std::string&)> inputBlock;
    std::function<void()> closeBlock;

    // Lays the close button out shown (the exercises tab) or hidden (the chooser).
    void configWithCloseBtnIsShow(bool isShow);
    void beginEdit();
    void closeAction();

    // TextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    const std::shared_ptr<platform::View>& inputBgView() const { return inputBgView_; }
    const std::shared_ptr<platform::ImageView>& searchImageView() const { return searchImageView_; }
    const std::shared_ptr<platform::TextField>& inputTF() const { return inputTF_; }
    const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }

    // The field's font: Outfit Light 16, 14 on screens narrower than 375 points, 13 there in Russian.
    static platform::FontPtr inputFont();

private:
    VeskEquipmentSearchInputView() = default;
    void setContentUI();
    // Starts the subscription to the field's text.
    void setInputBlock();

    std::shared_ptr<platform::View> inputBgView_;
    std::shared_ptr<platform::ImageView> searchImageView_;
    std::shared_ptr<platform::TextField> inputTF_;
    std::shared_ptr<platform::Button> closeBtn_;
    platform::rx::DisposeBag disposeBag_;
};
