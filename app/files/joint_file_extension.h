// The extension of joint and project files, without the dot.
#pragma once

inline constexpr const char* jointFileExtension = "kxj";
