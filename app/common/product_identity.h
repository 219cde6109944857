// Who the program is: its name, version, maker and web site. Every text that
// shows one of them (the frame's title, About, the printed and exported page
// footers, Online Support, file filters, the registry key
// Software\Tubrix\<section>) takes it from here.
#pragma once

#include <string>

inline constexpr const char* productName = "Tubrix";
inline constexpr const char* productVersion = "v1.84c";
inline constexpr const char* productMaker = "Quandrel LLC";
inline constexpr const char* productWebHost = "www.tubrix.example";

// "Tubrix v1.84c".
inline std::string product_line() { return std::string(productName) + " " + productVersion; }
// "Tubrix by Quandrel LLC".
inline std::string product_makerline() { return std::string(productName) + " by " + productMaker; }
// The maker's web site, "https://www.tubrix.example"; its pages hang below it.
inline std::string product_webaddress() { return std::string("https://") + productWebHost; }
