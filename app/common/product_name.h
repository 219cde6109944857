// The name the program goes by: the frame's title and the middle level of
// its registry key (Software\Tubrix\<section>).
#pragma once

inline constexpr const char* productName = "Tubrix";
