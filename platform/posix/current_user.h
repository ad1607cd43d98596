#pragma once
#include <string>

namespace platform {

// The user who runs the process, as host text: the environment's $USER and
// $HOME when they are set, else the account database. Empty when unknown.
std::string CurrentUserName();
std::string CurrentUserHome();

}  // namespace platform
