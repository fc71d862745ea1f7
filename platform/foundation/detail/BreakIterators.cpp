#include "platform/foundation/detail/BreakIterators.h"

#include <memory>

namespace platform::detail {
namespace {

using Factory = icu::BreakIterator* (*)(const icu::Locale&, UErrorCode&);

std::unique_ptr<icu::BreakIterator> make(Factory factory) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(factory(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) it.reset();
    return it;
}

}  // namespace

icu::BreakIterator* characterBreakIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = make(&icu::BreakIterator::createCharacterInstance);
    return iterator.get();
}

icu::BreakIterator* wordBreakIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = make(&icu::BreakIterator::createWordInstance);
    return iterator.get();
}

void detachText(icu::BreakIterator* iterator) {
    static const icu::UnicodeString empty;
    if (iterator) iterator->setText(empty);
}

}  // namespace platform::detail
