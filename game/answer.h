// Questions: only the offered keys answer; every other key is ignored
// without echo, sound or message. An extended key's leading 0 never
// answers; its scan code then counts like any character.
#pragma once

#include <string_view>

int AwaitAnswer(std::string_view offered);
