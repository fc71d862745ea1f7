#pragma once
// ICU break iterators with the root rules, one of each kind per thread (they are costly to make and cannot be
// shared between threads). Null when ICU has no break rules. Included by .cpp files only.
#include <unicode/brkiter.h>

namespace platform::detail {

icu::BreakIterator* characterBreakIterator();
icu::BreakIterator* wordBreakIterator();
// Points the iterator at an empty text, so that it keeps no reference to a text that goes away.
void detachText(icu::BreakIterator* iterator);

}  // namespace platform::detail
