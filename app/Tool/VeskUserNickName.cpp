/*
 * Looks the nickname up afresh on each call, treating a value that is not text as missing.
 */
#include "app/Tool/VeskUserNickName.h"

#include "platform/foundation/UserDefaults.h"

std::string getUserNickName() {
    auto value = platform::UserDefaults::standardUserDefaults().objectForKey("nickName");
    const std::string* text = value.asString();
    return text ? *text : std::string();
}
