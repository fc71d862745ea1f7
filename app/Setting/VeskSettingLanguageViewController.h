#pragma once
// VeskSettingLanguageViewController: the app languages as cards in a fixed order, the current one (the stored
// "userLanguage" code, compared exactly) marked. A tap on the current card returns to the root of the stack;
// a tap on another stores its code and name, reloads the string tables, posts "kLanguageChanged" (the app
// rebuilds its interface on it) and turns the window over from the left. "language_show" on every appearance.
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/VeskLanguageItemView.h"
#include "app/Setting/VeskSettingBaseViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

class VeskSettingLanguageViewController : public VeskSettingBaseViewController {
public:
    static constexpr const char* kLanguageName = "kLanguageName";
    // Cards are tagged with their list index plus this.
    static constexpr int64_t kTagBase = 100;

    std::string className() const override { return "VeskSettingLanguageViewController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The rows in list order: English, Deutsch, Français, Español, Arabic, Indonesia, Italiano, Português,
    // Russian, Türkçe, Japanese, Korean, Nederlands, Polski, Simplified and Traditional Chinese.
    static std::vector<VeskLanguageViewModel> getLanguageItems();
    // The list title: the app language's text with its first character upper-cased, or the English text as
    // it stands when the app language lacks one.
    static std::string listTitle();

    void itemTap(platform::GestureRecognizer& tap);
    void updateData(const VeskLanguageViewModel& model);

    int64_t selectIndex() const { return selectIndex_; }
    const std::vector<VeskLanguageViewModel>& languageModels() const { return languageModels_; }
    const std::vector<std::shared_ptr<VeskLanguageItemView>>& languageViews() const { return languageViews_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

private:
    void markCurrentLanguage();

    int64_t selectIndex_ = 0;
    std::vector<VeskLanguageViewModel> languageModels_;
    std::vector<std::shared_ptr<VeskLanguageItemView>> languageViews_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};
