#pragma once
// VeskDailyBoardView: a titled card of the report page: a title line (right-aligned in right to left) above a
// white rounded panel. A subclass builds its content in the panel in setContent, which runs once at the end of
// the two-step construction (make), after the frame given has been laid out. The title's top inset of 27
// gives way first when the frame is too short.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskDailyBoardView : public platform::View {
public:
    explicit VeskDailyBoardView(const platform::Rect& frame);
    std::string className() const override { return "VeskDailyBoardView"; }

    // Constructs the board of that frame, lays it out and builds its content.
    template <class T>
    static std::shared_ptr<T> make(const platform::Rect& frame) {
        auto board = std::make_shared<T>(frame);
        board->initWithFrame();
        return board;
    }

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<platform::Label>& titleLabel();
    const platform::ViewPtr& contentView();

    // The base's set-up and then setContent (make calls it once); subclasses that add steps call it first.
    virtual void initWithFrame();

protected:
    // The subclass's content in the panel; nothing here.
    virtual void setContent() {}

private:
    std::optional<std::string> title_;
    std::shared_ptr<platform::Label> titleLabel_;
    platform::ViewPtr contentView_;
};
