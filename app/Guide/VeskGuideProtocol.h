#pragma once
// The contract between the questionnaire's pager and its sixteen pages.
//
// A page reports that its answer is saved and the questionnaire may go on through its delegate (the pager),
// or, for the cover-style pages, by posting "guideNext". The delegate interfaces below are the pages'; the
// pager implements them all. Operations a delegate may leave out are answered by respondsTo…() (no by
// default); a page asks before it calls them.
//
// VeskGuidePage is what the pager asks of a page view: the pager saves a page the user leaves backwards
// (saveData), puts the focus in its input (activeInput), rebuilds and plays the entrance of the cover pages
// (reInitUI, startAnimation) and tells the focus-area and benchmark pages their mode (configWithType, 0 for
// the questionnaire). Each does nothing unless the page overrides it.
#include <cstdint>

// The pages of the further questions (types 3, 4, 5, 6, 9, 10, 11, 13, 14, 15).
class VeskGuideProtocol {
public:
    virtual ~VeskGuideProtocol() = default;
    // The answer is saved; go on.
    virtual bool respondsToNext() const { return false; }
    virtual void next() {}
    virtual bool respondsToSaveData() const { return false; }
    virtual void saveData() {}
};

class VeskGuideGenderViewDelegate {
public:
    virtual ~VeskGuideGenderViewDelegate() = default;
    virtual void next() = 0;
    // The existing-account path succeeded.
    virtual void continueWithExsitAccount() = 0;
};

class VeskSelectFocusPartViewDelegate {
public:
    virtual ~VeskSelectFocusPartViewDelegate() = default;
    virtual void next() = 0;
};

class WVGuideHeightVeiwDelegate {
public:
    virtual ~WVGuideHeightVeiwDelegate() = default;
    virtual void next() = 0;
    virtual void heightSelecteChanged(double height) = 0;
};

class VeskGuideRMConfigViewDelegate {
public:
    virtual ~VeskGuideRMConfigViewDelegate() = default;
    virtual void next() = 0;
    virtual void explainRM() = 0;
    // The profile's settings: the page has saved; isAll is whether every plan is to be updated.
    virtual bool respondsToUpdateWithIsAll() const { return false; }
    virtual void updateWithIsAll(bool isAll) { (void)isAll; }
};

// The questionnaire's top bar.
class VeskGuideNavigationViewDelegate {
public:
    virtual ~VeskGuideNavigationViewDelegate() = default;
    virtual void back() = 0;
};

// The pager's delegate, the questionnaire's screen.
class VeskGuideViewDelegate {
public:
    virtual ~VeskGuideViewDelegate() = default;
    // NO at the end of the last page, YES when a restored account already completed the questionnaire.
    virtual void finishWithIsExsit(bool isExsit) = 0;
    virtual void explainRM() = 0;
};

class VeskGuidePage {
public:
    virtual ~VeskGuidePage() = default;
    virtual void saveData() {}
    virtual void activeInput() {}
    virtual void reInitUI() {}
    virtual void startAnimation() {}
    virtual void configWithType(uint64_t type) { (void)type; }
};
