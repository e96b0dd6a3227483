// Questions: only the offered keys answer; every other key, an extended
// key's codes included, is ignored without echo, sound or message.
#pragma once

#include <string_view>

int AwaitAnswer(std::string_view offered);
