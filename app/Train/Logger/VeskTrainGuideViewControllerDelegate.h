#pragma once
// VeskTrainGuideViewControllerDelegate: what the logger hears from its first-use tutorial. skip comes once,
// after the tutorial has been dismissed, whether the user finished it or skipped it.

class VeskTrainGuideViewControllerDelegate {
public:
    virtual ~VeskTrainGuideViewControllerDelegate() = default;
    virtual void skip() = 0;
};
