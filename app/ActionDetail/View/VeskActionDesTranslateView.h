#pragma once
// VeskActionDesTranslateView: the grey box of the instruction page that offers an exercise's instructions in
// the app language and switches back to English. It shows no texts itself: at every switch it hands its
// owner the texts to show and whether they read right to left (only the Arabic translation does).
//
// The state (false English, true translated) lives in a behaviour relay that the title label follows from
// the start; the button's taps flip it, taps within 0.5 s of the last one being ignored. The language's name,
// both titles and the exercise's instruction record are fixed at their first use; the record is looked up
// once, at the first switch to the translation, and its texts are unescaped after the split as the English
// ones are. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskLanguageModel.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskRecipeDataModel;

class VeskActionDesTranslateView : public platform::View {
public:
    using Texts = std::vector<std::string>;
    using TranslatedTextClosure =
        std::function<void(const std::string& preparation, const Texts& executions, const Texts& tips, bool isRTL)>;

    explicit VeskActionDesTranslateView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskActionDesTranslateView"; }

    int64_t actionId = 0;
    std::string enPreparation;
    Texts enExecutions;
    Texts enTips;
    TranslatedTextClosure translatedTextClosure;

    // The state shown: false the English texts, true the translation.
    const platform::rx::BehaviorRelay<bool>& isTranslatedObs() const { return isTranslatedObs_; }

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& translateBtn() const { return translateBtn_; }

private:
    void setContentUI();
    void show(bool translated);
    const VeskLanguageModel& currentLanguageModel();
    const std::string& normalTitle();
    const std::string& translatedTitle();
    // The record and its unescaped texts, looked up on the first call.
    void loadTranslation();

    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> translateBtn_;

    std::optional<VeskLanguageModel> currentLanguageModel_;
    std::optional<std::string> normalTitle_;
    std::optional<std::string> translatedTitle_;
    bool translationLoaded_ = false;
    std::shared_ptr<const VeskRecipeDataModel> translatedIntroduceModel_;
    std::string preparation_;
    Texts executions_;
    Texts tips_;

    platform::rx::BehaviorRelay<bool> isTranslatedObs_{false};
    // Last, so that the subscriptions end before the views they touch.
    platform::rx::DisposeBag disposeBag_;
};
