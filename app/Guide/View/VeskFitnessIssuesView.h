#pragma once
// The question of what keeps the user from training: six obstacles, any number chosen, kept in the order
// chosen. Stored as a list of the obstacles' numbers (decimal texts) when the user goes on or back with
// something chosen; the next event "guide_issue_next" carries the chosen signs joined by "_".
#include <string>

#include "app/Guide/View/VeskIconTitleListView.h"

// 1 lack of motivation, 2 no proper guide, 3 hard to persist, 4 cannot see results, 5 no clear goals,
// 6 not enough time.
using VeskFitnessIssue = int64_t;

class VeskFitnessIssueModel {
public:
    bool isSelected = false;
    std::string emoji;
    std::string title;
    VeskFitnessIssue type = 0;
    bool isAnimationFinished = false;
    std::string dataSign;

    // Another value leaves the emoji, title and sign empty.
    static VeskFitnessIssueModel initWithType(VeskFitnessIssue type);
};

class VeskFitnessIssuesView
    : public VeskIconTitleChoicesView<VeskFitnessIssueModel, &VeskFitnessIssueModel::isAnimationFinished> {
public:
    VeskFitnessIssuesView();
    std::string className() const override { return "VeskFitnessIssuesView"; }

protected:
    platform::Value storedList() const override;
    void store(const platform::Value& list) const override;
    std::string nextEventName() const override { return "guide_issue_next"; }
};
