#pragma once
// WVStarRatingFeedbackView: the rating screen's fewer-star page: the question, five reasons to tick, submit
// (enabled while a reason is ticked; hands on the ticked numbers, each followed by a comma: "1,3,") and
// contact support. Both report through feedbackDone: type 0 submit with the reasons text, type 1 contact
// support with none. The page's height becomes the contact button's bottom.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WVStarRatingFeedbackView : public platform::View {
public:
    static constexpr int64_t kSubmit = 0;
    static constexpr int64_t kContactSupport = 1;
    using FeedbackDone = std::function<void(int64_t type, const std::string& text)>;

    explicit WVStarRatingFeedbackView(const platform::Rect& frame);
    std::string className() const override { return "WVStarRatingFeedbackView"; }

    float scale() const { return scale_; }
    double top() const { return top_; }
    const FeedbackDone& feedbackDone() const { return feedbackDone_; }
    void setFeedbackDone(FeedbackDone done) { feedbackDone_ = std::move(done); }

    // Unticks every reason and disables submit.
    void refreshReasonBtn();
    void changeSuggesstionRate(platform::Button& row);
    void submitFeedBack(platform::Button& sender);
    void contactSupport(platform::Button& sender);
    // The ticked reasons' numbers in order, each followed by a comma.
    std::string reasonsText() const;

    const std::shared_ptr<platform::Label>& questionLab() const { return questionLab_; }
    const std::vector<std::shared_ptr<platform::Label>>& reasonLabels() const { return reasonLabels_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& checkBoxes() const { return checkBoxes_; }
    const std::vector<std::shared_ptr<platform::Button>>& reasonButtons() const { return reasonButtons_; }
    const std::shared_ptr<platform::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<platform::Button>& contactButton() const { return contactButton_; }

private:
    void genFeedbackContentView();
    void refreshSubmit();

    float scale_ = 1;
    double top_ = 65;
    FeedbackDone feedbackDone_;
    std::shared_ptr<platform::Label> questionLab_;
    std::vector<std::shared_ptr<platform::Label>> reasonLabels_;
    std::vector<std::shared_ptr<platform::ImageView>> checkBoxes_;
    std::vector<std::shared_ptr<platform::Button>> reasonButtons_;
    std::shared_ptr<platform::Button> submitButton_, contactButton_;
};
