#pragma once
// VeskHistoryEmptyView: two centred lines saying that no workout is there yet, for a list of records that is
// empty. Its height follows from the two texts; the owner places, shows and hides it.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskHistoryEmptyView : public platform::View {
public:
    explicit VeskHistoryEmptyView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskHistoryEmptyView"; }

    const std::shared_ptr<platform::Label>& topLabel() const { return topLabel_; }
    void setTopLabel(std::shared_ptr<platform::Label> label) { topLabel_ = std::move(label); }
    const std::shared_ptr<platform::Label>& bottomLabel() const { return bottomLabel_; }
    void setBottomLabel(std::shared_ptr<platform::Label> label) { bottomLabel_ = std::move(label); }

    // The app language's text of the key, or the English one when the app language has none.
    static std::string textWithEnglishFallback(const std::string& key);

private:
    void setContentUI();

    std::shared_ptr<platform::Label> topLabel_;
    std::shared_ptr<platform::Label> bottomLabel_;
};
