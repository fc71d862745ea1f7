#pragma once
// Views that record what reaches them, for the host's tests.
#include <string>
#include <vector>

#include "platform/ui/KeyInput.h"
#include "platform/ui/View.h"

namespace hosttest {

// Records every touch phase it gets, with the location in its own coordinates and the time.
class TouchRecorder : public platform::View {
public:
    struct Record {
        platform::TouchPhase phase;
        platform::Point location;
        double time;
        int64_t tapCount;
    };
    using View::View;
    void touchesBegan(const platform::TouchSet& t, const platform::Event*) override { note(t); }
    void touchesMoved(const platform::TouchSet& t, const platform::Event*) override { note(t); }
    void touchesEnded(const platform::TouchSet& t, const platform::Event*) override { note(t); }
    void touchesCancelled(const platform::TouchSet& t, const platform::Event*) override { note(t); }

    std::vector<Record> records;

private:
    void note(const platform::TouchSet& touches) {
        for (const auto& t : touches) records.push_back({t->phase(), t->locationInView(this), t->timestamp(), t->tapCount()});
    }
};

// A first responder that takes key input and keeps what it was given.
class TextSink : public platform::View, public platform::KeyInput {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    bool hasText() const override { return !text.empty(); }
    void insertText(const std::string& t) override { text += t; }
    void deleteBackward() override {
        if (!text.empty()) text.pop_back();
    }
    void setMarkedText(const std::string& t, platform::Range selected) override {
        marked = t;
        markedSelection = selected;
    }
    bool pressKey(platform::Key key) override {
        keys.push_back(key);
        return key != platform::Key::Escape;
    }

    std::string text;
    std::string marked;
    platform::Range markedSelection;
    std::vector<platform::Key> keys;
};

}  // namespace hosttest
