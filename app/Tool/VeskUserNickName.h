#pragma once
// The signed-in person's nickname as the app shows it: the user default "nickName" when it holds a non-empty
// text, else "".
#include <string>

std::string getUserNickName();
