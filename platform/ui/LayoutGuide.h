#pragma once
// LayoutGuide: a rectangle that takes part in constraint layout inside its owning view without being a view
// (the platform's UILayoutGuide). It draws nothing and takes no touches.
//
// A guide is free or held:
// - free, its frame follows from the constraints that name it, like a view's (a spacer between two views,
//   or the content area of a scrolling view, whose solved size then gives the content size);
// - held, the owning view gives its frame (setFrameSource) and constraints only read it: the safe area of a
//   view, or the visible frame of a scrolling view.
// Either way, layoutFrame() is where the last layout pass put it, in the owning view's coordinates.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/LayoutItem.h"

namespace platform {

class View;

class LayoutGuide : public LayoutItem {
public:
    LayoutGuide() = default;
    static std::shared_ptr<LayoutGuide> make() { return std::make_shared<LayoutGuide>(); }

    // The view it was added to (View::addLayoutGuide), or null.
    View* owningView() const { return owner_; }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // Where the last layout pass placed it, in the owning view's coordinates (a held guide: the frame its
    // source gave then).
    Rect layoutFrame() const { return layoutFrame_; }

    // Holds the guide at the frame the source gives (the owning view's coordinates) at each layout pass;
    // an empty function makes it free again.
    void setFrameSource(std::function<Rect()> source);
    // Whether it has a source and still follows it (making constraints for the guide itself frees it).
    bool isHeld() const { return source_ && translatesAutoresizingMaskIntoConstraints(); }

    // ---- LayoutItem
    LayoutItem* layoutSuperitem() const override;
    std::vector<LayoutItem*> layoutSubitems() const override { return {}; }
    bool layoutRightToLeft() const override;
    Rect layoutFrameFromCode() const override { return source_ ? source_() : Rect(); }
    std::string layoutDescription() const override;
    void layoutConstraintsChanged() override;

private:
    friend class View;
    View* owner_ = nullptr;
    std::string identifier_;
    std::function<Rect()> source_;
    Rect layoutFrame_;
};

}  // namespace platform
