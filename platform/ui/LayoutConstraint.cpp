/*
 * Builds, validates and edits layout constraints and links them to the items they relate. A
 * constraint starts in make(), which refuses pairings that isValidPairing() rejects, and stays
 * inactive until setActive() finds a common ancestor to install it on. From then on, each accepted
 * change of constant or priority is passed to the owner and the named items through tellItems();
 * before that, changes are only stored. Items are looked up through weak handles at each use, so a
 * null result has to be expected everywhere.
 */
#include "platform/ui/LayoutConstraint.h"

#include <cmath>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutItem.h"

namespace platform {

namespace {

bool isPosition(LayoutAttribute a) { return a != LayoutAttribute::NotAnAttribute && !isSizeAttribute(a); }
// CenterX is left out, so pairing Leading with CenterX passes the leading/left check below.
bool isAbsoluteHorizontalEdge(LayoutAttribute a) { return a == LayoutAttribute::Left || a == LayoutAttribute::Right; }

// Uses the stream's default six significant digits: 16.0 gives "16" and 1234567 gives
// "1.23457e+06". Good enough for messages, not for reading a value back.
std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

bool LayoutConstraint::isValidPairing(LayoutItem* first, LayoutAttribute a1, LayoutItem* second, LayoutAttribute a2,
                                      double multiplier, std::string* why) {
    // Writes the reason only on failure, so the caller's string is untouched when the pairing is
    // valid; make() relies on that.
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (!first || a1 == LayoutAttribute::NotAnAttribute) return fail("the first item and attribute are required");
    if (!std::isfinite(multiplier)) return fail("the multiplier is not a finite number");
    if (!second) {
        if (a2 != LayoutAttribute::NotAnAttribute) return fail("an attribute of no second item");
        if (isPosition(a1)) return fail("a position cannot be set to a constant");
        return true;
    }
    if (a2 == LayoutAttribute::NotAnAttribute) return fail("the second item needs an attribute");
    if (isSizeAttribute(a1) != isSizeAttribute(a2)) return fail("a size cannot relate to a position");
    // A width may follow a height (aspect ratios); positions stay on their axis.
    if (!isSizeAttribute(a1) && axisOf(a1) != axisOf(a2)) {
        return fail("a horizontal position cannot relate to a vertical one");
    }
    if ((isDirectionalAttribute(a1) && isAbsoluteHorizontalEdge(a2)) ||
        (isAbsoluteHorizontalEdge(a1) && isDirectionalAttribute(a2))) {
        return fail("leading and trailing cannot relate to left and right");
    }
    // A zero multiplier cancels the second item's term, leaving a position equal to a bare
    // constant. Sizes may do this: width == 0 × height + 40 is simply a width of 40.
    if (isPosition(a1) && multiplier == 0) return fail("a position cannot be set to a constant");
    return true;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(LayoutItem* first, LayoutAttribute firstAttribute,
                                                         LayoutRelation relation, LayoutItem* second,
                                                         LayoutAttribute secondAttribute, double multiplier,
                                                         double constant) {
    std::string why;
    // The pairing check does not see the constant, so an empty reason here means that the constant
    // was the part refused.
    if (!isValidPairing(first, firstAttribute, second, secondAttribute, multiplier, &why) || !std::isfinite(constant)) {
        if (why.empty()) why = "the constant is not a finite number";
        Log::error(std::string("Invalid layout constraint ") + (first ? first->layoutDescription() : "(none)") + "." +
                   attributeName(firstAttribute) + " " + relationSymbol(relation) + " " +
                   (second ? second->layoutDescription() : "(none)") + "." + attributeName(secondAttribute) + ": " +
                   why);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
    c->first_ = first->weakSelf();
    c->firstAttribute_ = firstAttribute;
    c->relation_ = relation;
    if (second) {
        c->second_ = second->weakSelf();
        // Needed because second_ locks to null both when the item is gone and when there never was
        // one.
        c->hasSecond_ = true;
    }
    c->secondAttribute_ = secondAttribute;
    c->multiplier_ = multiplier;
    c->constant_ = constant;
    return c;
}

LayoutItem* LayoutConstraint::firstItem() const { return LayoutItem::lock(first_); }
LayoutItem* LayoutConstraint::secondItem() const { return LayoutItem::lock(second_); }
LayoutItem* LayoutConstraint::installedItem() const { return LayoutItem::lock(installedOn_); }

void LayoutConstraint::setConstant(double constant) {
    if (!std::isfinite(constant)) {
        Log::error("Refused constant " + numberText(constant) + " for " + description());
        return;
    }
    // Setting the same value again returns before any item is told, so it asks for no new layout.
    if (constant == constant_) return;
    constant_ = constant;
    if (active_) tellItems();
}

void LayoutConstraint::setPriority(double priority) {
    // NaN needs the finiteness test, as both range comparisons are false for it.
    if (!std::isfinite(priority) || priority < 1 || priority > LayoutPriority::Required) {
        Log::error("Refused priority " + numberText(priority) + " for " + description());
        return;
    }
    if (priority == priority_) return;
    priority_ = priority;
    if (active_) tellItems();
}

// An owner that is also one of the two items is told once, by the first call.
void LayoutConstraint::tellItems() const {
    LayoutItem* owner = installedItem();
    if (owner) owner->layoutConstraintsChanged();
    for (LayoutItem* item : {firstItem(), secondItem()})
        if (item && item != owner) item->layoutConstraintsChanged();
}

void LayoutConstraint::setActive(bool active) {
    if (active == active_) return;
    if (!active) {
        // Runs while installedOn_ is still set, so that the owner can be recognised and skipped.
        for (LayoutItem* item : {firstItem(), secondItem()})
            if (item && item != installedItem()) item->layoutConstraintsChanged();
        if (LayoutItem* owner = installedItem()) owner->uninstall(this);
        if (LayoutItem* maker = LayoutItem::lock(madeBy_)) maker->forgetMade(this);
        installedOn_.reset();
        active_ = false;
        return;
    }
    LayoutItem* first = firstItem();
    LayoutItem* second = secondItem();
    LayoutItem* owner = nullptr;
    // A second item that has gone must stop activation here. Passed on as null, it would look like
    // a constraint that never had one, such as a fixed width.
    if (first && (second || !hasSecond_)) owner = first->closestCommonAncestor(second);
    if (!owner) {
        Log::error("Unable to activate " + description() +
                   (first && (second || !hasSecond_) ? ": its items have no common ancestor" : ": an item is gone"));
        return;
    }
    // The owner receives a shared pointer, so the constraint must already be held by one, as those
    // from make() are.
    auto self = sharedFrom(this);
    owner->install(self);
    installedOn_ = owner->weakSelf();
    // Set before the other items are told, so that one reacting at once already sees the
    // constraint as active and installed.
    active_ = true;
    for (LayoutItem* item : {first, second})
        if (item && item != owner) item->layoutConstraintsChanged();
    if (LayoutItem* maker = LayoutItem::lock(madeBy_)) maker->noteMade(self);
}

// Entries are handled one by one: null ones are skipped, and one that fails to activate is logged
// without stopping or undoing the others.
void LayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list) {
    for (const auto& c : list) {
        if (c) c->setActive(true);
    }
}

void LayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list) {
    for (const auto& c : list) {
        if (c) c->setActive(false);
    }
}

// Also used in error messages about items that no longer exist, hence the "(gone)" fallback.
std::string LayoutConstraint::description() const {
    auto name = [](LayoutItem* item) { return item ? item->layoutDescription() : std::string("(gone)"); };
    std::string out = "<LayoutConstraint ";
    if (!identifier_.empty()) out += "'" + identifier_ + "' ";
    out += name(firstItem()) + "." + attributeName(firstAttribute_) + " " + relationSymbol(relation_);
    if (hasSecond_) {
        out += " " + name(secondItem()) + "." + attributeName(secondAttribute_);
        if (multiplier_ != 1) out += " * " + numberText(multiplier_);
        // The sign becomes the operator, so the number is printed without it: multiplier 2 and
        // constant -8 read " * 2 - 8". Multiplier 1 and constant 0 are left out.
        if (constant_ != 0) out += (constant_ < 0 ? " - " : " + ") + numberText(std::fabs(constant_));
    } else {
        // With no second item the constant is the whole right side, so it is printed even when
        // zero.
        out += " " + numberText(constant_);
    }
    if (priority_ != LayoutPriority::Required) out += " @" + numberText(priority_);
    return out + ">";
}

}  // namespace platform
