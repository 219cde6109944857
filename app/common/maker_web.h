// The maker's web site: the host of the Online Support page and of the web
// address the printed pages carry in their footer.
#pragma once

inline constexpr const char* makerWebHost = "www.tubrix.example";
