/*
 * Gives the shared choices page its obstacles, each built from a table row by number, and ties the
 * page to the stored list of issues.
 */
#include "app/Guide/View/VeskFitnessIssuesView.h"

#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"

VeskFitnessIssueModel VeskFitnessIssueModel::initWithType(VeskFitnessIssue type) {
    struct Row {
        const char* emoji;
        const char* titleKey;
        const char* sign;
    };
    // Row order is the numbering: the first row is issue 1. Saved answers hold these numbers, so
    // moving a row would change what they mean.
    static constexpr Row kRows[] = {
        {"\U0001F971", "vesk_lack_motivation", "motivation"},
        {"\U0001F645\u200D\u2642\uFE0F", "vesk_without_proper_guide", "guide"},
        {"\U0001F4A6", "vesk_hard_to_persist", "persist"},
        {"\U0001F622", "vesk_can_not_see_result", "result"},
        {"\U0001F5D2\uFE0F", "vesk_not_set_clear_goals", "goal"},
        {"\u23F0", "vesk_not_enough_time", "time"},
    };
    VeskFitnessIssueModel model;
    model.type = type;
    // Keeps type - 1 inside the table, 0 to 5.
    if (type < 1 || type > 6) return model;
    const Row& row = kRows[type - 1];
    model.emoji = row.emoji;
    model.title = localizedText(row.titleKey);
    model.dataSign = row.sign;
    return model;
}

VeskFitnessIssuesView::VeskFitnessIssuesView()
    : VeskIconTitleChoicesView("guide.issue", "vesk_issues_hinder_fitness", 25, {0.1, 0.05}, 88, 1, 6) {}

platform::Value VeskFitnessIssuesView::storedList() const { return VeskDataManager::getUserIssues(); }

void VeskFitnessIssuesView::store(const platform::Value& list) const { VeskDataManager::setUserIssues(list); }
