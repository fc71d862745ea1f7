#pragma once
// The written instructions of an exercise on its instruction page: VeskInstructionPreparationView shows a
// heading over one paragraph (the preparation), VeskInstructionTextListView a heading over a numbered list
// (the execution steps, the key tips). Headings follow the app's direction; paragraph and entries follow the
// isRTL flag of the texts, which may be in another language than the app's.
//
// The list is rebuilt on every configuration: empty texts are dropped (the numbers stay consecutive), a text
// ending in a line feed loses that one line feed, and each entry's text label is as tall as its text
// measured at the screen width less the list's margins (the host lays the list out across the screen).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskInstructionPreparationView : public platform::View {
public:
    explicit VeskInstructionPreparationView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskInstructionPreparationView"; }

    void configWithTitle(const std::string& title, const std::string& content, bool isRTL);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }

private:
    void setContentUI();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
};

class VeskInstructionTextListView : public platform::View {
public:
    // The width the entries' texts are measured at is the screen's less 15 + 26.5 + 10 + 20.
    static constexpr double kTextMargins = 71.5;

    explicit VeskInstructionTextListView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskInstructionTextListView"; }

    void configWithTitle(const std::string& title, const std::vector<std::string>& texts, bool isRTL);

    // The list as shown: empty texts dropped, one final line feed removed.
    static std::vector<std::string> cleanedTexts(const std::vector<std::string>& texts);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }

private:
    void setContentUI();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> containerView_;
};
