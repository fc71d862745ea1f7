/*
 * Ties a view to its superview with equality constraints, multiplier 1 and constant 0, so that it
 * follows the superview's later size changes. One helper adds two constraints at a time; centring
 * and sizing take one pair each, and filling takes both.
 */
#include "app/ads/WVAdsViewLayout.h"

#include "platform/ui/LayoutConstraint.h"

namespace {

void equalToSuperview(platform::View& view, platform::LayoutAttribute first, platform::LayoutAttribute second) {
    auto superview = view.superview();
    if (!superview) return;
    // Left on, the autoresizing mask would add constraints of its own that can conflict with
    // these.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    for (auto attribute : {first, second}) {
        superview->addConstraint(platform::LayoutConstraint::make(&view, attribute, platform::LayoutRelation::Equal,
                                                                  superview.get(), attribute, 1, 0));
    }
}

}  // namespace

void gad_centerInSuperview(platform::View& view) {
    equalToSuperview(view, platform::LayoutAttribute::CenterX, platform::LayoutAttribute::CenterY);
}

void gad_matchSuperviewSize(platform::View& view) {
    equalToSuperview(view, platform::LayoutAttribute::Width, platform::LayoutAttribute::Height);
}

void gad_fillSuperview(platform::View& view) {
    gad_centerInSuperview(view);
    gad_matchSuperviewSize(view);
}
