// Layout: rows placed by constraints alone — leading and trailing in both directions, a title that gives way
// to its value, a collapsed piece, even gaps made of layout guides, and a wrapping label's height at the width
// it was given.
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/MakerConstraint.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

LabelPtr labelIn(const ViewPtr& parent, const std::string& text, double size, const char* color) {
    auto l = std::make_shared<Label>();
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(hex(color));
    parent->addSubview(l);
    return l;
}

ViewPtr square(const ViewPtr& parent, const char* color) {
    auto v = std::make_shared<View>();
    v->setBackgroundColor(hex(color));
    v->layer().setCornerRadius(6);
    parent->addSubview(v);
    return v;
}

// A white card under the one before (or at the top), 16 in from the screen's sides, sized by its content.
ViewPtr addCard(const ViewPtr& root, ViewPtr& previous, const std::string& caption) {
    auto heading = labelIn(root, caption, 12, "#555560");
    heading->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(*root).offset(20);
        if (previous)
            make.top().equalTo(previous->mas_bottom()).offset(14);
        else
            make.top().equalTo(*root).offset(14);
    });
    auto c = std::make_shared<View>();
    c->setBackgroundColor(Color::whiteColor());
    c->layer().setCornerRadius(10);
    root->addSubview(c);
    c->mas_makeConstraints([&](ConstraintMaker& make) {
        // Left and right: a card whose own direction is forced stays where it is and mirrors its content.
        make.left().equalTo(*root).offset(16);
        make.right().equalTo(*root).offset(-16);
        make.top().equalTo(heading->mas_bottom()).offset(4);
    });
    previous = c;
    return c;
}

// An icon, a title that gives way, and a value at the trailing end.
void row(const ViewPtr& c, const std::string& title, bool collapsed) {
    auto icon = square(c, "#354AD8");
    auto name = labelIn(c, title, 15, "#1C1C1E");
    auto value = labelIn(c, "12 × 80 kg", 15, "#2BB673");
    name->setContentCompressionResistancePriority(LayoutPriority::DefaultLow, LayoutAxis::Horizontal);
    icon->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(*c).offset(12);
        make.centerY().equalTo(*c);
        make.height().equalTo(24);
        make.width().equalTo(collapsed ? 0 : 24);
    });
    name->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(icon->mas_trailing()).offset(collapsed ? 0 : 10);
        make.top().bottom().equalTo(*c).insets(EdgeInsets::all(12));
    });
    value->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(name->mas_trailing()).offset(8);
        make.trailing().equalTo(*c).offset(-12);
        make.centerY().equalTo(*c);
    });
}

ViewPtr buildLayout(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    ViewPtr previous;

    row(addCard(root, previous, "leading to trailing"), "Incline dumbbell press with a pause", false);
    auto mirrored = addCard(root, previous, "right to left: leading is the right edge");
    mirrored->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    row(mirrored, "Bench press", false);
    row(addCard(root, previous, "the icon collapsed to width 0"), "Bench press", true);

    // Three equal gaps around two boxes, made of layout guides.
    auto spread = addCard(root, previous, "even gaps of layout guides");
    std::shared_ptr<LayoutGuide> gaps[3];
    for (auto& g : gaps) {
        g = LayoutGuide::make();
        spread->addLayoutGuide(g);
    }
    ItemAttribute after = spread->mas_leading();
    for (int i = 0; i < 2; ++i) {
        auto box = square(spread, i == 0 ? "#FF7A45" : "#2BB673");
        gaps[i]->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(after);
            if (i > 0) make.width().equalTo(*gaps[0]);
        });
        box->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(gaps[i]->mas_trailing());
            make.top().bottom().equalTo(*spread).insets(EdgeInsets::all(10));
            make.size().equalTo(Size(60, 30));
        });
        after = box->mas_trailing();
    }
    gaps[2]->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(after);
        make.trailing().equalTo(*spread);
        make.width().equalTo(*gaps[0]);
    });

    // A label of any number of lines takes the height of its text at the width it was laid out at.
    auto wrapping = addCard(root, previous, "a wrapping label, as high as its text at its width");
    auto text = labelIn(wrapping,
                      "Keep the bar over the middle of the foot, brace before each repetition and breathe out on the "
                      "way up. Rest two minutes between the heavy sets.",
                      14, "#1C1C1E");
    text->setNumberOfLines(0);
    text->mas_makeConstraints(
        [&](ConstraintMaker& make) { make.edges().equalTo(*wrapping).insets(EdgeInsets::all(12)); });
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Layout", buildLayout)
