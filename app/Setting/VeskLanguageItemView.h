#pragma once
// One row of the language list and its card: a white rounded card with the language's flag and its own name,
// a black border and a check mark when it is the current language. The Arabic card is drawn right to left in
// every app language; the others left to right. With the "debug" default on, the card also names the
// language's exercise-data file in red.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

struct VeskLanguageViewModel {
    int64_t language = 1;
    std::string iconName;
    std::string langFull;
    std::string langShort;
    bool selected = false;

    // The row of an app language id, not selected.
    static VeskLanguageViewModel initWithLanguage(int64_t language);
};

class VeskLanguageItemView : public platform::View {
public:
    static constexpr double kHeight = 66;
    static constexpr int64_t kArabic = 5;

    static std::shared_ptr<VeskLanguageItemView> make();
    std::string className() const override { return "VeskLanguageItemView"; }

    const VeskLanguageViewModel& model() const { return model_; }
    // Keeps the row and draws the card for it.
    void setModel(VeskLanguageViewModel model);

    const std::shared_ptr<platform::ImageView>& iconImv() const { return iconImv_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& selectedImv() const { return selectedImv_; }
    const std::shared_ptr<platform::Label>& shortNameLabel() const { return shortNameLabel_; }

private:
    void build();
    void placeSubviews(bool mirrored);

    VeskLanguageViewModel model_;
    std::shared_ptr<platform::ImageView> iconImv_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> selectedImv_;
    std::shared_ptr<platform::Label> shortNameLabel_;
    bool placed_ = false;
    bool mirrored_ = false;
};
