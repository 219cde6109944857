// The fixed texts of a printed page's identification block: the maker line,
// the web address, the rights notice and the resale remark.
#pragma once

#include <string>

// "Tubrix by Quandrel LLC".
std::string footer_makerline();
// The product's web address.
std::string footer_webaddress();
// "Copyright Quandrel LLC. All rights reserved."
std::string footer_rights();
inline constexpr const char* FOOTER_RESALE = "Templates made with this program may not be sold as a product.";
inline constexpr const char* FOOTER_LABELS_CUT = "-some labels not printed-";
