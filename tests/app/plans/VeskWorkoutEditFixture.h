#pragma once
// The plan editor on a navigation stack in a headless window (the logger's fixture: app package, fresh
// store and user defaults, recorded analytics events), with a chooser stand-in that records what the editor
// asked for and answers when the test says so, and helpers for plans of plain entries and supersets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskActionDetailModel.h"
#include "app/plans/VeskWorkoutEditViewController.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

// The editor with the chooser answered by the test.
class ScriptedEditor : public VeskWorkoutEditViewController {
public:
    struct Request {
        int64_t type;
        int64_t replaceActionId;
    };
    std::vector<Request> requests;
    std::function<void(const ChosenExercises&)> answer;
    bool realChooser = false;  // present the app's chooser instead

protected:
    void presentExerciseChooser(int64_t type, int64_t replaceActionId,
                                std::function<void(const ChosenExercises&)> chosen) override {
        if (realChooser) return VeskWorkoutEditViewController::presentExerciseChooser(type, replaceActionId, chosen);
        requests.push_back({type, replaceActionId});
        answer = std::move(chosen);
    }
};

class VeskWorkoutEditFixture : public VeskLoggerFixture {
protected:
    using Editor = ScriptedEditor;
    static constexpr const int64_t (&kIds)[7] = kLayoutIds;

    static std::shared_ptr<VeskActionDetailModel> chosen(int64_t id);
    // The editor of the plan pushed on the stack and settled.
    std::shared_ptr<Editor> edit(const std::shared_ptr<VeskWorkoutModel>& plan, bool isNew = false);
    // The stored plan of that id, read afresh.
    static std::shared_ptr<VeskWorkoutModel> stored(int64_t workoutId);
    bool saveShown(const Editor& editor) const;
    // The supersets as one letter each ('.' none) and each member's inside index and count, in list order.
    static std::string layoutOf(const VeskWorkoutModel& plan);
    void openMenu(Editor& editor, int64_t section);
    // Chooses an item of the open menu the way a tap does, and lets the menu go.
    void choose(Editor& editor, int64_t type);
    // The alert on top has this title; answers it with the button of that text.
    void answerAlert(const std::string& title, const std::string& button);
    std::vector<std::string> eventsNamed(const std::string& name) const;
};
