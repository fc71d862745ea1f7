#pragma once
// A guide pager for the guide pages' tests: it takes every step forward and counts them.
#include "app/Guide/VeskGuideProtocol.h"

class RecordingPager : public VeskGuideProtocol {
public:
    bool respondsToNext() const override { return true; }
    void next() override { ++nexts; }
    int nexts = 0;
};
