#include "app/Tool/VeskSpecialText.h"

#include "platform/foundation/TextSearch.h"

std::string filterSpecialText(std::string_view text) {
    std::string out = platform::text::replacing(text, "\\'", "'");
    out = platform::text::replacing(out, "\\\"", "\"");
    out = platform::text::replacing(out, "\\n", "\n");
    return platform::text::replacing(out, "\\\u2019", "\u2019");
}
